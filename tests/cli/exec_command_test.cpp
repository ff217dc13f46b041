// vantix exec: commands of the add-in run through its own menus and dispatcher on a copy of a
// fixture project, with the cursor or selection given, message boxes answered, and the changes
// saved or shown as a diff that git applies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/session.h"
#include "cli_test_support.h"
#include "shell/register_commands.h"
#include "shell/vantix.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// kModule1 and kBasket are read once, when the program starts, and serve as the untouched
// originals in every test below. Tests copy Module1.bas back from kShop before each case, so one
// case's edits never reach the next.
const fs::path kShop = fs::path(VANTIX_TEST_FIXTURES) / "cli" / "exec" / "Shop";
const std::string kModule1 = ReadFile(kShop / "Module1.bas");
const std::string kBasket = ReadFile(kShop / "Basket.cls");

// Every test gets a fresh Shop copy and its own copy of the deployed settings, both under the
// per-test folder.
class ExecCommand : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("exec_command");
        project = CopyProject(kShop, "Shop");
        settingsFile = CopySettings();
    }

    int Run(std::vector<std::string> colArguments) {
        // --settings goes in front, before the command name, like the global --json in other
        // calls, so every exec reads this test's settings copy.
        colArguments.insert(colArguments.begin(), {"--settings", settingsFile.string()});
        return RunArguments(colArguments);
    }

    // Only text from the last run is searched, because RunArguments empties err before each run.
    bool ErrSays(const std::string& text) const { return err.str().find(text) != std::string::npos; }

    fs::path project;
    fs::path settingsFile;
};

