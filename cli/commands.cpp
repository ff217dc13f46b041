#include "cli/command.h"

namespace vantix::cli {

std::vector<Command> AllCommands() {
    return {InfoCommand(),    StatsCommand(), LineNumbersCommand(),   SplitCommand(),
            CombineCommand(), FindCommand(),  CallersCommand(),       ReviewCommand(),
            XmlDocCommand(),  ExecCommand(),  SortProceduresCommand()};
}

}  // namespace vantix::cli
