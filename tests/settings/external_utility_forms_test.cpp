/*
 * Tests two settings dialogs against a headless user interface: the form for one external utility,
 * and the list that holds several. Each fixture builds its form with callbacks that record what
 * the form asks of the outside: help topics, program paths read and edits requested. The tests can
 * then check both the form's own state and those calls. The form is loaded with a utility and a
 * read-only flag, then driven through its click handlers or through the generic surface it
 * exposes. The list passes each add or edit to an editor callback and reads its utilities back
 * from its rows.
 */
#include <gtest/gtest.h>

#include "localization/texts.h"
#include "platform/headless_user_interface.h"
#include "settings/external_utilities/external_utilities_list.h"
#include "settings/external_utilities/form_external_utility.h"

namespace vantix::settings {
namespace {

// Builds the form with a help callback that records topic numbers and a description reader that
// records each path; the reader returns a description only for "/opt/tools/diff.exe" and an empty
// one for any other path.
struct UtilityDialog {
    FormExternalUtility Make() {
        return FormExternalUtility(
            &ui, localization::Texts::English(), "Vantix 3.0", [this](long topic) { help.push_back(topic); },
            [this](const std::string& path) {
                read.push_back(path);
                return path == "/opt/tools/diff.exe" ? std::string("Text Compare Tool") : std::string();
            });
    }
    platform::HeadlessUserInterface ui;
    std::vector<long> help;
    std::vector<std::string> read;
};

TEST(FormExternalUtility, OKNeedsADescriptionAndACommandAndKeepsTheTextsAsTyped) {
    struct Case {
        const char* description;
        const char* command;
        const char* message;  // nullptr: accepted
        const char* focus;
    };
    // Blank and whitespace-only texts both count as missing, so the check trims. Description is
    // checked before Command, so the second case reports only Description. The accepted case keeps
    // " List " with its spaces in Result.
    const Case cases[] = {
        {"  ", "/bin/ls", "The field 'Description' is required.", "TextDescription"},
        {"", "", "The field 'Description' is required.", "TextDescription"},
        {"List", "   ", "The field 'Command' is required.", "TextCommand"},
        {" List ", "/bin/ls", nullptr, "TextDescription"},
    };
    for (const Case& c : cases) {
        UtilityDialog d;
        FormExternalUtility form = d.Make();
        // The parameters carry spaces too, and the loaded maximized flag is false, so Result shows
        // the checkbox value set below.
        form.Load({c.description, c.command, " {MODULE_NAME} ", false}, false);
        // Focus is moved away first, so a refusal visibly puts it back on the offending field.
        form.Focus = "TextParameters";
        form.CheckMaximized = true;
        form.CommandOK_Click();
        if (c.message) {
            ASSERT_EQ(d.ui.MsgBoxes().size(), 1u);
            EXPECT_EQ(d.ui.MsgBoxes()[0].prompt, c.message);
            EXPECT_EQ(d.ui.MsgBoxes()[0].buttons, platform::vbExclamation);
            EXPECT_EQ(form.Focus, c.focus);
            // A refused OK leaves the form open and still marked cancelled.
            EXPECT_TRUE(form.Visible);
            EXPECT_TRUE(form.Cancelled);
        } else {
            EXPECT_TRUE(d.ui.MsgBoxes().empty());
            EXPECT_FALSE(form.Cancelled);
            EXPECT_EQ(form.Result, (ExternalUtility{" List ", "/bin/ls", " {MODULE_NAME} ", true}));
        }
    }
}

TEST(FormExternalUtility, BrowseTakesTheProgramAndItsDescription) {
    UtilityDialog d;
    FormExternalUtility form = d.Make();
    // The folder of the loaded command, "/opt/tools", becomes the file dialog's starting folder.
    form.Load({"Old", "/opt/tools/old.exe", "", false}, false);
    EXPECT_EQ(form.Caption, "External Utility");
    EXPECT_EQ(form.LabelParameters, "Parame&ters:");
    // Two answers are queued: diff.exe gets a description from the reader, and the second path
    // gets an empty one.
    d.ui.QueueFileDialogAnswer(std::string("/opt/tools/diff.exe"));
    d.ui.QueueFileDialogAnswer(std::string("/usr/bin/meld"));
    form.CommandBrowse_Click();
    ASSERT_EQ(d.ui.FileDialogs().size(), 1u);
    EXPECT_EQ(d.ui.FileDialogs()[0].request.initialFolder, "/opt/tools");
    EXPECT_EQ(d.ui.FileDialogs()[0].request.filter, "EXE Files (*.exe)|*.exe|All Files (*.*)|*.*");
    EXPECT_EQ(form.TextCommand.Text, "/opt/tools/diff.exe");
    EXPECT_EQ(form.TextDescription.Text, "Text Compare Tool");
    // A description found by the reader replaces the old text and is selected. An empty one clears
    // the text, selects nothing and moves focus to the description field.
    EXPECT_TRUE(form.TextDescription.SelectAll);
    form.CommandBrowse_Click();
    EXPECT_EQ(form.TextDescription.Text, "");
    EXPECT_FALSE(form.TextDescription.SelectAll);
    EXPECT_EQ(form.Focus, "TextDescription");
    form.CommandHelp_Click();
    // Help shows topic 12 for this dialog.
    EXPECT_EQ(d.help, std::vector<long>{12});
}

TEST(FormExternalUtility, ReadOnlyLeavesOnlyCancel) {
    UtilityDialog d;
    FormExternalUtility form = d.Make();
    // Loaded read-only, Browse, OK and Help are ignored: no file dialog opens, no help call is
    // made, and only Cancel closes the form.
    form.Load({"List", "/bin/ls", "", false}, true);
    EXPECT_FALSE(form.TextCommand.Enabled);
    form.CommandBrowse_Click();
    form.CommandOK_Click();
    form.CommandHelp_Click();
    EXPECT_TRUE(form.Visible);
    EXPECT_TRUE(d.ui.FileDialogs().empty());
    EXPECT_TRUE(d.help.empty());
    form.CommandCancel_Click();
    EXPECT_FALSE(form.Visible);
    EXPECT_TRUE(form.Cancelled);
}

struct UtilityList {
    UtilityList()
        : list(&ui, localization::Texts::English(), "Vantix 3.0", [this](ExternalUtility& utility, bool readOnly) {
              edits.push_back(utility.Description + (readOnly ? " (read-only)" : ""));
              if (answers.empty()) return false;
              utility = answers.front();
              answers.erase(answers.begin());
              return true;
          }) {
        // Two rows: Diff with the maximized flag off, and Grep with it on.
        list.Load({{"Diff", "/usr/bin/diff", "{MODULE_NAME}", false}, {"Grep", "/bin/grep", "", true}});
    }
    platform::HeadlessUserInterface ui;
    std::vector<ExternalUtility> answers;
    std::vector<std::string> edits;
    ExternalUtilitiesList list;
};

TEST(ExternalUtilitiesList, RowsHoldEveryFieldAndReadBack) {
    UtilityList u;
    EXPECT_EQ(u.list.ColumnHeaders,
              (std::vector<std::string>{"Description", "Command", "Parameters", "Open In Maximized Window"}));
    // The flag column shows "Yes" for true.
    EXPECT_EQ(u.list.ListViewExternalUtilities.Rows[1].texts,
              (std::vector<std::string>{"Grep", "/bin/grep", "", "Yes"}));
    // Any text other than "Yes" in that column reads back as false. Select takes a 1-based
    // position, so 2 is Grep, which then moves above Diff.
    u.list.ListViewExternalUtilities.Rows[0].texts[3] = "maybe";
    u.list.ListViewExternalUtilities.Select(2);
    u.list.ListViewExternalUtilities.CommandMoveUp_Click();
    const std::vector<ExternalUtility> expected = {{"Grep", "/bin/grep", "", true},
                                                   {"Diff", "/usr/bin/diff", "{MODULE_NAME}", false}};
    EXPECT_EQ(u.list.Utilities(), expected);
}

TEST(ExternalUtilitiesList, AddEditAndRemove) {
    UtilityList u;
    u.answers = {{"Meld", "/usr/bin/meld", "", true}, {"Diff 2", "/usr/bin/diff", "-u", false}};
    // Add hands the editor an empty utility and appends the answer. DblClick(1) edits the first
    // row in place.
    u.list.CommandAdd_Click();
    EXPECT_EQ(u.list.Utilities().back(), (ExternalUtility{"Meld", "/usr/bin/meld", "", true}));
    u.list.DblClick(1);
    EXPECT_EQ(u.list.Utilities().front(), (ExternalUtility{"Diff 2", "/usr/bin/diff", "-u", false}));
    u.list.CommandEdit_Click();  // cancelled: the row stays
    // Edit opens the row chosen by the double-click, now named "Diff 2", and the editor returns
    // false because both answers are used.
    EXPECT_EQ(u.edits, (std::vector<std::string>{"", "Diff", "Diff 2"}));
    u.list.ListViewExternalUtilities.Select(3);
    // The KeyDown call with these flags asks the same "Are you sure?" confirmation as Remove and
    // reports the key handled; a No keeps all three rows.
    u.ui.QueueMsgBoxAnswer(platform::vbNo);
    EXPECT_TRUE(u.list.KeyDown(false, true));
    EXPECT_EQ(u.list.Utilities().size(), 3u);
    u.ui.QueueMsgBoxAnswer(platform::vbYes);
    u.list.CommandRemove_Click();
    EXPECT_EQ(u.list.Utilities().size(), 2u);
    // After position 3 is removed, the selection moves to position 2, the new last row.
    EXPECT_EQ(u.list.ListViewExternalUtilities.SelectedPositions(), std::vector<long>{2});
    EXPECT_EQ(u.ui.MsgBoxes()[0].prompt, "Are you sure?");
}

TEST(ExternalUtilitiesList, ReadOnlyOnlyShows) {
    UtilityList u;
    // In read-only mode Edit still opens the editor, flagged read-only, but its answer is
    // discarded. Add, Remove and move-up change nothing and ask nothing.
    u.list.SetReadOnly(true);
    u.answers = {{"Changed", "/x", "", false}, {"Added", "/y", "", false}};
    u.list.CommandEdit_Click();
    u.list.CommandAdd_Click();
    u.list.CommandRemove_Click();
    u.list.ListViewExternalUtilities.Select(2);
    u.list.ListViewExternalUtilities.CommandMoveUp_Click();
    EXPECT_EQ(u.edits, std::vector<std::string>{"Diff (read-only)"});
    EXPECT_EQ(u.list.Utilities().front().Description, "Diff");
    EXPECT_EQ(u.list.Utilities().size(), 2u);
    EXPECT_TRUE(u.ui.MsgBoxes().empty());
}

}  // namespace
}  // namespace vantix::settings