// Only the first occurrence is replaced. If from is missing, a failure is recorded and the text
// comes back unchanged, so the caller's comparison fails too and shows the difference.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Columns are 1-based and the end column is exclusive. Module1:9:1-9:16 covers the 15 characters
// of "Public Function", and 3:1-3:8 covers the 7 of "Private". The second case shows that command
// and component names match in any case, with a selection across two lines. The fourth gives an
// action code instead of a name.
TEST_F(ExecCommand, CaseConversionChangesExactlyTheSelection) {
    struct Case {
        std::vector<std::string> arguments;
        std::string from;
        std::string to;
    };
    const Case cases[] = {
        {{"ConvertSelectionToUpperCase", "--select", "Module1:5:16-5:21"}, "\"hello world\"", "\"HELLO world\""},
        {{"convertselectiontouppercase", "--select", "module1:4:5-5:12"},
         "    Dim message As String\r\n    message =",
         "    DIM MESSAGE AS STRING\r\n    MESSAGE ="},
        {{"ConvertSelectionToLowerCase", "--select", "Module1:9:1-9:16"},
         "Public Function Twice",
         "public function Twice"},
        {{"107", "--select", "Module1:3:1-3:8"}, "Private Sub Greet", "private Sub Greet"},
    };
    for (const Case& c : cases) {
        // Restore the pristine module so each expectation is measured against kModule1.
        fs::copy_file(kShop / "Module1.bas", project / "Module1.bas", fs::copy_options::overwrite_existing);
        std::vector<std::string> arguments{"exec"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(project.string());
        EXPECT_EQ(0, Run(arguments)) << c.arguments[0] << "\n" << err.str();
        EXPECT_EQ(Replaced(kModule1, c.from, c.to), ReadFile(project / "Module1.bas")) << c.arguments[0];
        // The untouched Basket shows the command writes only the component that holds the
        // selection.
        EXPECT_EQ(kBasket, ReadFile(project / "Basket.cls"));
    }
}

// The code-window entry (71) and the hot key (72) number the procedure at the cursor alone.
TEST_F(ExecCommand, LineNumbersOnTheCurrentProcedureChangeOnlyThatProcedure) {
    // The named command AddLineNumber must behave like both action codes.
    for (const char* command : {"71", "72", "AddLineNumber"}) {
        fs::copy_file(kShop / "Module1.bas", project / "Module1.bas", fs::copy_options::overwrite_existing);
        EXPECT_EQ(0, Run({"exec", command, "--at", "Module1:11", project.string()})) << command << err.str();
        const std::string text = ReadFile(project / "Module1.bas");
        // Everything before Twice must be byte-identical and everything from it on must differ, so
        // only that procedure was numbered. A line beginning with 10 shows that a number was
        // written.
        const std::size_t twice = kModule1.find("Public Function Twice");
        EXPECT_EQ(kModule1.substr(0, twice), text.substr(0, twice)) << command;
        EXPECT_NE(kModule1.substr(twice), text.substr(twice)) << command;
        EXPECT_NE(text.find("\r\n10 "), std::string::npos) << command << text;

        // Removing at the same cursor must give back the original exactly, which makes add and
        // remove a round trip.
        EXPECT_EQ(0, Run({"exec", "RemoveLineNumber", "--at", "Module1:11", project.string()})) << err.str();
        EXPECT_EQ(kModule1, ReadFile(project / "Module1.bas")) << command;
    }
}

// --diff must leave the file as it was and put a git-style diff on stdout. The same command is
// then saved for real, and git applies the diff to a fresh copy. Equal results show the diff
// describes exactly what saving writes. This needs git and a shell where cd and && work.
TEST_F(ExecCommand, DiffSavesNothingAndGitAppliesIt) {
    ASSERT_EQ(0, Run({"exec", "71", "--at", "Module1:11", "--diff", project.string()})) << err.str();
    EXPECT_EQ(kModule1, ReadFile(project / "Module1.bas"));
    const std::string diff = out.str();
    EXPECT_EQ(0u, diff.find("diff --git a/Module1.bas b/Module1.bas\n--- a/Module1.bas\n+++ b/Module1.bas\n@@ "))
        << diff;
    // Binary mode keeps the diff's line endings unchanged on their way to git.
    std::ofstream(folder / "change.diff", std::ios::binary) << diff;

    ASSERT_EQ(0, Run({"exec", "71", "--at", "Module1:11", project.string()})) << err.str();
    const fs::path copy = CopyProject(kShop, "Copy");
    const std::string apply = "cd '" + copy.string() + "' && git apply '" + (folder / "change.diff").string() + "'";
    ASSERT_EQ(0, std::system(apply.c_str())) << apply;
    EXPECT_EQ(ReadFile(project / "Module1.bas"), ReadFile(copy / "Module1.bas"));
    EXPECT_EQ(kBasket, ReadFile(copy / "Basket.cls"));
}

// The XML documentation asks where to write; nobody answers, so nothing is written or changed.
TEST_F(ExecCommand, AnUnansweredDialogIsCancelledAndNothingChanges) {
    // Cancelling is not an error: the run still exits 0 and reports the cancel on err.
    EXPECT_EQ(0, Run({"exec", "GenerateXMLDoc", project.string()})) << err.str();
    EXPECT_TRUE(ErrSays("vantix: dialog: save file: cancelled")) << err.str();
    std::vector<std::string> names;
    // The names are sorted because directory_iterator gives no order. Seeing only the two fixture
    // files means no XML file was created.
    for (const auto& entry : fs::directory_iterator(project)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"Basket.cls", "Module1.bas"}), names);
    EXPECT_EQ(kModule1, ReadFile(project / "Module1.bas"));
}

