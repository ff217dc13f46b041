/*
 * Tests the Find dialog model against a recording view and a scripted host. It checks how the word
 * or selection under the cursor picks the search text and scope, how the recent-search list is
 * kept, what request Find Next sends, and how the window is placed and shown. FindDialog builds an
 * editor with one module and a form wired to a RecordingFindView, and it collects every
 * FindRequest the form emits. Cursor shows the module's code pane and selects in it before
 * ShowWindow reads it. The last test drives the form only through its surface, as a host script
 * would.
 */
#include <gtest/gtest.h>

#include "localization/texts.h"
#include "operation_fixture.h"
#include "operations/find/form_find.h"

namespace vantix::operations::testing {
namespace {

// Logs each show and hide call by name so tests can check their order. ShowModeless returns
// bModeless, and when that is false the form goes on to ShowModal, as FindDialogShow checks.
class RecordingFindView : public FormFindView {
public:
    bool ShowModeless(FormFind&) override {
        calls.push_back("modeless");
        return bModeless;
    }
    void ShowModal(FormFind&) override { calls.push_back("modal"); }
    void Hide(FormFind&) override { calls.push_back("hide"); }
    std::vector<std::string> calls;
    bool bModeless = true;
};

class FindDialog {
public:
    // The form is built from editor and view in the initializer list. This works because both
    // members are declared, and so constructed, before form; moving form above them would hand it
    // unconstructed objects.
    FindDialog() : form(editor.ctx.code, &view) {
        project = editor.AddProject("P", {{"Module1",
                                           host::vbext_ct_StdModule,
                                           {"Dim g_sName As String", "x = m_lCount + obj.Value", "y = ( 1 )"}}});
        form.OnFindNext = [this](const FindRequest& r) { requests.push_back(r); };
    }

    // Showing the pane first makes it the code window the form reads. Without a shown pane there
    // is no active code window, as SelectionWithoutCodePaneShowsMessage shows.
    void Cursor(long lStartLine, long lStartColumn, long lEndLine, long lEndColumn) {
        auto objPane = project->VBComponents()->Item("Module1")->CodeModule()->CodePane();
        objPane->Show();
        objPane->SetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
    }

