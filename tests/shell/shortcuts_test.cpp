// Keyboard shortcuts: their texts, the offered list, and hot keys that follow the active editor,
// run their command only while no command runs, and report combinations that are taken.

#include <gtest/gtest.h>

#include "platform/hot_keys.h"
#include "shell/shortcuts/shortcut_hot_keys.h"
#include "shell/shortcuts/shortcut_text.h"
#include "shell/vantix.h"
#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

// Function keys map to the Windows key codes F1 = 112 through F12 = 123. Each case gives the text,
// then the key code, the key text kept, and the modifiers. Modifier names match only in exact
// case, their order does not matter, and spaces around parts are dropped. Keys outside the known
// set (a lower-case letter, F13, F0, Home) give key 0 but keep their text. Empty text gives all
// zeros.
TEST(ParseShortcut, SplitsModifiersAndKey) {
    struct Case {
        std::string text;
        int key;
        std::string keyText;
        int modifiers;
    };
    const Case cases[] = {
        {"Ctrl+Shift+F12", 123, "F12", platform::HotKeyCtrl | platform::HotKeyShift},
        {" Alt + 7 ", '7', "7", platform::HotKeyAlt},
        {"Ctrl+A", 'A', "A", platform::HotKeyCtrl},
        {"Shift+Ctrl+Alt+F1", 112, "F1", 7},
        {"Ctrl+a", 0, "a", platform::HotKeyCtrl},  // exact case
        {"ctrl+A", 'A', "A", 0},                   // "ctrl" is no modifier: the last other part is the key
        {"Ctrl+F13", 0, "F13", platform::HotKeyCtrl},
        {"Ctrl+F0", 0, "F0", platform::HotKeyCtrl},
        {"Ctrl+Home", 0, "Home", platform::HotKeyCtrl},
        {"", 0, "", 0},
    };
    for (const Case& c : cases) {
        ParsedShortcut parsed = ParseShortcut(c.text);
        EXPECT_EQ(parsed.key, c.key) << c.text;
        EXPECT_EQ(parsed.keyText, c.keyText) << c.text;
        EXPECT_EQ(parsed.Modifiers(), c.modifiers) << c.text;
    }
}

// With a "None" text passed, it comes first, so the list reads None, A, B, C, E and index 4 is
// Ctrl+E. Without one, the list starts at Ctrl+A.
TEST(OfferedShortcuts, EveryListedCombinationParsesAndCtrlDIsNeverOffered) {
    std::string none = "None";
    std::vector<std::string> offered = OfferedShortcuts(&none);
    EXPECT_EQ(offered.front(), "None");
    EXPECT_EQ(offered[1], "Ctrl+A");
    EXPECT_EQ(offered[4], "Ctrl+E");  // Ctrl+D taken out
    EXPECT_EQ(offered.back(), "Ctrl+Alt+F12");
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Ctrl+D"), 0);
    std::set<std::pair<int, int>> combinations;
    // Starts at 1 to skip "None". The set's insert returns false for a second equal (modifiers,
    // key) pair, so duplicates fail.
    for (std::size_t i = 1; i < offered.size(); ++i) {
        ParsedShortcut parsed = ParseShortcut(offered[i]);
        EXPECT_NE(parsed.key, 0) << offered[i];
        EXPECT_TRUE(combinations.insert({parsed.Modifiers(), parsed.key}).second) << offered[i] << " twice";
    }
    EXPECT_EQ(OfferedShortcuts().front(), "Ctrl+A");
}

// Slot 25 holds the command that records as "CloseWindows"; OwnerOf reports it as action 16.
constexpr int kCloseWindowsSlot = 25;
constexpr int kCloseWindowsAction = 16;

class HotKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Connect installs the recording handlers, so each run of the slot-25 command adds
        // "CloseWindows" to colCalls.
        objEditor.Connect();
        // Only the shortcuts a test gives, not the defaults'.
        for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot)
            objEditor.Main().Commands().Slot(slot).sShortcutText.clear();
        objEditor.Main().Commands().Slot(kCloseWindowsSlot).sShortcutText = "Ctrl+Shift+F12";
        // The template runner only records the template's text into colTemplates.
        objHotKeys = std::make_unique<ShortcutHotKeys>(
            objEditor.Main(), [this](const settings::CodeTemplate& t) { colTemplates.push_back(t.Text); });
        objHotKeys->SubclassMainWindow();
    }
    platform::HeadlessHotKeys& HotKeys() {
        // Valid only because the headless platform's hot keys are HeadlessHotKeys.
        return static_cast<platform::HeadlessHotKeys&>(*objEditor.Main().Platform().hotKeys);
    }
    platform::HotKeySystem& System() { return *HotKeys().System(); }
    long Runs() {
        return std::count(objEditor.objFeatures->colCalls.begin(), objEditor.objFeatures->colCalls.end(),
                          std::string("CloseWindows"));
    }

    ConnectedEditor objEditor{"hot_keys"};
    std::unique_ptr<ShortcutHotKeys> objHotKeys;
    std::vector<std::string> colTemplates;
};

TEST_F(HotKeysTest, AShortcutRunsItsCommandOnlyWhileTheEditorIsActiveAndIdle) {
    const int ctrlShift = platform::HotKeyCtrl | platform::HotKeyShift;
    // Activating the editor registers its hot keys; OwnerOf returns the owner and the action code.
    System().Activate(&HotKeys());
    EXPECT_TRUE(objHotKeys->bRegistered());
    EXPECT_EQ(System().OwnerOf(ctrlShift, 123).second, kCloseWindowsAction);
    // Connecting may already have recorded calls, so runs are counted from this baseline.
    long before = Runs();
    System().Press(ctrlShift, 123);
    EXPECT_EQ(Runs(), before + 1);

    objEditor.Main().SetBusy(true);
    // Pressed while busy: the command must not run.
    System().Press(ctrlShift, 123);
    objEditor.Main().SetBusy(false);
    EXPECT_EQ(Runs(), before + 1) << "dropped while a command runs";

    System().DeactivateAll();
    EXPECT_FALSE(objHotKeys->bRegistered());
    // After DeactivateAll nothing is registered, so Press reports that the combination went
    // nowhere.
    EXPECT_FALSE(System().Press(ctrlShift, 123));
    EXPECT_EQ(Runs(), before + 1);
}

// Alt+F5 is key 116, that is F1 = 112 plus 4. The template runs straight through the callback and
// leaves the busy flag false, yet a press while busy is still dropped.
TEST_F(HotKeysTest, CodeTemplatesRunWithoutTheDispatcherAndWhileIdleOnly) {
    settings::CodeTemplate codeTemplate;
    codeTemplate.Text = "Debug.Print";
    codeTemplate.Key = "K0";
    codeTemplate.ShortcutText = "Alt+F5";
    codeTemplate.ShortcutID = 2000;
    objEditor.Main().Settings()->codeTemplates = settings::CodeTemplateList({codeTemplate});
    ASSERT_TRUE(objHotKeys->bRegisterHotKeys(true));
    System().Press(platform::HotKeyAlt, 116);
    EXPECT_EQ(colTemplates, std::vector<std::string>{"Debug.Print"});
    EXPECT_FALSE(objEditor.Main().bBusy());
    objEditor.Main().SetBusy(true);
    System().Press(platform::HotKeyAlt, 116);
    objEditor.Main().SetBusy(false);
    EXPECT_EQ(colTemplates.size(), 1u);
}