TEST_F(ExecCommand, MessageBoxesArePrintedAnsweredAndACriticalOneIsAFailure) {
    // Without a code pane the command tells the user so, with the critical icon.
    EXPECT_EQ(1, Run({"--json", "exec", "ConvertSelectionToUpperCase", project.string()}));
    EXPECT_TRUE(ErrSays("vantix: message: ")) << err.str();
    EXPECT_TRUE(ErrSays("vantix: buttons: OK; answer: OK")) << err.str();
    const auto report = nlohmann::json::parse(out.str());
    EXPECT_EQ("ConvertSelectionToUpperCase", report["command"]);
    EXPECT_EQ(103, report["actionCode"]);
    ASSERT_EQ(1u, report["messages"].size());
    EXPECT_EQ("OK", report["messages"][0]["buttons"]);
    EXPECT_EQ("OK", report["messages"][0]["answer"]);
    EXPECT_TRUE(report["changed"].empty());

    // An answer that is no button of the box stops the run.
    std::ofstream(folder / "answers.json") << R"({"messages": ["Yes"]})";
    // Exit 2, not 1: a bad answer is treated like a usage error and stops the run.
    EXPECT_EQ(2, Run({"exec", "ConvertSelectionToUpperCase", "--answers", (folder / "answers.json").string(),
                      project.string()}));
    EXPECT_TRUE(ErrSays("Yes is not a button of this message (OK)")) << err.str();
}

// The Tools menu's entry (125) and the project window's (129) review the project as `review`
// does; the code window's entry reviews the component at the cursor.
TEST_F(ExecCommand, AReviewThroughExecPrintsWhatReviewPrints) {
    // review exits 1 when it reports findings. The two names checked show that it found something
    // in both components.
    ASSERT_EQ(1, Run({"review", project.string()}));
    const std::string review = out.str();
    EXPECT_NE(review.find("'unused'"), std::string::npos) << review;
    EXPECT_NE(review.find("'Greet'"), std::string::npos) << review;
    // Through exec, both project-wide entries exit 0 yet print exactly the text review printed.
    for (const char* command : {"125", "129"}) {
        EXPECT_EQ(0, Run({"exec", command, project.string()})) << err.str();
        EXPECT_EQ(review, out.str()) << command;
    }
    // Seeing 'unused' but not 'Greet' shows the review kept to the Basket component named by --at.
    EXPECT_EQ(0, Run({"exec", "ReviewSourceCode", "--at", "Basket", project.string()})) << err.str();
    EXPECT_NE(out.str().find("'unused'"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("'Greet'"), std::string::npos) << out.str();
}

TEST_F(ExecCommand, UsageErrorsNameTheValueAndWhatIsAllowed) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"ConvertSelectionToUpperCase", "--at", "Module1:40"}, "line 40 is outside Module1 (13 lines)"},
        {{"ConvertSelectionToUpperCase", "--select", "Module1:1:1-3:30"},
         "column 30 is outside line 3 of Module1 (19 characters)"},
        {{"ConvertSelectionToUpperCase", "--at", "Nowhere"}, "no component Nowhere in the projects given"},
        {{"ConvertSelectionToUpperCase", "--select", "Module1:1:1"}, "expected COMPONENT:LINE:COLUMN-LINE:COLUMN"},
        {{"ConvertSelectionToUpperCase", "--at", "Module1:0"}, "'0' is not a line or column number"},
        {{"MakeCoffee"}, "unknown command 'MakeCoffee' (exec --list lists the commands)"},
        {{"18"}, "action code 18: no command runs it"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"exec"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(project.string());
        EXPECT_EQ(2, Run(arguments)) << c.message;
        EXPECT_TRUE(ErrSays(c.message)) << err.str();
    }
    // After all the failed runs Module1 is still the original, so no case reached a command.
    EXPECT_EQ(kModule1, ReadFile(project / "Module1.bas"));

    // Each answers file breaks a different rule: a button name, a dialog name, a field name, a
    // field's value type, a button of one dialog, the list shape of a form's answers, a top-level
    // key, and JSON that will not parse. ReviewSourceCode shows none of these dialogs, so the file
    // is checked as a whole, not as each dialog opens.
    const std::pair<std::string, std::string> answerFiles[] = {
        {R"({"messages": ["Maybe"]})", "\"Maybe\" is not a button name (allowed: OK, Cancel, Abort, Retry"},
        {R"({"forms": {"FormAddProcedures": [{"click": "Add"}]}})",
         "no command shows a dialog named FormAddProcedures (dialogs: FormFind, "
         "FormExternalUtility, FormFavoriteProcedures, FormOptions, FormSortProcedures, "
         "FormAddProcedure, FormCodeTemplate, FormCodeTemplateSelection, FormCodeTemplateValues, "
         "FormMsgBox, FormSelectCaseAssistant, FormError, FormPrivateClipboards, FormDataLink, "
         "FormAbout)"},
        {R"({"forms": {"FormFind": [{"fields": {"Fnd": "x"}}]}})",
         "FormFind has no field \"Fnd\" (fields: Find, Current Procedure, Module, Project, Project Group, Selection, "
         "Find Whole Word Only, Treat the character \"_\" as word separator, Match Case, Use Pattern Matching, "
         "Exclude Comments)"},
        {R"({"forms": {"FormFind": [{"fields": {"Match Case": "yes"}}]}})",
         "\"Match Case\" is a check box: it takes true or false, not \"yes\""},
        {R"({"forms": {"FormFind": [{"fields": {"Find": true}}]}})",
         "\"Find\" is a combo box: it takes text, not true"},
        {R"({"forms": {"FormFind": [{"click": "Search"}]}})",
         "\"Search\" is not a button of FormFind (buttons: Find Next, Cancel)"},
        {R"({"forms": {"FormFind": {"click": "Cancel"}}})", "FormFind must be a list, one entry per show"},
        {R"({"message": []})", "unknown key \"message\" (allowed: messages, forms, files, inputs)"},
        {"[1, 2", "is not a JSON object"},
    };
    for (const auto& [text, message] : answerFiles) {
        // trunc replaces the previous case's content, so a shorter text leaves no tail behind.
        std::ofstream(folder / "answers.json", std::ios::trunc) << text;
        EXPECT_EQ(2,
                  Run({"exec", "ReviewSourceCode", "--answers", (folder / "answers.json").string(), project.string()}));
        EXPECT_TRUE(ErrSays(message)) << err.str();
    }
}

