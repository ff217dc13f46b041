// vantix exec on the code generation commands: each runs through the add-in's menus with its
// dialogs answered, and answers a dialog cannot take stop the run before anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli_test_support.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// Fixture folder holding the Billing project and the settings.ini that every run passes with
// --settings.
const fs::path kFixture = fs::path(VANTIX_TEST_FIXTURES) / "cli" / "generate";

// Each test gets its own folder with a copy of Billing and the settings, so runs write only to
// that copy.
class GenerateCommands : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("generate_commands");
        project = CopyProject(kFixture / "Billing", "Billing");
        fs::copy_file(kFixture / "settings.ini", folder / "settings.ini");
    }

    int Run(const std::vector<std::string>& arguments, const std::string& answers = "") {
        std::vector<std::string> all{"--settings", (folder / "settings.ini").string(), "exec"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        if (!answers.empty()) {
            std::ofstream(folder / "answers.json", std::ios::trunc) << answers;
            all.insert(all.end(), {"--answers", (folder / "answers.json").string()});
        }
        all.push_back(project.string());
        return RunArguments(all);
    }

    // Both readers return the file's text with its CR LF line ends, which the expected strings
    // match.
    std::string Module() const { return ReadFile(project / "ModMain.bas"); }
    std::string Account() const { return ReadFile(project / "Account.cls"); }
    bool Has(const std::string& text, const std::string& part) const { return text.find(part) != std::string::npos; }

    fs::path project;
};

// One command run: its arguments, its answers file text, and a run of lines that must appear
// afterwards in Account.cls when inAccount is set, or in ModMain.bas otherwise.
struct CommandCase {
    std::vector<std::string> arguments;
    std::string answers;
    bool inAccount;
    std::string expected;  // a run of lines the file holds afterwards
};

TEST_F(GenerateCommands, EachCommandWritesItsCode) {
    // --at takes Component:line or Component:line:column. The inserting commands place their text
    // at the column, so an expected string can end by running straight into the statement that was
    // already there, as in "0message". The Assign template opens a second dialog, so it needs
    // answers for both.
    const CommandCase cases[] = {
        {{"AddModuleHeader", "--at", "ModMain"},
         "",
         false,
         "Attribute VB_Name = \"ModMain\"\r\n' Module ModMain (Module)\r\nOption Explicit\r\n"},
        {{"AddProcedureHeader", "--at", "ModMain:16"}, "", false, "' Function Paint\r\nPublic Function Paint("},
        {{"AddErrorHandler", "--at", "ModMain:11"},
         "",
         false,
         "    Dim message As String\r\n    On Error GoTo Fail\r\n    message = \"hello\"\r\n    Exit "
         "Sub\r\nFail:\r\nEnd Sub"},
        {{"AddProcedureHeaderAndErrorHandler", "--at", "ModMain:10"},
         "",
         false,
         "' Sub Greet\r\nPrivate Sub Greet()\r\n    Dim message As String\r\n    On Error GoTo Fail\r\n"},
        {{"AddProcedure", "--at", "ModMain:1"},
         R"({"forms": {"FormAddProcedure": [{"fields": {"Name": "Total", "ComboVB": "Long", "Function": true},
                                              "click": "Add"}]}})",
         false,
         "Public Function Total() As Long\r\n\r\n\tDim lResult As Long\r\n"},
        {{"AddCodeTemplate", "--at", "ModMain:11:5"},
         R"({"forms": {"FormCodeTemplateSelection": [{"fields": {"Code Template": "Trace"}, "click": "OK"}]}})",
         false,
         "    Debug.Print \"Greet\"message = \"hello\"\r\n"},
        {{"AddCodeTemplate", "--at", "ModMain:11:5"},
         R"({"forms": {"FormCodeTemplateSelection": [{"fields": {"Code Template": "Assign"}, "click": "OK"}],
                       "FormCodeTemplateValues": [{"fields": {"Target": "total", "Value": "0"}, "click": "OK"}]}})",
         false,
         "    total = 0message = \"hello\"\r\n"},
        {{"SelectCaseAssistant", "--at", "ModMain:15:5"},
         R"({"forms": {"FormSelectCaseAssistant": [{"click": "OK"}]}})",
         false,
         "    Select Case c\r\n\r\n        Case Red\r\n\r\n        Case Green\r\n\r\n        Case Blue\r\n\r\n    End "
         "Select\r\n"},
        {{"MsgBoxAssistant", "--at", "ModMain:11:5"},
         R"({"forms": {"FormMsgBox": [{"fields": {"Text": "Saved", "vbInformation": true}, "click": "Insert"}]}})",
         false,
         "    Call MsgBox(\"Saved\", vbInformation, Application.Name)\r\n    \r\n    message = \"hello\"\r\n"},
        {{"ConvertPublicVariableToProperty", "--at", "Account:2"},
         R"({"forms": {"FormAddProcedure": [{"click": "Add"}]}})",
         true,
         "Option Explicit\r\nPrivate m_lBalance As Long ' in cents\r\nPublic Property Get Balance() As Long\r\n"},
    };
    for (const CommandCase& c : cases) {
        // Each case starts from the untouched fixture, because every command writes into
        // ModMain.bas or Account.cls.
        fs::remove_all(project);
        fs::copy(kFixture / "Billing", project);
        // Exit 0 is required, and err is printed with the command name when it fails.
        ASSERT_EQ(0, Run(c.arguments, c.answers)) << c.arguments[0] << "\n" << err.str();
        const std::string text = c.inAccount ? Account() : Module();
        EXPECT_TRUE(Has(text, c.expected)) << c.arguments[0] << "\n" << text;
    }
}

