// The window, clipboard and hot-key features as the add-in connects them: each action code reaches
// its feature through the dispatcher, and the hot keys (commands' and code templates') follow
// start-up, the settings and shut-down.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/hot_keys.h"
#include "platform/timers.h"
#include "settings/settings.h"
#include "shell/operations/operation_commands.h"
#include "shell/private_clipboards/private_clipboards.h"
#include "shell/shortcuts/shortcut_hooks.h"
#include "shell/vantix.h"
#include "shell_test_support.h"
#include "test_files.h"

namespace vantix::shell::testing {
namespace {

class WiredCommandsTest : public ::testing::Test {
protected:
    // Services are swapped in before Connect so that the connection is built with the add-in's
    // operations and shortcut hooks. The two modules give the window actions a second code window
    // to act on, and ModuleA's four lines give the editing actions text to change.
    void SetUp() override {
        // The add-in's own features instead of the recorder.
        objEditor.objConnect->Services().operations = std::make_shared<AddInOperations>();
        objEditor.objConnect->Services().hooks = std::make_shared<ShortcutShellHooks>();
        objEditor.Connect();
        host::memory::ProjectInfo objInfo;
        objInfo.name = "Project1";
        auto project = objEditor.objVBE->AddProject(objInfo);
        moduleA = project->AddComponent("ModuleA", host::vbext_ct_StdModule);
        moduleB = project->AddComponent("ModuleB", host::vbext_ct_StdModule);
        moduleA->Code()->LoadLines({"Sub A()", "    x = 1", "    y = 2", "End Sub"});
        moduleB->Code()->LoadLines({"' b"});
        // ModuleA's pane is shown last, so it is the code window that the selections and actions
        // below act on.
        moduleA->Code()->CodePane()->Show();
    }

    Vantix& Main() { return objEditor.Main(); }
    // The casts take the connected platform's timers and hot keys to be the headless ones, which
    // gives the tests Advance, System and RegisteredIds.
    platform::HeadlessTimers& Timers() { return static_cast<platform::HeadlessTimers&>(*Main().Platform().timers); }
    platform::HeadlessHotKeys& HotKeys() { return static_cast<platform::HeadlessHotKeys&>(*Main().Platform().hotKeys); }
    bool bCodeWindowOpen(const std::shared_ptr<host::memory::MemoryComponent>& component) {
        return component->Code()->CodePane()->Window()->Visible();
    }

