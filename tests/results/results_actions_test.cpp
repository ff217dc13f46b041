/*
 * Drives the results form through its event handlers (tree keys, toolbar clicks, double clicks,
 * commands, list keys and column clicks) and checks their effect on the tree, the clipboard, the
 * active code pane and the list order. Actions builds one project with two modules and opens a
 * results window for an operation. For a window with a statistics document it adds one project row
 * and two component rows; otherwise it adds two result lines under Sub A. Every test but the first
 * calls EndRun first, because the handlers do nothing while a run is in progress.
 */
#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace vantix::results::testing {
namespace {

class Actions {
public:
    // Operation 5 gives a form with a statistics document, which ListKeysAndColumnClicksSort
    // relies on. With the default of 1, Statistics() is null and the else branch fills the tree
    // instead.
    explicit Actions(long eOperation = 1) {
        p1 = editor.AddProject("P1",
                               {{"Module1", host::vbext_ct_StdModule, {"Sub A()", "    x = 1", "    y = 2", "End Sub"}},
                                {"Module2", host::vbext_ct_StdModule, {"x"}}});
        form = editor.NewWindow(eOperation);
        tree = form->Tree();
        statistics = form->Statistics();
        if (statistics) {
            statistics->AddProjectRow(p1, 4, {});
            statistics->AddComponentRow(p1, p1->VBComponents()->Item("Module1"), 4, {3, 0, 3, 1, 0});
            statistics->AddComponentRow(p1, p1->VBComponents()->Item("Module2"), 4, {1, 0, 1, 0, 0});
        } else {
            for (long line : {2, 3}) {
                const std::string text = line == 2 ? "x = 1" : "y = 2";
                tree->AddResultNode(
                    {p1, p1->VBComponents()->Item("Module1"), "A", host::vbext_pk_Proc, line, 0, text, text, "", {}});
            }
        }
    }

    // Visits every node and keeps the last one whose text equals sText, or null if there is none.
    // The const_cast lets tests select or remove the node they found.
    ResultNode* Line(const std::string& sText) {
        ResultNode* objFound = nullptr;
        tree->TreeViewResults().ForEach([&](const ResultNode& node, int) {
            if (node.Text == sText) objFound = const_cast<ResultNode*>(&node);
        });
        return objFound;
    }

    // Start line of the active pane's selection, or 0 when no code pane is active, so 0 means no
    // navigation took place.
    long CurrentLine() {
        auto objPane = editor.vbe->ActiveCodePane();
        long l1 = 0, c1 = 0, l2 = 0, c2 = 0;
        if (objPane) objPane->GetSelection(l1, c1, l2, c2);
        return l1;
    }

    Editor editor;
    std::shared_ptr<host::memory::MemoryProject> p1;
    std::shared_ptr<UserDocumentResults> form;
    TreeResultsDocument* tree = nullptr;
    StatisticsDocument* statistics = nullptr;
};

TEST(ResultsActions, NothingHappensWhileARunIsInProgress) {
    Actions actions;
    actions.tree->TreeViewResults().SetSelectedItem(actions.Line("x = 1"));

    // KeyDown returning false tells the caller the key was not handled.
    EXPECT_FALSE(actions.form->TreeViewResults_KeyDown(key::kDelete, false));
    actions.form->ExecuteCommand(ResultsCommand::Remove);
    actions.form->ToolbarButtons_ButtonClick(1);
    actions.form->TreeViewResults_DblClick(actions.Line("y = 2"));

    // Both lines remain, nothing reached the clipboard and no code pane opened, so every handler
    // was ignored during the run.
    EXPECT_EQ(actions.tree->ItemCount(), 2);
    EXPECT_FALSE(actions.editor.clipboard->Has(platform::clipboard_format::Text));
    EXPECT_EQ(actions.CurrentLine(), 0);
}

TEST(ResultsActions, KeysOfTheTree) {
    Actions actions;
    actions.form->Document().EndRun();
    actions.tree->TreeViewResults().SetSelectedItem(actions.Line("y = 2"));

    EXPECT_TRUE(actions.form->TreeViewResults_KeyDown(key::kReturn, false));
    EXPECT_EQ(actions.CurrentLine(), 3);
    EXPECT_NE(actions.editor.vbe->ActiveWindow(), actions.form->Document().ParentWindow());

    EXPECT_TRUE(actions.form->TreeViewResults_KeyDown(key::kReturn, true));
    EXPECT_EQ(actions.editor.vbe->ActiveWindow(), actions.form->Document().ParentWindow());

    // With the flag set, the C key copies the document's whole text, the same text ControlContent
    // returns.
    EXPECT_TRUE(actions.form->TreeViewResults_KeyDown(key::kC, true));
    EXPECT_EQ(actions.editor.clipboard->Get(platform::clipboard_format::Text),
              actions.form->Document().ControlContent());

    // Delete removes the selected "y = 2" and moves the selection to its remaining sibling "x =
    // 1".
    EXPECT_TRUE(actions.form->TreeViewResults_KeyDown(key::kDelete, false));
    EXPECT_EQ(actions.Line("y = 2"), nullptr);
    EXPECT_EQ(actions.tree->TreeViewResults().SelectedItem(), actions.Line("x = 1"));

    EXPECT_TRUE(actions.form->TreeViewResults_KeyPress('a'));
}

TEST(ResultsActions, DoubleClickAndEditLeadToTheCode) {
    Actions actions;
    actions.form->Document().EndRun();

    actions.form->TreeViewResults_DblClick(actions.Line("x = 1"));
    EXPECT_EQ(actions.CurrentLine(), 2);

    actions.tree->TreeViewResults().SetSelectedItem(actions.Line("Sub A()"));
    actions.form->ExecuteCommand(ResultsCommand::Edit);
    EXPECT_EQ(actions.CurrentLine(), 1);
}

TEST(ResultsActions, ListKeysAndColumnClicksSort) {
    Actions actions(5);
    actions.form->Document().EndRun();
    auto Order = [&] {
        std::vector<std::string> colTexts;
        for (const ResultListItem& item : actions.statistics->ListViewResults().Items()) colTexts.push_back(item.Text);
        return colTexts;
    };

    // kDigit1 + 2 with the flag set sorts by the third column. The project row stays on top while
    // the two component rows change places.
    EXPECT_TRUE(actions.form->ListViewResults_KeyDown(key::kDigit1 + 2, true));
    EXPECT_EQ(Order(), (std::vector<std::string>{"P1 (P1.xlsm)", "Module2", "Module1"}));
    // Clicking column 3 after the key sort puts the component rows back in their first order, with
    // the project row still first.
    actions.form->ListViewResults_ColumnClick(3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"P1 (P1.xlsm)", "Module1", "Module2"}));
    // There is no eighth column.
    EXPECT_TRUE(actions.form->ListViewResults_KeyDown(key::kDigit1 + 7, true));
    EXPECT_EQ(Order(), (std::vector<std::string>{"P1 (P1.xlsm)", "Module1", "Module2"}));
    // Without the flag a digit key is not handled.
    EXPECT_FALSE(actions.form->ListViewResults_KeyDown(key::kDigit1, false));
}

}  // namespace
}  // namespace vantix::results::testing
