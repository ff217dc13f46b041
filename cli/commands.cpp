#include "cli/command.h"

namespace vantix::cli {

std::vector<Command> AllCommands()
{
    return {InfoCommand(), StatsCommand(), LineNumbersCommand(), SplitCommand(), CombineCommand(),
            FindCommand(), CallersCommand(), ReviewCommand()};
}

}  // namespace vantix::cli
