/*
 * Tests ScopeOperations, the registry that maps operation kinds to objects built by factories, and
 * ResultsWindow. Registrations are added with Register, the objects exist only after Create, and
 * Clear drops them. Lookups by kind then return the shared object or its registration, or run it
 * on the current procedure. Further tests check that RunScopeOperation passes the request through
 * unchanged, that the last results window is shown only for kinds registered to recall it, and
 * that a results window is created once and reused.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "operation_fixture.h"
#include "operations/results_window.h"
#include "operations/scope_operations.h"

namespace vantix::operations::testing {
namespace {

// Records every request it receives and returns bResult. objGetResultsWindow returns whatever
// window the test has set, which is null by default.
class FakeOperation : public IOperation {
public:
    bool ExecuteOperation(const OperationRequest& request) override {
        calls.push_back(request);
        return bResult;
    }
    std::shared_ptr<host::Window> objGetResultsWindow() override { return window; }

    std::vector<OperationRequest> calls;
    bool bResult = true;
    std::shared_ptr<host::Window> window;
};

// A registration of a fake object for the kinds given, counting what it is asked.
OperationRegistration FakeRegistration(const std::string& name, std::vector<OperationKind> kinds,
                                       std::shared_ptr<FakeOperation> operation, bool recalls = false) {
    // The factory returns the same shared object on every call, so tests can compare lookups
    // against it.
    OperationRegistration registration;
    registration.name = name;
    registration.kinds = std::move(kinds);
    registration.factory = [operation] { return operation; };
    registration.recallsResultsWindow = recalls;
    return registration;
}

TEST(ScopeOperations, StartUpCreatesTheObjectsInRegistrationOrder) {
    std::vector<std::string> colCreated;
    ScopeOperations operations;
    const std::pair<const char*, OperationKind> kObjects[] = {{"XML", OperationKind::XMLDocumentation},
                                                              {"Callers", OperationKind::ProcedureCallers},
                                                              {"SplitCombine", OperationKind::SplitLines},
                                                              {"LineNumbering", OperationKind::AddLineNumbers},
                                                              {"Statistics", OperationKind::Statistics},
                                                              {"Review", OperationKind::ReviewSourceCode},
                                                              {"Find", OperationKind::Search}};
    for (const auto& [name, kind] : kObjects) {
        OperationRegistration registration;
        registration.name = name;
        registration.kinds = {kind};
        // The loop's name is copied into created, so each factory records its own registration's
        // name.
        registration.factory = [&colCreated, created = name] {
            colCreated.push_back(created);
            return std::make_shared<FakeOperation>();
        };
        operations.Register(std::move(registration));
    }
    // Before Create no object exists, so the lookup returns null.
    EXPECT_EQ(operations.objOperationOfKind(OperationKind::Search), nullptr);

    operations.Create();

    EXPECT_EQ(colCreated, (std::vector<std::string>{"XML", "Callers", "SplitCombine", "LineNumbering", "Statistics",
                                                    "Review", "Find"}));
    EXPECT_NE(operations.objOperationOfKind(OperationKind::Search), nullptr);
    // CombineLines was never registered, so its lookup stays null.
    EXPECT_EQ(operations.objOperationOfKind(OperationKind::CombineLines), nullptr);
    // Clear drops the objects, and lookups return null again.
    operations.Clear();
    EXPECT_EQ(operations.objOperationOfKind(OperationKind::Search), nullptr);
}

TEST(ScopeOperations, OneObjectRunsEveryKindItIsRegisteredFor) {
    ScopeOperations operations;
    auto numbering = std::make_shared<FakeOperation>();
    std::vector<OperationKind> colCurrent;
    OperationRegistration registration =
        FakeRegistration("LineNumbering", {OperationKind::AddLineNumbers, OperationKind::RemoveLineNumbers}, numbering);
    registration.runOnCurrentProcedure = [&colCurrent](IOperation&, OperationKind kind) { colCurrent.push_back(kind); };
    operations.Register(std::move(registration));
    operations.Register(FakeRegistration("Find", {OperationKind::Search}, std::make_shared<FakeOperation>()));
    operations.Create();

    EXPECT_EQ(operations.objOperationOfKind(OperationKind::AddLineNumbers), numbering);
    EXPECT_EQ(operations.objOperationOfKind(OperationKind::RemoveLineNumbers), numbering);
    EXPECT_EQ(operations.objRegistrationOfKind(OperationKind::RemoveLineNumbers)->name, "LineNumbering");
    // Returns true only when the kind's registration has a runOnCurrentProcedure hook, which is
    // then called with that kind. Search has no hook, and Statistics is not registered. colCurrent
    // shows the hook ran exactly once.
    EXPECT_TRUE(operations.bRunOnCurrentProcedure(OperationKind::RemoveLineNumbers));
    EXPECT_FALSE(operations.bRunOnCurrentProcedure(OperationKind::Search));
    EXPECT_FALSE(operations.bRunOnCurrentProcedure(OperationKind::Statistics));
    EXPECT_EQ(colCurrent, std::vector<OperationKind>{OperationKind::RemoveLineNumbers});
    // The Search fake has no window set, and this lookup returns null.
    EXPECT_EQ(operations.objResultsDocument(OperationKind::Search), nullptr);
}

// The second registration repeats the name "Find" and the third repeats the kind Search. Both
// throw logic_error and neither is kept, so Statistics remains unmapped after Create.
TEST(ScopeOperations, ANameOrKindRegisteredTwiceIsRefused) {
    ScopeOperations operations;
    operations.Register(FakeRegistration("Find", {OperationKind::Search}, std::make_shared<FakeOperation>()));
    EXPECT_THROW(operations.Register(FakeRegistration("Find", {OperationKind::Statistics}, nullptr)), std::logic_error);
    EXPECT_THROW(operations.Register(FakeRegistration("Search", {OperationKind::Search}, nullptr)), std::logic_error);
    operations.Create();
    EXPECT_EQ(operations.objOperationOfKind(OperationKind::Statistics), nullptr);
}

TEST(ScopeOperations, RunScopeOperationPassesEveryArgumentAndTheResult) {
    Editor editor;
    auto p1 = editor.AddProject("P1", {{"Module1"}});
    auto objComponent = p1->VBComponents()->Item("Module1");
    FakeOperation operation;
    operation.bResult = false;

    // The six search fields mix true and false values, so a field that is swapped or dropped on
    // the way through would show up.
    bool bResult = RunScopeOperation(operation, Request(OperationKind::Search, OperationScope::Component, p1,
                                                        objComponent, true, {"Foo", true, false, true, false, true}));

    EXPECT_FALSE(bResult);
    ASSERT_EQ(operation.calls.size(), 1u);
    const OperationRequest& call = operation.calls[0];
    EXPECT_EQ(call.kind, OperationKind::Search);
    EXPECT_EQ(call.scope, OperationScope::Component);
    EXPECT_EQ(call.project, p1);
    EXPECT_EQ(call.component, objComponent);
    EXPECT_TRUE(call.hideWindowWhenFinished);
    ASSERT_TRUE(call.search);
    EXPECT_EQ(call.search->sSearchedString, "Foo");
    EXPECT_TRUE(call.search->bWholeWord);
    EXPECT_FALSE(call.search->bTreatUnderscoreAsWordSeparator);
    EXPECT_TRUE(call.search->bMatchCase);
    EXPECT_FALSE(call.search->bPatternSearch);
    EXPECT_TRUE(call.search->bExcludeComments);
}

struct RecallCase {
    const char* name;
    // Empty means no results window type has been set.
    std::optional<OperationKind> eLastKind;
    bool bReviewShown, bCallersShown, bFindShown, bStatisticsShown;
};

class LastResultsWindow : public ::testing::TestWithParam<RecallCase> {};

TEST_P(LastResultsWindow, ShowsTheWindowOfTheLastKindUsed) {
    const RecallCase& c = GetParam();
    Editor editor;
    std::map<OperationKind, std::shared_ptr<FakeOperation>> colOperations;
    ScopeOperations operations;
    // Statistics has a results window but does not recall it.
    for (OperationKind kind : {OperationKind::ReviewSourceCode, OperationKind::ProcedureCallers, OperationKind::Search,
                               OperationKind::Statistics}) {
        auto objOperation = std::make_shared<FakeOperation>();
        // Each fake gets its own tool window, and it is not visible until something shows it.
        objOperation->window = editor.vbe->Windows()->CreateToolWindow("x", "results", "{guid}", nullptr);
        colOperations[kind] = objOperation;
        operations.Register(
            FakeRegistration(std::to_string(NumberOf(kind)), {kind}, objOperation, kind != OperationKind::Statistics));
    }
    operations.Create();
    if (c.eLastKind) operations.SetLastResultsWindowType(*c.eLastKind);

    operations.ShowLastResultsWindow();

    EXPECT_EQ(colOperations[OperationKind::ReviewSourceCode]->window->Visible(), c.bReviewShown);
    EXPECT_EQ(colOperations[OperationKind::ProcedureCallers]->window->Visible(), c.bCallersShown);
    EXPECT_EQ(colOperations[OperationKind::Search]->window->Visible(), c.bFindShown);
    EXPECT_EQ(colOperations[OperationKind::Statistics]->window->Visible(), c.bStatisticsShown);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LastResultsWindow,
    ::testing::Values(RecallCase{"Review", OperationKind::ReviewSourceCode, true, false, false, false},
                      RecallCase{"Callers", OperationKind::ProcedureCallers, false, true, false, false},
                      RecallCase{"Find", OperationKind::Search, false, false, true, false},
                      RecallCase{"StatisticsIsNotRecalled", OperationKind::Statistics, false, false, false, false},
                      RecallCase{"NoneYet", std::nullopt, false, false, false, false}),
    [](const ::testing::TestParamInfo<RecallCase>& info) { return std::string(info.param.name); });

// This fake has no window, so showing the last one must simply do nothing.
TEST(ScopeOperations, LastResultsWindowNotCreatedYetShowsNothing) {
    ScopeOperations operations;
    operations.Register(FakeRegistration("Find", {OperationKind::Search}, std::make_shared<FakeOperation>(), true));
    operations.Create();
    operations.SetLastResultsWindowType(OperationKind::Search);

    EXPECT_NO_THROW(operations.ShowLastResultsWindow());
}

// Two bPrepare calls with different captions add only one window. The window and the document stay
// the same objects, the caption shows the latest search term, and the document is running.
TEST(ResultsWindow, IsCreatedOnceAndPreparedForEveryRun) {
    Editor editor;
    ResultsWindow window(editor.ctx);
    long lWindowsBefore = editor.vbe->Windows()->Count();

    ASSERT_TRUE(
        window.bPrepare(OperationKind::Search, sGetResultsWindowCaption(editor.texts, OperationKind::Search, "Foo")));
    auto objWindow = window.objWindow();
    auto* udResults = window.udResults();
    ASSERT_TRUE(
        window.bPrepare(OperationKind::Search, sGetResultsWindowCaption(editor.texts, OperationKind::Search, "Bar")));

    EXPECT_EQ(editor.vbe->Windows()->Count(), lWindowsBefore + 1);
    EXPECT_EQ(window.objWindow(), objWindow);
    EXPECT_EQ(window.udResults(), udResults);
    // The window's doc object wraps the very document that udResults returns.
    EXPECT_EQ(&static_cast<results::UserDocumentResults*>(objWindow->DocObject().get())->Document(), udResults);
    EXPECT_TRUE(objWindow->Visible());
    EXPECT_EQ(udResults->Caption(), "String Search Results: Bar");
    EXPECT_TRUE(udResults->Running());
}

// A null VBE makes window creation fail. bPrepare then returns false, leaves no document, and
// files one report naming the procedure and the failing line.
TEST(ResultsWindow, FailureToCreateTheWindowIsReported) {
    Editor editor;
    results::ResultsContext ctx = editor.ctx;
    ctx.code.vbe = nullptr;
    ResultsWindow window(ctx);

    EXPECT_FALSE(window.bPrepare(OperationKind::Statistics, "Statistics"));

    EXPECT_EQ(window.udResults(), nullptr);
    ASSERT_EQ(editor.reports.size(), 1u);
    EXPECT_EQ(editor.reports[0].procedure, "IOperation_ExecuteOperation");
    EXPECT_EQ(
        editor.reports[0].line,
        "Set objWindow = g_objVBE.Windows.CreateToolWindow(g_objVantix.AddIn, \"Vantix3VBA.UserDocumentResults\", "
        "sCaption, GUID, m_udResults)");
}

// The extra text is appended after ": " when it is non-empty. With empty text only the kind's
// title remains, and Statistics uses just its title.
TEST(ResultsWindow, CaptionsComeFromTheKindsTitles) {
    const localization::Texts texts(localization::eLanguageEnglish);
    EXPECT_EQ(sGetResultsWindowCaption(texts, OperationKind::ProcedureCallers, "Module1.Foo"),
              "Procedure Callers Results: Module1.Foo");
    EXPECT_EQ(sGetResultsWindowCaption(texts, OperationKind::ReviewSourceCode, ""), "Source Code Review Results");
    EXPECT_EQ(sGetResultsWindowCaption(texts, OperationKind::Statistics, ""), "Statistics");
}

}  // namespace
}  // namespace vantix::operations::testing
