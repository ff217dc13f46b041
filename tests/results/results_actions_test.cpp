#include <gtest/gtest.h>

#include "results/results_fixture.h"

namespace vantix::results::testing {
namespace {

class Actions {
public:
    explicit Actions(long eOperation = 1)
    {
        p1 = editor.AddProject("P1", {{"Module1", host::vbext_ct_StdModule, {"Sub A()", "    x = 1", "    y = 2", "End Sub"}},
                                      {"Module2", host::vbext_ct_StdModule, {"x"}}});
        doc = editor.NewDocument(eOperation);
        if (eOperation == 5) {
            doc->AddProjectRow(p1, 4, {});
            doc->AddComponentRow(p1, p1->VBComponents()->Item("Module1"), 4, {3, 0, 3, 1, 0});
            doc->AddComponentRow(p1, p1->VBComponents()->Item("Module2"), 4, {1, 0, 1, 0, 0});
        } else {
            for (long lLine : {2, 3})
                doc->AddResultNode(p1, p1->VBComponents()->Item("Module1"), "A", host::vbext_pk_Proc,
                                   lLine == 2 ? "x = 1" : "y = 2", lLine, lLine == 2 ? "x = 1" : "y = 2", "", 0,
                                   false, false, false);
        }
    }

    ResultNode* Line(const std::string& sText)
    {
        ResultNode* objFound = nullptr;
        doc->TreeViewResults().ForEach([&](const ResultNode& node, int) {
            if (node.Text == sText)
                objFound = const_cast<ResultNode*>(&node);
        });
        return objFound;
    }

    long CurrentLine()
    {
        auto objPane = editor.vbe->ActiveCodePane();
        long l1 = 0, c1 = 0, l2 = 0, c2 = 0;
        if (objPane)
            objPane->GetSelection(l1, c1, l2, c2);
        return l1;
    }

    Editor editor;
    std::shared_ptr<host::memory::MemoryProject> p1;
    std::shared_ptr<UserDocumentResults> doc;
};

TEST(ResultsActions, NothingHappensWhileARunIsInProgress)
{
    Actions actions;
    actions.doc->TreeViewResults().SetSelectedItem(actions.Line("x = 1"));

    EXPECT_FALSE(actions.doc->TreeViewResults_KeyDown(key::Delete, false));
    actions.doc->ExecuteCommand(eResultsCommand::Remove);
    actions.doc->ToolbarButtons_ButtonClick(1);
    actions.doc->TreeViewResults_DblClick(actions.Line("y = 2"));

    EXPECT_EQ(actions.doc->lItemCount(), 2);
    EXPECT_FALSE(actions.editor.clipboard->Has(platform::clipboard_format::Text));
    EXPECT_EQ(actions.CurrentLine(), 0);
}

TEST(ResultsActions, KeysOfTheTree)
{
    Actions actions;
    actions.doc->EndRun();
    actions.doc->TreeViewResults().SetSelectedItem(actions.Line("y = 2"));

    EXPECT_TRUE(actions.doc->TreeViewResults_KeyDown(key::Return, false));
    EXPECT_EQ(actions.CurrentLine(), 3);
    EXPECT_NE(actions.editor.vbe->ActiveWindow(), actions.doc->ParentWindow());

    EXPECT_TRUE(actions.doc->TreeViewResults_KeyDown(key::Return, true));
    EXPECT_EQ(actions.editor.vbe->ActiveWindow(), actions.doc->ParentWindow());

    EXPECT_TRUE(actions.doc->TreeViewResults_KeyDown(key::C, true));
    EXPECT_EQ(actions.editor.clipboard->Get(platform::clipboard_format::Text), actions.doc->sGetControlContent());

    EXPECT_TRUE(actions.doc->TreeViewResults_KeyDown(key::Delete, false));
    EXPECT_EQ(actions.Line("y = 2"), nullptr);
    EXPECT_EQ(actions.doc->TreeViewResults().SelectedItem(), actions.Line("x = 1"));

    EXPECT_TRUE(actions.doc->TreeViewResults_KeyPress('a'));
}

TEST(ResultsActions, DoubleClickAndEditLeadToTheCode)
{
    Actions actions;
    actions.doc->EndRun();

    actions.doc->TreeViewResults_DblClick(actions.Line("x = 1"));
    EXPECT_EQ(actions.CurrentLine(), 2);

    actions.doc->TreeViewResults().SetSelectedItem(actions.Line("Sub A()"));
    actions.doc->ExecuteCommand(eResultsCommand::Edit);
    EXPECT_EQ(actions.CurrentLine(), 1);
}

TEST(ResultsActions, ListKeysAndColumnClicksSort)
{
    Actions actions(5);
    actions.doc->EndRun();
    auto Order = [&] {
        std::vector<std::string> colTexts;
        for (const ResultListItem& item : actions.doc->ListViewResults().Items())
            colTexts.push_back(item.Text);
        return colTexts;
    };

    EXPECT_TRUE(actions.doc->ListViewResults_KeyDown(key::Digit1 + 2, true));
    EXPECT_EQ(Order(), (std::vector<std::string>{"P1 (P1.xlsm)", "Module2", "Module1"}));
    actions.doc->ListViewResults_ColumnClick(3);
    EXPECT_EQ(Order(), (std::vector<std::string>{"P1 (P1.xlsm)", "Module1", "Module2"}));
    // There is no eighth column.
    EXPECT_TRUE(actions.doc->ListViewResults_KeyDown(key::Digit1 + 7, true));
    EXPECT_EQ(Order(), (std::vector<std::string>{"P1 (P1.xlsm)", "Module1", "Module2"}));
    EXPECT_FALSE(actions.doc->ListViewResults_KeyDown(key::Digit1, false));
}

}  // namespace
}  // namespace vantix::results::testing
