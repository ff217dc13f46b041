// The commands that act on the editor's windows: closing and collapsing them, the Immediate
// window, the editor's own Comment Block and bookmark controls, Locals and Watch, the connection
// string, the help and the About window.

#include <memory>

#include "shell/editor_commands/editor_commands.h"
#include "shell/register_commands.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

using enum BarId;
using settings::CaptionRule;
constexpr bool G = true;  // the entry begins a group

}  // namespace

// A single EditorCommands instance is shared by every handler, because each lambda captures the
// shared_ptr; it lives as long as any registered handler does.
void RegisterEditorCommands(CommandRegistry& registry, Vantix& vantix) {
    auto run = std::make_shared<EditorCommands>(vantix);
    // Two entries share this handler: one on the main popup and toolbar, and one on the Immediate
    // window's bar with its own name, slot and caption 32.
    auto clearImmediate = [run](const ActionRequest&) { run->ClearImmediateWindow(); };
    // The argument is the Id of the editor's own control.
    auto editorControl = [run](const ActionRequest& request) { run->ExecuteEditorCommand(request.lArgument); };
    // clang-format off
    registry.Register({.name = "ClearImmediateWindow", .slot = 19, .captionId = 19, .icon = 13, .toolbarButton = true, .placements = {{MainPopup, 180, 23, G}, {Toolbar, 180, 25, G}},
                       .handler = clearImmediate});
    registry.Register({.name = "ClearImmediateWindow2", .slot = 20, .captionId = 32, .icon = 13, .placements = {{ImmediateWindow, 10, 24, G}},
                       .handler = clearImmediate});
    // Unlike the two entries above, this one sets needsCommandsEnabled to false and has a hot-key
    // action that shortcuts may use.
    registry.Register({.name = "CloseWindows", .slot = 25, .captionId = 31, .icon = 23, .hotKeyAction = 16, .shortcutAllowed = true, .toolbarButton = true, .needsCommandsEnabled = false, .placements = {{Toolbar, 190, 16}, {Window, 10, 15, G}},
                       .handler = [run](const ActionRequest&) { run->CloseWindows(); }});
    registry.Register({.name = "CollapseProjects", .slot = 26, .captionId = 49, .captionRule = CaptionRule::PlainText, .icon = 43, .hotKeyAction = 19, .shortcutAllowed = true, .toolbarButton = true, .needsCommandsEnabled = false, .placements = {{MainPopup, 190, 17}, {Toolbar, 200, 19}},
                       .handler = [run](const ActionRequest&) { run->CollapseProjects(); }});
    // This command's placements are only on the OtherUtilities bars.
    registry.Register({.name = "AddConnectString", .slot = 59, .captionId = 42, .icon = 25, .placements = {{OtherUtilitiesMain, 110, 100, G}, {OtherUtilitiesToolbar, 110, 101, G}},
                       .handler = [run](const ActionRequest&) { run->CopyConnectionString(); }});
    registry.Register({.name = "Help", .slot = 63, .captionId = 68, .icon = 48, .placements = {{MainPopup, 220, 41, G}},
                       .handler = [run](const ActionRequest&) { run->ShowHelp(0); }});
    // The About entry sets no icon.
    registry.Register({.name = "About", .slot = 64, .captionId = 18, .placements = {{MainPopup, 230, 40, G}},
                       .handler = [run](const ActionRequest&) { run->ShowAbout(); }});
    // The editor-control entries have no placements, only hot-key actions. Each entry's argument,
    // such as 192 here, reaches ExecuteEditorCommand through request.lArgument, so one handler
    // serves all six.
    registry.Register({.name = "CommentBlock", .slot = 65, .captionId = 33, .icon = 32, .hotKeyAction = 151, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 192, .handler = editorControl});
    registry.Register({.name = "UncommentBlock", .slot = 66, .captionId = 34, .icon = 33, .hotKeyAction = 152, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2552, .handler = editorControl});
    registry.Register({.name = "ToggleBookmark", .slot = 69, .captionId = 50, .icon = 34, .hotKeyAction = 153, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2525, .handler = editorControl});
    registry.Register({.name = "NextBookmark", .slot = 70, .captionId = 51, .icon = 35, .hotKeyAction = 154, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2526, .handler = editorControl});
    registry.Register({.name = "PreviousBookmark", .slot = 71, .captionId = 52, .icon = 36, .hotKeyAction = 155, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2527, .handler = editorControl});
    registry.Register({.name = "ClearAllBookmarks", .slot = 72, .captionId = 53, .icon = 37, .hotKeyAction = 156, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2528, .handler = editorControl});
    // The Locals and Watch toggles have neither an icon nor placements; they are reached through
    // their hot-key actions.
    registry.Register({.name = "ToggleLocalsWindowVisibility", .slot = 73, .captionId = 54, .hotKeyAction = 157, .shortcutAllowed = true, .needsCommandsEnabled = false,
                       .handler = [run](const ActionRequest&) { run->ToggleLocalsWindow(); }});
    registry.Register({.name = "ToggleWatchWindowVisibility", .slot = 74, .captionId = 55, .hotKeyAction = 158, .shortcutAllowed = true, .needsCommandsEnabled = false,
                       .handler = [run](const ActionRequest&) { run->ToggleWatchWindow(); }});
    // clang-format on
}

}  // namespace vantix::shell
