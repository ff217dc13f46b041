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
using settings::CaptionRule;
constexpr bool G = true;  // the entry begins a group

std::vector<CommandDefinition> PendingCommands() {
    // clang-format off
    return {
    {.name = "CopyControlWithCode", .slot = 2, .captionId = 23, .icon = 16, .hotKeyAction = 61, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 10, 59, G}, {Toolbar, 10, 61, G}, {MSFormsControl, 10, 60, G}}},
    {.name = "PasteControlWithCode", .slot = 3, .captionId = 24, .icon = 17, .hotKeyAction = 65, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 20, 62}, {Toolbar, 20, 65}, {MSFormsControl, 20, 63}, {MSForms, 10, 64}}},
    {.name = "AddProcedure", .slot = 6, .captionId = 11, .icon = 4, .hotKeyAction = 14, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 50, 12, G}, {CodeWindowPopup, 30, 13, G}, {Toolbar, 50, 14, G}}},
    {.name = "AddCodeTemplate", .slot = 7, .captionId = 37, .icon = 5, .hotKeyAction = 94, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 60, 92}, {CodeWindowPopup, 40, 93}, {Toolbar, 60, 94}}},
    {.name = "AddModuleHeader", .slot = 8, .captionId = 29, .icon = 7, .hotKeyAction = 5, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 70, 3, G}, {CodeWindowPopup, 50, 4, G}, {Toolbar, 70, 5, G}}},
    {.name = "AddProcedureHeader", .slot = 9, .captionId = 20, .icon = 8, .hotKeyAction = 8, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 80, 6}, {CodeWindowPopup, 60, 7}, {Toolbar, 80, 8}}},
    {.name = "AddErrorHandler", .slot = 10, .captionId = 21, .icon = 9, .hotKeyAction = 2, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 90, 0}, {CodeWindowPopup, 70, 1}, {Toolbar, 90, 2}}},
    {.name = "AddProcedureHeaderAndErrorHandler", .slot = 11, .captionId = 22, .icon = 10, .hotKeyAction = 11, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 100, 9}, {CodeWindowPopup, 80, 10}, {Toolbar, 100, 11}}},
    {.name = "SelectCaseAssistant", .slot = 18, .captionId = 38, .icon = 6, .hotKeyAction = 98, .shortcutAllowed = true, .toolbarButton = true, .placements = {{MainPopup, 170, 96, G}, {CodeWindowPopup, 150, 97, G}, {Toolbar, 170, 98, G}}},
    {.name = "ClearImmediateWindow", .slot = 19, .captionId = 19, .icon = 13, .toolbarButton = true, .placements = {{MainPopup, 180, 23, G}, {Toolbar, 180, 25, G}}},
    {.name = "ClearImmediateWindow2", .slot = 20, .captionId = 32, .icon = 13, .placements = {{ImmediateWindow, 10, 24, G}}},
    {.name = "CloseWindows", .slot = 25, .captionId = 31, .icon = 23, .hotKeyAction = 16, .shortcutAllowed = true, .toolbarButton = true, .needsCommandsEnabled = false, .placements = {{Toolbar, 190, 16}, {Window, 10, 15, G}}},
    {.name = "CollapseProjects", .slot = 26, .captionId = 49, .captionRule = CaptionRule::PlainText, .icon = 43, .hotKeyAction = 19, .shortcutAllowed = true, .toolbarButton = true, .needsCommandsEnabled = false, .placements = {{MainPopup, 190, 17}, {Toolbar, 200, 19}}},
    {.name = "CopyToPrivateClipboard", .slot = 28, .captionId = 61, .descriptionId = 57, .hotKeyAction = 163, .shortcutAllowed = true, .placements = {{CopyMain, 100, 163, G}, {CopyToolbar, 100, 163, G}, {CopyCodeWindow, 100, 163, G}}},
    {.name = "CopyToPrivateClipboard1", .slot = 29, .descriptionId = 58, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 1, .hotKeyAction = 165, .shortcutAllowed = true, .argument = 1, .placements = {{CopyMain, 10, 165}, {CopyToolbar, 10, 165}, {CopyCodeWindow, 10, 165}}},
    {.name = "CopyToPrivateClipboard2", .slot = 30, .descriptionId = 58, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 2, .hotKeyAction = 166, .shortcutAllowed = true, .argument = 2, .placements = {{CopyMain, 20, 166}, {CopyToolbar, 20, 166}, {CopyCodeWindow, 20, 166}}},
    {.name = "CopyToPrivateClipboard3", .slot = 31, .descriptionId = 58, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 3, .hotKeyAction = 167, .shortcutAllowed = true, .argument = 3, .placements = {{CopyMain, 30, 167}, {CopyToolbar, 30, 167}, {CopyCodeWindow, 30, 167}}},
    {.name = "CopyToPrivateClipboard4", .slot = 32, .descriptionId = 58, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 4, .hotKeyAction = 168, .shortcutAllowed = true, .argument = 4, .placements = {{CopyMain, 40, 168}, {CopyToolbar, 40, 168}, {CopyCodeWindow, 40, 168}}},
    {.name = "CopyToPrivateClipboard5", .slot = 33, .descriptionId = 58, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 5, .hotKeyAction = 169, .shortcutAllowed = true, .argument = 5, .placements = {{CopyMain, 50, 169}, {CopyToolbar, 50, 169}, {CopyCodeWindow, 50, 169}}},
    {.name = "CopyToPrivateClipboard6", .slot = 34, .descriptionId = 58, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 6, .hotKeyAction = 170, .shortcutAllowed = true, .argument = 6, .placements = {{CopyMain, 60, 170}, {CopyToolbar, 60, 170}, {CopyCodeWindow, 60, 170}}},
    {.name = "CopyToPrivateClipboard7", .slot = 35, .descriptionId = 58, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 7, .hotKeyAction = 171, .shortcutAllowed = true, .argument = 7, .placements = {{CopyMain, 70, 171}, {CopyToolbar, 70, 171}, {CopyCodeWindow, 70, 171}}},
    {.name = "CopyToPrivateClipboard8", .slot = 36, .descriptionId = 58, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 8, .hotKeyAction = 172, .shortcutAllowed = true, .argument = 8, .placements = {{CopyMain, 80, 172}, {CopyToolbar, 80, 172}, {CopyCodeWindow, 80, 172}}},
    {.name = "CopyToPrivateClipboard9", .slot = 37, .descriptionId = 58, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 9, .hotKeyAction = 173, .shortcutAllowed = true, .argument = 9, .placements = {{CopyMain, 90, 173}, {CopyToolbar, 90, 173}, {CopyCodeWindow, 90, 173}}},
    {.name = "PasteFromPrivateClipboard", .slot = 38, .captionId = 61, .descriptionId = 59, .hotKeyAction = 164, .shortcutAllowed = true, .placements = {{PasteMain, 100, 164, G}, {PasteToolbar, 100, 164, G}, {PasteCodeWindow, 100, 164, G}}},
    {.name = "PasteFromPrivateClipboard1", .slot = 39, .descriptionId = 60, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 1, .hotKeyAction = 174, .shortcutAllowed = true, .argument = 1, .placements = {{PasteMain, 10, 174}, {PasteToolbar, 10, 174}, {PasteCodeWindow, 10, 174}}},
    {.name = "PasteFromPrivateClipboard2", .slot = 40, .descriptionId = 60, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 2, .hotKeyAction = 175, .shortcutAllowed = true, .argument = 2, .placements = {{PasteMain, 20, 175}, {PasteToolbar, 20, 175}, {PasteCodeWindow, 20, 175}}},
    {.name = "PasteFromPrivateClipboard3", .slot = 41, .descriptionId = 60, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 3, .hotKeyAction = 176, .shortcutAllowed = true, .argument = 3, .placements = {{PasteMain, 30, 176}, {PasteToolbar, 30, 176}, {PasteCodeWindow, 30, 176}}},
    {.name = "PasteFromPrivateClipboard4", .slot = 42, .descriptionId = 60, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 4, .hotKeyAction = 177, .shortcutAllowed = true, .argument = 4, .placements = {{PasteMain, 40, 177}, {PasteToolbar, 40, 177}, {PasteCodeWindow, 40, 177}}},
    {.name = "PasteFromPrivateClipboard5", .slot = 43, .descriptionId = 60, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 5, .hotKeyAction = 178, .shortcutAllowed = true, .argument = 5, .placements = {{PasteMain, 50, 178}, {PasteToolbar, 50, 178}, {PasteCodeWindow, 50, 178}}},
    {.name = "PasteFromPrivateClipboard6", .slot = 44, .descriptionId = 60, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 6, .hotKeyAction = 179, .shortcutAllowed = true, .argument = 6, .placements = {{PasteMain, 60, 179}, {PasteToolbar, 60, 179}, {PasteCodeWindow, 60, 179}}},
    {.name = "PasteFromPrivateClipboard7", .slot = 45, .descriptionId = 60, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 7, .hotKeyAction = 180, .shortcutAllowed = true, .argument = 7, .placements = {{PasteMain, 70, 180}, {PasteToolbar, 70, 180}, {PasteCodeWindow, 70, 180}}},
    {.name = "PasteFromPrivateClipboard8", .slot = 46, .descriptionId = 60, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 8, .hotKeyAction = 181, .shortcutAllowed = true, .argument = 8, .placements = {{PasteMain, 80, 181}, {PasteToolbar, 80, 181}, {PasteCodeWindow, 80, 181}}},
    {.name = "PasteFromPrivateClipboard9", .slot = 47, .descriptionId = 60, .captionRule = CaptionRule::ClipboardDigit, .clipboardDigit = 9, .hotKeyAction = 182, .shortcutAllowed = true, .argument = 9, .placements = {{PasteMain, 90, 182}, {PasteToolbar, 90, 182}, {PasteCodeWindow, 90, 182}}},
    {.name = "ConvertPublicVariableToProperty", .slot = 50, .captionId = 70, .icon = 28, .hotKeyAction = 110, .shortcutAllowed = true, .placements = {{OtherUtilitiesMain, 50, 108, G}, {CodeWindowPopup, 200, 109, G}, {OtherUtilitiesToolbar, 50, 110, G}}},
    {.name = "MsgBoxAssistant", .slot = 58, .captionId = 65, .icon = 45, .hotKeyAction = 140, .shortcutAllowed = true, .placements = {{OtherUtilitiesMain, 100, 138, G}, {CodeWindowPopup, 230, 139, G}, {OtherUtilitiesToolbar, 100, 140, G}}},
    {.name = "AddConnectString", .slot = 59, .captionId = 42, .icon = 25, .placements = {{OtherUtilitiesMain, 110, 100, G}, {OtherUtilitiesToolbar, 110, 101, G}}},
    {.name = "Help", .slot = 63, .captionId = 68, .icon = 48, .placements = {{MainPopup, 220, 41, G}}},
    {.name = "About", .slot = 64, .captionId = 18, .placements = {{MainPopup, 230, 40, G}}},
    {.name = "CommentBlock", .slot = 65, .captionId = 33, .icon = 32, .hotKeyAction = 151, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 192},
    {.name = "UncommentBlock", .slot = 66, .captionId = 34, .icon = 33, .hotKeyAction = 152, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2552},
    {.name = "ToggleBookmark", .slot = 69, .captionId = 50, .icon = 34, .hotKeyAction = 153, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2525},
    {.name = "NextBookmark", .slot = 70, .captionId = 51, .icon = 35, .hotKeyAction = 154, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2526},
    {.name = "PreviousBookmark", .slot = 71, .captionId = 52, .icon = 36, .hotKeyAction = 155, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2527},
    {.name = "ClearAllBookmarks", .slot = 72, .captionId = 53, .icon = 37, .hotKeyAction = 156, .shortcutAllowed = true, .needsCommandsEnabled = false, .argument = 2528},
    {.name = "ToggleLocalsWindowVisibility", .slot = 73, .captionId = 54, .hotKeyAction = 157, .shortcutAllowed = true, .needsCommandsEnabled = false},
    {.name = "ToggleWatchWindowVisibility", .slot = 74, .captionId = 55, .hotKeyAction = 158, .shortcutAllowed = true, .needsCommandsEnabled = false},
    };
    // clang-format on
}

}  // namespace

void RegisterPendingCommands(CommandRegistry& registry) {
    for (CommandDefinition& command : PendingCommands()) registry.Register(std::move(command));
}

}  // namespace vantix::shell
