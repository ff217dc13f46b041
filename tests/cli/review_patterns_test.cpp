// vantix review and callers on small projects written for the patterns real code is full of:
// document modules exported as classes, Access forms kept as text, interface classes, procedures
// run by their name, forms without their binary, and the readers' old faults. Each fixture's
// README lists the findings it must and must not give.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_test_support.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

// One fixture folder with text fragments that must, and must not, appear in its review output.
struct PatternCase {
    const char* name;  // a folder of tests/fixtures/cli/review_patterns
    // Whole sentences exactly as the review prints them.
    std::vector<std::string> reported;
    // Mostly a quoted name, so any finding that names it, of whatever kind, fails the case.
    std::vector<std::string> notReported;
};

void PrintTo(const PatternCase& c, std::ostream* out) { *out << c.name; }

class ReviewPatternTest : public testing::CommandLineTest, public ::testing::WithParamInterface<PatternCase> {};

// Only substring checks: the exit code and any findings not listed are not examined.
TEST_P(ReviewPatternTest, GivesTheFindingsThatAreTrueAndNoOther) {
    const PatternCase& c = GetParam();
    MakeFolder("review_patterns");
    CopySettings();
    // The fixture is copied before review runs, so the one under tests/fixtures is never touched.
    const fs::path project = CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "cli" / "review_patterns" / c.name, c.name);
    RunArguments({"--settings", (folder / "settings.ini").string(), "review", project.string()});
    const std::string text = out.str();
    for (const std::string& finding : c.reported)
        EXPECT_NE(text.find(finding), std::string::npos) << finding << "\n" << text;
    for (const std::string& wrong : c.notReported)
        EXPECT_EQ(text.find(wrong), std::string::npos) << wrong << "\n" << text;
}

