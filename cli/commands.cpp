#include "cli/command.h"

namespace vantix::cli {

std::vector<Command> AllCommands() { return {InfoCommand()}; }

}  // namespace vantix::cli
