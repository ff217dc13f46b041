/*
 * Drives Operation::RunOperation through a Walk fixture whose RecordingEvents write every raised
 * event as text, then checks the order, arguments and status texts that each scope, filter, cancel
 * path and results window produces. Walk builds an OperationContext from the editor's results
 * context and a RecordingIdeState, creates the Operation with the events object, and hands the
 * operation back to the events so handlers can reach it. Each test adds in-memory projects to the
 * editor before calling Run. Handlers installed through onComponent run inside the walk, so tests
 * can cancel, throw or inspect the progress form while the walk is running.
 */
#include <gtest/gtest.h>

#include "operation_fixture.h"
#include "operations/results_window.h"

namespace vantix::operations::testing {
namespace {

using Log = std::vector<std::string>;

// Holds everything one run needs. The members are declared in the order the constructor uses them,
// so editor, ide and events already exist when the body builds op from them.
class Walk {
public:
    Walk() {
        OperationContext ctx;
        ctx.results = editor.ctx;
        ctx.ideState = &ide;
        op = std::make_unique<Operation>(ctx, events);
        // The events object keeps a raw pointer back to the operation so handlers can call into it
        // during the run. op owns the Operation for the whole life of the Walk, so the pointer
        // stays valid as long as the Walk does.
        events.op = op.get();
    }

    // Every request is for AddLineNumbers with hide-on-finish off, and the results triple is
    // empty, so the walk reports progress through its own progress form. Null project and
    // component are passed through unchanged, which the ProjectGroup tests rely on. The return
    // value is RunOperation's.
    bool Run(OperationScope eScope, const std::shared_ptr<host::VBProject>& objProject = nullptr,
             const std::shared_ptr<host::VBComponent>& objComponent = nullptr,
             ComponentFilter eFilter = ComponentFilter::WithCode) {
        return op->RunOperation(Request(OperationKind::AddLineNumbers, eScope, objProject, objComponent, false),
                                eFilter, {nullptr, nullptr, false});
    }

    Editor editor;
    RecordingIdeState ide;
    RecordingEvents events;
    std::unique_ptr<Operation> op;
};

// Looks a component up by name in the project's component collection.
std::shared_ptr<host::VBComponent> Component(const std::shared_ptr<host::memory::MemoryProject>& objProject,
                                             const std::string& sName) {
    return objProject->VBComponents()->Item(sName);
}

// One row of the scope table. project and component name the targets, and events and statusTexts
// are the exact logs expected, in order. As the rows show, the number inside After(...) is the
// scope's number: 3 for Component, 4 for Project and 5 for ProjectGroup.
struct ScopeCase {
    const char* name;
    OperationScope eScope;
    const char* project;    // "" for none
    const char* component;  // "" for none
    ComponentFilter eFilter;
    Log events;
    Log statusTexts;
};

class WalkPerScope : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(WalkPerScope, RaisesEventsInOrderWithArguments) {
    const ScopeCase& c = GetParam();
    Walk walk;
    // P1 holds a standard module and a class module so the ClassModules filter has something to
    // drop. P2 gives ProjectGroup a second project to cross.
    auto p1 = walk.editor.AddProject("P1", {{"Module1"}, {"Class1", host::vbext_ct_ClassModule}});
    auto p2 = walk.editor.AddProject("P2", {{"Module2"}});
    // An empty or unknown project name maps to null, which the group row uses.
    std::shared_ptr<host::memory::MemoryProject> objProject =
        std::string(c.project) == "P1" ? p1 : (std::string(c.project) == "P2" ? p2 : nullptr);
    // The component is looked up only when a project was chosen and the name is non-empty;
    // otherwise it stays null.
    std::shared_ptr<host::VBComponent> objComponent =
        objProject && *c.component ? Component(objProject, c.component) : nullptr;

    EXPECT_TRUE(walk.Run(c.eScope, objProject, objComponent, c.eFilter));

