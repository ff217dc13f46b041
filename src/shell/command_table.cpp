#include "shell/command_table.h"

#include <string>

#include "localization/resources.h"

namespace vantix::shell {

namespace {

using localization::sLoadPlainString;
using localization::sLoadString;
using localization::sReplaceStringParameters;

enum class CaptionRule { Text, PlainText, ClipboardDigit };

struct CommandSeed {
    int iSlot;
    const char* sActionName;
    long lCaptionID;
    long lDescriptionID;  // 0: the caption; with ClipboardDigit, a text taking the digit
    int iIcon;
    long lHotKeyAction;  // 0 with bShortcutAllowed false: no hot key
    bool bShortcutAllowed;
    CaptionRule eCaption;
};

constexpr CommandSeed kCommandSeeds[] = {
    {2, "CopyControlWithCode", 23, 0, 16, 61, true, CaptionRule::Text},
    {3, "PasteControlWithCode", 24, 0, 17, 65, true, CaptionRule::Text},
    {4, "Find", 15, 0, 3, 39, true, CaptionRule::Text},
    {5, "ProcedureCallers", 12, 0, 11, 22, true, CaptionRule::Text},
    {6, "AddProcedure", 11, 0, 4, 14, true, CaptionRule::Text},
    {7, "AddCodeTemplate", 37, 0, 5, 94, true, CaptionRule::Text},
    {8, "AddModuleHeader", 29, 0, 7, 5, true, CaptionRule::Text},
    {9, "AddProcedureHeader", 20, 0, 8, 8, true, CaptionRule::Text},
    {10, "AddErrorHandler", 21, 0, 9, 2, true, CaptionRule::Text},
    {11, "AddProcedureHeaderAndErrorHandler", 22, 0, 10, 11, true, CaptionRule::Text},
    {12, "AddLineNumber", 26, 0, 18, 71, true, CaptionRule::Text},
    {13, "RemoveLineNumber", 27, 0, 19, 78, true, CaptionRule::Text},
    {14, "SplitLines", 43, 0, 29, 117, true, CaptionRule::Text},
    {15, "CombineLines", 44, 0, 30, 124, true, CaptionRule::Text},
    {16, "AddProcedureToFavorites", 66, 0, 46, 146, true, CaptionRule::Text},
    {17, "GoToFavoriteProcedure", 67, 0, 47, 149, true, CaptionRule::Text},
    {18, "SelectCaseAssistant", 38, 0, 6, 98, true, CaptionRule::Text},
    {19, "ClearImmediateWindow", 19, 0, 13, 0, false, CaptionRule::Text},
    {20, "ClearImmediateWindow2", 32, 0, 13, 0, false, CaptionRule::Text},
    {25, "CloseWindows", 31, 0, 23, 16, true, CaptionRule::Text},
    {26, "CollapseProjects", 49, 0, 43, 19, true, CaptionRule::PlainText},
    {28, "CopyToPrivateClipboard", 61, 57, 0, 163, true, CaptionRule::Text},
    {38, "PasteFromPrivateClipboard", 61, 59, 0, 164, true, CaptionRule::Text},
    {48, "ConvertSelectionToUpperCase", 40, 0, 26, 104, true, CaptionRule::Text},
    {49, "ConvertSelectionToLowerCase", 41, 0, 27, 107, true, CaptionRule::Text},
    {50, "ConvertPublicVariableToProperty", 70, 0, 28, 110, true, CaptionRule::Text},
    {51, "Statistics", 16, 0, 14, 47, true, CaptionRule::Text},
    {52, "ReviewSourceCode", 45, 0, 38, 130, true, CaptionRule::Text},
    {56, "GenerateXMLDoc", 46, 0, 39, 137, true, CaptionRule::Text},
    {57, "SortProcedures", 62, 0, 42, 184, true, CaptionRule::Text},
    {58, "MsgBoxAssistant", 65, 0, 45, 140, true, CaptionRule::Text},
    {59, "AddConnectString", 42, 0, 25, 0, false, CaptionRule::Text},
    {62, "Options", 30, 0, 31, 0, false, CaptionRule::Text},
    {63, "Help", 68, 0, 48, 0, false, CaptionRule::Text},
    {64, "About", 18, 0, 0, 0, false, CaptionRule::Text},
    {65, "CommentBlock", 33, 0, 32, 151, true, CaptionRule::Text},
    {66, "UncommentBlock", 34, 0, 33, 152, true, CaptionRule::Text},
    {69, "ToggleBookmark", 50, 0, 34, 153, true, CaptionRule::Text},
    {70, "NextBookmark", 51, 0, 35, 154, true, CaptionRule::Text},
    {71, "PreviousBookmark", 52, 0, 36, 155, true, CaptionRule::Text},
    {72, "ClearAllBookmarks", 53, 0, 37, 156, true, CaptionRule::Text},
    {73, "ToggleLocalsWindowVisibility", 54, 0, 0, 157, true, CaptionRule::Text},
    {74, "ToggleWatchWindowVisibility", 55, 0, 0, 158, true, CaptionRule::Text},
    {76, "LastResultsWindowUsed", 63, 0, 0, 162, true, CaptionRule::PlainText},
};

// The nine numbered private clipboards: copy slots 29..37 and paste slots 39..47.
struct ClipboardSeries {
    int iFirstSlot;
    const char* sActionStem;
    long lDescriptionID;
    long lFirstHotKeyAction;
};

constexpr ClipboardSeries kClipboardSeries[] = {
    {29, "CopyToPrivateClipboard", 58, 165},
    {39, "PasteFromPrivateClipboard", 60, 174},
};

constexpr long kEmptyClipboardTextID = 776;

std::string sCaptionOf(const CommandSeed& seed) {
    return seed.eCaption == CaptionRule::PlainText ? sLoadPlainString(seed.lCaptionID)
                                                   : sLoadString(seed.lCaptionID);
}

void FillFromSeed(CommandInfo& info, const CommandSeed& seed) {
    info.lHotKeyAction = seed.lHotKeyAction;
    info.sCaption = sCaptionOf(seed);
    info.sDescription = seed.lDescriptionID != 0 ? sLoadString(seed.lDescriptionID) : info.sCaption;
    info.bShortcutAllowed = seed.bShortcutAllowed;
    info.iIcon = seed.iIcon;
    info.sActionName = seed.sActionName;
}

void FillClipboardSeries(CommandTable& table, const ClipboardSeries& series) {
    const std::string sEmpty = sLoadString(kEmptyClipboardTextID);
    const std::string sDescription = sLoadString(series.lDescriptionID);
    for (int iDigit = 1; iDigit <= 9; ++iDigit) {
        const std::string sDigit = std::to_string(iDigit);
        CommandInfo& info = table.Slot(series.iFirstSlot + iDigit - 1);
        info.lHotKeyAction = series.lFirstHotKeyAction + iDigit - 1;
        info.sCaption = "&" + sDigit + " (" + sEmpty + ")";
        info.sDescription = sReplaceStringParameters(sDescription, {sDigit});
        info.bShortcutAllowed = true;
        info.iIcon = 0;
        info.sActionName = series.sActionStem + sDigit;
    }
}

}  // namespace

CommandInfo& CommandTable::Slot(int slot) {
    if (slot < kFirstCommandSlot || slot > kLastCommandSlot) {
        m_objOutOfRange = CommandInfo{};
        return m_objOutOfRange;
    }
    return m_arrSlots[static_cast<std::size_t>(slot)];
}

const CommandInfo& CommandTable::Slot(int slot) const {
    static const CommandInfo kEmpty{};
    if (slot < kFirstCommandSlot || slot > kLastCommandSlot) return kEmpty;
    return m_arrSlots[static_cast<std::size_t>(slot)];
}

CommandTable BuildCommandTable() {
    CommandTable table;
    for (const CommandSeed& seed : kCommandSeeds) FillFromSeed(table.Slot(seed.iSlot), seed);
    for (const ClipboardSeries& series : kClipboardSeries) FillClipboardSeries(table, series);
    return table;
}

}  // namespace vantix::shell
