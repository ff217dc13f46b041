/*
 * Tests replacing text in the lines that a string search listed in its results tree, over a
 * two-module project in a memory editor. ReplaceDocument builds the project and a results window,
 * and Add fills the tree as a search does. Each test then calls EndRun, sets the replacement text,
 * and replaces through one line, one node, the Replace or Replace All command, or the Replace With
 * dialog. Checks read the module lines back, along with the tree's item count, which falls as
 * lines are replaced and holds when a line cannot be written.
 */
#include <gtest/gtest.h>

#include "code/line_rules.h"
#include "platform/text_trim.h"
#include "results/replace_form.h"
#include "results/results_fixture.h"

namespace vantix::results::testing {
namespace {

// A string search's results document over Module1 and Module2, filled as the search fills it.
class ReplaceDocument {
public:
    explicit ReplaceDocument(std::vector<std::string> colModule1,
                             std::vector<std::string> colModule2 = {"Sub C()", "    Foo = 1", "End Sub"}) {
        project = editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, std::move(colModule1)},
                                          {"Module2", host::vbext_ct_StdModule, std::move(colModule2)}});
        form = editor.NewWindow(1);
        doc = form->Tree();
    }

    // Add reads the procedure and its kind for the line, trims the line's text, and records it
    // with column 1, the searched text and the three search options.
    ResultNode* Add(const std::string& sComponent, long lLine, const std::string& sSearched, bool bWholeWord = true,
                    bool bMatchCase = false, bool bPattern = false) {
        auto objComponent = project->VBComponents()->Item(sComponent);
        auto objModule = objComponent->CodeModule();
        auto eKind = host::vbext_pk_Proc;
        const std::string sProc = objModule->ProcOfLine(lLine, eKind);
        const std::string sText(platform::Trim(objModule->Lines(lLine, 1)));
        doc->AddResultNode({project,
                            objComponent,
                            sProc,
                            eKind,
                            lLine,
                            1,
                            sText,
                            sText,
                            sSearched,
                            {bWholeWord, bMatchCase, bPattern}});
        // The walk covers the whole tree and returns the last result line it meets, which is the
        // node a test then selects or replaces.
        ResultNode* objLast = nullptr;
        doc->TreeViewResults().ForEach([&](const ResultNode& node, int) {
            // ForEach hands out const nodes, while the replace calls and selection take a mutable
            // pointer.
            if (node.Image == image::ResultLine) objLast = const_cast<ResultNode*>(&node);
        });
        return objLast;
    }

    std::string Line(const std::string& sComponent, long lLine) {
        return project->VBComponents()->Item(sComponent)->CodeModule()->Lines(lLine, 1);
    }

    Editor editor;
    std::shared_ptr<host::memory::MemoryProject> project;
    std::shared_ptr<UserDocumentResults> form;
    TreeResultsDocument* doc = nullptr;
};

// rules go to SetReplaceRules, while the three flags are the search options recorded on the node.
struct LineCase {
    const char* name;
    std::string line;
    MatchRules rules;
    bool bWholeWord, bMatchCase, bPattern;
    std::string searched, replacement, expected;
};

class ReplaceLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReplaceLine, ReplacesOnlyTheOccurrencesTheSearchAccepts) {
    const LineCase& c = GetParam();
    ReplaceDocument d({"Sub A()", c.line, "End Sub"});
    d.doc->SetReplaceRules(c.rules);
    ResultNode* node = d.Add("Module1", 2, c.searched, c.bWholeWord, c.bMatchCase, c.bPattern);
    d.doc->EndRun();
    d.doc->SetReplaceText(c.replacement);
    // ReplaceInLine reports success even when nothing matched, as the empty-pattern case shows.
    EXPECT_TRUE(d.doc->ReplaceInLine(node));
    EXPECT_EQ(d.Line("Module1", 2), c.expected);
}

// Compared with the cases below, setting the second field lets '_' join a word, and setting the
// third leaves comment text unchanged.
const MatchRules kWordsOutsideComments{true, false, true};

