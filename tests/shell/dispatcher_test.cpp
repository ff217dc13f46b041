// ExecuteAction: which command every action code reaches, with which scope, and when it refuses.

#include <gtest/gtest.h>

#include "shell/dispatcher.h"
#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

// Connects an editor, adds project Billing with standard module Invoices, and makes Billing the
// active project. It then clears the recorded calls so each test sees only its own dispatches.
class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        objEditor.Connect();
        host::memory::ProjectInfo objInfo;
        objInfo.name = "Billing";
        auto objProject = objEditor.objVBE->AddProject(objInfo);
        objComponent = objProject->AddComponent("Invoices", host::vbext_ct_StdModule);
        objEditor.objVBE->SetActiveVBProject(objProject);
        objEditor.objFeatures->colCalls.clear();
    }

    // Clears the recorder, runs one action code through ExecuteAction and returns the feature
    // calls it caused, in order. An empty vector means the code was refused or not routed.
    std::vector<std::string> colRun(long lAction) {
        objEditor.objFeatures->colCalls.clear();
        objEditor.Main().ExecuteAction(lAction);
        return objEditor.objFeatures->colCalls;
    }

    // Disables the main popup's first entry, as the editor does while it refuses commands.
    void SetCommandsEnabled(bool bEnabled) {
        // Controls()->Item is 1-based here, as the loop in the click test also assumes, so Item(1)
        // is the popup's first entry.
        objEditor.objAddInBar("Vantix30Main")->Controls()->Item(1)->SetEnabled(bEnabled);
    }

    ConnectedEditor objEditor{"dispatcher"};
    std::shared_ptr<host::memory::MemoryComponent> objComponent;
};

// One expected outcome: an action code and the call strings the recorder should hold afterwards.
struct RouteCase {
    long lAction;
    std::vector<std::string> colCalls;
};

// Each call string is a feature name followed by its arguments, with "-" where no project or
// component name is passed even though Billing is active. Ranges of codes share a feature: 0 and 2
// both reach AddErrorHandler. Inside a range one code can differ, as 24 does between 23 and 25.
// Codes such as 18 and 26 that sit between routed ranges record nothing.
TEST_F(DispatcherTest, EveryActionCodeReachesItsFeature) {
    const RouteCase kCases[] = {
        {0, {"AddErrorHandler"}},
        {2, {"AddErrorHandler"}},
        {3, {"AddModuleHeader"}},
        {5, {"AddModuleHeader"}},
        {6, {"AddProcedureHeader"}},
        {8, {"AddProcedureHeader"}},
        {9, {"AddProcedureHeaderAndErrorHandler"}},
        {11, {"AddProcedureHeaderAndErrorHandler"}},
        {12, {"AddProcedure"}},
        {14, {"AddProcedure"}},
        {15, {"CloseWindows"}},
        {16, {"CloseWindows"}},
        {17, {"CollapseProjects"}},
        {19, {"CollapseProjects"}},
        {18, {}},
        {20, {"RunScopeOperation 2 5 - -"}},
        {22, {"RunScopeOperation 2 5 - -"}},
        {23, {"ClearImmediateWindow"}},
        {24, {"ClearImmediateWindow2"}},
        {25, {"ClearImmediateWindow"}},
        {37, {"ShowFind"}},
        {39, {"ShowFind"}},
        {40, {"About"}},
        {41, {"Help"}},
        {42, {"RunScopeOperation 5 5 - -"}},
        {47, {"RunScopeOperation 5 5 - -"}},
        {59, {"CopyControlWithCode"}},
        {61, {"CopyControlWithCode"}},
        {62, {"PasteControlWithCode"}},
        {65, {"PasteControlWithCode"}},
        {66, {"RunScopeOperation 8 5 - -"}},
        {71, {"RunOperationOnCurrentProcedure 8"}},
        {72, {"RunOperationOnCurrentProcedure 8"}},
        {73, {"RunScopeOperation 9 5 - -"}},
        {78, {"RunOperationOnCurrentProcedure 9"}},
        {79, {"RunOperationOnCurrentProcedure 9"}},
        {92, {"AddCodeTemplate"}},
        {94, {"AddCodeTemplate"}},
        {96, {"SelectCaseAssistant"}},
        {98, {"SelectCaseAssistant"}},
        {100, {"AddConnectString"}},
        {101, {"AddConnectString"}},
        {108, {"ConvertPublicVariableToProperty"}},
        {110, {"ConvertPublicVariableToProperty"}},
        {111, {"RunScopeOperation 10 5 - -"}},
        {116, {"RunOperationOnCurrentProcedure 10"}},
        {117, {"RunOperationOnCurrentProcedure 10"}},
        {118, {"RunScopeOperation 11 5 - -"}},
        {123, {"RunOperationOnCurrentProcedure 11"}},
        {124, {"RunOperationOnCurrentProcedure 11"}},
        {125, {"RunScopeOperation 12 5 - -"}},
        {130, {"RunScopeOperation 12 5 - -"}},
        {132, {"RunScopeOperation 13 5 - -"}},
        {137, {"RunScopeOperation 13 5 - -"}},
        {138, {"MsgBoxAssistant"}},
        {140, {"MsgBoxAssistant"}},
        {151, {"CommentBlock 192"}},
        {152, {"UncommentBlock 2552"}},
        {153, {"ToggleBookmark 2525"}},
        {154, {"NextBookmark 2526"}},
        {155, {"PreviousBookmark 2527"}},
        {156, {"ClearAllBookmarks 2528"}},
        {157, {"ToggleLocalsWindowVisibility"}},
        {158, {"ToggleWatchWindowVisibility"}},
        {163, {"CopyToPrivateClipboard"}},
        {164, {"PasteFromPrivateClipboard"}},
        {165, {"CopyToPrivateClipboard1 1"}},
        {173, {"CopyToPrivateClipboard9 9"}},
        {174, {"PasteFromPrivateClipboard1 1"}},
        {182, {"PasteFromPrivateClipboard9 9"}},
        // Codes that no table lists do nothing.
        {-1, {}},
        {26, {}},
        {99, {}},
        {159, {}},
        {186, {}},
        {2000, {}},
    };
    // The action code is streamed into the failure message so a mismatch names its row.
    for (const RouteCase& objCase : kCases) {
        EXPECT_EQ(colRun(objCase.lAction), objCase.colCalls) << "action " << objCase.lAction;
    }
}