    Editor editor;
    RecordingFindView view;
    FormFind form;
    std::shared_ptr<host::memory::MemoryProject> project;
    std::vector<FindRequest> requests;
};

// Columns are 1-based. A column on a delimiter, or one past the line end, takes the word ending
// just before it: 8 is the dot and gives obj, and 28 follows the 27-character line and gives
// m_lCount. Column 3 returns = itself, so = does not split words here. An empty line gives an
// empty word.
TEST(FindDialogWord, AroundTheCursorUpToDelimiters) {
    const std::string sLine = "x = obj.Value(i) + m_lCount";
    EXPECT_EQ(sGetWordAtColumn(sLine, 6), "obj");
    EXPECT_EQ(sGetWordAtColumn(sLine, 9), "Value");
    EXPECT_EQ(sGetWordAtColumn(sLine, 8), "obj");
    EXPECT_EQ(sGetWordAtColumn(sLine, 28), "m_lCount");
    EXPECT_EQ(sGetWordAtColumn(sLine, 3), "=");
    EXPECT_EQ(sGetWordAtColumn("", 1), "");
}

struct PreselectionCase {
    const char* name;
    long lStartLine, lStartColumn, lEndLine, lEndColumn;
    const char* text;
    OperationScope eScope;
};

class FindDialogPreselection : public ::testing::TestWithParam<PreselectionCase> {};

TEST_P(FindDialogPreselection, TakesTextAndScopeFromTheCodePane) {
    const PreselectionCase& c = GetParam();
    FindDialog dialog;
    // Text and scope are set beforehand so each case shows whether the cursor replaces them or
    // keeps them.
    dialog.form.ComboFind_Change("previous");
    dialog.form.SelectScope(OperationScope::Project);
    dialog.Cursor(c.lStartLine, c.lStartColumn, c.lEndLine, c.lEndColumn);
    // "m_" passes the member prefix. Per the cases, a word with it selects Component, a g_ word
    // selects ProjectGroup, and any other word leaves the scope as it was.
    dialog.form.ShowWindow("m_");
    EXPECT_EQ(dialog.form.Controls().ComboFind.Text, c.text);
    EXPECT_EQ(dialog.form.eGetScope(), c.eScope);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindDialogPreselection,
    ::testing::Values(PreselectionCase{"GlobalPrefixChoosesGroup", 1, 6, 1, 6, "g_sName", OperationScope::ProjectGroup},
                      PreselectionCase{"MemberPrefixChoosesModule", 2, 7, 2, 7, "m_lCount", OperationScope::Component},
                      PreselectionCase{"OtherWordKeepsScope", 2, 20, 2, 20, "Value", OperationScope::Project},
                      PreselectionCase{"SelectedTextInOneLine", 2, 5, 2, 17, "m_lCount + o", OperationScope::Component},
                      PreselectionCase{"SeveralLinesChooseSelection", 1, 1, 2, 3, "previous",
                                       OperationScope::Selection},
                      PreselectionCase{"BlankAtCursorKeepsText", 3, 6, 3, 6, "previous", OperationScope::Project}),
    [](const ::testing::TestParamInfo<PreselectionCase>& info) { return std::string(info.param.name); });

TEST(FindDialogPreselectionAgain, SelectionLeftFromEarlierUseBecomesGroup) {
    FindDialog dialog;
    dialog.Cursor(1, 1, 2, 3);
    dialog.form.ShowWindow("m_");
    ASSERT_EQ(dialog.form.eGetScope(), OperationScope::Selection);
    dialog.Cursor(3, 1, 3, 1);
    dialog.form.ShowWindow("m_");
    EXPECT_EQ(dialog.form.eGetScope(), OperationScope::ProjectGroup);
}

// Sixteen searches overflow the 15-entry list, so text1, the oldest, is dropped and text16 leads.
TEST(FindDialogRecent, KeepsFifteenNewestFirst) {
    FindDialog dialog;
    for (int i = 1; i <= 16; ++i) {
        dialog.form.ComboFind_Change("text" + std::to_string(i));
        dialog.form.CommandFindNext_Click();
    }
    ASSERT_EQ(dialog.form.Controls().ComboFind.List.size(), 15u);
    EXPECT_EQ(dialog.form.Controls().ComboFind.List.front(), "text16");
    EXPECT_EQ(dialog.form.Controls().ComboFind.List.back(), "text2");

    // Index 9 counts down from text16 at 0 and lands on text7. Searching it again moves it to the
    // front without adding a second copy, so the size stays 15 and text2 stays last.
    dialog.form.ComboFind_Click(9);
    EXPECT_EQ(dialog.form.Controls().ComboFind.Text, "text7");
    dialog.form.CommandFindNext_Click();
    ASSERT_EQ(dialog.form.Controls().ComboFind.List.size(), 15u);
    EXPECT_EQ(dialog.form.Controls().ComboFind.List[0], "text7");
    EXPECT_EQ(dialog.form.Controls().ComboFind.List[1], "text16");
    EXPECT_EQ(dialog.form.Controls().ComboFind.List.back(), "text2");
    EXPECT_EQ(
        std::count(dialog.form.Controls().ComboFind.List.begin(), dialog.form.Controls().ComboFind.List.end(), "text7"),
        1);
}

// Find Next stays disabled until there is text. Ticking whole word enables and ticks the
// underscore box, and unticking it disables and clears the box.
TEST(FindDialogFindNext, HidesAndRunsWithTheTickedOptions) {
    FindDialog dialog;
    dialog.form.ShowWindow("m_");
    EXPECT_FALSE(dialog.form.Controls().CommandFindNext.Enabled);
    dialog.form.ComboFind_Change("Value");
    EXPECT_TRUE(dialog.form.Controls().CommandFindNext.Enabled);
    dialog.form.CheckFindWholeWordOnly_Click(true);
    EXPECT_TRUE(dialog.form.Controls().CheckTreatUnderscoreAsWordSeparator.Enabled);
    EXPECT_TRUE(dialog.form.Controls().CheckTreatUnderscoreAsWordSeparator.Value);
    // Match Case and Exclude Comments are set through the surface by their captions, so the
    // request shows that surface fields reach the model.
    platform::FormSurface surface = dialog.form.Surface();
    surface.Field("Match Case")->setValue(true);
    surface.Field("Exclude Comments")->setValue(true);
    dialog.form.SelectScope(OperationScope::CurrentProcedure);
    dialog.form.CommandFindNext_Click();

    ASSERT_EQ(dialog.requests.size(), 1u);
    const FindRequest& r = dialog.requests[0];
    EXPECT_EQ(r.scope, OperationScope::CurrentProcedure);
    EXPECT_EQ(r.search.sSearchedString, "Value");
    EXPECT_TRUE(r.search.bWholeWord);
    EXPECT_TRUE(r.search.bTreatUnderscoreAsWordSeparator);
    EXPECT_TRUE(r.search.bMatchCase);
    EXPECT_FALSE(r.search.bPatternSearch);
    EXPECT_TRUE(r.search.bExcludeComments);
    EXPECT_FALSE(dialog.form.Visible);
    // The dialog is shown modeless and hidden once Find Next has run, which is why Visible is
    // false.
    EXPECT_EQ(dialog.view.calls, (std::vector<std::string>{"modeless", "hide"}));

    dialog.form.CheckFindWholeWordOnly_Click(false);
    EXPECT_FALSE(dialog.form.Controls().CheckTreatUnderscoreAsWordSeparator.Enabled);
    EXPECT_FALSE(dialog.form.Controls().CheckTreatUnderscoreAsWordSeparator.Value);
}

// The main window is 2000 wider and 100 shorter than the form. Left 1000 centres the form across
// the width, while Top is 0 although centring would give -50. With bModeless false, ShowModal
// follows the refused modeless call.
TEST(FindDialogShow, CaptionsPlacementAndModalFallback) {
    FindDialog dialog;
    dialog.view.bModeless = false;
    auto objMain = dialog.editor.vbe->MainWindow();
    objMain->SetWidth(FormFind::kWidth + 2000);
    objMain->SetHeight(FormFind::kHeight - 100);
    dialog.form.ShowWindow("");
    EXPECT_EQ(dialog.form.Caption, "Find");
    EXPECT_EQ(dialog.form.Controls().LabelFind, "&Find:");
    EXPECT_FALSE(dialog.form.Controls().CheckTreatUnderscoreAsWordSeparator.Enabled);
    EXPECT_TRUE(dialog.form.TopMost);
    EXPECT_EQ(dialog.form.Left, 1000);
    EXPECT_EQ(dialog.form.Top, 0);
    EXPECT_EQ(dialog.view.calls, (std::vector<std::string>{"modeless", "modal"}));
}

// A host that answers the dialog as a script would: through its surface alone.
class ScriptedHost : public platform::FormHost {
public:
    // Every step goes through field names and the button. It records the underscore box's enabled
    // state before and after whole word is ticked, and whether the form is still open after the
    // click.
    void Show(platform::FormSurface& surface, platform::Modality) override {
        surface.Field("find")->setText("Count");
        surface.Field("Module")->setValue(true);
        enabledBefore = surface.Field("Treat the character \"_\" as word separator")->enabled();
        surface.Field("Find Whole Word Only")->setValue(true);
        enabledAfter = surface.Field("Treat the character \"_\" as word separator")->enabled();
        caption = surface.Field("Match Case")->caption;
        surface.Button("Find Next")->click();
        openAfterClick = surface.open();
    }
    void Hide(const std::string& form) override { hidden.push_back(form); }

