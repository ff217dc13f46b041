// The command table against the settings file's keys, the dispatcher and the shipped pictures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "localization/texts.h"
#include "shell/command_table.h"
#include "shell_test_support.h"
#include "test_files.h"

namespace vantix::shell::testing {
namespace {

// Fixture that connects a headless editor and then builds a fresh English command table from that
// editor's registry. The table is compared against the same registry that the dispatcher routes
// through. SetUp connects first because the table is built from the registry reached through the
// connected editor's Main().
class CommandTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        objEditor.Connect();
        objTable = BuildCommandTable(Registry(), localization::Texts::English());
    }
    // Returns a reference into objEditor, so it is valid only while the fixture's editor lives.
    const CommandRegistry& Registry() { return objEditor.Main().Registry(); }

    ConnectedEditor objEditor{"command_table"};
    CommandTable objTable;
};

// Collects (slot, action name) pairs in ascending slot order for every slot that allows a
// shortcut. The settings file's shortcut keys must list exactly those pairs in exactly that order,
// so an extra, missing or reordered key fails the comparison.
TEST_F(CommandTableTest, ShortcutCommandsAreThoseTheSettingsFileKeeps) {
    std::vector<std::pair<int, std::string>> colTable;
    for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot) {
        if (objTable.Slot(slot).bShortcutAllowed) colTable.emplace_back(slot, objTable.Slot(slot).sActionName);
    }
    std::vector<std::pair<int, std::string>> colSettings;
    for (const settings::CommandKey& objKey : Registry().Keys().shortcuts) {
        colSettings.emplace_back(objKey.slot, objKey.actionName);
    }
    EXPECT_EQ(colTable, colSettings);
}

// Checks every slot that allows a shortcut. std::set::insert returns false in .second when the
// hot-key action was already seen, so a duplicated code fails at the second slot that holds it.
// Each code must also resolve to a dispatcher route.
TEST_F(CommandTableTest, EveryHotKeyIsUniqueAndReachesTheDispatcher) {
    std::set<long> colSeen;
    for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot) {
        const CommandInfo& objInfo = objTable.Slot(slot);
        if (!objInfo.bShortcutAllowed) continue;
        EXPECT_TRUE(colSeen.insert(objInfo.lHotKeyAction).second) << "slot " << slot;
        EXPECT_TRUE(Registry().objFindRoute(objInfo.lHotKeyAction).has_value()) << "slot " << slot;
    }
}

// Each row pins one slot's caption, description, icon, hot-key action and action name. The
// numbered private-clipboard rows run consecutively: copy 1 is 165 and copy 9 is 173, and paste 9
// is 182. Caption and description may differ, as slot 28 shows.
TEST_F(CommandTableTest, TextsOfRepresentativeSlots) {
    struct Case {
        int iSlot;
        const char* sCaption;
        const char* sDescription;
        int iIcon;
        long lHotKeyAction;
        const char* sActionName;
    };
    const Case kCases[] = {
        {2, "Copy Control(s) With Code", "Copy Control(s) With Code", 16, 61, "CopyControlWithCode"},
        {20, "Clear", "Clear", 13, 0, "ClearImmediateWindow2"},
        {26, "Collapse Projects", "Collapse Projects", 43, 19, "CollapseProjects"},
        {28, "&Select...", "Copy To A Private Clipboard", 0, 163, "CopyToPrivateClipboard"},
        {29, "&1 (Empty)", "Copy To Private Clipboard 1", 0, 165, "CopyToPrivateClipboard1"},
        {37, "&9 (Empty)", "Copy To Private Clipboard 9", 0, 173, "CopyToPrivateClipboard9"},
        {38, "&Select...", "Paste From A Private Clipboard", 0, 164, "PasteFromPrivateClipboard"},
        {47, "&9 (Empty)", "Paste From Private Clipboard 9", 0, 182, "PasteFromPrivateClipboard9"},
        {76, "Last Results Window Used", "Last Results Window Used", 0, 162, "LastResultsWindowUsed"},
    };
    for (const Case& objCase : kCases) {
        const CommandInfo& objInfo = objTable.Slot(objCase.iSlot);
        EXPECT_EQ(objInfo.sCaption, objCase.sCaption) << objCase.iSlot;
        EXPECT_EQ(objInfo.sDescription, objCase.sDescription) << objCase.iSlot;
        EXPECT_EQ(objInfo.iIcon, objCase.iIcon) << objCase.iSlot;
        EXPECT_EQ(objInfo.lHotKeyAction, objCase.lHotKeyAction) << objCase.iSlot;
        EXPECT_EQ(objInfo.sActionName, objCase.sActionName) << objCase.iSlot;
        // The table built in SetUp is expected to carry no shortcut text for any of these slots.
        // The editor test at the end of this file checks shortcut text loaded from settings.
        EXPECT_EQ(objInfo.sShortcutText, "") << objCase.iSlot;
    }
    // Gaps in the slot numbering must report unused and carry hot-key action 0. Slots 0 and 77 are
    // also expected to be unused.
    for (int iUnused : {1, 21, 22, 23, 24, 27, 53, 54, 55, 60, 61, 67, 68, 75}) {
        EXPECT_FALSE(objTable.bIsUsed(iUnused)) << iUnused;
        EXPECT_EQ(objTable.Slot(iUnused).lHotKeyAction, 0) << iUnused;
    }
    EXPECT_FALSE(objTable.bIsUsed(0));
    EXPECT_FALSE(objTable.bIsUsed(77));
}

