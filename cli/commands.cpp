/*
 * Builds the command table and converts UTF-8 command-line arguments to the Windows-1252 text the
 * editor's code works in.
 */
#include "cli/command.h"

#include <optional>

#include "cli/session.h"
#include "platform/text_encoding.h"

namespace vantix::cli {

std::vector<Command> AllCommands() {
    return {InfoCommand(),    StatsCommand(), LineNumbersCommand(),   SplitCommand(),
            CombineCommand(), FindCommand(),  CallersCommand(),       ReviewCommand(),
            XmlDocCommand(),  ExecCommand(),  SortProceduresCommand()};
}

// Gives the converted text, or throws a UsageError that names sWhere and quotes the argument as
// given in UTF-8.
std::string sFromArgument(const std::string& sUtf8, const std::string& sWhere) {
    const std::optional<std::string> sText = platform::FromUtf8(sUtf8);
    if (!sText) throw UsageError(sWhere + ": '" + sUtf8 + "' holds characters that Windows-1252 cannot hold");
    return *sText;
}

}  // namespace vantix::cli
