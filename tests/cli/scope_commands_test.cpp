// The commands that run scope operations, run as the command line runs them on copies of a
// fixture project: line-numbers, split, combine and stats.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/session.h"
#include "cli_test_support.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// Before each test, SetUp copies the Sales fixture project and the settings file into a folder
// made under the name scope_commands, so every test starts from the fixture text and may rewrite
// its copies freely.
class ScopeCommand : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("scope_commands");
        // Commands write to this copy only; the originals under VANTIX_TEST_FIXTURES stay as the
        // reference that kModule1 and kInvoice hold.
        project = CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "operations" / "statistics" / "Sales", "Sales");
        settingsFile = CopySettings();
    }

    // Runs the command line as the program does: vantix --settings FILE [--json] COMMAND ARGS...
    int Run(const std::string& sCommand, std::vector<std::string> colPositionals, bool bJson = false,
            const std::string& sComponent = "") {
        // --settings always comes first, so every command reads the copied settings, including any
        // value SetOption has changed.
        std::vector<std::string> colArguments{"--settings", settingsFile.string()};
        if (bJson) colArguments.push_back("--json");
        colArguments.push_back(sCommand);
        colArguments.insert(colArguments.end(), colPositionals.begin(), colPositionals.end());
        // An empty sComponent adds no --component option, so the command works on every component
        // of the project.
        if (!sComponent.empty()) {
            colArguments.push_back("--component");
            colArguments.push_back(sComponent);
        }
        // The exit code is returned: these tests expect 0 on success and 2 for a bad action, a
        // missing project path or an unknown component.
        return RunArguments(colArguments);
    }

    fs::path project;
    fs::path settingsFile;
};

// Both texts are read once, at static initialisation, from the untouched fixture files, so they
// stay the reference however the copies change.
const std::string kModule1 =
    ReadFile(fs::path(VANTIX_TEST_FIXTURES) / "operations" / "statistics" / "Sales" / "Module1.bas");
const std::string kInvoice =
    ReadFile(fs::path(VANTIX_TEST_FIXTURES) / "operations" / "statistics" / "Sales" / "Invoice.cls");

// Only the code line inside the Sub gets a number. The comment inside the Sub is indented to the
// same column instead, and the lines outside a procedure stay as they were.
TEST_F(ScopeCommand, LineNumbersAddThenRemoveRewritesOnlyWhatChanged) {
    EXPECT_EQ(0, Run("line-numbers", {"add", project.string()}));
    EXPECT_EQ(
        "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\n\r\n' Totals of the day\r\nPrivate Sub Add()\r\n"
        "          ' add one\r\n10        x = x + 1\r\nEnd Sub\r\n   \r\nRem the end\r\n"
        "Function Total() As Long: End Function\r\n",
        ReadFile(project / "Module1.bas"));
    // Invoice.cls gains no numbers, so it must still equal the original byte for byte.
    EXPECT_EQ(kInvoice, ReadFile(project / "Invoice.cls"));

    EXPECT_EQ(0, Run("line-numbers", {"remove", project.string()}));
    // Removing the numbers must give back the original text exactly, including its CRLF line ends
    // and the blank line that holds only spaces.
    EXPECT_EQ(kModule1, ReadFile(project / "Module1.bas"));
}

TEST_F(ScopeCommand, LineNumbersRefusesAnUnknownAction) {
    // Both an unknown action and a missing project path are refused with exit 2 and an error that
    // begins with "vantix: ".
    EXPECT_EQ(2, Run("line-numbers", {"renumber", project.string()}));
    EXPECT_NE(err.str().find("vantix: "), std::string::npos);
    EXPECT_EQ(2, Run("line-numbers", {"add"}));
    EXPECT_NE(err.str().find("vantix: "), std::string::npos);
    // Neither refused run may have written anything to the project.
    EXPECT_EQ(kModule1, ReadFile(project / "Module1.bas"));
}

TEST_F(ScopeCommand, CombineAndSplitJoinContinuedLines) {
    // The expected last two lines of Invoice.cls after either command: the comment that goes on
    // over two lines, joined into one.
    const std::string sCombined = "' A comment that goes on over two lines\r\nPublic Amount As Currency\r\n";
    for (const char* sCommand : {"combine", "split"}) {
        // Each pass restores the original Invoice.cls, because the pass before it rewrote the
        // copy.
        fs::copy_file(fs::path(VANTIX_TEST_FIXTURES) / "operations" / "statistics" / "Sales" / "Invoice.cls",
                      project / "Invoice.cls", fs::copy_options::overwrite_existing);
        EXPECT_EQ(0, Run(sCommand, {project.string()}, false, "Invoice"));
        const std::string sText = ReadFile(project / "Invoice.cls");
        // Only the tail of the file is compared. std::min keeps the start at 0 when the file is
        // shorter than sCombined, so the unsigned subtraction cannot wrap.
        EXPECT_EQ(sCombined, sText.substr(sText.size() - std::min(sText.size(), sCombined.size()))) << sCommand;
        // With --component Invoice, Module1.bas must stay untouched by either command.
        EXPECT_EQ(kModule1, ReadFile(project / "Module1.bas")) << sCommand;
    }
}