// File dialogs take the answers file's paths in order; an answer nothing asked for is reported.
TEST_F(ExecCommand, FileDialogsTakeTheFilesOfTheAnswersFile) {
    // File answers are used in order: the first path answers the save dialog, and spare.xml is
    // left over and reported. Of the two message answers, one is used and one is reported as
    // unused. Neither leftover makes the run fail.
    const fs::path xml = folder / "doc.xml";
    std::ofstream(folder / "answers.json", std::ios::trunc)
        << R"({"files": [")" << xml.string() << R"(", "spare.xml"], "messages": ["No", "Yes"]})";
    ASSERT_EQ(0, Run({"exec", "GenerateXMLDoc", "--answers", (folder / "answers.json").string(), project.string()}))
        << err.str();
    EXPECT_TRUE(ErrSays("vantix: dialog: save file: chose " + xml.string())) << err.str();
    EXPECT_NE(ReadFile(xml).find("<Project>"), std::string::npos);
    EXPECT_TRUE(ErrSays("1 file answer(s) not used")) << err.str();
    EXPECT_TRUE(ErrSays("1 message answer(s) not used")) << err.str();

    // null cancels the dialog: nothing is written.
    fs::remove(xml);
    // A null entry counts as an answer that cancels. It is used up, so nothing is reported as
    // unused.
    std::ofstream(folder / "answers.json", std::ios::trunc) << R"({"files": [null]})";
    ASSERT_EQ(0, Run({"exec", "GenerateXMLDoc", "--answers", (folder / "answers.json").string(), project.string()}));
    EXPECT_TRUE(ErrSays("vantix: dialog: save file: cancelled")) << err.str();
    EXPECT_FALSE(fs::exists(xml));
    EXPECT_FALSE(ErrSays("not used")) << err.str();

    // An entry that is neither a path nor null is a usage error, exit 2.
    std::ofstream(folder / "answers.json", std::ios::trunc) << R"({"files": [3]})";
    EXPECT_EQ(2, Run({"exec", "GenerateXMLDoc", "--answers", (folder / "answers.json").string(), project.string()}));
    EXPECT_TRUE(ErrSays("\"files\": 3 is not a file path")) << err.str();
}