// Sets and then clears the selected component for each code. The second number in the call is 3
// with Invoices selected and 4 without, with Billing named both times. Code 131 stays at 3 and
// only drops the component name.
TEST_F(DispatcherTest, ProjectWindowSelectionNarrowsToTheSelectedComponent) {
    struct Case {
        long lAction;
        const char* sWithComponent;
        const char* sWithoutComponent;
    };
    const Case kCases[] = {
        {46, "RunScopeOperation 5 3 Billing Invoices", "RunScopeOperation 5 4 Billing -"},
        {70, "RunScopeOperation 8 3 Billing Invoices", "RunScopeOperation 8 4 Billing -"},
        {77, "RunScopeOperation 9 3 Billing Invoices", "RunScopeOperation 9 4 Billing -"},
        {115, "RunScopeOperation 10 3 Billing Invoices", "RunScopeOperation 10 4 Billing -"},
        {122, "RunScopeOperation 11 3 Billing Invoices", "RunScopeOperation 11 4 Billing -"},
        {129, "RunScopeOperation 12 3 Billing Invoices", "RunScopeOperation 12 4 Billing -"},
        {136, "RunScopeOperation 13 3 Billing Invoices", "RunScopeOperation 13 4 Billing -"},
        // Review from the code window: the selected component even when nothing is selected.
        {131, "RunScopeOperation 12 3 Billing Invoices", "RunScopeOperation 12 3 Billing -"},
    };
    for (const Case& objCase : kCases) {
        objEditor.objVBE->SetSelectedVBComponent(objComponent);
        EXPECT_EQ(colRun(objCase.lAction), std::vector<std::string>{objCase.sWithComponent}) << objCase.lAction;
        objEditor.objVBE->SetSelectedVBComponent(nullptr);
        EXPECT_EQ(colRun(objCase.lAction), std::vector<std::string>{objCase.sWithoutComponent}) << objCase.lAction;
    }
}

// With the popup's first entry disabled, bCommandsEnabled reports false. Codes 66, 0 and 165 are
// then refused while 20 and 151 still run, so only part of the codes is checked. Re-enabling lets
// 66 through again, and the refusals leave the busy flag clear.
TEST_F(DispatcherTest, DisabledCommandsStopTheFirstTableOnly) {
    SetCommandsEnabled(false);
    EXPECT_FALSE(objEditor.Main().bCommandsEnabled());
    EXPECT_EQ(colRun(66), std::vector<std::string>{});
    EXPECT_EQ(colRun(20), std::vector<std::string>{"RunScopeOperation 2 5 - -"});
    EXPECT_EQ(colRun(0), std::vector<std::string>{});
    EXPECT_EQ(colRun(165), std::vector<std::string>{});
    EXPECT_EQ(colRun(151), std::vector<std::string>{"CommentBlock 192"});
    SetCommandsEnabled(true);
    EXPECT_EQ(colRun(66), std::vector<std::string>{"RunScopeOperation 8 5 - -"});
    EXPECT_FALSE(objEditor.Main().bBusy());
}