namespace vantix::settings {
namespace {

TEST(FormExternalUtility, TheSurfaceReadsAndWritesTheModel) {
    UtilityDialog d;
    FormExternalUtility form = d.Make();
    form.Load({"List", "/bin/ls", "", false}, false);
    // The surface exposes the loaded form's fields by label and its buttons by caption, and writes
    // through to the form.
    platform::FormSurface surface = form.Surface();
    EXPECT_EQ(surface.form, "FormExternalUtility");
    ASSERT_NE(surface.Field("Description"), nullptr);
    ASSERT_NE(surface.Field("Parameters"), nullptr);
    ASSERT_NE(surface.Field("Open In Maximized Window"), nullptr);
    surface.Field("Description")->setText("");
    surface.Field("Parameters")->setText("-l {MODULE_NAME}");
    surface.Field("Open In Maximized Window")->setValue(true);
    // With Description emptied, OK shows one message and the surface stays open.
    surface.Button("OK")->click();
    EXPECT_EQ(d.ui.MsgBoxes().size(), 1u);
    EXPECT_TRUE(surface.open());
    // Field lookup ignores case, so "description" finds the Description field.
    surface.Field("description")->setText("Listing");
    surface.Button("OK")->click();
    EXPECT_FALSE(surface.open());
    // Result takes the command from Load and the other fields from the surface.
    EXPECT_EQ(form.Result, (ExternalUtility{"Listing", "/bin/ls", "-l {MODULE_NAME}", true}));
}

}  // namespace
}  // namespace vantix::settings
