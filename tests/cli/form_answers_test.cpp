// An answers file's entry for a dialog: checked against the dialog's surface before anything runs,
// then applied to the model as the dialog shows, with passwords never printed.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/answers.h"
#include "cli/console_form_host.h"
#include "cli/session.h"
#include "platform/sample_form.h"

namespace vantix::cli {
namespace {

using platform::testing::SampleForm;

// Reads one entry against a fresh SampleForm's surface under the label "entry 1". It returns the
// UsageError's text, or "" when the entry is accepted. The FormAnswer it reads is thrown away.
// Only UsageError is caught, so any other exception fails the calling test.
std::string ReadError(const char* entry) {
    SampleForm model;
    platform::FormSurface surface = model.Surface();
    try {
        ReadFormAnswer(nlohmann::ordered_json::parse(entry), surface, "entry 1");
    } catch (const UsageError& error) {
        return error.what();
    }
    return "";
}

// Each case pairs an entry with a fragment of the message it must raise. The fragment is matched
// with find, so it can be any part of the message. The first fragment also shows that the label
// given to ReadFormAnswer is put in front of the message.
TEST(FormAnswers, EntriesOfTheWrongKindAreRefusedNamingWhatIsAllowed) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fields": {"Intro": "x"}})", "entry 1: \"Intro\" is a label: it takes no value, not \"x\""},
        {R"({"fields": {"Procedures": true}})",
         "\"Procedures\" is a list view: it takes a row, a list of rows or an object of steps"},
        {R"({"fields": {"Procedures": [0]}})", "its selection is a list of rows (a row is its key column's text"},
        {R"({"fields": {"Members": ["vbYes", "vbNo"]}})", "\"Members\" is a list view: it selects one row at a time"},
        {R"({"fields": {"Procedures": {"checked": ["Main"]}}})", "\"checked\": its rows have no check boxes"},
        {R"({"fields": {"Members": {"order": ["vbNo"]}}})", "\"order\": its rows cannot be moved"},
        {R"({"fields": {"Procedures": {"order": "Main"}}})", "\"order\": takes every row once, in the new order"},
        {R"({"fields": {"Procedures": {"move": ["up", "left"]}}})",
         "\"move\": takes a move or a list of moves (up, down, page up, page down, top, bottom), not \"left\""},
        {R"({"fields": {"Procedures": {"sort": "Size"}}})",
         "\"sort\": takes a column (Scope, Type, Name), not \"Size\""},
        {R"({"fields": {"Members": {"sort": "Member"}}})", "\"sort\": its headers cannot be clicked"},
        {R"({"fields": {"Procedures": {"drop": 0}}})", "\"drop\": takes the row number"},
        {R"({"fields": {"Members": {"activate": 1}}})", "\"activate\": its rows cannot be opened"},
        {R"({"fields": {"Procedures": {"shuffle": true}}})",
         "unknown step \"shuffle\" (allowed: select, checked, order, move, drop, sort, activate)"},
        {R"({"fields": {"Password": 5}})", "\"Password\" is a text box: it takes text, not that value"},
        {R"({"page": "Shortcuts"})",
         "\"page\": \"Shortcuts\" is not a page of FormSample (pages: General, Lists, Template)"},
        {R"({"pages": "Lists"})", "unknown key \"pages\" (allowed: page, fields, click)"},
        {R"({"click": "Apply"})", "is not a button of FormSample (buttons: Move Up, Move Down, Clear, OK, Cancel)"},
    };
    // Each message is looked for by substring, and the entry and the full error are printed when
    // it is missing.
    for (const auto& [entry, message] : cases) {
        const std::string error = ReadError(entry);
        EXPECT_NE(error.find(message), std::string::npos) << entry << "\n" << error;
    }
    // Every kind's well-formed answers pass, names in any letter case.
    const char* good[] = {
        R"({"page": "lists", "fields": {"procedures": "main", "Members": 2, "Show Details": true, "Name": "x"}})",
        R"({"fields": {"Procedures": ["Main", 3], "Members": {"checked": [], "select": "vbNo"}}})",
        R"({"fields": {"Procedures": {"sort": "name", "move": "Page Up", "drop": 5, "order": [1, 2], "activate": 1}}})",
    };
    // Every entry here must pass. They use lowercase page, field and row names ("lists",
    // "procedures", "main"), a bare row number for Members, a list mixing row text and a row
    // number, and every list step at once.
    for (const char* entry : good) EXPECT_EQ(ReadError(entry), "") << entry;
}