    EXPECT_EQ(walk.events.log, c.events);
    EXPECT_EQ(walk.events.statusTexts, c.statusTexts);
    // No message box may appear on any of these scope paths.
    EXPECT_TRUE(walk.editor.ui->MsgBoxes().empty());
}

// In the group row the count runs across projects: P1 has two components and P2 has one, so the
// status texts read 1 of 3 through 3 of 3 instead of restarting for each project. Only the group
// row raises Before; single-project runs begin at BeforeProject, and a Component run raises
// neither project event.
INSTANTIATE_TEST_SUITE_P(
    Scopes, WalkPerScope,
    ::testing::Values(ScopeCase{"Component",
                                OperationScope::Component,
                                "P1",
                                "Class1",
                                ComponentFilter::WithCode,
                                {"Component(8, 3, P1.Class1)", "After(3)"},
                                {"Processing file 1 of 1: Class1"}},
                      ScopeCase{"Project",
                                OperationScope::Project,
                                "P1",
                                "",
                                ComponentFilter::WithCode,
                                {"BeforeProject(4, P1)", "Component(8, 4, P1.Module1)", "Component(8, 4, P1.Class1)",
                                 "AfterProject(4, P1)", "After(4)"},
                                {"Processing file 1 of 2: Module1", "Processing file 2 of 2: Class1"}},
                      ScopeCase{
                          "ProjectWithClassFilter",
                          OperationScope::Project,
                          "P1",
                          "",
                          ComponentFilter::ClassModules,
                          {"BeforeProject(4, P1)", "Component(8, 4, P1.Class1)", "AfterProject(4, P1)", "After(4)"},
                          {"Processing file 1 of 1: Class1"}},
                      ScopeCase{"ProjectGroupCountsAcrossProjects",
                                OperationScope::ProjectGroup,
                                "",
                                "",
                                ComponentFilter::WithCode,
                                {"Before(5)", "BeforeProject(5, P1)", "Component(8, 5, P1.Module1)",
                                 "Component(8, 5, P1.Class1)", "AfterProject(5, P1)", "BeforeProject(5, P2)",
                                 "Component(8, 5, P2.Module2)", "AfterProject(5, P2)", "After(5)"},
                                {"Processing file 1 of 3: Module1", "Processing file 2 of 3: Class1",
                                 "Processing file 3 of 3: Module2"}}),
    [](const ::testing::TestParamInfo<ScopeCase>& info) { return std::string(info.param.name); });

// With only one project in the editor, a ProjectGroup request becomes a Project run. The events
// carry 4 instead of 5, no Before is raised, and eOperationScope reports Project afterwards.
TEST(OperationWalk, ProjectGroupWithOneProjectRunsAsProjectScope) {
    Walk walk;
    walk.editor.AddProject("P1", {{"Module1"}});

    EXPECT_TRUE(walk.Run(OperationScope::ProjectGroup));

    EXPECT_EQ(walk.events.log,
              (Log{"BeforeProject(4, P1)", "Component(8, 4, P1.Module1)", "AfterProject(4, P1)", "After(4)"}));
    EXPECT_EQ(walk.op->eOperationScope(), OperationScope::Project);
}

TEST(OperationWalk, LockedProjectAloneInGroupShowsTheLockedMessage) {
    Walk walk;
    // The third argument marks the project as locked, and the path supplies the file name that
    // appears in brackets in the message.
    walk.editor.AddProject("P1", {{"Module1"}}, true, "/projects/Book.xlsm");

    walk.Run(OperationScope::ProjectGroup);

    // The locked lone project still ends with After, carrying 4 because the group became a Project
    // run, but no project or component event is raised.
    EXPECT_EQ(walk.events.log, (Log{"After(4)"}));
    ASSERT_EQ(walk.editor.ui->MsgBoxes().size(), 1u);
    EXPECT_EQ(walk.editor.ui->MsgBoxes()[0].prompt, "The project P1 (Book.xlsm) is locked.");
    EXPECT_EQ(walk.editor.ui->MsgBoxes()[0].buttons, platform::vbCritical);
    EXPECT_EQ(walk.editor.ui->MsgBoxes()[0].title, "Vantix 3.0");
}

TEST(OperationWalk, LockedProjectInProjectScopeShowsTheMessageAndRaisesNoProjectEvents) {
    Walk walk;
    walk.editor.AddProject("P1", {{"Module1"}});
    auto p2 = walk.editor.AddProject("P2", {{"Module2"}}, true);

    EXPECT_TRUE(walk.Run(OperationScope::Project, p2));

    EXPECT_EQ(walk.events.log, (Log{"After(4)"}));
    // No path was given, so the message shows P2.xlsm.
    EXPECT_EQ(walk.editor.Prompts(), (std::vector<std::string>{"The project P2 (P2.xlsm) is locked."}));
}

// Inside a group of several projects, a locked project is skipped without a message and its two
// components are left out of the total. The count therefore reads of 2 rather than of 4, and the
// walk goes straight from P1 to P3.
TEST(OperationWalk, LockedProjectInGroupIsPassedOverSilentlyAndNotCounted) {
    Walk walk;
    walk.editor.AddProject("P1", {{"Module1"}});
    walk.editor.AddProject("P2", {{"Module2"}, {"Module3"}}, true);
    walk.editor.AddProject("P3", {{"Module4"}});

    walk.Run(OperationScope::ProjectGroup);

    EXPECT_EQ(walk.events.log,
              (Log{"Before(5)", "BeforeProject(5, P1)", "Component(8, 5, P1.Module1)", "AfterProject(5, P1)",
                   "BeforeProject(5, P3)", "Component(8, 5, P3.Module4)", "AfterProject(5, P3)", "After(5)"}));
    EXPECT_EQ(walk.events.statusTexts, (Log{"Processing file 1 of 2: Module1", "Processing file 2 of 2: Module4"}));
    EXPECT_TRUE(walk.editor.ui->MsgBoxes().empty());
}

// refusedComponents and refusedProjects name the items whose handlers return false. bBeforeResult
// is what the Before handler returns, and bExpectedResult is what RunOperation is expected to
// return.
struct StopCase {
    const char* name;
    OperationScope eScope;
    std::set<std::string> refusedComponents;
    std::set<std::string> refusedProjects;
    bool bBeforeResult;
    bool bExpectedResult;
    Log events;
};

class WalkStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(WalkStops, HandlerThatReturnsFalseEndsTheRunAsCancelled) {
    const StopCase& c = GetParam();
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1"}, {"Module2"}});
    walk.editor.AddProject("P2", {{"Module3"}});
    walk.events.refusedComponents = c.refusedComponents;
    walk.events.refusedProjects = c.refusedProjects;
    walk.events.bBeforeResult = c.bBeforeResult;