// The find dialog answered from the file runs the search that `vantix find` runs.
TEST_F(ExecCommand, TheFindDialogAnsweredSearchesAsFindDoes) {
    // find exits 1 when it finds something. Its output becomes the expected text for the
    // dialog-driven search.
    ASSERT_EQ(1, Run({"find", "message", "--whole-word", project.string()}));
    const std::string found = out.str();
    EXPECT_NE(found.find("MsgBox message"), std::string::npos) << found;
    std::ofstream(folder / "answers.json")
        << R"({"forms": {"FormFind": [{"fields": {"Find": "message", "Find Whole Word Only": true},
                                       "click": "Find Next"}]}})";
    // The answered dialog searches and prints the same text, but exec exits 0. err logs the fields
    // that were set and the click.
    EXPECT_EQ(0, Run({"exec", "Find", "--answers", (folder / "answers.json").string(), project.string()})) << err.str();
    EXPECT_EQ(found, out.str());
    EXPECT_TRUE(ErrSays("vantix: dialog: FormFind; Find = \"message\"; Find Whole Word Only = true; click: Find Next"))
        << err.str();

    // The word at the cursor fills the dialog; a click alone searches for it in the module.
    std::ofstream(folder / "answers.json", std::ios::trunc)
        << R"({"forms": {"FormFind": [{"fields": {"Module": true}, "click": "Find Next"}]}})";
    // The cursor at Module1:5:7 supplies the Find text, as the report's searched value shows. The
    // Module option keeps all three results in Module1. The file must still be the original, since
    // find without replace changes nothing.
    ASSERT_EQ(0, Run({"--json", "exec", "Find", "--at", "Module1:5:7", "--answers", (folder / "answers.json").string(),
                      project.string()}))
        << err.str();
    const auto report = nlohmann::json::parse(out.str());
    ASSERT_EQ(1u, report["forms"].size());
    EXPECT_EQ("Find Next", report["forms"][0]["click"]);
    ASSERT_EQ(3, report["results"]["count"]) << report.dump(2);
    for (const auto& result : report["results"]["results"]) {
        EXPECT_EQ("Module1", result["component"]);
        EXPECT_EQ("message", result["searched"]);
    }
    EXPECT_EQ(kModule1, ReadFile(project / "Module1.bas"));
}

// Answers the dialog cannot take in its current state exit 2 and name the disabled control. Here
// that is a check box that is disabled, and Find Next clicked with no Find text and no cursor.
TEST_F(ExecCommand, FindDialogAnswersTheDialogCannotTakeStopTheRun) {
    struct Case {
        const char* answers;
        const char* message;
    };
    const Case cases[] = {
        {R"({"forms": {"FormFind": [{"fields": {"Treat the character \"_\" as word separator": true}}]}})",
         "FormFind: \"Treat the character \"_\" as word separator\" is disabled"},
        {R"({"forms": {"FormFind": [{"click": "Find Next"}]}})", "FormFind: the button \"Find Next\" is disabled"},
    };
    for (const Case& c : cases) {
        std::ofstream(folder / "answers.json", std::ios::trunc) << c.answers;
        EXPECT_EQ(2, Run({"exec", "Find", "--answers", (folder / "answers.json").string(), project.string()}));
        EXPECT_TRUE(ErrSays(c.message)) << err.str();
    }
    // Unanswered, the dialog is cancelled and nothing is searched.
    EXPECT_EQ(0, Run({"exec", "Find", project.string()})) << err.str();
    // An unanswered Find dialog is logged as a Cancel click, and nothing is printed on out.
    EXPECT_TRUE(ErrSays("vantix: dialog: FormFind; click: Cancel")) << err.str();
    EXPECT_EQ("", out.str());
}

