// Connecting the add-in to a fresh editor, the command bars it leaves there, and disconnecting.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell_test_support.h"
#include "test_files.h"

namespace vantix::shell::testing {
namespace {

// One expected control of a command bar, written into the same one-line form that
// colDescribeControls gives, so that whole bars can be compared as vectors of strings.
struct ExpectedEntry {
    const char* sCaption;  // a popup's caption starts with "popup:"
    int iSlot;             // a popup's: 0
    // Marks an entry that is expected to start a new group. colExpected writes it as a trailing
    // "|+".
    bool bGroup;
};
// A short name so that the long expectation tables below line up as columns. It stands for bGroup
// = true.
constexpr bool G = true;

std::string sReadFile(const std::string& sPath) { return vantix::test_support::ReadTestFile(sPath); }

// Builds the expected description lines in entry order. An entry on slot 0 is a popup and takes
// its name from the next unused element of colPopupNames. Any other entry gets its slot number and
// the shortcut the loaded settings hold for that slot, so the expectations follow the settings
// file instead of hard-coding shortcuts. colPopupNames must hold at least as many names as there
// are slot-0 entries, because the iterator is advanced without a bounds check.
std::vector<std::string> colExpected(Vantix& objMain, std::initializer_list<ExpectedEntry> colEntries,
                                     std::initializer_list<const char*> colPopupNames = {}) {
    std::vector<std::string> colLines;
    auto itPopupName = colPopupNames.begin();
    for (const ExpectedEntry& objEntry : colEntries) {
        std::string sLine;
        if (objEntry.iSlot == 0) {
            // For example, {"popup:Other Utilities", 0, G} with names {"Vantix30OtherUtilities"}
            // becomes "popup:Other Utilities|Vantix30OtherUtilities|+".
            sLine = std::string(objEntry.sCaption) + "|" + *itPopupName++;
        } else {
            // For example, {"Find...", 4, G} becomes "Find...|4|", then the shortcut stored for
            // slot 4, then "|+".
            sLine = std::string(objEntry.sCaption) + "|" + std::to_string(objEntry.iSlot) + "|" +
                    objMain.Settings()->commandShortcuts.Of(objEntry.iSlot);
        }
        if (objEntry.bGroup) sLine += "|+";
        colLines.push_back(sLine);
    }
    return colLines;
}

// The expected contents of each copy-to-private-clipboard popup before anything is copied. It has
// nine digit entries on slots 29 to 37, all "(Empty)", followed by the grouped Select... entry on
// slot 28.
std::vector<std::string> colCopyPopup(Vantix& objMain) {
    return colExpected(objMain, {{"&1 (Empty)", 29, false},
                                 {"&2 (Empty)", 30, false},
                                 {"&3 (Empty)", 31, false},
                                 {"&4 (Empty)", 32, false},
                                 {"&5 (Empty)", 33, false},
                                 {"&6 (Empty)", 34, false},
                                 {"&7 (Empty)", 35, false},
                                 {"&8 (Empty)", 36, false},
                                 {"&9 (Empty)", 37, false},
                                 {"&Select...", 28, G}});
}

// The same shape for the paste popups. The digits use slots 39 to 47 and Select... uses slot 38.
std::vector<std::string> colPastePopup(Vantix& objMain) {
    return colExpected(objMain, {{"&1 (Empty)", 39, false},
                                 {"&2 (Empty)", 40, false},
                                 {"&3 (Empty)", 41, false},
                                 {"&4 (Empty)", 42, false},
                                 {"&5 (Empty)", 43, false},
                                 {"&6 (Empty)", 44, false},
                                 {"&7 (Empty)", 45, false},
                                 {"&8 (Empty)", 46, false},
                                 {"&9 (Empty)", 47, false},
                                 {"&Select...", 38, G}});
}

// The last controls of an editor bar, where the add-in appends its entries.
std::vector<std::string> colLastControls(host::CommandBar& objBar, std::size_t lCount) {
    std::vector<std::string> colLines = colDescribeControls(objBar);
    // Takes at most lCount lines from the end. The min() keeps the begin iterator inside the
    // vector when the bar has fewer controls than requested. For example, with 10 controls and
    // lCount 7 the result is the 4th through 10th lines.
    return {colLines.end() - static_cast<long>(std::min(lCount, colLines.size())), colLines.end()};
}

// Covers the full first start. There is no settings file, so the defaults are put in place, and
// every bar the add-in builds is checked entry by entry. Disconnecting must then give back the
// editor's bars exactly as they were.
TEST(ShellLifecycle, FirstConnectionCreatesSettingsAndEveryCommandBarInOrder) {
    ConnectedEditor editor("lifecycle_first_connection");
    // A snapshot of every bar before connecting. Comparing against it at the end shows that
    // disconnection removed everything the add-in added.
    const std::string sBefore = editor.objVBE->DescribeCommandBars();
    // The settings file must be absent, or the first-connection path is not taken.
    ASSERT_FALSE(std::filesystem::exists(editor.objEnvironment.sSettingsFile()));

    editor.Connect();

    ASSERT_TRUE(std::filesystem::exists(editor.objEnvironment.sSettingsFile()));
    // The newly written settings file must equal the deploy defaults file from the source share
    // byte for byte.
    EXPECT_EQ(sReadFile(editor.objEnvironment.sSettingsFile()),
              sReadFile(std::string(VANTIX_SOURCE_SHARE) + "/Vantix3VBAToDeploy.dat"));
    // A clean start shows no message box and reports no error.
    EXPECT_TRUE(editor.UI().MsgBoxes().empty());
    EXPECT_TRUE(editor.colErrorReports.empty());
    Vantix& objMain = editor.Main();
    EXPECT_EQ(objMain.sTitle(), "Vantix 3.0");
    EXPECT_EQ(objMain.sAddInRegistryKey(), "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\Vantix3VBA.Connect");

    // The add-in hangs its popup as the last, grouped control of the editor's own Tools menu and
    // of the Code Window context menu.
    auto objTools = editor.objVBE->CommandBars()->Item("Tools");
    EXPECT_EQ(colLastControls(*objTools, 1), (std::vector<std::string>{"popup:V&antix|Vantix30Main|+"}));
    auto objCodeWindow = editor.objVBE->CommandBars()->Item("Code Window");
    EXPECT_EQ(colLastControls(*objCodeWindow, 1), (std::vector<std::string>{"popup:V&antix|Vantix30CodeWindow|+"}));

    // The main popup lists the commands and then a single nested popup. It ends with Options...,
    // Help and About, each starting its own group.
    EXPECT_EQ(colDescribeControls(*editor.objAddInBar("Vantix30Main")),
              colExpected(objMain,
                          {{"Copy Control(s) With Code", 2, G},
                           {"Paste Control(s) With Code", 3, false},
                           {"Find...", 4, G},
                           {"Procedure Callers", 5, false},
                           {"Add Procedure...", 6, G},
                           {"Add Code Template...", 7, false},
                           {"Add Module Header", 8, G},
                           {"Add Procedure Header", 9, false},
                           {"Add Error Handler", 10, false},
                           {"Add Both", 11, false},
                           {"Add Line Numbers", 12, G},
                           {"Remove Line Numbers", 13, false},
                           {"Split Lines", 14, G},
                           {"Combine Lines", 15, false},
                           {"Add Current Procedure To Favorites", 16, G},
                           {"Go To Favorite Procedure...", 17, false},
                           {"Select Case Assistant...", 18, G},
                           {"Clear Immediate Window", 19, G},
                           {"Collapse Projects", 26, false},
                           {"popup:Other Utilities", 0, G},
                           {"Options...", 62, G},
                           {"Help", 63, G},
                           {"About", 64, G}},
                          {"Vantix30OtherUtilities"}));

    // Shared by the menu and toolbar versions of Other Utilities. The two versions differ only in
    // the names of their two clipboard popups, which are passed separately.
    const std::initializer_list<ExpectedEntry> colOtherUtilities = {{"popup:Copy To A Private Clipboard", 0, G},
                                                                    {"popup:Paste From A Private Clipboard", 0, false},
                                                                    {"Convert Selection To Upper Case", 48, G},
                                                                    {"Convert Selection To Lower Case", 49, false},
                                                                    {"Convert Public Variable To Property...", 50, G},
                                                                    {"Statistics", 51, G},
                                                                    {"Review Source Code", 52, G},
                                                                    {"Generate XML Documentation...", 56, G},
                                                                    {"Sort Procedures...", 57, G},
                                                                    {"MsgBox Assistant", 58, G},
                                                                    {"ADO Connection String...", 59, G}};
    EXPECT_EQ(
        colDescribeControls(*editor.objAddInBar("Vantix30OtherUtilities")),
        colExpected(objMain, colOtherUtilities, {"Vantix30CopyToPrivateClipboard", "Vantix30PastePrivateClipboard"}));

    // The Code Window context menu leaves out the control, window, help and project entries.
    // Instead it inlines the code utilities, with its own pair of clipboard popups.
    EXPECT_EQ(colDescribeControls(*editor.objAddInBar("Vantix30CodeWindow")),
              colExpected(objMain,
                          {{"Find...", 4, G},
                           {"Procedure Callers", 5, false},
                           {"Add Procedure...", 6, G},
                           {"Add Code Template...", 7, false},
                           {"Add Module Header", 8, G},
                           {"Add Procedure Header", 9, false},
                           {"Add Error Handler", 10, false},
                           {"Add Both", 11, false},
                           {"Add Line Numbers", 12, G},
                           {"Remove Line Numbers", 13, false},
                           {"Split Lines", 14, G},
                           {"Combine Lines", 15, false},
                           {"Add Current Procedure To Favorites", 16, G},
                           {"Go To Favorite Procedure...", 17, false},
                           {"Select Case Assistant...", 18, G},
                           {"popup:Copy To A Private Clipboard", 0, G},
                           {"popup:Paste From A Private Clipboard", 0, false},
                           {"Convert Selection To Upper Case", 48, G},
                           {"Convert Selection To Lower Case", 49, false},
                           {"Convert Public Variable To Property...", 50, G},
                           {"Review Source Code", 52, G},
                           {"Sort Procedures...", 57, G},
                           {"MsgBox Assistant", 58, G}},
                          {"Vantix30CopyToPrivateClipboardInCodeWindow", "Vantix30PastePrivateClipboardInCodeWindow"}));

    // The add-in's own toolbar is a normal bar, not a popup. Unlike the main menu, it adds Close
    // All Windows and leaves out Help and About.
    auto objToolbar = editor.objVBE->CommandBars()->Item("Vantix 3.0");
    EXPECT_EQ(objToolbar->Type(), host::msoBarTypeNormal);
    EXPECT_EQ(colDescribeControls(*objToolbar), colExpected(objMain,
                                                            {{"Copy Control(s) With Code", 2, G},
                                                             {"Paste Control(s) With Code", 3, false},
                                                             {"Find...", 4, G},
                                                             {"Procedure Callers", 5, false},
                                                             {"Add Procedure...", 6, G},
                                                             {"Add Code Template...", 7, false},
                                                             {"Add Module Header", 8, G},
                                                             {"Add Procedure Header", 9, false},
                                                             {"Add Error Handler", 10, false},
                                                             {"Add Both", 11, false},
                                                             {"Add Line Numbers", 12, G},
                                                             {"Remove Line Numbers", 13, false},
                                                             {"Split Lines", 14, G},
                                                             {"Combine Lines", 15, false},
                                                             {"Add Current Procedure To Favorites", 16, G},
                                                             {"Go To Favorite Procedure...", 17, false},
                                                             {"Select Case Assistant...", 18, G},
                                                             {"Clear Immediate Window", 19, G},
                                                             {"Close All Windows", 25, false},
                                                             {"Collapse Projects", 26, false},
                                                             {"popup:Other Utilities", 0, G},
                                                             {"Options...", 62, G}},
                                                            {"Vantix30OtherUtilitiesInToolbar"}));
    // The toolbar's Other Utilities matches the menu's entry list. Only the names of its clipboard
    // popups differ.
    EXPECT_EQ(colDescribeControls(*editor.objAddInBar("Vantix30OtherUtilitiesInToolbar")),
              colExpected(objMain, colOtherUtilities,
                          {"Vantix30CopyToPrivateClipboardInToolbar", "Vantix30PastePrivateClipboardInToolbar"}));

    // The three copy popups and the three paste popups, one per place they are shown, must each
    // hold the same slot list. The streamed name tells which one failed.
    for (const char* sCopy : {"Vantix30CopyToPrivateClipboard", "Vantix30CopyToPrivateClipboardInToolbar",
                              "Vantix30CopyToPrivateClipboardInCodeWindow"}) {
        EXPECT_EQ(colDescribeControls(*editor.objAddInBar(sCopy)), colCopyPopup(objMain)) << sCopy;
    }
    for (const char* sPaste : {"Vantix30PastePrivateClipboard", "Vantix30PastePrivateClipboardInToolbar",
                               "Vantix30PastePrivateClipboardInCodeWindow"}) {
        EXPECT_EQ(colDescribeControls(*editor.objAddInBar(sPaste)), colPastePopup(objMain)) << sPaste;
    }

    // Entries appended to the editor's built-in context menus. Only the trailing controls are
    // compared, so the editor's own controls before them need not be listed.
    auto colBars = editor.objVBE->CommandBars();
    EXPECT_EQ(colLastControls(*colBars->Item("Project Window"), 7),
              colExpected(objMain, {{"Add Line Numbers", 12, G},
                                    {"Remove Line Numbers", 13, false},
                                    {"Split Lines", 14, G},
                                    {"Combine Lines", 15, false},
                                    {"Statistics", 51, G},
                                    {"Review Source Code", 52, G},
                                    {"Generate XML Documentation...", 56, G}}));
    EXPECT_EQ(colLastControls(*colBars->Item("MSForms Control"), 2),
              colExpected(objMain, {{"Copy Control(s) With Code", 2, G}, {"Paste Control(s) With Code", 3, false}}));
    EXPECT_EQ(colLastControls(*colBars->Item("MSForms"), 1),
              colExpected(objMain, {{"Paste Control(s) With Code", 3, false}}));
    // The Immediate Window gets a single Clear entry on slot 20, which is different from the main
    // menu's Clear Immediate Window on slot 19.
    EXPECT_EQ(colLastControls(*colBars->Item("Immediate Window"), 1), colExpected(objMain, {{"Clear", 20, G}}));
    EXPECT_EQ(colLastControls(*colBars->Item("Window"), 1), colExpected(objMain, {{"Close All Windows", 25, G}}));

    editor.objConnect->OnDisconnection(0);

    // After disconnection the global main object is gone.
    EXPECT_EQ(editor.objConnect->g_objVantix(), nullptr);
    // Whole-string equality with the first snapshot: no control, bar or caption is left behind or
    // changed.
    EXPECT_EQ(editor.objVBE->DescribeCommandBars(), sBefore);
}

// Checks that bar entries carry a tooltip and an icon picture loaded from the source share, and
// that entries without an icon have an empty picture.
TEST(ShellLifecycle, EntriesCarryTooltipsAndThePicturesOfTheirIcons) {
    ConnectedEditor editor("lifecycle_pictures");
    editor.Connect();
    auto objMainBar = editor.objAddInBar("Vantix30Main");
    // Controls()->Item is 1-based. The third control of the main bar is Find..., after the two
    // control copy and paste entries.
    auto objFind = objMainBar->Controls()->Item(3);
    EXPECT_EQ(objFind->Caption(), "Find...");
    EXPECT_EQ(objFind->TooltipText(), "Find");
    const std::string sPicture = test_support::ReadTestFile(std::string(VANTIX_SOURCE_SHARE) + "/icons/03.bmp");
    // Stops here if the icon file could not be read, so the next comparison cannot pass against an
    // empty picture.
    ASSERT_FALSE(sPicture.empty());
    EXPECT_EQ(objFind->FacePicture(), sPicture);
    // About has no icon; the private-clipboard entries neither.
    EXPECT_EQ(objMainBar->Controls()->Item(objMainBar->Controls()->Count())->FacePicture(), "");
    EXPECT_EQ(editor.objAddInBar("Vantix30CopyToPrivateClipboard")->Controls()->Item(1)->FacePicture(), "");
}

// Connecting uses the system clipboard, as the locked-clipboard test below shows. The user's text
// must survive this, and no picture may be left behind.
TEST(ShellLifecycle, SystemClipboardHoldsTheSameTextBeforeAndAfterConstruction) {
    ConnectedEditor editor("lifecycle_clipboard");
    auto& objClipboard = *editor.objConnect->Services().platform.clipboard;
    // Cleared first so that only the text format is present beforehand. This makes the
    // Has(Picture) check meaningful.
    objClipboard.Clear();
    objClipboard.Set(platform::clipboard_format::Text, "the user's text");
    editor.Connect();
    EXPECT_EQ(objClipboard.Get(platform::clipboard_format::Text), std::optional<std::string>("the user's text"));
    EXPECT_FALSE(objClipboard.Has(platform::clipboard_format::Picture));
}

TEST(ShellLifecycle, LockedClipboardLeavesTheEditorWithoutMenus) {
    ConnectedEditor editor("lifecycle_locked_clipboard");
    const std::string sBefore = editor.objVBE->DescribeCommandBars();
    // The downcast relies on the test editor running on the headless clipboard, which provides
    // SetLocked.
    auto& objClipboard = static_cast<platform::HeadlessClipboard&>(*editor.objConnect->Services().platform.clipboard);
    objClipboard.Set(platform::clipboard_format::Text, "held");
    // Locked before connecting, so start-up cannot open the clipboard.
    objClipboard.SetLocked(true);
    editor.Connect();
    // Start-up gives up before building any bar, so the bars match the snapshot.
    EXPECT_EQ(editor.objVBE->DescribeCommandBars(), sBefore);
    ASSERT_FALSE(editor.UI().MsgBoxes().empty());
    EXPECT_EQ(editor.UI().MsgBoxes().front().prompt,
              "The Windows clipboard can not be used. Perhaps it is locked by other application.");
    // The editor's own Copy and Paste are still found for the private clipboards.
    EXPECT_NE(editor.Main().objCommandBarButtonCopy(), nullptr);
    EXPECT_NE(editor.Main().objCommandBarButtonPaste(), nullptr);
    // Disconnecting after the aborted start must still leave the bars as they were.
    editor.objConnect->OnDisconnection(0);
    EXPECT_EQ(editor.objVBE->DescribeCommandBars(), sBefore);
}

TEST(ShellLifecycle, BuiltInControlsAreFoundById) {
    ConnectedEditor editor("lifecycle_builtins");
    editor.Connect();
    // Each listed id must resolve to a built-in control whose Id() equals it. Only this round trip
    // is checked.
    for (long lId : {19L, 22L, 192L, 2552L, 2525L, 2526L, 2527L, 2528L, 2555L, 2556L}) {
        auto objControl = editor.Main().objBuiltInControl(lId);
        ASSERT_NE(objControl, nullptr) << lId;
        EXPECT_EQ(objControl->Id(), lId);
    }
    // An id that is not among these looked-up controls gives null rather than some other control.
    EXPECT_EQ(editor.Main().objBuiltInControl(21), nullptr);
}

TEST(ShellLifecycle, ConnectModeTwoCreatesNothingAndItsDisconnectionDoesNothing) {
    ConnectedEditor editor("lifecycle_connect_mode_2");
    const std::string sBefore = editor.objVBE->DescribeCommandBars();
    // In this connect mode no main object is made, no editor reference is kept and no settings
    // file is written.
    editor.Connect(kConnectModeExternal);
    EXPECT_EQ(editor.objConnect->g_objVantix(), nullptr);
    EXPECT_EQ(editor.objConnect->g_objVBE(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(editor.objEnvironment.sSettingsFile()));
    // Disconnecting when nothing was built must leave the bars alone and call no feature hook.
    editor.objConnect->OnDisconnection(0);
    EXPECT_EQ(editor.objVBE->DescribeCommandBars(), sBefore);
    EXPECT_TRUE(editor.objFeatures->colCalls.empty());
}

TEST(ShellLifecycle, SecondDisconnectionFindsNoMainObject) {
    ConnectedEditor editor("lifecycle_two_disconnections");
    const std::string sBefore = editor.objVBE->DescribeCommandBars();
    editor.Connect();
    editor.objConnect->OnDisconnection(0);
    // A copy, not a reference, so anything the second disconnection records shows up as a
    // difference.
    const std::vector<std::string> colCallsAfterFirst = editor.objFeatures->colCalls;
    // The second disconnection, even with a different mode argument, finds no main object. It
    // reaches no feature and changes no bar.
    editor.objConnect->OnDisconnection(1);
    EXPECT_EQ(editor.objFeatures->colCalls, colCallsAfterFirst);
    EXPECT_EQ(editor.objVBE->DescribeCommandBars(), sBefore);
}

TEST(ShellLifecycle, MissingSettingsFileStopsStartUpAfterTheCommandTable) {
    // An add-in folder without the defaults file: no settings file can be put in place.
    const std::string sEmptyAddInFolder = std::string(VANTIX_TEST_OUTPUT) + "/lifecycle_no_defaults/addin";
    // The folder is created empty, so the add-in path exists but holds no defaults file to copy.
    std::filesystem::create_directories(sEmptyAddInFolder);
    ConnectedEditor editor("lifecycle_no_defaults", sEmptyAddInFolder);
    const std::string sBefore = editor.objVBE->DescribeCommandBars();
    editor.Connect();
    // The main object still exists. Start-up stops after the command table is filled, so commands
    // are known (slot 4 is Find), but no button or bar exists and no start-up feature has run.
    ASSERT_NE(editor.objConnect->g_objVantix(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(editor.objEnvironment.sSettingsFile()));
    EXPECT_EQ(editor.objVBE->DescribeCommandBars(), sBefore);
    EXPECT_EQ(editor.Main().Commands().Slot(4).sActionName, "Find");
    EXPECT_TRUE(editor.Main().CommandButtons().empty());
    EXPECT_EQ(editor.objFeatures->colCalls, std::vector<std::string>{});
    editor.objConnect->OnDisconnection(0);
    EXPECT_EQ(editor.objVBE->DescribeCommandBars(), sBefore);
    // Shutdown still unloads modeless forms, the one feature hook reached here even though
    // start-up never finished.
    EXPECT_EQ(editor.objFeatures->colCalls, (std::vector<std::string>{"UnloadModelessForms"}));
}

TEST(ShellLifecycle, StartUpAndShutDownReachTheirFeaturesInOrder) {
    ConnectedEditor editor("lifecycle_feature_order");
    editor.Connect();
    // Start-up order: operations are created, then hot keys are registered, then the main window
    // is subclassed.
    EXPECT_EQ(editor.objFeatures->colCalls,
              (std::vector<std::string>{"CreateOperations", "RegisterHotKeys", "SubclassMainWindow"}));
    EXPECT_TRUE(editor.Main().bHotKeysRegistered());
    // Cleared so that only the shutdown calls are compared.
    editor.objFeatures->colCalls.clear();
    editor.objConnect->OnDisconnection(0);
    // Shutdown undoes the start-up steps in reverse, with modeless forms unloaded between the hot
    // keys and the operations, so operations are dropped last.
    EXPECT_EQ(editor.objFeatures->colCalls, (std::vector<std::string>{"UnsubclassMainWindow", "UnregisterHotKeys",
                                                                      "UnloadModelessForms", "DropOperations"}));
}

TEST(ShellLifecycle, EmptyLocalizedTitleKeepsTheTitle) {
    // An empty localized title falls back to the add-in's own name. A non-empty one replaces it.
    EXPECT_EQ(sChooseAddInTitle("Vantix3VBA", ""), "Vantix3VBA");
    EXPECT_EQ(sChooseAddInTitle("Vantix3VBA", "Vantix 3.0"), "Vantix 3.0");
}

TEST(ShellLifecycle, LocalsAndWatchCaptionsAreTakenAtStartUp) {
    ConnectedEditor editor("lifecycle_window_captions");
    editor.Connect();
    // The captions are read from the editor's Locals and Watch windows while connecting.
    EXPECT_EQ(editor.Main().sLocalsWindowCaption(), editor.objVBE->FindWindowOfType(host::vbext_wt_Locals)->Caption());
    EXPECT_EQ(editor.Main().sWatchWindowCaption(), editor.objVBE->FindWindowOfType(host::vbext_wt_Watch)->Caption());
    // Guards against both sides being empty and comparing equal.
    EXPECT_FALSE(editor.Main().sLocalsWindowCaption().empty());
}

// Favorites are read from FavoriteProcedure1 upward and stop at the first missing number. Entry 4,
// which lies after the gap at 3, is never loaded.
TEST(ShellLifecycle, FavoritesAreLoadedFromTheAddInKey) {
    ConnectedEditor editor("lifecycle_favorites");
    auto& objStore = *editor.objConnect->Services().platform.store;
    // The same key that sAddInRegistryKey returns in the first-connection test.
    const std::string sKey = "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\Vantix3VBA.Connect";
    objStore.SetString(sKey, "FavoriteProcedure1", "P1");
    objStore.SetString(sKey, "FavoriteProcedure2", "P2");
    objStore.SetString(sKey, "FavoriteProcedure4", "after a gap");
    editor.Connect();
    EXPECT_EQ(editor.Main().FavoriteProcedures(), (std::vector<std::string>{"P1", "P2"}));
}

}  // namespace
}  // namespace vantix::shell::testing