// Shows SampleForm through ConsoleFormHost with one queued answer, and keeps the host's output and
// records so tests can check them afterwards.
class FormAnswersApplied : public ::testing::Test {
protected:
    // Shows the sample dialog to the command line's host with one answer; "" or the refusal.
    std::string Show(const char* entry) {
        // The surface is taken from the model at each call, so a test that resets model with model
        // = SampleForm() reads and shows its answer against that new model.
        surface = model.Surface();
        // Clears the host's output so each call's text is checked on its own.
        err.str("");
        ConsoleFormHost host(err);
        // Answers are queued per dialog name, and the host takes the "FormSample" queue when that
        // dialog shows.
        std::map<std::string, std::deque<FormAnswer>> answers;
        // The read sits outside the try, so a refusal at read time escapes Show. Only refusals
        // raised while the dialog shows become the returned text, which is why every entry in this
        // fixture is well formed.
        answers["FormSample"].push_back(ReadFormAnswer(nlohmann::ordered_json::parse(entry), surface, "entry 1"));
        host.SetAnswers(std::move(answers));
        try {
            host.Show(surface, platform::Modality::Modal);
        } catch (const UsageError& error) {
            return error.what();
        }
        // Records are copied only when the show succeeded; after a refusal they keep the earlier
        // value.
        records = host.Records();
        return "";
    }

    // The model is owned by the fixture and reset by assignment between cases. err gathers the
    // host's console lines, and records holds the host's log of applied answers.
    SampleForm model;
    platform::FormSurface surface;
    std::ostringstream err;
    nlohmann::ordered_json records;
};

// Page "Lists" lands as index 1 (General 0, Lists 1, Template 2). The Procedures steps run in
// order: sort by Name gives Count, Main, Reset, Total, then select Main and move it to the top,
// giving Main, Count, Reset, Total. "checked": ["vbNo", 3] sets the second and third boxes, so row
// numbers start at 1. Template's bare LF becomes CR LF while the existing CR LF is kept.
TEST_F(FormAnswersApplied, EveryKindReachesTheModelAndPasswordsAreMasked) {
    ASSERT_EQ("", Show(R"({"page": "Lists", "fields": {"Name": "Orders", "Password": "s3cret",
        "Language": "Deutsch", "Procedures": {"sort": "Name", "select": "main", "move": "top"},
        "Members": {"checked": ["vbNo", 3]}, "Template": "a\nb\r\nc"}, "click": "OK"})"));
    EXPECT_EQ(model.page, 1);
    EXPECT_EQ(model.name, "Orders");
    EXPECT_EQ(model.password, "s3cret");
    EXPECT_EQ(model.language, "Deutsch");
    EXPECT_EQ(model.Names(), (std::vector<std::string>{"Main", "Count", "Reset", "Total"}));
    EXPECT_EQ(model.checked, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(model.templateText, "a\r\nb\r\nc");
    EXPECT_FALSE(model.cancelled);
    // The password reaches the model but must not appear in the console line or in the records;
    // both show eight asterisks instead.
    EXPECT_EQ(err.str().find("s3cret"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("vantix: dialog: FormSample; page: Lists; Name = \"Orders\"; Password = \"********\";"),
              std::string::npos)
        << err.str();
    EXPECT_EQ(records.dump().find("s3cret"), std::string::npos) << records.dump();
    EXPECT_EQ(records[0]["page"], "Lists");
    EXPECT_EQ(records[0]["fields"]["Password"], "********");
}

TEST_F(FormAnswersApplied, ListsTakeSelectionsOrdersAndDrops) {
    // names is the row order after the answer, and selected holds the zero-based indices of the
    // selected rows. An empty selected means the selection is not checked, not that it must be
    // empty.
    struct Case {
        const char* entry;
        std::vector<std::string> names;
        std::vector<int> selected;
    };
    // The rows start as Main, Total, Count, Reset. For example, ["Count", 2] selects Count (index
    // 2) and row 2, Total (index 1), giving {1, 2}. "drop": 5 moves the selected rows 1 and 2
    // (Main, Total) to the end, giving Count, Reset, Main, Total with selection {2, 3}. In the
    // order case, row 2 is Total.
    const Case cases[] = {
        {R"({"fields": {"Procedures": ["Count", 2]}})", {"Main", "Total", "Count", "Reset"}, {1, 2}},
        // Row numbers are those before the moves.
        {R"({"fields": {"Procedures": {"order": ["Reset", "main", 2, "Count"]}}})",
         {"Reset", "Main", "Total", "Count"},
         {}},
        {R"({"fields": {"Procedures": {"select": [1, 2], "drop": 5}}})", {"Count", "Reset", "Main", "Total"}, {2, 3}},
        {R"({"fields": {"Procedures": {"select": "Reset", "move": ["up", "up"]}}})",
         {"Main", "Reset", "Total", "Count"},
         {1}},
        {R"({"fields": {"Procedures": {"sort": "Type"}}})", {"Total", "Count", "Main", "Reset"}, {}},
        // Steps are taken in the file's order.
        {R"({"fields": {"Procedures": {"select": "Total", "move": "bottom"}}})",
         {"Main", "Count", "Reset", "Total"},
         {3}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh model so the cases do not build on one another's reorders.
        model = SampleForm();
        ASSERT_EQ("", Show(c.entry)) << c.entry;
        EXPECT_EQ(model.Names(), c.names) << c.entry;
        if (!c.selected.empty()) {
            EXPECT_EQ(model.selected, c.selected) << c.entry;
        }
    }
    model = SampleForm();
    // Activating by row text records the row's zero-based index: Total is second in the starting
    // order, so activated is 1.
    ASSERT_EQ("", Show(R"({"fields": {"Procedures": {"activate": "Total"}}})"));
    EXPECT_EQ(model.activated, 1);
}

// These entries pass the read but are refused while the dialog shows. The refusals cover a hidden
// field, an unknown row, row 9 of 4, an order naming Main twice, and a drop place outside 1 to 5
// for four rows. The rest are an entry the combo box lacks and buttons left disabled or hidden by
// the fields set earlier in the same entry, since fields are applied before the click: an empty
// Name leaves OK disabled.
TEST_F(FormAnswersApplied, AnswersTheDialogCannotTakeAsItShowsStopTheRun) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"fields": {"Details Text": "x"}})", "FormSample: \"Details Text\" is hidden"},
        {R"({"fields": {"Procedures": "Nothing"}})", "FormSample: \"Nothing\" is not a row of \"Procedures\""},
        {R"({"fields": {"Procedures": 9}})", "FormSample: \"Procedures\" has no row 9 (it has 4)"},
        {R"({"fields": {"Procedures": {"order": ["Main", "Main", "Count", "Reset"]}}})",
         "\"Procedures\" cannot be put in the order"},
        {R"({"fields": {"Procedures": {"select": 1, "drop": 9}}})", "rows are dropped before a row from 1 to 5"},
        {R"({"fields": {"Language": "Klingon"}})", "\"Klingon\" is not an entry of \"Language\""},
        {R"({"fields": {"Name": ""}, "click": "OK"})", "the button \"OK\" is disabled"},
        {R"({"fields": {"Template": ""}, "click": "Clear"})", "the button \"Clear\" is hidden"},
    };
    for (const auto& [entry, message] : cases) {
        // Reset so that a refusal part way through one case cannot leave the model changed for the
        // next.
        model = SampleForm();
        const std::string error = Show(entry);
        EXPECT_NE(error.find(message), std::string::npos) << entry << "\n" << error;
    }
}

