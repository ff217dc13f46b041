// The toolbar's position, size and visibility across connections, and its buttons' visibility.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell_test_support.h"
#include "test_files.h"

namespace vantix::shell::testing {
namespace {

// Registry key under which the toolbar's visibility, position and row are stored between
// connections.
constexpr const char* kKey = "Software\\Microsoft\\VBA\\VBE\\6.0\\AddIns\\Vantix3VBA.Connect";

// The defaulted == compares all seven fields, so one comparison checks the whole state.
struct ToolbarState {
    long lPosition, lRowIndex, lLeft, lTop, lWidth, lHeight;
    bool bVisible;
    bool operator==(const ToolbarState&) const = default;
};

ToolbarState objStateOf(host::CommandBar& objToolbar) {
    return {objToolbar.Position(), objToolbar.RowIndex(), objToolbar.Left(),   objToolbar.Top(),
            objToolbar.Width(),    objToolbar.Height(),   objToolbar.Visible()};
}

// Looks the toolbar up by name in the in-memory editor.
std::shared_ptr<host::CommandBar> objToolbarOf(ConnectedEditor& editor) {
    return editor.objVBE->CommandBars()->Item("Vantix 3.0");
}

TEST(ToolbarState, WithoutStoredValuesTheToolbarIsDockedAtTheTopAndVisible) {
    ConnectedEditor editor("toolbar_state_defaults");
    editor.Connect();
    auto objToolbar = objToolbarOf(editor);
    EXPECT_EQ(objToolbar->Position(), host::msoBarTop);
    EXPECT_TRUE(objToolbar->Visible());
}

// One editor reconnects for both cases, so the second case also shows that nothing is left over
// from the first.
TEST(ToolbarState, PositionRowSizeAndVisibilitySurviveAReconnection) {
    ConnectedEditor editor("toolbar_state_roundtrip");
    const ToolbarState kCases[] = {
        {host::msoBarLeft, 2, 0, 150, 30, 600, true},
        {host::msoBarBottom, 1, 40, 0, 700, 30, false},
    };
    for (const ToolbarState& objWanted : kCases) {
        editor.Connect();
        auto objToolbar = objToolbarOf(editor);
        objToolbar->SetPosition(static_cast<host::MsoBarPosition>(objWanted.lPosition));
        objToolbar->SetRowIndex(objWanted.lRowIndex);
        objToolbar->SetLeft(objWanted.lLeft);
        objToolbar->SetTop(objWanted.lTop);
        objToolbar->SetWidth(objWanted.lWidth);
        objToolbar->SetHeight(objWanted.lHeight);
        objToolbar->SetVisible(objWanted.bVisible);
        // Read back after setting, and later compared with this snapshot rather than objWanted,
        // since the editor may adjust what it is given.
        const ToolbarState objBefore = objStateOf(*objToolbar);
        editor.objConnect->OnDisconnection(0);
        // Visibility is stored on disconnection as DWord 1 or 0.
        EXPECT_EQ(editor.objConnect->Services().platform.store->GetDWord(kKey, "CommandBarVisible"),
                  std::optional<std::int32_t>(objWanted.bVisible ? 1 : 0));
        editor.Connect();
        EXPECT_EQ(objStateOf(*objToolbarOf(editor)), objBefore);
        // Disconnects so the next case's Connect starts from a disconnected editor.
        editor.objConnect->OnDisconnection(0);
    }
}

// With the position stored as floating, the stored row (the new toolbar's row plus 5) is ignored,
// and the row stays as a newly created toolbar has it.
TEST(ToolbarState, FloatingToolbarKeepsItsRowUnchanged) {
    ConnectedEditor editor("toolbar_state_floating");
    editor.Connect();
    // The row a new toolbar gets when nothing is stored.
    const long lNewToolbarRow = objToolbarOf(editor)->RowIndex();
    editor.objConnect->OnDisconnection(0);
    auto& objStore = *editor.objConnect->Services().platform.store;
    objStore.SetDWord(kKey, "CommandBarPosition", host::msoBarFloating);
    objStore.SetDWord(kKey, "CommandBarRowIndex", lNewToolbarRow + 5);
    editor.Connect();
    EXPECT_EQ(objToolbarOf(editor)->Position(), host::msoBarFloating);
    EXPECT_EQ(objToolbarOf(editor)->RowIndex(), lNewToolbarRow);
}

TEST(ToolbarState, HiddenButtonInTheSettingsHidesOnlyTheToolbarsEntry) {
    ConnectedEditor editor("toolbar_state_button_visibility");
    const std::string sSettingsFile = editor.objEnvironment.sSettingsFile();
    // Only the config folder itself exists, so the settings file's parent folders must be created.
    std::filesystem::create_directories(std::filesystem::path(sSettingsFile).parent_path());
    std::string sText = test_support::ReadTestFile(std::string(VANTIX_SOURCE_SHARE) + "/Vantix3VBAToDeploy.dat");
    const std::string sKey = "ButtonFindVisible=1";
    // Stops the test if the key is missing; otherwise find would give npos and replace would
    // throw.
    ASSERT_NE(sText.find(sKey), std::string::npos);
    sText.replace(sText.find(sKey), sKey.size(), "ButtonFindVisible=0");
    // Binary mode writes the deployed text byte for byte, line endings included.
    std::ofstream(sSettingsFile, std::ios::binary) << sText;

    editor.Connect();
    // Only slot 4's buttons change: its toolbar button is hidden, its other entries stay visible,
    // and every other slot stays visible.
    for (const auto& objButton : editor.Main().CommandButtons()) {
        if (objButton->lSlot() != 4) {
            EXPECT_TRUE(objButton->bVisible()) << objButton->lAction();
        } else {
            EXPECT_EQ(objButton->bVisible(), !objButton->bIsToolbarButton()) << objButton->lAction();
        }
    }
    EXPECT_FALSE(editor.Main().Settings()->toolbarButtons.IsVisible(4));
    EXPECT_TRUE(editor.Main().Settings()->toolbarButtons.IsVisible(5));
}

}  // namespace
}  // namespace vantix::shell::testing