// --fields needs no project, and the dialog name matches in any case. Each line is tab-separated:
// name, kind, and the frame it sits in if any. The default and cancel buttons are marked. An
// unknown dialog exits 2 with the same dialog list as the answers-file error.
TEST_F(ExecCommand, FieldsListsWhatAnAnswersFileCanGiveADialog) {
    ASSERT_EQ(0, Run({"exec", "--fields", "formfind"})) << err.str();
    EXPECT_NE(out.str().find("Find\tcombo box\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Module\toption button\tin Scope\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Match Case\tcheck box\tin Options\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Find Next\tbutton, default\nCancel\tbutton, cancel\n"), std::string::npos) << out.str();
    EXPECT_EQ(2, Run({"exec", "--fields", "FormNothing"}));
    EXPECT_TRUE(
        ErrSays("no command shows a dialog named FormNothing (dialogs: FormFind, FormExternalUtility, "
                "FormFavoriteProcedures, FormOptions, FormSortProcedures, FormAddProcedure, "
                "FormCodeTemplate, FormCodeTemplateSelection, FormCodeTemplateValues, FormMsgBox, "
                "FormSelectCaseAssistant, FormError, FormPrivateClipboards, FormDataLink, FormAbout)"))
        << err.str();
}

TEST_F(ExecCommand, FieldsListTheAddProcedureDialog) {
    // Each expected line checks a control's kind and frame, including the default Add and cancel
    // Close buttons.
    ASSERT_EQ(0, Run({"exec", "--fields", "FormAddProcedure"})) << err.str();
    for (const char* line :
         {"Name\ttext box\n", "Class\toption button\tin Data Type\n", "ComboClass\tcombo box\tin Data Type\n",
          "Let/Set\tcheck box\tin Type\n", "Private\toption button\tin Scope\n", "Add Error Handler\tcheck box\n",
          "Add\tbutton, default\n", "Close\tbutton, cancel\n"})
        EXPECT_NE(out.str().find(line), std::string::npos) << line << out.str();
}