// In the first case, "foo" is replaced because case is ignored and "(" ends a word. "Foo_1" stays
// because '_' joins the word, and the comment stays too. The pattern "F#o" matches "F1o" but not
// "F22o". Replacement text that holds "Foo" is not searched again. An empty pattern match changes
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceLine,
    ::testing::Values(
        LineCase{"SeparatorsUnderscoreAndComments", "x = a+Foo + Foo_1 + Foo(2) + foo ' Foo", kWordsOutsideComments,
                 true, false, false, "Foo", "Bar", "x = a+Foo + Foo_1 + Bar(2) + Bar ' Foo"},
        LineCase{"UnderscoreTreatedAsSeparator",
                 "x = Foo_1 + FooX",
                 {true, true, false},
                 true,
                 false,
                 false,
                 "Foo",
                 "Bar",
                 "x = Bar_1 + FooX"},
        LineCase{"CommentsKeptOnlyWhenExcluded",
                 "x = Foo ' Foo",
                 {true, false, false},
                 true,
                 false,
                 false,
                 "Foo",
                 "Bar",
                 "x = Bar ' Bar"},
        LineCase{"MatchCase", "x = foo + Foo", {true, false, false}, true, true, false, "Foo", "Bar", "x = foo + Bar"},
        LineCase{"PartsOfWordsWithoutWholeWord", "x = FooFoo", {}, false, false, false, "Foo", "B", "x = BB"},
        LineCase{"ReplacementHoldsTheText", "Foo Foo", {}, false, false, false, "Foo", "FooFoo", "FooFoo FooFoo"},
        LineCase{"EmptyReplacementDeletes", "Call Foo", {}, false, false, false, "Foo", "", "Call "},
        LineCase{"PatternReplacesTheMatch", "x = F1o + F22o", {}, false, false, true, "F#o", "G", "x = G + F22o"},
        LineCase{"EmptyPatternMatchReplacesNothing", "x = 1", {}, false, false, true, "[]", "Y", "x = 1"}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The line is edited after the search, so its text no longer equals what the node recorded, even
// though it still holds Foo.
TEST(ReplaceInLineFailure, LineThatCannotBeFoundStays) {
    ReplaceDocument d({"Sub A()", "    x = Foo", "End Sub"});
    ResultNode* node = d.Add("Module1", 2, "Foo");
    d.doc->EndRun();
    d.project->VBComponents()->Item("Module1")->CodeModule()->ReplaceLine(2, "    y = Foo");
    d.doc->SetReplaceText("Bar");
    d.doc->ReplaceInNode(node);
    EXPECT_EQ(d.Line("Module1", 2), "    y = Foo");
    // The node stays listed because its line could not be found.
    EXPECT_EQ(d.doc->ItemCount(), 1);
}

TEST(ReplaceInLineFailure, FailedWriteKeepsNodeAndLine) {
    ReplaceDocument d({"Sub A()", "    x = Foo", "End Sub"});
    ResultNode* node = d.Add("Module1", 2, "Foo");
    d.doc->EndRun();
    // The module's next edits fail, so the write of the replaced line fails.
    d.project->Components()[0]->Code()->FailNextEdits(7);
    d.doc->SetReplaceText("Bar");
    d.doc->ReplaceInNode(node);
    EXPECT_EQ(d.Line("Module1", 2), "    x = Foo");
    EXPECT_EQ(d.doc->ItemCount(), 1);
}

// With '_' joining words, "Foo_1" holds no accepted Foo. The node is removed as if replaced, its
// now empty parents go with it, and the line is untouched.
TEST(ReplaceInLineGone, LineWithoutAcceptedOccurrenceCountsAsReplaced) {
    ReplaceDocument d({"Sub A()", "    x = Foo_1", "End Sub"});
    d.doc->SetReplaceRules({true, false, false});
    ResultNode* node = d.Add("Module1", 2, "Foo");
    d.doc->EndRun();
    d.doc->SetReplaceText("Bar");
    d.doc->ReplaceInNode(node);
    EXPECT_EQ(d.Line("Module1", 2), "    x = Foo_1");
    EXPECT_EQ(d.doc->ItemCount(), 0);
    EXPECT_TRUE(d.doc->TreeViewResults().bIsEmpty());
}

TEST(ReplaceCommand, NeedsASelectedResultLine) {
    ReplaceDocument d({"Sub A()", "    x = Foo", "    y = Foo", "End Sub"});
    d.Add("Module1", 2, "Foo");
    ResultNode* second = d.Add("Module1", 3, "Foo");
    d.doc->EndRun();
    d.doc->SetReplaceText("Bar");
    // With no item selected, the command only prompts.
    d.form->CommandReplace_Click();
    EXPECT_EQ(d.editor.Prompts(), std::vector<std::string>{"Select an item from the list."});

    // Only the selected line is replaced, and the replacement text joins the combo's list.
    d.doc->TreeViewResults().SetSelectedItem(second);
    d.form->CommandReplace_Click();
    EXPECT_EQ(d.Line("Module1", 2), "    x = Foo");
    EXPECT_EQ(d.Line("Module1", 3), "    y = Bar");
    EXPECT_EQ(d.doc->ItemCount(), 1);
    EXPECT_EQ(d.doc->Controls().ComboReplaceWithList, std::vector<std::string>{"Bar"});
}

// With no results, neither command shows a prompt.
TEST(ReplaceCommand, EmptyTreeShowsNothing) {
    ReplaceDocument d({"Sub A()", "End Sub"});
    d.doc->EndRun();
    d.form->CommandReplace_Click();
    d.form->CommandReplaceAll_Click();
    EXPECT_TRUE(d.editor.Prompts().empty());
}

TEST(ReplaceAllCommand, AfterYesReplacesEveryListedLineAndEmptiesTheTree) {
    ReplaceDocument d({"Sub A()", "    x = Foo + Foo", "    ' Foo", "    y = Foo", "End Sub"});
    d.doc->SetReplaceRules({true, false, true});
    d.Add("Module1", 2, "Foo");
    d.Add("Module1", 4, "Foo");
    d.Add("Module2", 2, "Foo");
    d.doc->EndRun();
    d.doc->SetReplaceText("Bar");
    // The queued answer is the reply to the "Are you sure?" prompt.
    d.editor.ui->QueueMsgBoxAnswer(platform::vbYes);
    d.form->CommandReplaceAll_Click();
    EXPECT_EQ(d.editor.Prompts(), std::vector<std::string>{"Are you sure?"});
    EXPECT_EQ(d.Line("Module1", 2), "    x = Bar + Bar");
    EXPECT_EQ(d.Line("Module1", 3), "    ' Foo");
    EXPECT_EQ(d.Line("Module1", 4), "    y = Bar");
    EXPECT_EQ(d.Line("Module2", 2), "    Bar = 1");
    EXPECT_TRUE(d.doc->TreeViewResults().bIsEmpty());
    EXPECT_EQ(d.doc->ItemCount(), 0);
}

TEST(ReplaceAllCommand, KeepsTheLinesThatFailWithTheirParents) {
    ReplaceDocument d({"Sub A()", "    x = Foo", "End Sub"});
    d.Add("Module1", 2, "Foo");
    d.Add("Module2", 2, "Foo");
    d.doc->EndRun();
    // The edit after the search makes Module1's line fail while Module2's succeeds.
    d.project->Components()[0]->Code()->ReplaceLine(2, "    changed");
    d.doc->SetReplaceText("Bar");
    d.editor.ui->QueueMsgBoxAnswer(platform::vbYes);
    d.form->CommandReplaceAll_Click();
    EXPECT_EQ(d.Line("Module2", 2), "    Bar = 1");
    EXPECT_EQ(d.doc->ItemCount(), 1);
    std::vector<std::string> colTexts;
    d.doc->TreeViewResults().ForEach([&](const ResultNode& node, int) { colTexts.push_back(node.Text); });
    // The line that failed stays, together with its project, folder, module and procedure nodes.
    EXPECT_EQ(colTexts, (std::vector<std::string>{"P (P.xlsm)", "Modules", "Module1", "Sub A()", "x = Foo"}));
}

TEST(ReplaceAllCommand, NoChangesNothing) {
    ReplaceDocument d({"Sub A()", "    x = Foo", "End Sub"});
    d.Add("Module1", 2, "Foo");
    d.doc->EndRun();
    d.doc->SetReplaceText("Bar");
    // Answering No leaves every line and node.
    d.editor.ui->QueueMsgBoxAnswer(platform::vbNo);
    d.form->CommandReplaceAll_Click();
    EXPECT_EQ(d.Line("Module1", 2), "    x = Foo");
    EXPECT_EQ(d.doc->ItemCount(), 1);
}

TEST(ReplaceText, RememberedAtTheTopWhenNew) {
    ReplaceDocument d({"Sub A()", "End Sub"});
    d.doc->EndRun();
    // Bar, Bar, "", Baz, Bar gives Bar, Baz, Bar. A repeat of the text at the top is skipped, and
    // empty text is never stored. A new text goes to the top without removing an earlier copy
    // further down.
    for (const char* sText : {"Bar", "Bar", "", "Baz", "Bar"}) {
        d.doc->SetReplaceText(sText);
        d.form->CommandReplace_Click();
    }
    EXPECT_EQ(d.doc->Controls().ComboReplaceWithList, (std::vector<std::string>{"Bar", "Baz", "Bar"}));
}

// Stands in for the modal dialog. It records the text and caption shown, types a two-line text,
// shrinks the form, records its width, and presses OK unless bOK is false.
class ScriptedReplaceView : public FormFindReplaceView {
public:
    void ShowModal(FormFindReplace& form) override {
        shown = form.TextReplace;
        caption = form.Caption();
        form.TextReplace = "Line1\r\nLine2";
        // 10 by 10 is below the minimum, so the width is held at kMinWidth.
        form.Form_Resize(10, 10);
        width = form.Width();
        if (bOK) form.CommandOK_Click();
    }
    bool bOK = true;
    std::string shown, caption;
    long width = 0;
};

TEST(ReplaceTextDialog, OkPutsTheEditedTextBackAndCancelKeepsIt) {
    ReplaceDocument d({"Sub A()", "End Sub"});
    d.doc->EndRun();
    d.doc->SetReplaceText("Bar");
    ScriptedReplaceView view;
    d.form->CommandReplaceWith_Click(view);
    EXPECT_EQ(view.shown, "Bar");
    EXPECT_EQ(view.caption, "Replace With");
    EXPECT_EQ(view.width, FormFindReplace::kMinWidth);
    // OK copies the dialog's text, CR LF included, into the combo text.
    EXPECT_EQ(d.doc->Controls().ComboReplaceWithText, "Line1\r\nLine2");

    view.bOK = false;
    d.doc->SetReplaceText("Baz");
    d.form->CommandReplaceWith_Click(view);
    // After Cancel, the text set before the dialog stays.
    EXPECT_EQ(d.doc->Controls().ComboReplaceWithText, "Baz");
}

}  // namespace
}  // namespace vantix::results::testing