    // Each flag starts at the opposite of what the test expects, so a step Show never reached
    // leaves a failing value.
    bool enabledBefore = true, enabledAfter = false, openAfterClick = true;
    std::string caption;
    std::vector<std::string> hidden;
};

// Names stay English in every language, while captions follow it; each field goes through the
// model's own rules (whole word enables the underscore box, an option clears the others).
TEST(FindDialogSurface, ScriptsSetTheModelThroughItsRules) {
    Editor editor;
    editor.texts.SetLanguage(localization::eLanguageSpanish);
    ScriptedHost host;
    HostedFormFindView view(host);
    FormFind form(editor.ctx.code, &view);
    std::vector<FindRequest> requests;
    form.OnFindNext = [&](const FindRequest& request) { requests.push_back(request); };
    // ShowWindow hands the surface to the host, whose Show runs the whole script before returning,
    // so every check below reads its results.
    form.ShowWindow("");

    EXPECT_FALSE(host.enabledBefore);
    EXPECT_TRUE(host.enabledAfter);
    EXPECT_EQ(host.caption, "Coincidir may\xFAsculas y min\xFAscu&las");
    EXPECT_FALSE(host.openAfterClick);
    EXPECT_EQ(host.hidden, (std::vector<std::string>{"FormFind"}));
    ASSERT_EQ(requests.size(), 1u);
    // Ticking the Module field gives the request the Component scope.
    EXPECT_EQ(requests[0].scope, OperationScope::Component);
    EXPECT_EQ(requests[0].search.sSearchedString, "Count");
    EXPECT_TRUE(requests[0].search.bTreatUnderscoreAsWordSeparator);
    EXPECT_FALSE(form.Controls().OptionGroup.Value);
}

}  // namespace
}  // namespace vantix::operations::testing