// The JSON list is compared with a registry built apart from the listing: one entry per registered
// command, in the same order. Selected entries are then checked for caption, sorted action codes,
// needsCodePane and built.
TEST_F(ExecCommand, ListCoversEveryCommandOfTheTable) {
    ASSERT_EQ(0, Run({"--json", "exec", "--list"})) << err.str();
    const auto list = nlohmann::json::parse(out.str())["commands"];
    // Every registered command, in slot order.
    GlobalOptions options;
    options.settingsFile = settingsFile.string();
    // The Session writes to this test's out and err, and is built from the same settings file as
    // the exec run.
    Session session(options, out, err);
    const auto commands = session.AddIn().Registry().Commands();
    ASSERT_EQ(commands.size(), list.size());
    for (std::size_t i = 0; i < commands.size(); ++i) EXPECT_EQ(commands[i].name, list[i]["name"]);
    // A name not in the list yields a null JSON value, so the comparisons after it fail.
    auto entry = [&](const std::string& name) {
        for (const auto& command : list)
            if (command["name"] == name) return command;
        return nlohmann::json();
    };
    EXPECT_EQ("Convert Selection To Upper Case", entry("ConvertSelectionToUpperCase")["caption"]);
    EXPECT_EQ((std::vector<long>{102, 103, 104}), entry("ConvertSelectionToUpperCase")["actionCodes"]);
    EXPECT_EQ(true, entry("ConvertSelectionToUpperCase")["needsCodePane"]);
    EXPECT_EQ(true, entry("ConvertSelectionToUpperCase")["built"]);
    EXPECT_EQ(true, entry("CollapseProjects")["built"]);
    EXPECT_EQ(true, entry("AddProcedureToFavorites")["built"]);
    EXPECT_EQ(true, entry("AddErrorHandler")["built"]);
    EXPECT_EQ(false, entry("Statistics")["needsCodePane"]);
    EXPECT_EQ(true, entry("Statistics")["built"]);

    // The text list is tab-separated. No '&' anywhere shows that captions are printed without that
    // character.
    ASSERT_EQ(0, Run({"exec", "--list"}));
    EXPECT_NE(out.str().find("AddErrorHandler\t"), std::string::npos);
    // Every command of the table is built now.
    EXPECT_EQ(out.str().find("\tnot built yet\t"), std::string::npos);
    // What each action code works on, and captions as a list shows them.
    EXPECT_NE(out.str().find("\t125: project group; 129: selected component, else its project; 130: project group; "
                             "131: selected component\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find('&'), std::string::npos);
}

TEST_F(ExecCommand, ListShowsACommandRegisteredInOnePlace) {
    // The registration hook replaces the default registration: every add-in command plus
    // TidyModule at slot 21. It must be set before ListCommands, which lists what this
    // registration put into the registry.
    GlobalOptions options;
    options.settingsFile = settingsFile.string();
    options.json = true;
    std::ostringstream listed;
    Session session(options, listed, err);
    session.SetCommandRegistration([](shell::CommandRegistry& registry, shell::Vantix& vantix) {
        shell::RegisterAddInCommands(registry, vantix);
        registry.Register({.name = "TidyModule",
                           .slot = 21,
                           .captionId = 31,
                           .hotKeyAction = 188,
                           .placements = {{shell::BarId::CodeWindowPopup, 5, 186}, {shell::BarId::Toolbar, 205, 187}},
                           .handler = [](const shell::ActionRequest&) {}});
    });
    // ListCommands prints to listed, the stream the session was built with, so out stays empty.
    ASSERT_EQ(0, ListCommands(session)) << err.str();
    const auto list = nlohmann::json::parse(listed.str())["commands"];
    const auto tidy =
        std::find_if(list.begin(), list.end(), [](const auto& command) { return command["name"] == "TidyModule"; });
    ASSERT_NE(tidy, list.end()) << listed.str();
    // In slot order: after the slot-20 command, before the slot-25 one.
    EXPECT_EQ("ClearImmediateWindow2", (*(tidy - 1))["name"]);
    EXPECT_EQ("CloseWindows", (*(tidy + 1))["name"]);
    EXPECT_EQ("Close All Windows", (*tidy)["caption"]);
    EXPECT_EQ((std::vector<long>{186, 187, 188}), (*tidy)["actionCodes"]);
    EXPECT_EQ(true, (*tidy)["needsCodePane"]);
    EXPECT_EQ(true, (*tidy)["built"]);
}

}  // namespace
}  // namespace vantix::cli

namespace vantix::cli {
namespace {

// ExecSteps sets up the same as ExecCommand, under its own suite folder.
class ExecSteps : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("exec_steps");
        project = CopyProject(kShop, "Shop");
        settingsFile = CopySettings();
    }
    int Run(std::vector<std::string> colArguments) {
        colArguments.insert(colArguments.begin(), {"--settings", settingsFile.string()});
        return RunArguments(colArguments);
    }
    fs::path project;
    fs::path settingsFile;
};