// The fragments 'ullName and 'nitials match only a quoted name whose first letter is missing; a
// name quoted in full, such as 'Initials', does not contain them.
INSTANTIATE_TEST_SUITE_P(
    Patterns, ReviewPatternTest,
    ::testing::Values(
        PatternCase{"document_modules",
                    {"The procedure 'RefreshTotals' is not used", "The procedure 'Worksheet_Calculate' is not used",
                     "The procedure 'Worksheet_Deactivate' is not used"},
                    {"'Workbook_Open'", "'Workbook_BeforeClose'", "'Cancel'", "'Worksheet_Change'", "'Target'",
                     "'Worksheet_Activate'"}},
        PatternCase{"access_forms",
                    {"The procedure 'WriteLog' is not used", "The procedure 'cmdClose_Click' is not used"},
                    {"'Form_Open'", "'cmdSave_Click'", "'txtQuantity_AfterUpdate'", "'Detail_Click'", "'Cancel'",
                     "'Detail_Format'", "'FormatCount'"}},
        PatternCase{"interfaces",
                    {"The parameter 'detail' is not used", "The parameter 'keepLog' is not used"},
                    {"'canvas'", "'scale'", "'units'", "'message'"}},
        PatternCase{"run_by_name",
                    {"The procedure 'Shadowed' is not used", "The procedure 'OnlyInComment' is not used",
                     "The procedure 'NotPassed' is not used"},
                    {"'StartUp'", "'Qualified'", "'Bracketed'", "'Tick'", "'ByCallByName'", "'FromButton'"}},
        PatternCase{"reader_faults",
                    {"The procedure 'Initials' is not used", "The parameter 'suffix' is not used",
                     "The parameter 'unused' is not used", "The variable 'stamp' is not used",
                     "The procedure 'Touch' is not used", "The procedure 'Lonely' is not used",
                     "The parameter 'flag' is not used"},
                    {"'ullName", "'nitials", "'Hidden'", "'n'", "'prefix'"}},
        PatternCase{"form_without_frx",
                    {"The procedure 'cmdOk_Frobnicate' is not used", "The procedure 'FillList' is not used"},
                    {"'cmdOk_Click'", "'txtName_Change'", "'lstItems_DblClick'", "'Cancel'"}}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

// A bare fixture for the single stderr check below.
class ReviewPatternWarningTest : public testing::CommandLineTest {};

TEST_F(ReviewPatternWarningTest, AFormWithoutItsBinarySaysWhatTheReviewMakesOfIt) {
    MakeFolder("review_patterns_warning");
    CopySettings();
    // Copied under the name form, so the file name in the warning comes from the fixture's own
    // files.
    const fs::path project =
        CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "cli" / "review_patterns" / "form_without_frx", "form");
    RunArguments({"--settings", (folder / "settings.ini").string(), "review", project.string()});
    // The whole sentence must appear on stderr: the missing .frx file, its error, and how
    // procedures named like control events are then treated.
    EXPECT_NE(err.str().find("Dialog.frx: File not found; the form's controls are unknown, so its procedures named "
                             "like control events (Name_Click, Name_Change, ...) count as event handlers"),
              std::string::npos)
        << err.str();
}

// One callers query: the arguments after callers, and source lines that must and must not be
// printed.
struct CallersCase {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::string> listed;
    std::vector<std::string> notListed;
};

void PrintTo(const CallersCase& c, std::ostream* out) { *out << c.name; }

class CallersPatternTest : public testing::CommandLineTest, public ::testing::WithParamInterface<CallersCase> {};

// Unlike the review tests, no --settings is passed here.
TEST_P(CallersPatternTest, ListsTheCallsOnly) {
    const CallersCase& c = GetParam();
    MakeFolder("callers_patterns");
    // Every case reads the same callers_patterns fixture, copied as calls.
    const fs::path project = CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "cli" / "callers_patterns", "calls");
    std::vector<std::string> arguments{"callers"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.push_back(project.string());
    RunArguments(arguments);
    const std::string text = out.str();
    // A line counts as listed when the printed text contains it as a substring.
    for (const std::string& line : c.listed) EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    for (const std::string& line : c.notListed) EXPECT_EQ(text.find(line), std::string::npos) << line << "\n" << text;
}

// The line "Debug.Print Grade(2): Debug.Print Items.Count" must be listed for both Calc.Grade and
// Calc.Items, because it calls each of them once.
INSTANTIATE_TEST_SUITE_P(
    Patterns, CallersPatternTest,
    ::testing::Values(
        // Inside a function its name without arguments is its return value, after a ":" too.
        CallersCase{"ReturnValueInItsOwnFunction",
                    {"Calc.Grade"},
                    {"Case 2: Grade = Grade(1) + 1", "Debug.Print Grade(2): Debug.Print Items.Count"},
                    {"Case 1: Grade = 1", "Case Else: Grade = 0", "If Grade = 0 Then Grade = 3"}},
        CallersCase{"ObjectReturnValue",
                    {"Calc.Items"},
                    {"Debug.Print Grade(2): Debug.Print Items.Count"},
                    {"Set Items = New Collection", "Items.Add 1", "If Items.Count > 0"}},
        // --kind tells an assignment to the property from a read of it.
        CallersCase{"PropertyRead",
                    {"Account.Balance", "--kind", "get"},
                    {"Debug.Print acct.Balance", "Debug.Print Balance"},
                    {"acct.Balance = 5", "Me.Balance = 3"}},
        CallersCase{"PropertyLet",
                    {"Account.Balance", "--kind", "let"},
                    {"acct.Balance = 5", "Me.Balance = 3"},
                    {"Debug.Print acct.Balance", "Debug.Print Balance"}},
        CallersCase{"PropertySet",
                    {"Account.Owner", "--kind", "set"},
                    {"Set acct.Owner = Nothing"},
                    {"Debug.Print acct.Owner"}},
        CallersCase{"ObjectPropertyRead",
                    {"Account.Owner", "--kind", "get"},
                    {"Debug.Print acct.Owner Is Nothing"},
                    {"Set acct.Owner = Nothing"}}),
    [](const ::testing::TestParamInfo<CallersCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vantix::cli
