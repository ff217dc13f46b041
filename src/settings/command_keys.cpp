#include "settings/command_keys.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vantix::settings {

namespace {

// slot, action name, caption and description text ids, picture, hot-key action, takes a shortcut,
// toolbar button, caption rule, clipboard digit.
constexpr CommandSlot kCommands[] = {
    {2, "CopyControlWithCode", 23, 0, 16, 61, true, true, CaptionRule::Text, 0},
    {3, "PasteControlWithCode", 24, 0, 17, 65, true, true, CaptionRule::Text, 0},
    {4, "Find", 15, 0, 3, 39, true, true, CaptionRule::Text, 0},
    {5, "ProcedureCallers", 12, 0, 11, 22, true, true, CaptionRule::Text, 0},
    {6, "AddProcedure", 11, 0, 4, 14, true, true, CaptionRule::Text, 0},
    {7, "AddCodeTemplate", 37, 0, 5, 94, true, true, CaptionRule::Text, 0},
    {8, "AddModuleHeader", 29, 0, 7, 5, true, true, CaptionRule::Text, 0},
    {9, "AddProcedureHeader", 20, 0, 8, 8, true, true, CaptionRule::Text, 0},
    {10, "AddErrorHandler", 21, 0, 9, 2, true, true, CaptionRule::Text, 0},
    {11, "AddProcedureHeaderAndErrorHandler", 22, 0, 10, 11, true, true, CaptionRule::Text, 0},
    {12, "AddLineNumber", 26, 0, 18, 71, true, true, CaptionRule::Text, 0},
    {13, "RemoveLineNumber", 27, 0, 19, 78, true, true, CaptionRule::Text, 0},
    {14, "SplitLines", 43, 0, 29, 117, true, true, CaptionRule::Text, 0},
    {15, "CombineLines", 44, 0, 30, 124, true, true, CaptionRule::Text, 0},
    {16, "AddProcedureToFavorites", 66, 0, 46, 146, true, true, CaptionRule::Text, 0},
    {17, "GoToFavoriteProcedure", 67, 0, 47, 149, true, true, CaptionRule::Text, 0},
    {18, "SelectCaseAssistant", 38, 0, 6, 98, true, true, CaptionRule::Text, 0},
    {19, "ClearImmediateWindow", 19, 0, 13, 0, false, true, CaptionRule::Text, 0},
    {20, "ClearImmediateWindow2", 32, 0, 13, 0, false, false, CaptionRule::Text, 0},
    {25, "CloseWindows", 31, 0, 23, 16, true, true, CaptionRule::Text, 0},
    {26, "CollapseProjects", 49, 0, 43, 19, true, true, CaptionRule::PlainText, 0},
    {28, "CopyToPrivateClipboard", 61, 57, 0, 163, true, false, CaptionRule::Text, 0},
    {29, "CopyToPrivateClipboard1", 0, 58, 0, 165, true, false, CaptionRule::ClipboardDigit, 1},
    {30, "CopyToPrivateClipboard2", 0, 58, 0, 166, true, false, CaptionRule::ClipboardDigit, 2},
    {31, "CopyToPrivateClipboard3", 0, 58, 0, 167, true, false, CaptionRule::ClipboardDigit, 3},
    {32, "CopyToPrivateClipboard4", 0, 58, 0, 168, true, false, CaptionRule::ClipboardDigit, 4},
    {33, "CopyToPrivateClipboard5", 0, 58, 0, 169, true, false, CaptionRule::ClipboardDigit, 5},
    {34, "CopyToPrivateClipboard6", 0, 58, 0, 170, true, false, CaptionRule::ClipboardDigit, 6},
    {35, "CopyToPrivateClipboard7", 0, 58, 0, 171, true, false, CaptionRule::ClipboardDigit, 7},
    {36, "CopyToPrivateClipboard8", 0, 58, 0, 172, true, false, CaptionRule::ClipboardDigit, 8},
    {37, "CopyToPrivateClipboard9", 0, 58, 0, 173, true, false, CaptionRule::ClipboardDigit, 9},
    {38, "PasteFromPrivateClipboard", 61, 59, 0, 164, true, false, CaptionRule::Text, 0},
    {39, "PasteFromPrivateClipboard1", 0, 60, 0, 174, true, false, CaptionRule::ClipboardDigit, 1},
    {40, "PasteFromPrivateClipboard2", 0, 60, 0, 175, true, false, CaptionRule::ClipboardDigit, 2},
    {41, "PasteFromPrivateClipboard3", 0, 60, 0, 176, true, false, CaptionRule::ClipboardDigit, 3},
    {42, "PasteFromPrivateClipboard4", 0, 60, 0, 177, true, false, CaptionRule::ClipboardDigit, 4},
    {43, "PasteFromPrivateClipboard5", 0, 60, 0, 178, true, false, CaptionRule::ClipboardDigit, 5},
    {44, "PasteFromPrivateClipboard6", 0, 60, 0, 179, true, false, CaptionRule::ClipboardDigit, 6},
    {45, "PasteFromPrivateClipboard7", 0, 60, 0, 180, true, false, CaptionRule::ClipboardDigit, 7},
    {46, "PasteFromPrivateClipboard8", 0, 60, 0, 181, true, false, CaptionRule::ClipboardDigit, 8},
    {47, "PasteFromPrivateClipboard9", 0, 60, 0, 182, true, false, CaptionRule::ClipboardDigit, 9},
    {48, "ConvertSelectionToUpperCase", 40, 0, 26, 104, true, false, CaptionRule::Text, 0},
    {49, "ConvertSelectionToLowerCase", 41, 0, 27, 107, true, false, CaptionRule::Text, 0},
    {50, "ConvertPublicVariableToProperty", 70, 0, 28, 110, true, false, CaptionRule::Text, 0},
    {51, "Statistics", 16, 0, 14, 47, true, false, CaptionRule::Text, 0},
    {52, "ReviewSourceCode", 45, 0, 38, 130, true, false, CaptionRule::Text, 0},
    {56, "GenerateXMLDoc", 46, 0, 39, 137, true, false, CaptionRule::Text, 0},
    {57, "SortProcedures", 62, 0, 42, 184, true, false, CaptionRule::Text, 0},
    {58, "MsgBoxAssistant", 65, 0, 45, 140, true, false, CaptionRule::Text, 0},
    {59, "AddConnectString", 42, 0, 25, 0, false, false, CaptionRule::Text, 0},
    {62, "Options", 30, 0, 31, 0, false, true, CaptionRule::Text, 0},
    {63, "Help", 68, 0, 48, 0, false, false, CaptionRule::Text, 0},
    {64, "About", 18, 0, 0, 0, false, false, CaptionRule::Text, 0},
    {65, "CommentBlock", 33, 0, 32, 151, true, false, CaptionRule::Text, 0},
    {66, "UncommentBlock", 34, 0, 33, 152, true, false, CaptionRule::Text, 0},
    {69, "ToggleBookmark", 50, 0, 34, 153, true, false, CaptionRule::Text, 0},
    {70, "NextBookmark", 51, 0, 35, 154, true, false, CaptionRule::Text, 0},
    {71, "PreviousBookmark", 52, 0, 36, 155, true, false, CaptionRule::Text, 0},
    {72, "ClearAllBookmarks", 53, 0, 37, 156, true, false, CaptionRule::Text, 0},
    {73, "ToggleLocalsWindowVisibility", 54, 0, 0, 157, true, false, CaptionRule::Text, 0},
    {74, "ToggleWatchWindowVisibility", 55, 0, 0, 158, true, false, CaptionRule::Text, 0},
    {76, "LastResultsWindowUsed", 63, 0, 0, 162, true, false, CaptionRule::PlainText, 0},
};

template <bool (*Keep)(const CommandSlot&)>
constexpr auto KeysWhere() {
    constexpr std::size_t count = std::count_if(std::begin(kCommands), std::end(kCommands), Keep);
    std::array<CommandKey, count> keys{};
    std::size_t next = 0;
    for (const CommandSlot& command : kCommands)
        if (Keep(command)) keys[next++] = {command.slot, command.actionName};
    return keys;
}

constexpr bool TakesShortcut(const CommandSlot& command) { return command.shortcutAllowed; }
constexpr bool HasToolbarButton(const CommandSlot& command) { return command.toolbarButton; }

constexpr auto kShortcutCommands = KeysWhere<TakesShortcut>();
constexpr auto kToolbarButtonCommands = KeysWhere<HasToolbarButton>();

constexpr bool InSlotOrder() {
    for (std::size_t i = 1; i < std::size(kCommands); ++i)
        if (kCommands[i - 1].slot >= kCommands[i].slot) return false;
    return kCommands[0].slot >= kFirstCommandSlot && kCommands[std::size(kCommands) - 1].slot <= kLastCommandSlot;
}
static_assert(InSlotOrder(), "the command table lists each slot once, in ascending order");

}  // namespace

std::span<const CommandSlot> AllCommandSlots() { return kCommands; }

const CommandSlot* FindCommandSlot(int slot) {
    auto it = std::lower_bound(std::begin(kCommands), std::end(kCommands), slot,
                               [](const CommandSlot& command, int wanted) { return command.slot < wanted; });
    return it != std::end(kCommands) && it->slot == slot ? &*it : nullptr;
}

std::span<const CommandKey> ShortcutCommands() { return kShortcutCommands; }
std::span<const CommandKey> ToolbarButtonCommands() { return kToolbarButtonCommands; }

bool bCommandAcceptsShortcut(int slot) {
    const CommandSlot* command = FindCommandSlot(slot);
    return command && command->shortcutAllowed;
}

std::string sCommandActionName(int slot) {
    const CommandSlot* command = FindCommandSlot(slot);
    return command && (command->shortcutAllowed || command->toolbarButton) ? command->actionName : "";
}

}  // namespace vantix::settings
