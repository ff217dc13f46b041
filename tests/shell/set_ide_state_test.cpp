// SetIDEState: the busy flag, the main window's Close item and the editor's command bars.

#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

// A main window whose system menu the test controls.
class SystemMenuWindow : public host::Window {
public:
    // Forwards every member to the wrapped window except the Close item's state and the caption
    // redraw, which the test controls and counts.
    explicit SystemMenuWindow(std::shared_ptr<host::Window> objInner) : m_objInner(std::move(objInner)) {}

    std::optional<long> lState;  // nothing: the item cannot be read
    // When false, SetCloseItemState fails and leaves lState as it was.
    bool bWritable = true;
    // Counts RedrawCaption calls; the tests use it to check that a redraw follows only a write
    // that succeeded.
    int lRedraws = 0;

    std::optional<long> CloseItemState() override { return lState; }
    bool SetCloseItemState(long lNewState) override {
        if (!bWritable) return false;
        lState = lNewState;
        return true;
    }
    void RedrawCaption() override { ++lRedraws; }

    std::string Caption() override { return m_objInner->Caption(); }
    host::vbext_WindowType Type() override { return m_objInner->Type(); }
    bool Visible() override { return m_objInner->Visible(); }
    void SetVisible(bool b) override { m_objInner->SetVisible(b); }
    long Left() override { return m_objInner->Left(); }
    void SetLeft(long v) override { m_objInner->SetLeft(v); }
    long Top() override { return m_objInner->Top(); }
    void SetTop(long v) override { m_objInner->SetTop(v); }
    long Width() override { return m_objInner->Width(); }
    void SetWidth(long v) override { m_objInner->SetWidth(v); }
    long Height() override { return m_objInner->Height(); }
    void SetHeight(long v) override { m_objInner->SetHeight(v); }
    host::HWND HWnd() override { return m_objInner->HWnd(); }
    void SetFocus() override { m_objInner->SetFocus(); }
    void Close() override { m_objInner->Close(); }
    std::shared_ptr<host::ToolWindowDocument> DocObject() override { return m_objInner->DocObject(); }

private:
    std::shared_ptr<host::Window> m_objInner;
};

// The in-memory editor with the main window above.
class SystemMenuVBE : public host::VBE {
public:
    // objMainWindow is declared before m_objInner, so it is initialised first, while objInner is
    // still valid. Swapping the two declarations would wrap a moved-from pointer. The wrapper is
    // made once, so every MainWindow call returns the same object.
    SystemMenuVBE(std::shared_ptr<host::VBE> objInner)
        : objMainWindow(std::make_shared<SystemMenuWindow>(objInner->MainWindow())), m_objInner(std::move(objInner)) {}

    std::shared_ptr<SystemMenuWindow> objMainWindow;
    // When true, MainWindow throws HostError MethodFailed, as if the editor refused to give its
    // main window.
    bool bMainWindowFails = false;

    std::shared_ptr<host::Window> MainWindow() override {
        if (bMainWindowFails) throw host::HostError(host::err::MethodFailed, "Automation error");
        return objMainWindow;
    }
    std::shared_ptr<host::VBProjects> VBProjects() override { return m_objInner->VBProjects(); }
    std::shared_ptr<host::VBProject> ActiveVBProject() override { return m_objInner->ActiveVBProject(); }
    void SetActiveVBProject(const std::shared_ptr<host::VBProject>& p) override { m_objInner->SetActiveVBProject(p); }
    std::shared_ptr<host::VBComponent> SelectedVBComponent() override { return m_objInner->SelectedVBComponent(); }
    std::shared_ptr<host::CodePane> ActiveCodePane() override { return m_objInner->ActiveCodePane(); }
    void SetActiveCodePane(const std::shared_ptr<host::CodePane>& p) override { m_objInner->SetActiveCodePane(p); }
    std::shared_ptr<host::Window> ActiveWindow() override { return m_objInner->ActiveWindow(); }
    std::shared_ptr<host::Windows> Windows() override { return m_objInner->Windows(); }
    std::shared_ptr<host::CommandBars> CommandBars() override { return m_objInner->CommandBars(); }
    std::shared_ptr<host::Events> Events() override { return m_objInner->Events(); }
    std::string Version() override { return m_objInner->Version(); }

private:
    std::shared_ptr<host::VBE> m_objInner;
};

class SetIDEStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The wrapper is built before connecting, so the add-in reads this main window from the
        // start.
        objVBE = std::make_shared<SystemMenuVBE>(objEditor.objVBE);
        // Calls OnConnection directly rather than ConnectedEditor::Connect, so no recording
        // handlers replace the registered commands.
        objEditor.objConnect->OnConnection(objVBE, 0, std::make_shared<AddIn>("Vantix3VBA.Connect"));
    }

    // Valid only after SetUp has connected; it dereferences the connection's Vantix.
    Vantix& Main() { return *objEditor.objConnect->g_objVantix(); }

    ConnectedEditor objEditor{"set_ide_state"};
    std::shared_ptr<SystemMenuVBE> objVBE;
};