// SetOption replaces the value of one KEY=VALUE line. The key must begin a line after a '\n', so a
// key on the first line is not found. When find fails, npos + 1 wraps to 0 and the ASSERT catches
// it; that ASSERT returns only from SetOption, not from the test. If the line has no CR or LF
// after it, lEnd is npos and replace runs to the end of the text. Binary mode writes the line ends
// back as they were read.
void SetOption(const fs::path& settingsFile, const std::string& sKey, const std::string& sValue) {
    std::string sText = ReadFile(settingsFile);
    const std::size_t lStart = sText.find("\n" + sKey + "=") + 1;
    ASSERT_NE(0u, lStart) << sKey;
    const std::size_t lEnd = sText.find_first_of("\r\n", lStart);
    sText.replace(lStart, lEnd - lStart, sKey + "=" + sValue);
    std::ofstream(settingsFile, std::ios::binary) << sText;
}

TEST_F(ScopeCommand, CommandsReadTheSettingsFile) {
    // With an increment of 5 the first number is 5, not 10. The code column stays the same: "5"
    // plus nine spaces is as wide as "10" plus eight.
    SetOption(settingsFile, "LineNumberIncrement", "5");
    SetOption(settingsFile, "MaxNumberOfCharactersPerLine", "20");
    EXPECT_EQ(0, Run("line-numbers", {"add", project.string()}));
    EXPECT_NE(std::string::npos, ReadFile(project / "Module1.bas").find("\r\n5         x = x + 1\r\n"));
    // The numbers are removed first, so split works on the unnumbered text and the result can be
    // compared with the prefix of kModule1.
    EXPECT_EQ(0, Run("line-numbers", {"remove", project.string()}));
    EXPECT_EQ(0, Run("split", {project.string()}, false, "Module1"));
    const std::string sText = ReadFile(project / "Module1.bas");
    // Continuation lines stand four further in and fit the 20 characters too.
    EXPECT_EQ(kModule1.substr(0, kModule1.rfind("Function Total")) +
                  "Function Total() As _\r\n    Long: End _\r\n    Function\r\n",
              sText);
}

TEST_F(ScopeCommand, UnknownComponentIsAUsageError) {
    // An unknown component name is refused with exit 2 and a "vantix: " message.
    EXPECT_EQ(2, Run("combine", {project.string()}, false, "Nowhere"));
    EXPECT_NE(err.str().find("vantix: "), std::string::npos);
}

TEST_F(ScopeCommand, StatsPrintsTheTableAsCopied) {
    // The text table is tab separated. The Project row has an empty File cell and sums the
    // component rows: code 2+5=7, comments 1+3=4, total 3+8=11, procedures 0+2=2. 7 of 11 is 63.6%
    // and is shown as 63%; 4 of 11 is 36.4% and is shown as 36%.
    EXPECT_EQ(0, Run("stats", {project.string()}));
    const std::string sText = out.str();
    EXPECT_EQ(0u, sText.find("File\tFile Type\tCode Lines\tComment Lines\tTotal Lines\tProcedures\tControls\n"));
    EXPECT_NE(std::string::npos, sText.find("\tProject\t7 (63%)\t4 (36%)\t11\t2\t0\n"));
    EXPECT_NE(std::string::npos, sText.find("Invoice\tClass Module\t2\t1\t3\t0\t0\nModule1\tModule\t5\t3\t8\t2\t0\n"));
    // The output uses '\n' only, although the project files use CRLF.
    EXPECT_EQ(std::string::npos, sText.find('\r'));
}

TEST_F(ScopeCommand, StatsAsJson) {
    // --json goes before the command and turns the same table into one object with the operation,
    // the column names and the rows.
    EXPECT_EQ(0, Run("stats", {project.string()}, true));
    const auto doc = nlohmann::json::parse(out.str());
    EXPECT_EQ("stats", doc["operation"]);
    EXPECT_EQ(7u, doc["columns"].size());
    ASSERT_EQ(3u, doc["rows"].size());
    // Row 0 is the project total, and the components follow in the same order as in the text
    // table: Invoice, then Module1.
    const auto& projectRow = doc["rows"][0];
    EXPECT_EQ("Project", projectRow["type"]);
    EXPECT_EQ(7, projectRow["code"]);
    EXPECT_EQ(4, projectRow["comments"]);
    EXPECT_EQ(11, projectRow["total"]);
    const auto& module = doc["rows"][2];
    EXPECT_EQ("Module1", module["text"]);
    EXPECT_EQ("Module", module["type"]);
    // The counts are compared as one vector, so a failure shows all five at once.
    EXPECT_EQ((std::vector<int>{5, 3, 8, 2, 0}), (std::vector<int>{module["code"], module["comments"], module["total"],
                                                                   module["procedures"], module["controls"]}));
}

}  // namespace
}  // namespace vantix::cli