    ConnectedEditor objEditor{"wired_commands"};
    std::shared_ptr<host::memory::MemoryComponent> moduleA, moduleB;
};

TEST_F(WiredCommandsTest, EditorControlActionsChangeTheCodeWindow) {
    auto pane = moduleA->Code()->CodePane();
    struct Case {
        long lAction;
        long l1, l2;  // the selection's lines
        std::string lines2to3;
        std::vector<long> bookmarks;
    };
    const Case cases[] = {
        {151, 2, 3, "'    x = 1\r\n'    y = 2", {}},  // Comment Block
        {152, 2, 3, "    x = 1\r\n    y = 2", {}},    // Uncomment Block
        {153, 3, 3, "    x = 1\r\n    y = 2", {3}},   // Toggle Bookmark
        {156, 3, 3, "    x = 1\r\n    y = 2", {}},    // Clear All Bookmarks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lAction);
        // The selection runs from column 1 of line l1 to column 3 of line l2, so the block actions
        // cover every line from l1 to l2.
        pane->SetSelection(c.l1, 1, c.l2, 3);
        Main().ExecuteAction(c.lAction);
        EXPECT_EQ(moduleA->Code()->Lines(2, 2), c.lines2to3);
        EXPECT_EQ(moduleA->Code()->Bookmarks(), c.bookmarks);
    }
}

TEST_F(WiredCommandsTest, WindowActionsReachTheirWindows) {
    moduleB->Code()->CodePane()->Show();
    // With this setting off, Close Windows also closes the active window, so neither pane stays
    // open.
    Main().Settings()->keepActiveWindowOpenWhenClosingWindows = false;
    Main().ExecuteAction(15);  // Close Windows from the Window menu
    EXPECT_FALSE(bCodeWindowOpen(moduleA));
    EXPECT_FALSE(bCodeWindowOpen(moduleB));

    const long before = objEditor.objVBE->ProjectTreeCollapses();
    Main().ExecuteAction(19);
    EXPECT_EQ(objEditor.objVBE->ProjectTreeCollapses(), before + 1);

    // The text is refilled before each action, so each of the three actions has to clear it on its
    // own.
    for (long lAction : {23L, 24L, 25L}) {
        objEditor.objVBE->SetImmediateText("? 1\r\n 1");
        Main().ExecuteAction(lAction);
        EXPECT_EQ(objEditor.objVBE->ImmediateText(), "") << lAction;
    }

    auto locals = objEditor.objVBE->FindWindowOfType(host::vbext_wt_Locals);
    auto watch = objEditor.objVBE->FindWindowOfType(host::vbext_wt_Watch);
    // Each window is compared with its own starting state rather than with a fixed value, so the
    // check holds whether it starts shown or hidden.
    const bool localsBefore = locals->Visible();
    const bool watchBefore = watch->Visible();
    Main().ExecuteAction(157);
    Main().ExecuteAction(158);
    EXPECT_NE(locals->Visible(), localsBefore);
    EXPECT_NE(watch->Visible(), watchBefore);
    // Running 157 a second time brings Locals back to where it started, which shows the action
    // toggles the window.
    Main().ExecuteAction(157);
    EXPECT_EQ(locals->Visible(), localsBefore);
}

TEST_F(WiredCommandsTest, SlotActionsCopyAndPasteThroughTheirOwnSlot) {
    auto pane = moduleA->Code()->CodePane();
    // Columns 5 to 10 take the five characters "x = 1" from "    x = 1".
    pane->SetSelection(2, 5, 2, 10);  // "x = 1"
    Main().ExecuteAction(166);        // copy to slot 2
    // The copy and each paste finish only once the slot timer fires, so the test advances the
    // clock by one period after each action.
    Timers().Advance(PrivateClipboards::kTimerMilliseconds);
    // Column 8 falls just past "End Sub" (7 characters), so any paste lands at the end of the
    // line.
    pane->SetSelection(4, 8, 4, 8);
    Main().ExecuteAction(174);  // paste slot 1: empty, nothing comes
    Timers().Advance(PrivateClipboards::kTimerMilliseconds);
    EXPECT_EQ(moduleA->Code()->Lines(4, 1), "End Sub");
    pane->SetSelection(4, 8, 4, 8);
    Main().ExecuteAction(175);  // paste slot 2
    Timers().Advance(PrivateClipboards::kTimerMilliseconds);
    EXPECT_EQ(moduleA->Code()->Lines(4, 1), "End Subx = 1");
}

TEST_F(WiredCommandsTest, HotKeysFollowStartUpTheSettingsAndShutDown) {
    auto hooks = std::dynamic_pointer_cast<ShortcutShellHooks>(objEditor.objConnect->Services().hooks);
    ASSERT_NE(hooks->objHotKeys(), nullptr);
    EXPECT_TRUE(hooks->objHotKeys()->bRegistered()) << "registered at start-up";

    // A new shortcut for Close Windows, as the options dialog saves it.
    const int ctrlShift = platform::HotKeyCtrl | platform::HotKeyShift;
    Main().Settings()->commandShortcuts.Set(25, "Ctrl+Shift+F11");
    // The old hot keys are dropped before the refresh so that the refresh registers the shortcut
    // just set.
    Main().UnregisterHotKeys();
    Main().RefreshShortcuts();
    // Activate connects the simulated system to these hot keys, so OwnerOf and Press reach them.
    HotKeys().System()->Activate(&HotKeys());
    EXPECT_EQ(HotKeys().System()->OwnerOf(ctrlShift, 122).second, 16);
    moduleB->Code()->CodePane()->Show();
    Main().Settings()->keepActiveWindowOpenWhenClosingWindows = false;
    EXPECT_TRUE(HotKeys().System()->Press(ctrlShift, 122));
    EXPECT_FALSE(bCodeWindowOpen(moduleB));

    // The connection's hot-key service, kept to be asked once the connection is gone.
    std::shared_ptr<platform::HotKeys> service = objEditor.objConnect->Services().platform.hotKeys;
    objEditor.objConnect->OnDisconnection(0);
    EXPECT_TRUE(static_cast<platform::HeadlessHotKeys&>(*service).RegisteredIds().empty());
    EXPECT_EQ(hooks->objHotKeys(), nullptr) << "no hot keys outlive the connection";
}

settings::CodeTemplate Template(std::string text, std::string shortcut) {
    settings::CodeTemplate codeTemplate;
    // Description is copied before Text is moved from the same string; in the other order the
    // description would be taken from a moved-from string.
    codeTemplate.Description = text;
    codeTemplate.Text = std::move(text);
    codeTemplate.ShortcutText = std::move(shortcut);
    return codeTemplate;
}

TEST_F(WiredCommandsTest, CodeTemplateHotKeysInsertTheirTemplateAndFollowTheSavedSettings) {
    const int ctrlShift = platform::HotKeyCtrl | platform::HotKeyShift;
    const int ctrlAlt = platform::HotKeyCtrl | platform::HotKeyAlt;
    // As the options dialog saves them: the hot keys go, the settings change, the hot keys come back.
    auto save = [this](std::vector<settings::CodeTemplate> templates) {
        // Copying the current settings keeps everything but the templates, so each save changes
        // only the template list.
        auto next = std::make_shared<settings::Settings>(*Main().Settings());
        next->codeTemplates = settings::CodeTemplateList(std::move(templates));
        return Main().SettingsStore()->Save(next, &Main());
    };
    platform::HotKeySystem& system = *HotKeys().System();
    ASSERT_TRUE(save({Template("Beep ' first", "Ctrl+Shift+F10"), Template("Stop ' second", "Ctrl+Alt+T")}));
    system.Activate(&HotKeys());
    EXPECT_EQ(system.OwnerOf(ctrlShift, 121).second, settings::kFirstCodeTemplateShortcutID);
    EXPECT_EQ(system.OwnerOf(ctrlAlt, 'T').second, settings::kFirstCodeTemplateShortcutID + 1);

    auto code = moduleA->Code();
    code->CodePane()->SetSelection(3, 1, 3, 1);
    EXPECT_TRUE(system.Press(ctrlAlt, 'T'));
    const std::string text = code->Lines(1, code->CountOfLines());
    EXPECT_NE(text.find("Stop ' second"), std::string::npos) << text;
    // Only the pressed template's text may appear; finding "Beep" would mean the other hot key
    // fired too.
    EXPECT_EQ(text.find("Beep"), std::string::npos) << text;
    EXPECT_FALSE(Main().bBusy());

    // Saved again: a template without its shortcut gives its key up, a changed one moves.
    ASSERT_TRUE(save({Template("Beep ' first", ""), Template("Stop ' second", "Ctrl+Alt+F9")}));
    // A null owner means no one holds the combination any more, so the first template's key and
    // the second's old key are both freed.
    EXPECT_EQ(system.OwnerOf(ctrlShift, 121).first, nullptr);
    EXPECT_EQ(system.OwnerOf(ctrlAlt, 'T').first, nullptr);
    EXPECT_EQ(system.OwnerOf(ctrlAlt, 120).second, settings::kFirstCodeTemplateShortcutID + 1);

    // A combination another program holds is named in message 906.
    system.Occupy(ctrlAlt, 'Q');
    // Records are cleared so that the one message box counted comes from this save alone.
    objEditor.UI().ClearRecords();
    ASSERT_TRUE(save({Template("Stop ' second", "Ctrl+Alt+Q")}));
    ASSERT_EQ(objEditor.UI().MsgBoxes().size(), 1u);
    EXPECT_NE(objEditor.UI().MsgBoxes().front().prompt.find("\r\n   Ctrl+Alt+Q\r\n"), std::string::npos)
        << objEditor.UI().MsgBoxes().front().prompt;
}

TEST(CodeTemplateHotKeys, AreNotRegisteredWhileTheEditorIsNotSubclassed) {
    ConnectedEditor editor{"template_hot_keys_unsubclassed"};
    editor.objConnect->Services().hooks = std::make_shared<ShortcutShellHooks>();
    // A settings file that turns subclassing off and gives a template a shortcut, in place before
    // the first connection.
    const std::string file = editor.objEnvironment.sSettingsFile();
    // The parent folder is created first because copy_file does not create it.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::filesystem::copy_file(std::string(VANTIX_SOURCE_SHARE) + "/Vantix3VBAToDeploy.dat", file);
    std::string text = test_support::ReadTestFile(file);
    // Each pair replaces only the first match, and the ASSERT stops the test if the shipped file
    // lacks a marker, rather than going on with settings that were never changed.
    for (auto [from, to] : {std::pair<std::string, std::string>{"[OPTIONS]\r\n", "[OPTIONS]\r\nSubclassIDE=0\r\n"},
                            {"CodeTemplateShortcut1=\r\n", "CodeTemplateShortcut1=Ctrl+Alt+T\r\n"}}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    // The file is written in binary mode so the CR LF line ends stay as they are; the temporary
    // stream is closed at the end of the statement, before Connect reads the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    editor.Connect();
    // These checks show that both edits took effect, so the empty registration list below comes
    // from subclassing being off and not from a template that has no shortcut.
    ASSERT_FALSE(editor.Main().Settings()->subclassIde);
    ASSERT_EQ(editor.Main().Settings()->codeTemplates.All().front().ShortcutText, "Ctrl+Alt+T");
    auto& hotKeys = static_cast<platform::HeadlessHotKeys&>(*editor.Main().Platform().hotKeys);
    EXPECT_TRUE(hotKeys.RegisteredIds().empty());
    // A refresh after start-up also registers nothing while subclassing is off.
    editor.Main().RefreshShortcuts();
    EXPECT_TRUE(hotKeys.RegisteredIds().empty());
}

}  // namespace
}  // namespace vantix::shell::testing
