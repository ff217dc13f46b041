#include "settings/command_keys.h"

#include <algorithm>

namespace vantix::settings {

namespace {

constexpr CommandKey kShortcutCommands[] = {
    {2, "CopyControlWithCode"},
    {3, "PasteControlWithCode"},
    {4, "Find"},
    {5, "ProcedureCallers"},
    {6, "AddProcedure"},
    {7, "AddCodeTemplate"},
    {8, "AddModuleHeader"},
    {9, "AddProcedureHeader"},
    {10, "AddErrorHandler"},
    {11, "AddProcedureHeaderAndErrorHandler"},
    {12, "AddLineNumber"},
    {13, "RemoveLineNumber"},
    {14, "SplitLines"},
    {15, "CombineLines"},
    {16, "AddProcedureToFavorites"},
    {17, "GoToFavoriteProcedure"},
    {18, "SelectCaseAssistant"},
    {25, "CloseWindows"},
    {26, "CollapseProjects"},
    {28, "CopyToPrivateClipboard"},
    {29, "CopyToPrivateClipboard1"},
    {30, "CopyToPrivateClipboard2"},
    {31, "CopyToPrivateClipboard3"},
    {32, "CopyToPrivateClipboard4"},
    {33, "CopyToPrivateClipboard5"},
    {34, "CopyToPrivateClipboard6"},
    {35, "CopyToPrivateClipboard7"},
    {36, "CopyToPrivateClipboard8"},
    {37, "CopyToPrivateClipboard9"},
    {38, "PasteFromPrivateClipboard"},
    {39, "PasteFromPrivateClipboard1"},
    {40, "PasteFromPrivateClipboard2"},
    {41, "PasteFromPrivateClipboard3"},
    {42, "PasteFromPrivateClipboard4"},
    {43, "PasteFromPrivateClipboard5"},
    {44, "PasteFromPrivateClipboard6"},
    {45, "PasteFromPrivateClipboard7"},
    {46, "PasteFromPrivateClipboard8"},
    {47, "PasteFromPrivateClipboard9"},
    {48, "ConvertSelectionToUpperCase"},
    {49, "ConvertSelectionToLowerCase"},
    {50, "ConvertPublicVariableToProperty"},
    {51, "Statistics"},
    {52, "ReviewSourceCode"},
    {56, "GenerateXMLDoc"},
    {57, "SortProcedures"},
    {58, "MsgBoxAssistant"},
    {65, "CommentBlock"},
    {66, "UncommentBlock"},
    {69, "ToggleBookmark"},
    {70, "NextBookmark"},
    {71, "PreviousBookmark"},
    {72, "ClearAllBookmarks"},
    {73, "ToggleLocalsWindowVisibility"},
    {74, "ToggleWatchWindowVisibility"},
    {76, "LastResultsWindowUsed"},
};

constexpr CommandKey kToolbarButtonCommands[] = {
    {2, "CopyControlWithCode"},
    {3, "PasteControlWithCode"},
    {4, "Find"},
    {5, "ProcedureCallers"},
    {6, "AddProcedure"},
    {7, "AddCodeTemplate"},
    {8, "AddModuleHeader"},
    {9, "AddProcedureHeader"},
    {10, "AddErrorHandler"},
    {11, "AddProcedureHeaderAndErrorHandler"},
    {12, "AddLineNumber"},
    {13, "RemoveLineNumber"},
    {14, "SplitLines"},
    {15, "CombineLines"},
    {16, "AddProcedureToFavorites"},
    {17, "GoToFavoriteProcedure"},
    {18, "SelectCaseAssistant"},
    {19, "ClearImmediateWindow"},
    {25, "CloseWindows"},
    {26, "CollapseProjects"},
    {62, "Options"},
};

const CommandKey* FindSlot(std::span<const CommandKey> table, int slot) {
    auto it = std::find_if(table.begin(), table.end(), [slot](const CommandKey& key) { return key.slot == slot; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::span<const CommandKey> ShortcutCommands() { return kShortcutCommands; }
std::span<const CommandKey> ToolbarButtonCommands() { return kToolbarButtonCommands; }

bool bCommandAcceptsShortcut(int slot) { return FindSlot(kShortcutCommands, slot) != nullptr; }

std::string sCommandActionName(int slot) {
    if (const CommandKey* key = FindSlot(kShortcutCommands, slot)) return key->actionName;
    if (const CommandKey* key = FindSlot(kToolbarButtonCommands, slot)) return key->actionName;
    return "";
}

}  // namespace vantix::settings
