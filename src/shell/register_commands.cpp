/*
 * Calls every feature's registration in one fixed order and registers the case-conversion commands
 * that the main object runs itself. The placeholders come first so that each later registration
 * under the same name replaces its row.
 */
#include "shell/register_commands.h"

#include "shell/vantix.h"

namespace vantix::shell {

namespace {

using enum BarId;
constexpr bool G = true;  // the entry begins a group

}  // namespace

void RegisterAddInCommands(CommandRegistry& registry, Vantix& vantix) {
    // Must stay first; a placeholder registered after a built feature would take its row again.
    RegisterPendingCommands(registry);
    RegisterShellCommands(registry, vantix);
    // The operations object comes from the main object's services, and the registration shares its
    // ownership.
    RegisterOperationCommands(registry, vantix, vantix.Services().operations);
    RegisterUserListCommands(registry, vantix);
    RegisterGenerateCommands(registry, vantix);
    RegisterEditorCommands(registry, vantix);
    RegisterPrivateClipboardCommands(registry, vantix);
    RegisterControlsWithCodeCommands(registry, vantix);
    RegisterShortcutHooks(registry, vantix);
}

void RegisterShellCommands(CommandRegistry& registry, Vantix& vantix) {
    // The argument is the case: 1 upper, 2 lower.
    auto convert = [&vantix](const ActionRequest& request) {
        // The argument is passed on unchanged; the request supplies the command's own argument
        // value.
        vantix.ConvertSelectionCase(static_cast<int>(request.lArgument));
    };
    // clang-format off
    registry.Register({.name = "ConvertSelectionToUpperCase", .slot = 48, .captionId = 40, .icon = 26, .hotKeyAction = 104, .shortcutAllowed = true, .argument = 1,
                       .placements = {{OtherUtilitiesMain, 30, 102, G}, {CodeWindowPopup, 180, 103, G}, {OtherUtilitiesToolbar, 30, 104, G}},
                       .handler = convert});
    // Its placements give no group value, so it follows the upper-case entry, 10 positions later,
    // in the same group.
    registry.Register({.name = "ConvertSelectionToLowerCase", .slot = 49, .captionId = 41, .icon = 27, .hotKeyAction = 107, .shortcutAllowed = true, .argument = 2,
                       .placements = {{OtherUtilitiesMain, 40, 105}, {CodeWindowPopup, 190, 106}, {OtherUtilitiesToolbar, 40, 107}},
                       .handler = convert});
    // clang-format on
}

}  // namespace vantix::shell