// With the busy flag set by hand, code 20 records nothing. The flag is reset before the reentrancy
// check.
TEST_F(DispatcherTest, BusyFlagRefusesASecondCommand) {
    objEditor.Main().SetBusy(true);
    EXPECT_EQ(colRun(20), std::vector<std::string>{});
    objEditor.Main().SetBusy(false);

    // A command that starts another while it runs, as a hot key during a modal dialog would.
    class Reentrant : public RecordingFeatures {
    public:
        Vantix* objMain = nullptr;
        bool bBusyInside = false;
        void ShowFind() override {
            RecordingFeatures::ShowFind();
            bBusyInside = objMain->bBusy();
            objMain->ExecuteAction(20);
        }
    };
    auto objReentrant = std::make_shared<Reentrant>();
    ConnectedEditor objOther("dispatcher_reentrant");
    // The same recorder serves as both operations and hooks, and both are installed before
    // Connect.
    objOther.objConnect->Services().operations = objReentrant;
    objOther.objConnect->Services().hooks = objReentrant;
    objOther.Connect();
    objReentrant->objMain = &objOther.Main();
    objReentrant->colCalls.clear();
    objOther.Main().ExecuteAction(37);
    EXPECT_EQ(objReentrant->colCalls, std::vector<std::string>{"ShowFind"});
    EXPECT_TRUE(objReentrant->bBusyInside);
    // Once the outer command returns, the busy flag must be clear again.
    EXPECT_FALSE(objOther.Main().bBusy());
}

// When a feature throws HostError, the exception leaves ExecuteAction with that type. The busy
// flag must still be cleared.
TEST_F(DispatcherTest, BusyFlagIsClearedWhenAFeatureFails) {
    class Failing : public RecordingFeatures {
    public:
        void ShowFind() override { throw host::HostError(5, "refused"); }
    };
    auto objFailing = std::make_shared<Failing>();
    ConnectedEditor objOther("dispatcher_failing");
    objOther.objConnect->Services().operations = objFailing;
    objOther.objConnect->Services().hooks = objFailing;
    objOther.Connect();
    EXPECT_THROW(objOther.Main().ExecuteAction(37), host::HostError);
    EXPECT_FALSE(objOther.Main().bBusy());
}

// Code 162 reopens the results window of the type last shown. Types 1, 2 and 12 are passed through
// as the argument, while 0 and 5 record nothing.
TEST_F(DispatcherTest, LastResultsWindowFollowsTheTypeLastShown) {
    const std::pair<long, std::vector<std::string>> kCases[] = {
        {0, {}}, {1, {"ShowResultsWindowAgain 1"}},   {2, {"ShowResultsWindowAgain 2"}},
        {5, {}}, {12, {"ShowResultsWindowAgain 12"}},
    };
    for (const auto& [lType, colCalls] : kCases) {
        objEditor.Main().SetLastResultsWindowType(lType);
        EXPECT_EQ(colRun(162), colCalls) << lType;
    }
}

TEST_F(DispatcherTest, ClickOnAnEntryDispatchesItsActionCode) {
    // The toolbar's Add Line Numbers (72) works on the current procedure; the main menu's (66)
    // on the project group; the project window's (70) on the selection.
    auto objToolbar = objEditor.objVBE->CommandBars()->Item("Vantix 3.0");
    auto objMain = objEditor.objAddInBar("Vantix30Main");
    // Walks a bar's controls from 1 to Count and returns the first whose Tag matches, or an empty
    // pointer when none does.
    auto objFind = [](host::CommandBar& objBar, const std::string& sTag) {
        auto colControls = objBar.Controls();
        for (long i = 1; i <= colControls->Count(); ++i) {
            if (colControls->Item(i)->Tag() == sTag) return colControls->Item(i);
        }
        return std::shared_ptr<host::CommandBarControl>();
    };
    objEditor.objFeatures->colCalls.clear();
    // The three entries share tag "12", but each bar dispatches its own action code. The calls
    // therefore arrive in click order with three different scopes.
    objFind(*objToolbar, "12")->Execute();
    objFind(*objMain, "12")->Execute();
    objFind(*objEditor.objVBE->CommandBars()->Item("Project Window"), "12")->Execute();
    EXPECT_EQ(objEditor.objFeatures->colCalls,
              (std::vector<std::string>{"RunOperationOnCurrentProcedure 8", "RunScopeOperation 8 5 - -",
                                        "RunScopeOperation 8 4 Billing -"}));
}

}  // namespace
}  // namespace vantix::shell::testing

namespace vantix::shell {
namespace {

// The user-list commands run their own features: with no code pane, adding a favorite says so,
// and the options dialog is shown (and, unanswered, cancelled).
TEST(UserListCommands, TheirActionCodesReachTheirFeatures) {
    testing::ConnectedEditor editor{"user_lists"};
    editor.Connect();
    // Drops records made during connection, so the size check counts only the message from code
    // 145.
    editor.UI().ClearRecords();
    editor.Main().ExecuteAction(145);
    ASSERT_EQ(editor.UI().MsgBoxes().size(), 1u);
    EXPECT_EQ(editor.UI().MsgBoxes()[0].prompt, "There is no active code window.");
    // dynamic_pointer_cast yields null unless the form host is a HeadlessFormHost. The ASSERT
    // stops the test before Shown() is reached in that case.
    auto forms = std::dynamic_pointer_cast<platform::HeadlessFormHost>(editor.objConnect->Services().platform.forms);
    ASSERT_TRUE(forms);
    // Code 91 must leave FormOptions as the last form shown.
    editor.Main().ExecuteAction(91);
    EXPECT_EQ(forms->Shown().back(), "FormOptions");
}

}  // namespace
}  // namespace vantix::shell
