// Copy and paste of form controls together with their event procedures.

#include <memory>

#include "shell/controls_with_code/controls_with_code.h"
#include "shell/register_commands.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

using enum BarId;
constexpr bool G = true;  // the entry begins a group

}  // namespace

void RegisterControlsWithCodeCommands(CommandRegistry& registry, Vantix& vantix) {
    // One object for both commands: the paste takes what the copy kept.
    auto run = std::make_shared<ControlsWithCode>(vantix);
    // clang-format off
    registry.Register({.name = "CopyControlWithCode", .slot = 2, .captionId = 23, .icon = 16, .hotKeyAction = 61, .shortcutAllowed = true, .toolbarButton = true,
                       .placements = {{MainPopup, 10, 59, G}, {Toolbar, 10, 61, G}, {MSFormsControl, 10, 60, G}},
                       .handler = [run](const ActionRequest&) { run->CopyControlWithCode(); }});
    registry.Register({.name = "PasteControlWithCode", .slot = 3, .captionId = 24, .icon = 17, .hotKeyAction = 65, .shortcutAllowed = true, .toolbarButton = true,
                       .placements = {{MainPopup, 20, 62}, {Toolbar, 20, 65}, {MSFormsControl, 20, 63}, {MSForms, 10, 64}},
                       .handler = [run](const ActionRequest&) { run->PasteControlWithCode(); }});
    // clang-format on
}

}  // namespace vantix::shell