// The expected values show the rule. A disable ORs in 3 only when both low bits are clear, and an
// enable clears them only when both are set. For example 0x400 becomes 0x400 | 3 = 0x403 and then
// 0x400 again, while 1 or 2 is never touched.
TEST_F(SetIDEStateTest, CloseItemBitsChangeOnlyFromTheirPlainStates) {
    struct Case {
        long lBefore;
        long lAfterDisable;
        long lAfterEnable;
    };
    const Case kCases[] = {
        {0, 3, 0},              // enabled: both bits set, then cleared
        {3, 3, 0},              // already disabled and grayed: the enable clears a state it did not set
        {1, 1, 1},              // grayed only: neither call changes it
        {2, 2, 2},              // disabled only: neither call changes it
        {0x400, 0x403, 0x400},  // other bits are kept
    };
    for (const Case& objCase : kCases) {
        // Each case overwrites the state the previous case's enable left, so the cases do not
        // depend on each other.
        objVBE->objMainWindow->lState = objCase.lBefore;
        Main().SetIDEState(false);
        EXPECT_EQ(objVBE->objMainWindow->lState, objCase.lAfterDisable) << objCase.lBefore;
        Main().SetIDEState(true);
        EXPECT_EQ(objVBE->objMainWindow->lState, objCase.lAfterEnable) << objCase.lBefore;
    }
}

// First half: a failed write keeps the state at 3 and adds no redraw. Second half: with the state
// unreadable, a disable writes nothing even though writing would work, and redraws nothing.
TEST_F(SetIDEStateTest, CaptionRedrawsOnlyAfterASuccessfulWrite) {
    objVBE->objMainWindow->lState = 0;
    Main().SetIDEState(false);
    EXPECT_EQ(objVBE->objMainWindow->lRedraws, 1);
    objVBE->objMainWindow->bWritable = false;
    Main().SetIDEState(true);
    EXPECT_EQ(objVBE->objMainWindow->lRedraws, 1);
    EXPECT_EQ(objVBE->objMainWindow->lState, 3);

    objVBE->objMainWindow->lState.reset();
    objVBE->objMainWindow->bWritable = true;
    Main().SetIDEState(false);
    EXPECT_FALSE(objVBE->objMainWindow->lState.has_value());
    EXPECT_EQ(objVBE->objMainWindow->lRedraws, 1);
    // Pairs the last disable, so the editor's bars are not left disabled.
    Main().SetIDEState(true);
}

TEST_F(SetIDEStateTest, EveryBarButFormsIsDisabledAndComesBackAsItWas) {
    auto colBars = objVBE->CommandBars();
    auto objTools = colBars->Item("Tools");
    auto objForms = colBars->Item("Forms");
    // A control the user had disabled stays disabled afterwards.
    objTools->Controls()->Item(1)->SetEnabled(false);
    // Taken after the user's own disable, so the comparison after re-enabling expects that control
    // to stay disabled.
    const std::string sBefore = objEditor.objVBE->DescribeCommandBars();

    Main().SetIDEState(false);
    EXPECT_TRUE(Main().bBusy());
    // Tools stands for the disabled bars and Forms for the one bar left alone.
    for (long i = 1; i <= objTools->Controls()->Count(); ++i) {
        EXPECT_FALSE(objTools->Controls()->Item(i)->Enabled()) << i;
    }
    for (long i = 1; i <= objForms->Controls()->Count(); ++i) {
        EXPECT_TRUE(objForms->Controls()->Item(i)->Enabled()) << i;
    }
    // While the editor is disabled the add-in is busy: no command starts, not even an ungated one.
    objEditor.objFeatures->colCalls.clear();
    Main().ExecuteAction(20);
    EXPECT_TRUE(objEditor.objFeatures->colCalls.empty());

    Main().SetIDEState(true);
    EXPECT_FALSE(Main().bBusy());
    EXPECT_EQ(objEditor.objVBE->DescribeCommandBars(), sBefore);
    EXPECT_FALSE(objTools->Controls()->Item(1)->Enabled());
}

// Two disables and then one enable must give back the state from before the first disable. Had the
// second disable saved the already-disabled bars, the single enable would restore those and both
// comparisons would fail.
TEST_F(SetIDEStateTest, NestedDisablesComeBackToTheStateBeforeTheFirst) {
    const std::string sBefore = objEditor.objVBE->DescribeCommandBars();
    objVBE->objMainWindow->lState = 0;
    Main().SetIDEState(false);
    Main().SetIDEState(false);
    Main().SetIDEState(true);
    EXPECT_EQ(objEditor.objVBE->DescribeCommandBars(), sBefore);
    EXPECT_EQ(objVBE->objMainWindow->lState, 0);
    EXPECT_FALSE(Main().bBusy());
}

