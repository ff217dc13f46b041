/*
 * Tests a whole Find operation run over projects. FindRun wires a FindOperation to the editor's
 * results context and a recording IDE state, sends a search request, and flattens the result items
 * to component, procedure, line, column and text. The cases check one entry per line under its
 * procedure, the stored rules and caption, the comments above a procedure counting as part of it,
 * selection bounds, and the message shown without a code window.
 */
#include <gtest/gtest.h>

#include "operation_fixture.h"
#include "operations/find/find_operation.h"

namespace vantix::operations::testing {
namespace {

class FindRun {
public:
    FindRun() {
        // ide is declared before find, so it exists when its address goes into the context, and it
        // is destroyed after find, so it outlives it.
        OperationContext ctx;
        ctx.results = editor.ctx;
        ctx.ideState = &ide;
        find = std::make_unique<FindOperation>(ctx);
    }

    bool Run(OperationScope eScope, const std::string& sText, bool bWholeWord = true, bool bExcludeComments = false,
             std::shared_ptr<host::VBProject> objProject = nullptr,
             std::shared_ptr<host::VBComponent> objComponent = nullptr) {
        // The options are the searched text, whole word, three false flags (underscore, match case
        // and one more), and exclude comments.
        return find->ExecuteOperation(Request(OperationKind::Search, eScope, objProject, objComponent, false,
                                              {sText, bWholeWord, false, false, false, bExcludeComments}));
    }

    // "Component|procedure|line|column|text" per result.
    std::vector<std::string> Results() const {
        std::vector<std::string> colResults;
        for (const results::ResultItem& item : find->udResults()->ResultItems())
            colResults.push_back(item.component + "|" + item.procedure + "|" + std::to_string(item.tag.lLine) + "|" +
                                 std::to_string(item.tag.lColumn) + "|" + item.text);
        return colResults;
    }

    Editor editor;
    RecordingIdeState ide;
    std::unique_ptr<FindOperation> find;
};

const std::vector<std::string> kModule1{
    "Option Explicit",
    "Private m_lCount As Long",
    "' Counts the items",
    "Public Sub AddItem()",
    "    m_lCount = m_lCount + 1 ' m_lCount grows",
    "End Sub",
    "Public Function Count() As Long",
    "    Count = m_lCount",
    "End Function",
};

TEST(FindOperationRun, ListsEachLineOnceUnderItsProcedure) {
    FindRun run;
    auto objProject = run.editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, kModule1},
                                                  {"Class1", host::vbext_ct_ClassModule, {"Sub Foo()", "End Sub"}}});
    EXPECT_FALSE(run.Run(OperationScope::Project, "m_lCount", true, false, objProject));
    EXPECT_EQ(run.Results(), (std::vector<std::string>{
                                 "Module1|(General)-(Declarations)|2|9|Private m_lCount As Long",
                                 "Module1|Public Sub AddItem()|5|5|m_lCount = m_lCount + 1 ' m_lCount grows",
                                 "Module1|Public Function Count() As Long|8|13|Count = m_lCount",
                             }));
    auto* ud = run.find->udResults();
    EXPECT_EQ(ud->ItemCount(), 3);
    EXPECT_EQ(ud->Caption(), "String Search Results: m_lCount");
    const auto colItems = ud->ResultItems();
    EXPECT_EQ(colItems[0].tag.sSearched, "m_lCount");
    EXPECT_TRUE(colItems[0].tag.bWholeWord);
    EXPECT_FALSE(colItems[0].tag.bMatchCase);
}

TEST(FindOperationRun, NothingFoundReturnsTrue) {
    FindRun run;
    auto objProject = run.editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, kModule1}});
    EXPECT_TRUE(run.Run(OperationScope::Project, "Missing", true, false, objProject));
    EXPECT_EQ(run.find->udResults()->ItemCount(), 0);
}

TEST(FindOperationRun, ExcludedCommentsAndStoredRules) {
    FindRun run;
    auto objProject = run.editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, kModule1}});
    run.find->ExecuteOperation(Request(OperationKind::Search, OperationScope::Project, objProject, nullptr, false,
                                       {"Counts", true, true, false, false, true}));
    EXPECT_TRUE(run.Results().empty());
    const results::MatchRules& rules = run.find->udResults()->ReplaceRules();
    EXPECT_TRUE(rules.bWholeWord);
    EXPECT_TRUE(rules.bTreatUnderscoreAsWordSeparator);
    EXPECT_TRUE(rules.bExcludeComments);
}

TEST(FindOperationRun, CurrentProcedureSearchesTheCommentsAboveItsHeader) {
    FindRun run;
    auto objProject = run.editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, kModule1}});
    auto objPane = objProject->VBComponents()->Item("Module1")->CodeModule()->CodePane();
    objPane->Show();
    objPane->SetSelection(5, 1, 5, 1);
    EXPECT_FALSE(run.Run(OperationScope::CurrentProcedure, "Counts", false));
    EXPECT_EQ(run.Results(), std::vector<std::string>{"Module1|Public Sub AddItem()|3|3|' Counts the items"});
}

TEST(FindOperationRun, SelectionSearchesOnlyTheSelectedText) {
    FindRun run;
    auto objProject = run.editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, kModule1}});
    auto objPane = objProject->VBComponents()->Item("Module1")->CodeModule()->CodePane();
    objPane->Show();
    objPane->SetSelection(5, 20, 8, 5);
    EXPECT_FALSE(run.Run(OperationScope::Selection, "m_lCount"));
    EXPECT_EQ(run.Results(),
              std::vector<std::string>{"Module1|Public Sub AddItem()|5|31|m_lCount = m_lCount + 1 ' m_lCount grows"});
}

TEST(FindOperationRun, SelectionWithoutCodePaneShowsMessage) {
    FindRun run;
    run.editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, kModule1}});
    // No pane was shown, so there is no active code window: the run prompts, returns false and
    // builds no result set.
    EXPECT_FALSE(run.Run(OperationScope::Selection, "m_lCount"));
    EXPECT_EQ(run.editor.Prompts(), std::vector<std::string>{"There is no active code window."});
    EXPECT_EQ(run.find->udResults(), nullptr);
}

}  // namespace
}  // namespace vantix::operations::testing