TEST_F(HotKeysTest, ATakenCombinationIsReportedWithMessage906AndTheOthersWork) {
    objEditor.Main().Commands().Slot(26).sShortcutText = "Ctrl+Alt+K";  // CollapseProjects
    // Takes Ctrl+Shift+F12 before registering, so only that combination fails.
    System().Occupy(platform::HotKeyCtrl | platform::HotKeyShift, 123);
    EXPECT_FALSE(objHotKeys->bRegisterHotKeys(true));
    ASSERT_EQ(objEditor.UI().MsgBoxes().size(), 1u);
    const std::string& prompt = objEditor.UI().MsgBoxes().front().prompt;
    EXPECT_NE(prompt.find("hot keys: \r\n\r\n   Ctrl+Shift+F12\r\n\r\nPerhaps"), std::string::npos) << prompt;
    // Compares only the bits under 0x30, so other flags in buttons do not affect the check.
    EXPECT_EQ(objEditor.UI().MsgBoxes().front().buttons & 0x30, platform::vbExclamation);
    // The combination that was free is still registered despite the failure.
    EXPECT_NE(System().OwnerOf(platform::HotKeyCtrl | platform::HotKeyAlt, 'K').first, nullptr);
    // On activation the same failure stays silent.
    objHotKeys->UnregisterHotKeys();
    System().Activate(&HotKeys());
    EXPECT_EQ(objEditor.UI().MsgBoxes().size(), 1u);
}

TEST_F(HotKeysTest, ChangedShortcutsAreRegisteredAgain) {
    ASSERT_TRUE(objHotKeys->bRegisterHotKeys(true));
    objHotKeys->UnregisterHotKeys();
    // Changed between registrations: the old combination must be freed and the new one owned.
    objEditor.Main().Commands().Slot(kCloseWindowsSlot).sShortcutText = "Ctrl+Alt+W";
    ASSERT_TRUE(objHotKeys->bRegisterHotKeys(true));
    EXPECT_EQ(System().OwnerOf(platform::HotKeyCtrl | platform::HotKeyShift, 123).first, nullptr);
    EXPECT_EQ(System().OwnerOf(platform::HotKeyCtrl | platform::HotKeyAlt, 'W').second, kCloseWindowsAction);
}

// Both editors share one HotKeySystem, so ownership of Ctrl+F9 (key 120) can move between them.
// Two rounds check that it moves back and forth.
TEST(HotKeysBetweenEditors, TheActiveEditorOwnsTheHotKeysAndTheOtherReleasesThem) {
    ConnectedEditor first{"hot_keys_first"};
    ConnectedEditor second{"hot_keys_second"};
    auto system = static_cast<platform::HeadlessHotKeys&>(*first.objConnect->Services().platform.hotKeys).System();
    // Swapped in before the second editor connects, so that editor uses the shared system from the
    // start.
    second.objConnect->Services().platform.hotKeys = std::make_shared<platform::HeadlessHotKeys>(system);
    first.Connect();
    second.Connect();
    std::vector<std::unique_ptr<ShortcutHotKeys>> hotKeys;
    for (ConnectedEditor* editor : {&first, &second}) {
        for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot)
            editor->Main().Commands().Slot(slot).sShortcutText.clear();
        editor->Main().Commands().Slot(kCloseWindowsSlot).sShortcutText = "Ctrl+F9";
        // No templates are set, so no template runner is needed.
        hotKeys.push_back(std::make_unique<ShortcutHotKeys>(editor->Main(), nullptr));
        hotKeys.back()->SubclassMainWindow();
    }
    auto owner = [&](ConnectedEditor& editor) {
        return static_cast<platform::HeadlessHotKeys*>(editor.Main().Platform().hotKeys.get());
    };
    for (int round = 0; round < 2; ++round) {
        system->Activate(owner(first));
        EXPECT_EQ(system->OwnerOf(platform::HotKeyCtrl, 120).first, owner(first));
        system->Activate(owner(second));
        EXPECT_FALSE(hotKeys[0]->bRegistered());
        EXPECT_EQ(system->OwnerOf(platform::HotKeyCtrl, 120).first, owner(second));
    }
    // A release request from the other editor also frees them.
    hotKeys[0]->bRegisterHotKeys(false);
    EXPECT_FALSE(hotKeys[1]->bRegistered());
}

}  // namespace
}  // namespace vantix::shell::testing