// Several commands run in one load, in order, and the run saves once at the end.
TEST_F(ExecSteps, LaterStepsSeeWhatEarlierOnesDidAndTheRunSavesOnce) {
    const fs::path script = folder / "steps.txt";
    // CRLF endings, a '#' line and a blank line show what a script may hold: only the
    // RemoveLineNumber line is a step.
    std::ofstream(script, std::ios::binary) << "# numbers off again\r\n\r\nRemoveLineNumber --at Module1:11\r\n";
    struct Case {
        std::vector<std::string> arguments;
        bool changed;
    };
    // In each case, 2 steps appear in the report. Add then remove leaves the file as it was.
    // Upper-casing 5:16-5:21 turns "hello" into "HELLO", then lower-casing 5:16-5:18 covers only
    // "HE", giving "heLLO". That is the only saved change, and the quoted selection in --then is
    // parsed as one argument.
    const Case cases[] = {
        {{"AddLineNumber", "--at", "Module1:11", "--then", "RemoveLineNumber --at Module1:11"}, false},
        {{"AddLineNumber", "--at", "Module1:11", "--script", script.string()}, false},
        {{"ConvertSelectionToUpperCase", "--select", "Module1:5:16-5:21", "--then",
          "ConvertSelectionToLowerCase --select \"Module1:5:16-5:18\""},
         true},
    };
    for (const Case& c : cases) {
        fs::copy_file(kShop / "Module1.bas", project / "Module1.bas", fs::copy_options::overwrite_existing);
        std::vector<std::string> arguments{"--json", "exec"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back(project.string());
        out.str("");
        ASSERT_EQ(0, Run(arguments)) << c.arguments[0] << "\n" << err.str();
        const nlohmann::json report = nlohmann::json::parse(out.str());
        EXPECT_EQ(report["steps"].size(), 2u) << out.str();
        const std::string text = ReadFile(project / "Module1.bas");
        EXPECT_EQ(c.changed ? Replaced(kModule1, "\"hello world\"", "\"heLLO world\"") : kModule1, text);
    }
}

// A mistake in any step stops the run before the first command changes anything.
TEST_F(ExecSteps, ABadLaterStepChangesNothing) {
    // Each bad step has a different fault: an unknown command, --at with no value, an unclosed
    // quote, and --select-controls with an --at that gives no line. All exit 2, and
    // AddLineNumber's change never reaches the file.
    const char* bad[] = {"NoSuchCommand", "RemoveLineNumber --at", "RemoveLineNumber --at Module1:11 \"open",
                         "RemoveLineNumber --select-controls A --at Module1"};
    for (const char* step : bad) {
        EXPECT_EQ(2, Run({"exec", "AddLineNumber", "--at", "Module1:11", "--then", step, project.string()})) << step;
        EXPECT_EQ(kModule1, ReadFile(project / "Module1.bas")) << step;
    }
}

TEST_F(ExecCommand, ControlsMoveWithTheirCodeBetweenFormsAndTheProjectLoadsAgain) {
    // CopyControlWithCode copies two selected controls from FormInvoice. The next step pastes them
    // into FormNotes in the designer.
    const fs::path twoForms = CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "cli" / "exec" / "TwoForms", "TwoForms");
    const std::string invoiceBefore = ReadFile(twoForms / "FormInvoice.frm");
    const std::string invoiceFrxBefore = ReadFile(twoForms / "FormInvoice.frx");
    const std::string notesFrxBefore = ReadFile(twoForms / "FormNotes.frx");
    ASSERT_EQ(0,
              Run({"exec", "CopyControlWithCode", "--at", "FormInvoice", "--select-controls", "CheckTaxed,OptionDraft",
                   "--then", "PasteControlWithCode --at FormNotes --designer", twoForms.string()}))
        << err.str();
    // The copy leaves its form as it was.
    EXPECT_EQ(ReadFile(twoForms / "FormInvoice.frm"), invoiceBefore);
    EXPECT_EQ(ReadFile(twoForms / "FormInvoice.frx"), invoiceFrxBefore);
    const std::string notes = ReadFile(twoForms / "FormNotes.frm");
    // Code from the two selected controls' procedures lands in FormNotes. OptionSent's code does
    // not, because that control was not selected.
    EXPECT_NE(notes.find("    RefreshTotal\r\n"), std::string::npos) << notes;
    EXPECT_NE(notes.find("    m_objInvoice.Status = isDraft\r\n"), std::string::npos) << notes;
    EXPECT_EQ(notes.find("OptionSent"), std::string::npos) << "only the selected controls' procedures\n" << notes;
    EXPECT_NE(ReadFile(twoForms / "FormNotes.frx"), notesFrxBefore) << "the pasted controls are stored";
    // info exiting 0 on the edited project shows the changed forms still load.
    EXPECT_EQ(0, Run({"info", twoForms.string()})) << err.str();
}

}  // namespace
}  // namespace vantix::cli
