// The commands not built yet, as one table: each keeps its slot, texts, picture, hot key and
// entries, so that menus and settings keep their shape, and does nothing when run. A feature that
// registers a command under one of these names replaces its row (command_registry.h).

#include <utility>
#include <vector>

#include "shell/command_registry.h"
#include "shell/register_commands.h"

namespace vantix::shell {

namespace {

using enum BarId;
using enum ScopeRule;
constexpr bool G = true;  // the entry begins a group

std::vector<CommandDefinition> PendingCommands() {
    // clang-format off
    return {
    };
    // clang-format on
}

}  // namespace

void RegisterPendingCommands(CommandRegistry& registry) {
    for (CommandDefinition& command : PendingCommands()) registry.Register(std::move(command));
}

}  // namespace vantix::shell