    // Component scope needs a component as well as a project. The other scopes get only P1, yet
    // the group scope still walks P2.
    bool bResult = c.eScope == OperationScope::Component ? walk.Run(c.eScope, p1, Component(p1, "Module1"))
                                                         : walk.Run(c.eScope, p1);

    EXPECT_EQ(bResult, c.bExpectedResult);
    EXPECT_EQ(walk.events.log, c.events);
}

// In the multi-step scopes a refusal ends the log with Cancel in place of AfterProject and After,
// and RunOperation still returns true; only a false Before result makes it return false.
// SecondProjectInGroup shows that the refused project's own BeforeProject is logged before the
// cancel.
INSTANTIATE_TEST_SUITE_P(
    Handlers, WalkStops,
    ::testing::Values(
        StopCase{"ComponentInGroup",
                 OperationScope::ProjectGroup,
                 {"Module1"},
                 {},
                 true,
                 true,
                 {"Before(5)", "BeforeProject(5, P1)", "Component(8, 5, P1.Module1)", "Cancel(5)"}},
        StopCase{"SecondComponentOfProject",
                 OperationScope::Project,
                 {"Module2"},
                 {},
                 true,
                 true,
                 {"BeforeProject(4, P1)", "Component(8, 4, P1.Module1)", "Component(8, 4, P1.Module2)", "Cancel(4)"}},
        StopCase{
            "BeforeExecuteOperation", OperationScope::ProjectGroup, {}, {}, false, false, {"Before(5)", "Cancel(5)"}},
        StopCase{"BeforeFirstProject",
                 OperationScope::ProjectGroup,
                 {},
                 {"P1"},
                 true,
                 true,
                 {"Before(5)", "BeforeProject(5, P1)", "Cancel(5)"}},
        StopCase{"SecondProjectInGroup",
                 OperationScope::ProjectGroup,
                 {},
                 {"P2"},
                 true,
                 true,
                 {"Before(5)", "BeforeProject(5, P1)", "Component(8, 5, P1.Module1)", "Component(8, 5, P1.Module2)",
                  "AfterProject(5, P1)", "BeforeProject(5, P2)", "Cancel(5)"}},
        // One step only: nothing to cancel, and the handler's result is the run's result.
        StopCase{"ComponentScope",
                 OperationScope::Component,
                 {"Module1"},
                 {},
                 true,
                 false,
                 {"Component(8, 3, P1.Module1)", "After(3)"}}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

TEST(OperationWalk, CancelTakesEffectBetweenComponents) {
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1"}, {"Module2"}, {"Module3"}});
    // The user clicks Cancel while the first component is being processed.
    walk.events.onComponent = [&](const std::shared_ptr<host::VBComponent>& objComponent) {
        // The click happens inside the Module1 handler. The walk sees the cancel before the next
        // component, so Module2 and Module3 never run and the log ends with Cancel(4) instead of
        // AfterProject.
        if (objComponent->Name() == "Module1") walk.op->ProgressForm()->CommandCancel_Click();
    };

    EXPECT_TRUE(walk.Run(OperationScope::Project, p1));

    EXPECT_EQ(walk.events.log, (Log{"BeforeProject(4, P1)", "Component(8, 4, P1.Module1)", "Cancel(4)"}));
}

TEST(OperationWalk, CancelClickedWhileMessagesRunStopsTheWalk) {
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1"}, {"Module2"}});
    // The DoEvents hook runs while the walk pumps messages. It clicks Cancel only once something
    // has been logged and the progress form exists, so the click lands after Module1 and Module2
    // is never processed.
    walk.editor.ui->SetDoEventsHandler([&] {
        if (!walk.events.log.empty() && walk.op->ProgressForm()) walk.op->ProgressForm()->CommandCancel_Click();
    });

    walk.Run(OperationScope::Project, p1);

    EXPECT_EQ(walk.events.log, (Log{"BeforeProject(4, P1)", "Component(8, 4, P1.Module1)", "Cancel(4)"}));
}

TEST(OperationWalk, ProgressFormShowsWhileTheWalkRunsAndIsUnloadedAfter) {
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1"}});
    std::string sCaption, sCancelCaption;
    bool bVisible = false;
    std::vector<long> colProgress;
    walk.events.onComponent = [&](const std::shared_ptr<host::VBComponent>&) {
        FormProgress* form = walk.op->ProgressForm();
        sCaption = form->Caption();
        sCancelCaption = form->CommandCancelCaption();
        bVisible = form->Visible();
        // Each pair is fed to ShowProgress and the bar value read back. 1 of 4 gives 25; -1 of 10
        // clamps to 0; 20 of 10 clamps to 100.
        for (auto [lDone, lTotal] : std::vector<std::pair<long, long>>{{1, 4}, {5, 0}, {-1, 10}, {20, 10}}) {
            walk.op->ShowProgress(lDone, lTotal);
            colProgress.push_back(form->ProgressBarResultsValue());
        }
    };

    walk.Run(OperationScope::Project, p1);

    EXPECT_EQ(sCaption, "Operation In Progress...");
    EXPECT_EQ(sCancelCaption, "Cancel");
    EXPECT_TRUE(bVisible);
    // A total of 0 shows a full bar; values stay within 0..100.
    EXPECT_EQ(colProgress, (std::vector<long>{25, 100, 0, 100}));
    // After the run the form still exists but is hidden, so ProgressForm is non-null here.
    EXPECT_FALSE(walk.op->ProgressForm()->Visible());
}

TEST(OperationWalk, EditorIsDisabledForTheRunAndHandlersSeeCommandsAsTheyWereBefore) {
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1"}});
    bool bSnapshot = false;
    bool bLive = true;
    std::vector<bool> colCallsDuringRun;
    walk.events.onComponent = [&](const std::shared_ptr<host::VBComponent>&) {
        // The operation's bCommandsEnabled reports the state taken before the walk disabled the
        // IDE, while the IDE itself reports the live, disabled state.
        bSnapshot = walk.op->bCommandsEnabled();
        bLive = walk.ide.bCommandsEnabled();
        colCallsDuringRun = walk.ide.calls;
    };

    walk.Run(OperationScope::Project, p1);

    EXPECT_EQ(colCallsDuringRun, (std::vector<bool>{false}));
    // The IDE is switched off once at the start and on once at the end, with no toggling in
    // between.
    EXPECT_EQ(walk.ide.calls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(bLive);
    EXPECT_TRUE(bSnapshot);
    // The mouse pointer is back to the default after the run.
    EXPECT_EQ(walk.editor.ui->CurrentMousePointer(), platform::MousePointer::Default);
}

TEST(OperationWalk, FailingHandlerStillLeavesTheEditorEnabledAndTheFormUnloaded) {
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1"}});
    walk.events.onComponent = [](const std::shared_ptr<host::VBComponent>&) {
        // The error raised inside the handler propagates out of RunOperation as HostError. The
        // checks below show that the IDE is re-enabled, the form hidden and the pointer restored
        // on this throwing path as well.
        host::RaiseError(host::err::OutOfMemory);
    };

    EXPECT_THROW(walk.Run(OperationScope::Project, p1), host::HostError);

    EXPECT_EQ(walk.ide.calls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(walk.op->ProgressForm()->Visible());
    EXPECT_EQ(walk.editor.ui->CurrentMousePointer(), platform::MousePointer::Default);
}

// bOpenBefore opens the form's designer before the run, and bCommandsAvailable sets the IDE state
// the walk sees. bOpenAfter is the designer state expected after the run.
struct DesignerCase {
    const char* name;
    bool bOpenBefore;
    bool bCommandsAvailable;
    bool bOpenAfter;
};

class WalkDesigners : public ::testing::TestWithParam<DesignerCase> {};

TEST_P(WalkDesigners, DesignerOpenedByAHandlerIsClosedAgain) {
    const DesignerCase& c = GetParam();
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Form1", host::vbext_ct_MSForm}});
    auto objForm = Component(p1, "Form1");
    if (c.bOpenBefore) objForm->DesignerWindow();
    walk.ide.bCommandsAvailable = c.bCommandsAvailable;
    walk.events.onComponent = [](const std::shared_ptr<host::VBComponent>& objComponent) {
        objComponent->DesignerWindow();
    };

    walk.Run(OperationScope::Project, p1);

    EXPECT_EQ(objForm->HasOpenDesigner(), c.bOpenAfter);
}

// A designer that was closed before the run and opened by a handler is closed again, and one
// already open stays open. With commands unavailable the designer is not closed, so the handler's
// opening remains.
INSTANTIATE_TEST_SUITE_P(Designers, WalkDesigners,
                         ::testing::Values(DesignerCase{"ClosedBefore", false, true, false},
                                           DesignerCase{"OpenBefore", true, true, true},
                                           // Only watched while the add-in's commands are enabled.
                                           DesignerCase{"CommandsDisabled", false, false, true}),
                         [](const ::testing::TestParamInfo<DesignerCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(OperationWalk, SelectionAndProcedureScopesNeedAnActiveCodePane) {
    for (OperationScope eScope : {OperationScope::Selection, OperationScope::CurrentProcedure}) {
        Walk walk;
        walk.editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, {"Sub A()", "End Sub"}}});

        // No code pane was shown, so both scopes return false, show one prompt and log only After
        // with the scope's number.
        EXPECT_FALSE(walk.Run(eScope)) << Number(eScope);

        EXPECT_EQ(walk.events.log, (Log{"After(" + Number(eScope) + ")"}));
        EXPECT_EQ(walk.editor.Prompts(), (std::vector<std::string>{"There is no active code window."}));
    }
}

TEST(OperationWalk, SelectionScopeRaisesTheSelectionOnce) {
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, {"a", "b", "c", "d", "e"}}});
    auto objPane = Component(p1, "Module1")->CodeModule()->CodePane();
    objPane->Show();
    objPane->SetSelection(2, 3, 4, 2);

    EXPECT_TRUE(walk.Run(OperationScope::Selection, p1, Component(p1, "Module1")));

    EXPECT_EQ(walk.events.log, (Log{"Selection(8, 1, 2, 3, 4, 2)", "After(1)"}));
}

struct ProcedureCase {
    const char* name;
    long lCursorLine;
    const char* expected;
};

class WalkCurrentProcedure : public ::testing::TestWithParam<ProcedureCase> {};

TEST_P(WalkCurrentProcedure, RaisesTheRangeOfTheProcedureAtTheCursor) {
    Walk walk;
    auto p1 = walk.editor.AddProject(
        "P1", {{"Module1",
                host::vbext_ct_StdModule,
                {"Option Explicit", "Dim x As Long", "", "' Adds one", "Public Sub Foo()", "    x = x + 1", "End Sub",
                 "", "Property Get Bar() As Long", "End Property"}}});
    auto objPane = Component(p1, "Module1")->CodeModule()->CodePane();
    objPane->Show();
    // The cursor is a zero-width selection at column 1 of the chosen line.
    objPane->SetSelection(GetParam().lCursorLine, 1, GetParam().lCursorLine, 1);

    EXPECT_TRUE(walk.Run(OperationScope::CurrentProcedure, p1, Component(p1, "Module1")));

    EXPECT_EQ(walk.events.log, (Log{GetParam().expected, "After(2)"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cursor, WalkCurrentProcedure,
    ::testing::Values(ProcedureCase{"Declarations", 1, "Procedure(8, 2, '', 0, 1, 1, 2, 9999)"},
                      ProcedureCase{"SubBody", 6, "Procedure(8, 2, 'Foo', 0, 3, 1, 7, 9999)"},
                      ProcedureCase{"PropertyGet", 10, "Procedure(8, 2, 'Bar', 3, 8, 1, 10, 9999)"}),
    [](const ::testing::TestParamInfo<ProcedureCase>& info) { return std::string(info.param.name); });

// bAddResult makes the handler add one result, and bHideWindowWhenFinished is the request's hide
// flag. The expected fields are the run's return value and the window's final visibility.
struct HideCase {
    const char* name;
    bool bAddResult;
    bool bHideWindowWhenFinished;
    bool bExpectedResult;
    bool bExpectedVisible;
};

class WalkWithResultsWindow : public ::testing::TestWithParam<HideCase> {};

TEST_P(WalkWithResultsWindow, RunThatFindsNothingMayHideTheWindow) {
    const HideCase& c = GetParam();
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, {"Sub A()", "End Sub"}}});
    auto p2 = walk.editor.AddProject("P2", {{"Module2"}});
    // P2 is made active before the run so the test can check that the walk restores the active
    // project after visiting the others.
    walk.editor.vbe->SetActiveVBProject(p2);
    // bPrepare must succeed before the walk runs, because the walk is handed this window's results
    // document and window.
    ResultsWindow window(walk.editor.ctx);
    ASSERT_TRUE(window.bPrepare(OperationKind::Search, "String Search Results: A"));
    walk.events.onComponent = [&](const std::shared_ptr<host::VBComponent>& objComponent) {
        // A result added for Module1 is what turns the run into one that found something.
        if (c.bAddResult && objComponent->Name() == "Module1")
            window.TreeResults()->AddResultNode(
                {p1, objComponent, "A", host::vbext_pk_Proc, 1, 5, "Sub A()", "Sub A()", "A", {false, false, false}});
    };

    // A true return means the run found nothing; the row that adds a result expects false.
    bool bResult = walk.op->RunOperation(
        Request(OperationKind::Search, OperationScope::ProjectGroup, nullptr, nullptr, c.bHideWindowWhenFinished),
        ComponentFilter::WithCode, {window.udResults(), window.objWindow(), true});

    EXPECT_EQ(bResult, c.bExpectedResult);
    EXPECT_EQ(window.objWindow()->Visible(), c.bExpectedVisible);
    EXPECT_EQ(walk.editor.vbe->ActiveVBProject(), p2);
    EXPECT_FALSE(window.udResults()->Running());
    // A walk with a results document shows its progress there, not in a progress form.
    EXPECT_EQ(walk.op->ProgressForm(), nullptr);
}

// When nothing is found and hiding is requested, the window is hidden. Anything found keeps it
// visible whatever the flag, and without the flag it stays visible either way.
INSTANTIATE_TEST_SUITE_P(Hide, WalkWithResultsWindow,
                         ::testing::Values(HideCase{"NothingFoundHides", false, true, true, false},
                                           HideCase{"SomethingFoundStays", true, true, false, true},
                                           HideCase{"NothingFoundWithoutHiding", false, false, true, true}),
                         [](const ::testing::TestParamInfo<HideCase>& info) { return std::string(info.param.name); });

TEST(OperationWalk, ClosingTheResultsWindowCancelsTheRunAtTheNextComponent) {
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1"}, {"Module2"}});
    ResultsWindow window(walk.editor.ctx);
    ASSERT_TRUE(window.bPrepare(OperationKind::ReviewSourceCode, "Source Code Review Results"));
    // Hiding the results window from a handler acts as a cancel at the next component, so Module2
    // is never visited.
    walk.events.onComponent = [&](const std::shared_ptr<host::VBComponent>&) { window.objWindow()->SetVisible(false); };

    walk.op->RunOperation(Request(OperationKind::ReviewSourceCode, OperationScope::Project, p1, nullptr, false),
                          ComponentFilter::WithCode, {window.udResults(), window.objWindow(), true});

    EXPECT_EQ(walk.events.log, (Log{"BeforeProject(4, P1)", "Component(12, 4, P1.Module1)", "Cancel(4)"}));
}

TEST(OperationWalk, ResultsDocumentShowsTheProgressAndGetsTheFocusAtTheEnd) {
    Walk walk;
    auto p1 = walk.editor.AddProject("P1", {{"Module1"}, {"Module2"}});
    ResultsWindow window(walk.editor.ctx);
    ASSERT_TRUE(window.bPrepare(OperationKind::ProcedureCallers, "Procedure Callers Results: Foo"));
    std::vector<std::string> colStatus;
    std::vector<long> colProgress;
    walk.events.onComponent = [&](const std::shared_ptr<host::VBComponent>&) {
        colStatus.push_back(window.udResults()->Controls().StatusBarResultsText);
        colProgress.push_back(window.udResults()->Controls().ProgressBarResultsValue);
    };

    walk.op->RunOperation(Request(OperationKind::ProcedureCallers, OperationScope::Project, p1, nullptr, false),
                          ComponentFilter::WithCode, {window.udResults(), window.objWindow(), true});

    EXPECT_EQ(colStatus, (Log{"Processing file 1 of 2: Module1", "Processing file 2 of 2: Module2"}));
    // Each value is read as a component starts. With 0 of 2 done the bar shows 0, and with 1 of 2
    // done it shows 50.
    EXPECT_EQ(colProgress, (std::vector<long>{0, 50}));
    // At the end the results window becomes the active window and its cancel button is hidden
    // again.
    EXPECT_EQ(walk.editor.vbe->ActiveWindow(), window.objWindow());
    EXPECT_FALSE(window.udResults()->Controls().CommandCancelVisible);
}

TEST(ComponentFilter, AcceptsTheTypesOfEachFilter) {
    struct Row {
        host::vbext_ComponentType eType;
        bool all, formsAndDocuments, classModules, withCode;
    };
    // All passes every type, FormsAndDocuments takes forms and documents, ClassModules takes only
    // class modules, and WithCode takes all five named types. The cast value outside the named
    // types passes only All.
    const Row rows[] = {
        {host::vbext_ct_StdModule, true, false, false, true},
        {host::vbext_ct_ClassModule, true, false, true, true},
        {host::vbext_ct_MSForm, true, true, false, true},
        {host::vbext_ct_ActiveXDesigner, true, false, false, true},
        {host::vbext_ct_Document, true, true, false, true},
        {static_cast<host::vbext_ComponentType>(5), true, false, false, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Operation::bPassesFilter(row.eType, ComponentFilter::All), row.all) << row.eType;
        EXPECT_EQ(Operation::bPassesFilter(row.eType, ComponentFilter::FormsAndDocuments), row.formsAndDocuments)
            << row.eType;
        EXPECT_EQ(Operation::bPassesFilter(row.eType, ComponentFilter::ClassModules), row.classModules) << row.eType;
        EXPECT_EQ(Operation::bPassesFilter(row.eType, ComponentFilter::WithCode), row.withCode) << row.eType;
    }
}

}  // namespace
}  // namespace vantix::operations::testing