// For every slot whose icon number is nonzero, the numbered bitmap must exist under the shipped
// icons folder. It must also declare a 16 by 16 size.
TEST_F(CommandTableTest, EveryPictureTheTableNamesIsShippedAs16By16Bitmap) {
    for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot) {
        const int iIcon = objTable.Slot(slot).iIcon;
        if (iIcon == 0) continue;
        // Numbers below 10 get a leading zero: icon 5 gives "05.bmp" and icon 16 gives "16.bmp".
        const std::string sPath =
            std::string(VANTIX_SOURCE_SHARE) + "/icons/" + (iIcon < 10 ? "0" : "") + std::to_string(iIcon) + ".bmp";
        const std::string sData = test_support::ReadTestFile(sPath);
        // ASSERT ends this iteration's test on a short file, because the reads at offsets 18 and
        // 22 need bytes up to index 23.
        ASSERT_GE(sData.size(), 26u) << sPath;
        EXPECT_EQ(sData.substr(0, 2), "BM") << sPath;
        // Reads a 16-bit little-endian value. << binds tighter than |, so the bytes 0x10 0x00 give
        // 0x10 | (0x00 << 8) = 16. Only the low two bytes of the four-byte width and height fields
        // are read.
        auto lReadInt = [&](std::size_t lAt) {
            return static_cast<int>(static_cast<unsigned char>(sData[lAt]) | static_cast<unsigned char>(sData[lAt + 1])
                                                                                 << 8);
        };
        // In the BMP info header the width sits at offset 18 and the height at offset 22, and both
        // must be 16.
        EXPECT_EQ(lReadInt(18), 16) << sPath;
        EXPECT_EQ(lReadInt(22), 16) << sPath;
    }
}

// Uses its own editor outside the fixture. The main window's toolbar slots must equal the settings
// file's toolbarButtons slots element for element, so order matters. Every command button's action
// must also have a route.
TEST(CommandTableInTheEditor, ToolbarButtonsAreThoseTheSettingsFileKeepsInItsOrder) {
    ConnectedEditor editor("command_table_toolbar_order");
    editor.Connect();
    std::vector<int> colSettings;
    for (const settings::CommandKey& objKey : editor.Main().Registry().Keys().toolbarButtons)
        colSettings.push_back(objKey.slot);
    EXPECT_EQ(editor.Main().ToolbarButtonSlots(), colSettings);
    for (const auto& objButton : editor.Main().CommandButtons()) {
        EXPECT_TRUE(editor.Main().Registry().objFindRoute(objButton->lAction()).has_value()) << objButton->lAction();
    }
}

// Slot 4's shortcut, as loaded from settings, must appear in the command table and on each button
// bound to slot 4. The count of 3 catches a button that was missed or added.
TEST(CommandTableInTheEditor, LoadedShortcutsReachTheTableAndEveryButtonOfTheCommand) {
    ConnectedEditor editor("command_table_shortcuts");
    editor.Connect();
    const std::string sFind = editor.Main().Settings()->commandShortcuts.Of(4);
    ASSERT_FALSE(sFind.empty());
    EXPECT_EQ(editor.Main().Commands().Slot(4).sShortcutText, sFind);
    int lFindButtons = 0;
    for (const auto& objButton : editor.Main().CommandButtons()) {
        if (objButton->lSlot() != 4) continue;
        ++lFindButtons;
        EXPECT_EQ(objButton->Control()->ShortcutText(), sFind);
    }
    EXPECT_EQ(lFindButtons, 3);
    // Commands without shortcuts keep none, whatever the file says.
    EXPECT_EQ(editor.Main().Commands().Slot(62).sShortcutText, "");
}

}  // namespace
}  // namespace vantix::shell::testing