// Each answer is refused before the dialog acts: an unknown field, a wrong value kind, a disabled
// field, and an unknown button. Each run must exit 2 and leave ModMain.bas byte for byte as
// before.
TEST_F(GenerateCommands, AnswersTheDialogCannotTakeStopBeforeAnythingIsWritten) {
    struct Case {
        const char* answers;
        const char* message;
    };
    const Case cases[] = {
        {R"({"forms": {"FormAddProcedure": [{"fields": {"Colour": "Red"}, "click": "Add"}]}})",
         "FormAddProcedure has no field \"Colour\" (fields: Name, VB, Class, Enum, Collection, Control, ComboVB"},
        {R"({"forms": {"FormAddProcedure": [{"fields": {"Name": true}, "click": "Add"}]}})",
         "\"Name\" is a text box: it takes text, not true"},
        {R"({"forms": {"FormAddProcedure": [{"fields": {"Name": "Owner", "ComboClass": "Customer"}, "click": "Add"}]}})",
         "FormAddProcedure: \"ComboClass\" is disabled"},
        {R"({"forms": {"FormAddProcedure": [{"fields": {"Name": "Owner"}, "click": "Fill"}]}})",
         "is not a button of FormAddProcedure"},
    };
    // Captured once, because a refused run must not write; any write would show in the following
    // comparisons.
    const std::string before = Module();
    for (const Case& c : cases) {
        EXPECT_EQ(2, Run({"AddProcedure", "--at", "ModMain:1"}, c.answers)) << c.answers;
        EXPECT_TRUE(Has(err.str(), c.message)) << err.str();
        EXPECT_EQ(before, Module());
    }
}

// The values and members dialogs make their fields as they show: a field's kind is checked before
// the run, its name when the dialog shows, and either stops the run before anything is written.
TEST_F(GenerateCommands, AnswersForFieldsMadeAsTheDialogShowsAreCheckedBeforeAnythingIsWritten) {
    struct Case {
        std::vector<std::string> arguments;
        const char* answers;
        const char* message;
    };
    // Both answer files first pick Assign so the values dialog shows and makes its fields; only
    // then is the bad field or value reached.
    const std::string chooseAssign =
        R"("FormCodeTemplateSelection": [{"fields": {"Code Template": "Assign"}, "click": "OK"}])";
    const std::string valuesWithColour =
        R"({"forms": {)" + chooseAssign + R"(, "FormCodeTemplateValues": [{"fields": {"Colour": "red"}}]}})";
    const std::string valuesWithTruth =
        R"({"forms": {)" + chooseAssign + R"(, "FormCodeTemplateValues": [{"fields": {"Target": true}}]}})";
    const Case cases[] = {
        {{"AddCodeTemplate", "--at", "ModMain:11:5"},
         valuesWithColour.c_str(),
         "FormCodeTemplateValues has no field \"Colour\" (fields: LabelDescription, Target, Value)"},
        {{"AddCodeTemplate", "--at", "ModMain:11:5"},
         valuesWithTruth.c_str(),
         "\"Target\" is a text box: it takes text, not true"},
        {{"SelectCaseAssistant", "--at", "ModMain:15:5"},
         R"({"forms": {"FormSelectCaseAssistant": [{"fields": {"Purple": true}, "click": "OK"}]}})",
         "FormSelectCaseAssistant has no field \"Purple\" (fields: LabelExplanation, Red, Green, Blue)"},
        {{"SelectCaseAssistant", "--at", "ModMain:15:5"},
         R"({"forms": {"FormSelectCaseAssistant": [{"fields": {"Red": "yes"}, "click": "OK"}]}})",
         "\"Red\" is a check box: it takes true or false, not \"yes\""},
    };
    const std::string before = Module();
    for (const Case& c : cases) {
        // Exit 2 for all four refusals, including those found only when a dialog shows, and the
        // module must be unchanged.
        EXPECT_EQ(2, Run(c.arguments, c.answers)) << c.answers;
        EXPECT_TRUE(Has(err.str(), c.message)) << err.str();
        EXPECT_EQ(before, Module());
    }
}

// A command refusing the current line reports its message without writing. SelectCaseAssistant
// exits 0 on that refusal while ConvertPublicVariableToProperty exits 1.
TEST_F(GenerateCommands, RefusalsAreReportedAndChangeNothing) {
    const std::string before = Module();
    EXPECT_EQ(0, Run({"SelectCaseAssistant", "--at", "ModMain:11"}));
    EXPECT_TRUE(Has(err.str(), "The current line does not contain a Select Case <expression> statement.")) << err.str();
    EXPECT_EQ(1, Run({"ConvertPublicVariableToProperty", "--at", "ModMain:1"}));
    EXPECT_TRUE(Has(err.str(), "The current line does not contain a Public <Variable> As <Type> statement."))
        << err.str();
    EXPECT_EQ(before, Module());
}

}  // namespace
}  // namespace vantix::cli