// The text listing has one tab-separated line per item: the name, then its kind with its traits,
// then "in" a group if it has one, then "on" its page. OK carries no page. The JSON form keeps the
// page caption with its ampersand, and field and button indices follow the listing's order.
TEST(FormFields, ListsPagesKindsTraitsAndPlaces) {
    SampleForm model;
    const platform::FormSurface surface = model.Surface();
    std::ostringstream text;
    PrintFormFields(surface, false, text);
    const char* lines[] = {
        "General\tpage\nLists\tpage\nTemplate\tpage\n",
        "Intro\tlabel\ton General\n",
        "Password\ttext box, password\ton General\n",
        "Language\tcombo box, locked\ton General\n",
        "Details Text\ttext box\tin Details\ton General\n",
        "Procedures\tlist view, columns Scope, Type, Name, key Name, multi-select, sortable, reorderable, activate\ton "
        "Lists\n",
        "Members\tlist view, columns Member, check boxes\ton Lists\n",
        "Template\ttext box, multi-line, fixed pitch\ton Template\n",
        "Clear\tbutton\ton Template\n",
        "OK\tbutton, default\n",
    };
    for (const char* line : lines) EXPECT_NE(text.str().find(line), std::string::npos) << line << text.str();

    std::ostringstream json;
    PrintFormFields(surface, true, json);
    const auto listing = nlohmann::json::parse(json.str());
    EXPECT_EQ(listing["pages"][1]["name"], "Lists");
    EXPECT_EQ(listing["pages"][1]["caption"], "&Lists");
    const auto& list = listing["fields"][7];
    EXPECT_EQ(list["name"], "Procedures");
    EXPECT_EQ(list["kind"], "list view");
    EXPECT_EQ(list["page"], "Lists");
    EXPECT_EQ(list["columns"], (std::vector<std::string>{"Scope", "Type", "Name"}));
    EXPECT_EQ(list["reorderable"], true);
    EXPECT_EQ(list["key"], "Name");
    EXPECT_EQ(listing["fields"][2]["password"], true);
    // Buttons run Move Up, Move Down, Clear, so index 2 is Clear, which sits on the Template page.
    EXPECT_EQ(listing["buttons"][2]["page"], "Template");
}

}  // namespace
}  // namespace vantix::cli
