// The command registry: the numbers, entries and routes the registered commands give are the ones
// the add-in had as fixed tables (kept here as data), and a command registered in one place
// reaches every place that shows or runs it.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "settings/settings_writer.h"
#include "shell/command_registry.h"
#include "shell/register_commands.h"
#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

using settings::CaptionRule;

// The fixed tables the registry replaced, as they stood.
struct OldSlot {
    // Slot number the registry finds a command by. The settings keys follow ascending slot order.
    int slot;
    // Name the settings keys are built from, written as ShortcutX= and ButtonXVisible=.
    const char* actionName;
    long captionId;
    long descriptionId;
    int icon;
    // Action code sent by the hot key. It is 0 exactly in the rows where shortcutAllowed is false.
    long hotKeyAction;
    // Decides whether the command gets a shortcut key in the settings. toolbarButton decides the
    // same for a toolbar key.
    bool shortcutAllowed;
    bool toolbarButton;
    CaptionRule caption;
    // 1 to 9 for the numbered private-clipboard slots, whose caption rule is ClipboardDigit, and 0
    // everywhere else.
    int clipboardDigit;
};
// clang-format off
const OldSlot kOldSlots[] = {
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

// clang-format on

struct OldEntry {
    // Command, popup or external-utilities entry; which other fields are compared depends on it.
    EntryKind eKind;
    // Action code the entry sends. Only command entries carry one; other entries use 0.
    long lAction;
    int iSlot;
    bool bBeginGroup;
    // Bar a popup entry opens. Command entries set it to Toolbar, and the comparison ignores it
    // for them.
    BarId ePopup;
};
constexpr OldEntry C(long lAction, int iSlot, bool bBeginGroup = false) {
    return {EntryKind::Command, lAction, iSlot, bBeginGroup, BarId::Toolbar};
}
constexpr OldEntry P(BarId ePopup) { return {EntryKind::Popup, 0, 0, false, ePopup}; }
// The toolbar's external-utilities entry, which starts a group. Only its kind, action and slot are
// compared.
constexpr OldEntry kExternalUtilities{EntryKind::ExternalUtilities, 0, 0, true, BarId::Toolbar};
// Short name for the begin-group flag in the tables below.
constexpr bool G = true;

// clang-format off
const OldEntry kMainPopup[] = {
    C(59, 2, G),  C(62, 3),     C(37, 4, G),   C(20, 5),   C(12, 6, G),
    C(92, 7),     C(3, 8, G),   C(6, 9),       C(0, 10),   C(9, 11),
    C(66, 12, G), C(73, 13),    C(111, 14, G), C(118, 15), C(145, 16, G),
    C(148, 17),   C(96, 18, G), C(23, 19, G),  C(17, 26),  P(BarId::OtherUtilitiesMain),
    C(91, 62, G), C(41, 63, G), C(40, 64, G),
};

// The list opens with the copy and paste popups. Each C gives the action, then the slot, so C(102,
// 48, G) sends 102 from slot 48 and starts a group.
const OldEntry kOtherUtilitiesMain[] = {
    P(BarId::CopyMain), P(BarId::PasteMain), C(102, 48, G), C(105, 49),    C(108, 50, G), C(42, 51, G),
    C(125, 52, G),      C(132, 56, G),       C(183, 57, G), C(138, 58, G), C(100, 59, G),
};

// The code-window popup has its own action codes for the same slots: 103 for slot 48, where the
// main popup uses 102 and the toolbar 104.
const OldEntry kCodeWindowPopup[] = {
    C(38, 4, G),
    C(21, 5),
    C(13, 6, G),
    C(93, 7),
    C(4, 8, G),
    C(7, 9),
    C(1, 10),
    C(10, 11),
    C(71, 12, G),
    C(78, 13),
    C(116, 14, G),
    C(123, 15),
    C(147, 16, G),
    C(150, 17),
    C(97, 18, G),
    P(BarId::CopyCodeWindow),
    P(BarId::PasteCodeWindow),
    C(103, 48, G),
    C(106, 49),
    C(109, 50, G),
    C(131, 52, G),
    C(185, 57, G),
    C(139, 58, G),
};

const OldEntry kToolbar[] = {
    C(61, 2, G),   C(65, 3),   C(39, 4, G),  C(22, 5),     C(14, 6, G), C(94, 7),      C(5, 8, G),
    C(8, 9),       C(2, 10),   C(11, 11),    C(72, 12, G), C(79, 13),   C(117, 14, G), C(124, 15),
    C(146, 16, G), C(149, 17), C(98, 18, G), C(25, 19, G), C(16, 25),   C(19, 26),     P(BarId::OtherUtilitiesToolbar),
    C(95, 62, G),
};

const OldEntry kOtherUtilitiesToolbar[] = {
    P(BarId::CopyToolbar), P(BarId::PasteToolbar), C(104, 48, G), C(107, 49),    C(110, 50, G), C(47, 51, G),
    C(130, 52, G),         C(137, 56, G),          C(184, 57, G), C(140, 58, G), C(101, 59, G), kExternalUtilities,
};

// One list for all three copy popups: the nine digit slots first, then the plain copy slot 28,
// which starts a group.
const OldEntry kCopyPopup[] = {
    C(165, 29), C(166, 30), C(167, 31), C(168, 32), C(169, 33),
    C(170, 34), C(171, 35), C(172, 36), C(173, 37), C(163, 28, G),
};

const OldEntry kPastePopup[] = {
    C(174, 39), C(175, 40), C(176, 41), C(177, 42), C(178, 43),
    C(179, 44), C(180, 45), C(181, 46), C(182, 47), C(164, 38, G),
};

const OldEntry kProjectWindow[] = {
    C(70, 12, G), C(77, 13), C(115, 14, G), C(122, 15), C(46, 51, G), C(129, 52, G), C(136, 56, G),
};

// MSForms bars carry only copying and pasting of controls with code, and MSForms alone has only
// the paste.
const OldEntry kMSFormsControl[] = {C(60, 2, G), C(63, 3)};
const OldEntry kMSForms[] = {C(64, 3)};
const OldEntry kImmediateWindow[] = {C(24, 20, G)};
const OldEntry kWindow[] = {C(15, 25, G)};

// clang-format on

std::vector<OldEntry> OldEntriesOf(BarId eBar) {
    // Copies a fixed array into a vector so every bar returns the same type.
    auto from = [](const auto& entries) { return std::vector<OldEntry>(std::begin(entries), std::end(entries)); };
    switch (eBar) {
    case BarId::Toolbar: return from(kToolbar);
    case BarId::MainPopup: return from(kMainPopup);
    case BarId::CodeWindowPopup: return from(kCodeWindowPopup);
    case BarId::OtherUtilitiesMain: return from(kOtherUtilitiesMain);
    case BarId::OtherUtilitiesToolbar: return from(kOtherUtilitiesToolbar);
    // The three copy bars share one list, and so do the three paste bars, so each bar in a group
    // must hold the same entries.
    case BarId::CopyMain:
    case BarId::CopyToolbar:
    case BarId::CopyCodeWindow: return from(kCopyPopup);
    case BarId::PasteMain:
    case BarId::PasteToolbar:
    case BarId::PasteCodeWindow: return from(kPastePopup);
    case BarId::ProjectWindow: return from(kProjectWindow);
    case BarId::MSFormsControl: return from(kMSFormsControl);
    case BarId::MSForms: return from(kMSForms);
    case BarId::ImmediateWindow: return from(kImmediateWindow);
    case BarId::Window: return from(kWindow);
    // Tools and CodeWindow have no entries here, so the registry must report none for them.
    case BarId::Tools:
    case BarId::CodeWindow: break;
    }
    return {};
}

struct OldRoute {
    // lFirst to lLast is an inclusive range of action codes that share one route. For example, 0
    // to 2 all route to AddErrorHandler.
    long lFirst;
    long lLast;
    // Compared with bNeedsCommandsEnabled: whether the route needs commands to be enabled.
    bool bGated;
    // The test uses the target name only to pick out CurrentProcedureOperation.
    const char* sTarget;
    long lArgument;
    // When set, the argument rises with the code: 165 gives 1 and 173 gives 9.
    bool bArgumentCounts;
    // Scope the operation runs over; None where the target takes no scope.
    ScopeRule eScope;
};
using S = ScopeRule;
// Readable names for bGated in the route table: gated routes are listed first, then those that
// always run.
constexpr bool kGated = true;
constexpr bool kAlways = false;
// clang-format off
const OldRoute kOldRoutes[] = {
    {0, 2, kGated, "AddErrorHandler", 0, false, S::None},
    {3, 5, kGated, "AddModuleHeader", 0, false, S::None},
    {6, 8, kGated, "AddProcedureHeader", 0, false, S::None},
    {9, 11, kGated, "AddProcedureHeaderAndErrorHandler", 0, false, S::None},
    {12, 14, kGated, "AddProcedure", 0, false, S::None},
    {23, 25, kGated, "ClearImmediateWindow", 0, false, S::None},
    {40, 40, kGated, "About", 0, false, S::None},
    {41, 41, kGated, "Help", 0, false, S::None},
    {42, 42, kGated, "ScopeOperation", 5, false, S::ProjectGroup},
    {47, 47, kGated, "ScopeOperation", 5, false, S::ProjectGroup},
    {46, 46, kGated, "ScopeOperation", 5, false, S::ProjectWindowSelection},
    {59, 61, kGated, "CopyControlWithCode", 0, false, S::None},
    {62, 65, kGated, "PasteControlWithCode", 0, false, S::None},
    {66, 66, kGated, "ScopeOperation", 8, false, S::ProjectGroup},
    {70, 70, kGated, "ScopeOperation", 8, false, S::ProjectWindowSelection},
    {71, 72, kGated, "CurrentProcedureOperation", 8, false, S::None},
    {73, 73, kGated, "ScopeOperation", 9, false, S::ProjectGroup},
    {77, 77, kGated, "ScopeOperation", 9, false, S::ProjectWindowSelection},
    {78, 79, kGated, "CurrentProcedureOperation", 9, false, S::None},
    {91, 91, kGated, "Options", 0, false, S::None},
    {95, 95, kGated, "Options", 0, false, S::None},
    {92, 94, kGated, "AddCodeTemplate", 0, false, S::None},
    {96, 98, kGated, "SelectCaseAssistant", 0, false, S::None},
    {100, 101, kGated, "CopyConnectionString", 0, false, S::None},
    {102, 104, kGated, "ConvertSelectionCase", 1, false, S::None},
    {105, 107, kGated, "ConvertSelectionCase", 2, false, S::None},
    {108, 110, kGated, "ConvertPublicVariableToProperty", 0, false, S::None},
    {111, 111, kGated, "ScopeOperation", 10, false, S::ProjectGroup},
    {115, 115, kGated, "ScopeOperation", 10, false, S::ProjectWindowSelection},
    {116, 117, kGated, "CurrentProcedureOperation", 10, false, S::None},
    {118, 118, kGated, "ScopeOperation", 11, false, S::ProjectGroup},
    {122, 122, kGated, "ScopeOperation", 11, false, S::ProjectWindowSelection},
    {123, 124, kGated, "CurrentProcedureOperation", 11, false, S::None},
    {125, 125, kGated, "ScopeOperation", 12, false, S::ProjectGroup},
    {130, 130, kGated, "ScopeOperation", 12, false, S::ProjectGroup},
    {129, 129, kGated, "ScopeOperation", 12, false, S::ProjectWindowSelection},
    {131, 131, kGated, "ScopeOperation", 12, false, S::SelectedComponent},
    {132, 132, kGated, "ScopeOperation", 13, false, S::ProjectGroup},
    {137, 137, kGated, "ScopeOperation", 13, false, S::ProjectGroup},
    {136, 136, kGated, "ScopeOperation", 13, false, S::ProjectWindowSelection},
    {138, 140, kGated, "MsgBoxAssistant", 0, false, S::None},
    {163, 163, kGated, "CopyToPrivateClipboard", 0, false, S::None},
    {164, 164, kGated, "PasteFromPrivateClipboard", 0, false, S::None},
    {165, 173, kGated, "CopyToPrivateClipboard", 1, true, S::None},
    {174, 182, kGated, "PasteFromPrivateClipboard", 1, true, S::None},
    {183, 185, kGated, "SortProcedures", 0, false, S::None},

    {15, 16, kAlways, "CloseWindows", 0, false, S::None},
    {17, 17, kAlways, "CollapseProjects", 0, false, S::None},
    {19, 19, kAlways, "CollapseProjects", 0, false, S::None},
    {20, 22, kAlways, "ScopeOperation", 2, false, S::ProjectGroup},
    {37, 39, kAlways, "ShowFind", 0, false, S::None},
    {145, 147, kAlways, "AddProcedureToFavorites", 0, false, S::None},
    {148, 150, kAlways, "GoToFavoriteProcedure", 0, false, S::None},
    {151, 151, kAlways, "EditorCommand", 192, false, S::None},
    {152, 152, kAlways, "EditorCommand", 2552, false, S::None},
    {153, 153, kAlways, "EditorCommand", 2525, false, S::None},
    {154, 154, kAlways, "EditorCommand", 2526, false, S::None},
    {155, 155, kAlways, "EditorCommand", 2527, false, S::None},
    {156, 156, kAlways, "EditorCommand", 2528, false, S::None},
    {157, 157, kAlways, "ToggleLocalsWindow", 0, false, S::None},
    {158, 158, kAlways, "ToggleWatchWindow", 0, false, S::None},
    {162, 162, kAlways, "LastResultsWindow", 0, false, S::None},
};

// clang-format on

class CommandRegistryTest : public ::testing::Test {
protected:
    // Each test reads the registry of the connected add-in.
    void SetUp() override { objEditor.Connect(); }
    const CommandRegistry& Registry() { return objEditor.Main().Registry(); }

    ConnectedEditor objEditor{"command_registry"};
};

TEST_F(CommandRegistryTest, EverySlotKeepsItsNumbersAndTexts) {
    // The registry must hold exactly the 62 slots of kOldSlots, no more and no fewer.
    ASSERT_EQ(Registry().Commands().size(), std::size(kOldSlots));
    for (const OldSlot& old : kOldSlots) {
        // Each field is compared by slot, and the slot appears in every failure message.
        const CommandDefinition* command = Registry().objFindSlot(old.slot);
        ASSERT_NE(command, nullptr) << old.slot;
        EXPECT_EQ(command->name, old.actionName) << old.slot;
        EXPECT_EQ(command->captionId, old.captionId) << old.slot;
        EXPECT_EQ(command->descriptionId, old.descriptionId) << old.slot;
        EXPECT_EQ(command->icon, old.icon) << old.slot;
        EXPECT_EQ(command->hotKeyAction, old.hotKeyAction) << old.slot;
        EXPECT_EQ(command->shortcutAllowed, old.shortcutAllowed) << old.slot;
        EXPECT_EQ(command->toolbarButton, old.toolbarButton) << old.slot;
        EXPECT_EQ(command->captionRule, old.caption) << old.slot;
        EXPECT_EQ(command->clipboardDigit, old.clipboardDigit) << old.slot;
    }
}

TEST_F(CommandRegistryTest, SettingsKeysFollowTheSlotsInOrder) {
    settings::CommandKeys expected;
    for (const OldSlot& old : kOldSlots) {
        // Expected keys are pushed in table order, which is ascending slot order, so the
        // comparison also checks ordering.
        if (old.shortcutAllowed) expected.shortcuts.push_back({old.slot, old.actionName});
        if (old.toolbarButton) expected.toolbarButtons.push_back({old.slot, old.actionName});
    }
    const settings::CommandKeys keys = Registry().Keys();
    EXPECT_EQ(keys.shortcuts, expected.shortcuts);
    EXPECT_EQ(keys.toolbarButtons, expected.toolbarButtons);
}

TEST_F(CommandRegistryTest, EveryBarKeepsItsEntriesInOrder) {
    // Casting each index relies on the BarId values running from 0 to kBarIdCount - 1.
    for (int bar = 0; bar < kBarIdCount; ++bar) {
        const std::vector<OldEntry> old = OldEntriesOf(static_cast<BarId>(bar));
        const std::vector<EntryLayout> entries = Registry().EntriesOf(static_cast<BarId>(bar));
        ASSERT_EQ(entries.size(), old.size()) << "bar " << bar;
        for (std::size_t i = 0; i < old.size(); ++i) {
            EXPECT_EQ(entries[i].eKind, old[i].eKind) << "bar " << bar << " entry " << i;
            EXPECT_EQ(entries[i].lAction, old[i].lAction) << "bar " << bar << " entry " << i;
            EXPECT_EQ(entries[i].iSlot, old[i].iSlot) << "bar " << bar << " entry " << i;
            // The popup's target bar is compared only for popup entries, and the begin-group flag
            // only for commands. So kExternalUtilities' flag and the false flag from P are never
            // compared.
            if (old[i].eKind == EntryKind::Popup) {
                EXPECT_EQ(entries[i].ePopup, old[i].ePopup) << "bar " << bar << " entry " << i;
            }
            if (old[i].eKind == EntryKind::Command) {
                EXPECT_EQ(entries[i].bBeginGroup, old[i].bBeginGroup) << "bar " << bar << " entry " << i;
            }
        }
    }
}

TEST_F(CommandRegistryTest, EveryActionCodeKeepsItsGateScopeAndArgument) {
    // emplace keeps the first route listed if two ranges ever share an action code.
    std::map<long, OldRoute> old;
    for (const OldRoute& route : kOldRoutes)
        for (long action = route.lFirst; action <= route.lLast; ++action) old.emplace(action, route);
    // Scanning -1 to 2000 also checks that codes no route covers, such as 18, get no route.
    for (long action = -1; action <= 2000; ++action) {
        const std::optional<ActionRoute> route = Registry().objFindRoute(action);
        auto it = old.find(action);
        ASSERT_EQ(route.has_value(), it != old.end()) << action;
        if (!route) continue;
        const OldRoute& expected = it->second;
        EXPECT_EQ(route->bNeedsCommandsEnabled, expected.bGated) << action;
        // Counting routes add the offset from lFirst, so action 170 gives 1 + (170 - 165) = 6.
        const long argument =
            expected.bArgumentCounts ? expected.lArgument + (action - expected.lFirst) : expected.lArgument;
        EXPECT_EQ(route->lArgument, argument) << action;
        // The current procedure's operations had a target of their own and no scope.
        const ScopeRule scope = std::string(expected.sTarget) == "CurrentProcedureOperation"
                                    ? ScopeRule::CurrentProcedure
                                    : expected.eScope;
        EXPECT_EQ(route->eScope, scope) << action;
        // The code runs the command whose entries or hot key send it.
        const CommandDefinition& command = *route->command;
        // True when the route's command names the action as its hot key or in one of its
        // placements. For example, 103 comes through the code-window popup entry of slot 48.
        const bool sent = command.hotKeyAction == action ||
                          std::any_of(command.placements.begin(), command.placements.end(),
                                      [&](const CommandPlacement& placement) { return placement.action == action; });
        EXPECT_TRUE(sent) << action;
    }
}

TEST(CommandRegistryInTheAddIn, ThePendingTableHoldsEveryCommandNotBuilt) {
    ConnectedEditor objEditor("command_registry_built");
    // Both services are supplied before Connect, which is the state in which every command is
    // expected to be built.
    objEditor.objConnect->Services().operations = std::make_shared<AddInOperations>();
    objEditor.objConnect->Services().hooks = std::make_shared<ShellHooks>();
    objEditor.Connect();
    // A separate registry holding only the placeholder definitions, checked name by name against
    // the add-in's commands.
    CommandRegistry pending;
    RegisterPendingCommands(pending);
    std::set<std::string> built;
    for (const CommandDefinition& command : objEditor.Main().Registry().Commands()) {
        // EXPECT_NE on two bools means exactly one holds: a command is either built or still in
        // the placeholder table, never both and never neither.
        EXPECT_NE(command.bBuilt(), pending.objFind(command.name) != nullptr) << command.name;
        if (command.bBuilt()) built.insert(command.name);
    }
    // Every command of the table is built now, so the placeholder table is empty.
    EXPECT_EQ(built.size(), objEditor.Main().Registry().Commands().size());
    EXPECT_EQ(built.size(), 62u);
    EXPECT_TRUE(pending.Commands().empty());
}

// A command of a feature that the table does not know, registered by its feature alone.
CommandDefinition TidyModule(std::vector<std::string>& ran) {
    // Slot 21 and hot key 188 are unused in the tables above. captionId 31 is the one CloseWindows
    // has, which the caption check below relies on. Each placement gives bar, position, action
    // code and, on the first, a begin-group flag.
    return {.name = "TidyModule",
            .slot = 21,
            .captionId = 31,
            .icon = 23,
            .hotKeyAction = 188,
            .shortcutAllowed = true,
            .toolbarButton = true,
            .placements = {{BarId::MainPopup, 195, 186, true}, {BarId::Toolbar, 205, 187}},
            .handler = [&ran](const ActionRequest& request) { ran.push_back(std::to_string(request.lAction)); }};
}

TEST(CommandRegistryInTheAddIn, ACommandRegisteredInOnePlaceReachesMenusDispatcherAndSettings) {
    ConnectedEditor objEditor("command_registry_one_place");
    std::vector<std::string> ran;
    // The replacement still registers the add-in's own commands, then adds TidyModule to the same
    // registry before Connect builds the bars.
    objEditor.objConnect->Services().registerCommands = [&ran](CommandRegistry& registry, Vantix& vantix) {
        RegisterAddInCommands(registry, vantix);
        registry.Register(TidyModule(ran));
    };
    objEditor.Connect();
    Vantix& objMain = objEditor.Main();

    // Its entries stand where their positions put them: after Collapse Projects on both bars.
    auto tagsOf = [](host::CommandBar& bar) {
        // Reduces each described control to a tag. Popup lines become "popup"; other lines keep
        // the text between the first and second '|', which holds the slot number, as the search
        // for "21" shows.
        std::vector<std::string> tags;
        for (const std::string& line : colDescribeControls(bar)) {
            const std::size_t first = line.find('|');
            // rfind with position 0 tests whether the line starts with "popup:".
            tags.push_back(
                line.rfind("popup:", 0) == 0 ? "popup" : line.substr(first + 1, line.find('|', first + 1) - first - 1));
        }
        return tags;
    };
    const std::vector<std::string> menu = tagsOf(*objEditor.objAddInBar("Vantix30Main"));
    auto at = std::find(menu.begin(), menu.end(), "21");
    ASSERT_NE(at, menu.end());
    // 26 is CollapseProjects' slot. On both bars the new entry sits between it and the
    // other-utilities popup.
    EXPECT_EQ(*(at - 1), "26");
    EXPECT_EQ(*(at + 1), "popup");
    const std::vector<std::string> toolbar = tagsOf(*objEditor.objVBE->CommandBars()->Item("Vantix 3.0"));
    at = std::find(toolbar.begin(), toolbar.end(), "21");
    ASSERT_NE(at, toolbar.end());
    EXPECT_EQ(*(at - 1), "26");
    EXPECT_EQ(*(at + 1), "popup");
    EXPECT_EQ(objMain.Commands().Slot(21).sActionName, "TidyModule");
    // Both captions come from captionId 31, so they must be equal.
    EXPECT_EQ(objMain.Commands().Slot(21).sCaption, objMain.Commands().Slot(25).sCaption);

    // The dispatcher runs it from both entries and from its hot key; other codes stay unanswered.
    for (long action : {186L, 187L, 188L, 189L}) objMain.ExecuteAction(action);
    // 189 has no route, so the handler sees only 186 and 187 from the placements and 188 from the
    // hot key.
    EXPECT_EQ(ran, (std::vector<std::string>{"186", "187", "188"}));

    // The settings file keeps its shortcut, in slot order, and its toolbar button.
    const std::string text = settings::SettingsWriter(objMain.Registry().Keys())
                                 .FileText(*objMain.Settings(), *objMain.ToolbarButtonSlots());
    // The writer takes its key list from the registry, so TidyModule's keys come out alongside the
    // built-in ones.
    const std::size_t shortcut = text.find("ShortcutTidyModule=");
    ASSERT_NE(shortcut, std::string::npos) << text;
    // Slot order puts 21 after slot 2 and before CloseWindows' slot 25.
    EXPECT_LT(text.find("ShortcutCopyControlWithCode="), shortcut);
    EXPECT_GT(text.find("ShortcutCloseWindows="), shortcut);
    const std::size_t button = text.find("ButtonTidyModuleVisible=");
    ASSERT_NE(button, std::string::npos) << text;
    // Toolbar keys follow the toolbar's own order.
    EXPECT_LT(text.find("ButtonCollapseProjectsVisible="), button);
    // By slot, 21 would come before CollapseProjects' 26. The toolbar placement after slot 26 puts
    // its button key after it instead, and Options, slot 62, comes later still.
    EXPECT_GT(text.find("ButtonOptionsVisible="), button);
}

// A placeholder as the placeholder table held one, before its feature was built.
CommandDefinition AddErrorHandlerPlaceholder() {
    // Having no handler is what leaves it unbuilt. Its placements send 0, 1 and 2, and 2 is also
    // its hot key.
    return {.name = "AddErrorHandler",
            .slot = 10,
            .captionId = 21,
            .icon = 9,
            .hotKeyAction = 2,
            .shortcutAllowed = true,
            .toolbarButton = true,
            .placements = {{BarId::MainPopup, 90, 0}, {BarId::CodeWindowPopup, 70, 1}, {BarId::Toolbar, 90, 2}}};
}

TEST(CommandRegistryInTheAddIn, ARegistrationUnderAPlaceholdersNameReplacesIt) {
    CommandRegistry registry;
    registry.Register(AddErrorHandlerPlaceholder());
    const std::size_t count = registry.Commands().size();
    const std::size_t entries = registry.EntriesOf(BarId::CodeWindowPopup).size();
    // Dereferencing copies the stored definition, so giving the copy a handler changes nothing in
    // the registry until Register.
    CommandDefinition command = *registry.objFind("AddErrorHandler");
    // bBuilt takes an action code. Code 0 reaches the placeholder, which reports false because it
    // has no handler.
    EXPECT_FALSE(registry.bBuilt(0));
    std::vector<long> ran;
    command.handler = [&ran](const ActionRequest& request) { ran.push_back(request.lAction); };
    registry.Register(command);
    // Replacing keeps the command count and the code-window entries the same, and every one of its
    // codes now reports built.
    EXPECT_EQ(registry.Commands().size(), count);
    for (long action : {0L, 1L, 2L}) EXPECT_TRUE(registry.bBuilt(action)) << action;
    EXPECT_EQ(registry.EntriesOf(BarId::CodeWindowPopup).size(), entries);
}

TEST(CommandRegistryInTheAddIn, RegistrationsThatWouldBreakStoredNumbersAreRefused) {
    struct Case {
        const char* sWhy;
        CommandDefinition command;
    };
    // Each case collides with the placeholder (slot 10, codes 0 to 2) or with Find (slot 4, hot
    // key 39), or uses a slot or name that is refused: 0, 67, 77 or an empty name. The two-scopes
    // case sends 190 from two placements with different scopes.
    const Case kCases[] = {
        {"a slot another command has", {.name = "Other", .slot = 4}},
        {"a placeholder's name on another slot", {.name = "AddErrorHandler", .slot = 21}},
        {"an action code another command answers", {.name = "Other", .slot = 21, .hotKeyAction = 39}},
        {"an entry's code another command answers",
         {.name = "Other", .slot = 21, .placements = {{BarId::MainPopup, 5, 0}}}},
        {"one code with two scopes",
         {.name = "Other",
          .slot = 21,
          .placements = {{BarId::MainPopup, 5, 190, false, ScopeRule::ProjectGroup}, {BarId::Toolbar, 5, 190}}}},
        {"the reserved slot", {.name = "Other", .slot = 67}},
        {"slot 0", {.name = "Other", .slot = 0}},
        {"slot 77", {.name = "Other", .slot = 77}},
        {"no name", {.name = "", .slot = 21}},
    };
    // A fresh registry for each case, so one refusal cannot affect the next.
    for (const Case& objCase : kCases) {
        CommandRegistry registry;
        registry.Register(AddErrorHandlerPlaceholder());
        registry.Register({.name = "Find", .slot = 4, .hotKeyAction = 39});
        EXPECT_THROW(registry.Register(objCase.command), std::logic_error) << objCase.sWhy;
        // After the throw nothing of the refused command remains: slot 21 is still free and Find
        // keeps slot 4.
        EXPECT_EQ(registry.objFindSlot(21), nullptr) << objCase.sWhy;
        EXPECT_EQ(registry.objFind("Find")->slot, 4) << objCase.sWhy;
    }
}

}  // namespace
}  // namespace vantix::shell::testing
