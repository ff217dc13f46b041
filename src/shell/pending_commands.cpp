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
    {.name = "AddProcedure", .slot = 6, .captionId = 11, .icon = 4, .hotKeyAction = 14, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 50, 12, G}, {CodeWindowPopup, 30, 13, G}, {Toolbar, 50, 14, G}}},
    {.name = "AddCodeTemplate", .slot = 7, .captionId = 37, .icon = 5, .hotKeyAction = 94, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 60, 92}, {CodeWindowPopup, 40, 93}, {Toolbar, 60, 94}}},
    {.name = "AddModuleHeader", .slot = 8, .captionId = 29, .icon = 7, .hotKeyAction = 5, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 70, 3, G}, {CodeWindowPopup, 50, 4, G}, {Toolbar, 70, 5, G}}},
    {.name = "AddProcedureHeader", .slot = 9, .captionId = 20, .icon = 8, .hotKeyAction = 8, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 80, 6}, {CodeWindowPopup, 60, 7}, {Toolbar, 80, 8}}},
    {.name = "AddErrorHandler", .slot = 10, .captionId = 21, .icon = 9, .hotKeyAction = 2, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 90, 0}, {CodeWindowPopup, 70, 1}, {Toolbar, 90, 2}}},
    {.name = "AddProcedureHeaderAndErrorHandler", .slot = 11, .captionId = 22, .icon = 10, .hotKeyAction = 11, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 100, 9}, {CodeWindowPopup, 80, 10}, {Toolbar, 100, 11}}},
    {.name = "SelectCaseAssistant", .slot = 18, .captionId = 38, .icon = 6, .hotKeyAction = 98, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 170, 96, G}, {CodeWindowPopup, 150, 97, G}, {Toolbar, 170, 98, G}}},
    {.name = "ConvertPublicVariableToProperty", .slot = 50, .captionId = 70, .icon = 28, .hotKeyAction = 110, .shortcutAllowed = true, .placements = {{OtherUtilitiesMain, 50, 108, G}, {CodeWindowPopup, 200, 109, G}, {OtherUtilitiesToolbar, 50, 110, G}}},
    {.name = "MsgBoxAssistant", .slot = 58, .captionId = 65, .icon = 45, .hotKeyAction = 140, .shortcutAllowed = true, .placements = {{OtherUtilitiesMain, 100, 138, G}, {CodeWindowPopup, 230, 139, G}, {OtherUtilitiesToolbar, 100, 140, G}}},
    };
    // clang-format on
}

}  // namespace

void RegisterPendingCommands(CommandRegistry& registry) {
    for (CommandDefinition& command : PendingCommands()) registry.Register(std::move(command));
}

}  // namespace vantix::shell