// The enable restores the busy flag saved by the disable, not a fixed false, so each half checks
// one starting value.
TEST_F(SetIDEStateTest, EnablingPutsBackTheBusyFlagOfBeforeTheWalk) {
    // A command that disables the editor around its walk is still running afterwards.
    Main().SetBusy(true);
    Main().SetIDEState(false);
    Main().SetIDEState(true);
    EXPECT_TRUE(Main().bBusy());
    Main().SetBusy(false);
    Main().SetIDEState(false);
    Main().SetIDEState(true);
    EXPECT_FALSE(Main().bBusy());
}

// Follows the Enabled of the first control on the popup named Vantix30Main.
TEST_F(SetIDEStateTest, CommandsEnabledFollowsTheMainPopupsFirstEntry) {
    EXPECT_TRUE(Main().bCommandsEnabled());
    auto objFirst = objEditor.objAddInBar("Vantix30Main")->Controls()->Item(1);
    objFirst->SetEnabled(false);
    EXPECT_FALSE(Main().bCommandsEnabled());
    objFirst->SetEnabled(true);
    EXPECT_TRUE(Main().bCommandsEnabled());
}

// The connection goes on after MainWindow throws. The handle stays 0, one critical message is
// shown, and the main popup is still built. The recorded calls show no SubclassMainWindow.
TEST(MainWindowHandle, RefusedHandleIsReportedAndStartUpGoesOnWithoutSubclassing) {
    ConnectedEditor editor("main_window_refused");
    auto objVBE = std::make_shared<SystemMenuVBE>(editor.objVBE);
    objVBE->bMainWindowFails = true;
    objVBE->objMainWindow->lState = 0;
    editor.objConnect->OnConnection(objVBE, 0, std::make_shared<AddIn>("Vantix3VBA.Connect"));
    Vantix& objMain = *editor.objConnect->g_objVantix();
    EXPECT_EQ(objMain.lMainWindowHandle(), 0);
    ASSERT_EQ(editor.UI().MsgBoxes().size(), 1u);
    const auto& objMessage = editor.UI().MsgBoxes()[0];
    EXPECT_EQ(objMessage.buttons, platform::vbCritical);
    // rfind with position 0 only matches at the start, so this checks that the prompt begins with
    // this text.
    EXPECT_EQ(objMessage.prompt.rfind("An error has occurred retriving the handle of the main window of the IDE "
                                      "(VBE.MainWindow.hwnd). This is an internal error",
                                      0),
              0u);
    EXPECT_NE(objMessage.prompt.find("restarting the IDE or rebooting the computer.\r\n\r\nAfter doing that, if the "
                                     "problem is reproduced consistently"),
              std::string::npos);
    EXPECT_NE(objMessage.prompt.find("importing the objects from the corrupted database."), std::string::npos);
    EXPECT_NE(editor.objAddInBar("Vantix30Main"), nullptr);
    EXPECT_EQ(editor.objFeatures->colCalls, (std::vector<std::string>{"CreateOperations", "RegisterHotKeys"}));
    // Without the handle the Close item is left alone.
    objVBE->bMainWindowFails = false;
    objMain.SetIDEState(false);
    EXPECT_EQ(objVBE->objMainWindow->lState, 0);
    // Pairs the disable above.
    objMain.SetIDEState(true);
}

// An empty add-in folder leaves the main popup missing. Commands then count as disabled: action 66
// records nothing, while action 20 still runs its scope operation.
TEST(SetIDEStateWithoutMenus, CommandsAreDisabledWhenTheMainPopupIsMissing) {
    // The folder is created but nothing is put in it.
    const std::string sEmptyAddInFolder = std::string(VANTIX_TEST_OUTPUT) + "/ide_state_no_menus/addin";
    std::filesystem::create_directories(sEmptyAddInFolder);
    ConnectedEditor editor("ide_state_no_menus", sEmptyAddInFolder);
    editor.Connect();
    EXPECT_FALSE(editor.Main().bCommandsEnabled());
    editor.objFeatures->colCalls.clear();
    editor.Main().ExecuteAction(66);
    editor.Main().ExecuteAction(20);
    // Kind 2 and scope 5, with "-" for no project and no component.
    EXPECT_EQ(editor.objFeatures->colCalls, std::vector<std::string>{"RunScopeOperation 2 5 - -"});
}

}  // namespace
}  // namespace vantix::shell::testing
