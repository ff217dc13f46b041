// vantix sort-procedures: the same rewrite as the dialog, saved like the other saving commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli_test_support.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// The Shapes fixture is copied for each test, and its files are the reference for every component
// that must stay unchanged.
const fs::path kShapes = fs::path(VANTIX_TEST_FIXTURES) / "cli" / "sort_procedures" / "Shapes";

class SortProceduresCommand : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("sort_procedures");
        project = CopyProject(kShapes, "Shapes");
        settingsFile = CopySettings();
    }
    // The copied settings are put in front of the given arguments, so each test names only the
    // command and its options.
    int Run(std::vector<std::string> colArguments) {
        colArguments.insert(colArguments.begin(), {"--settings", settingsFile.string()});
        return RunArguments(colArguments);
    }
    fs::path project;
    fs::path settingsFile;
};

TEST_F(SortProceduresCommand, SortsByTheChosenColumnAndLeavesWhatCannotMove) {
    // by holds the options for the case. An empty list uses the default order, which gives the
    // same result as --by name.
    struct Case {
        std::vector<std::string> by;
        const char* order;  // the Geometry procedures, in file order
    };
    const Case cases[] = {
        {{}, "Area Circle Log"},
        {{"--by", "name"}, "Area Circle Log"},
        {{"--by", "scope"}, "Log Circle Area"},
        {{"--by", "kind"}, "Circle Area Log"},
    };
    for (const Case& c : cases) {
        // The earlier case already sorted Geometry. remove_all first means the copy starts again
        // from the fixture text.
        fs::remove_all(project);
        fs::copy(kShapes, project);
        std::vector<std::string> arguments = {"sort-procedures"};
        arguments.insert(arguments.end(), c.by.begin(), c.by.end());
        arguments.push_back(project.string());
        // Exit 1 even though Geometry is sorted: Platform is refused and reported on err, and the
        // other files are still written.
        EXPECT_EQ(1, Run(arguments)) << err.str();
        EXPECT_NE(err.str().find("The procedures of Platform can not be sorted"), std::string::npos) << err.str();
        const std::string geometry = ReadFile(project / "Geometry.bas");
        // The position of each procedure's header in the file. Sorting the pairs by position gives
        // the procedures in file order; a missing header would have position npos and come last.
        std::vector<std::pair<std::size_t, std::string>> found = {{geometry.find("Function Area("), "Area"},
                                                                  {geometry.find("Function Circle("), "Circle"},
                                                                  {geometry.find("Sub Log("), "Log"}};
        std::sort(found.begin(), found.end());
        std::string order;
        // The names are joined with single spaces, for example "Area Circle Log", to match
        // c.order.
        for (const auto& entry : found) order += (order.empty() ? "" : " ") + entry.second;
        EXPECT_EQ(order, c.order);
        // The declarations' own #If stays above every procedure; the comment moves with Circle.
        EXPECT_LT(geometry.find("#End If"), found.front().first);
        // The comment directly above Circle must still stand directly above it after the move. The
        // fixture uses plain '\n' line ends here.
        EXPECT_NE(geometry.find("' Area of a circle.\nPublic Function Circle("), std::string::npos) << geometry;
        // Platform, which is refused, and Sorted must both keep their fixture text exactly.
        EXPECT_EQ(ReadFile(project / "Platform.bas"), ReadFile(kShapes / "Platform.bas"));
        EXPECT_EQ(ReadFile(project / "Sorted.bas"), ReadFile(kShapes / "Sorted.bas"));
    }
}

TEST_F(SortProceduresCommand, OneComponentAndASecondRunChangeNothingMore) {
    // With --component Geometry, Platform is not touched, so the run exits 0.
    EXPECT_EQ(0, Run({"sort-procedures", "--component", "Geometry", project.string()})) << err.str();
    const std::string once = ReadFile(project / "Geometry.bas");
    EXPECT_NE(once, ReadFile(kShapes / "Geometry.bas"));
    // A second sort of text that is already sorted must leave it byte for byte the same.
    EXPECT_EQ(0, Run({"sort-procedures", "--component", "Geometry", project.string()})) << err.str();
    EXPECT_EQ(ReadFile(project / "Geometry.bas"), once);
    // An unknown --by value and an unknown component are both usage errors, with exit 2.
    EXPECT_EQ(2, Run({"sort-procedures", "--by", "size", project.string()}));
    EXPECT_EQ(2, Run({"sort-procedures", "--component", "Nowhere", project.string()}));
}

TEST_F(SortProceduresCommand, TheDialogIsAnsweredThroughExec) {
    // The answers file fills the Procedures field of FormSortProcedures with the sort "Type" and
    // then clicks OK, so the dialog runs without a person.
    std::ofstream(folder / "answers.json")
        << R"({"forms": {"FormSortProcedures": [{"fields": {"Procedures": {"sort": "Type"}}, "click": "OK"}]}})";
    // --at names the component and --diff prints the change as a unified diff on out. The file on
    // disk keeps its fixture text, as the last check of this test shows.
    EXPECT_EQ(0, Run({"exec", "SortProcedures", "--at", "Geometry", "--answers", (folder / "answers.json").string(),
                      "--diff", project.string()}))
        << err.str();
    // Sorted by type, the Sub goes below the Functions; the diff may show either one moving.
    EXPECT_NE(out.str().find("--- a/Geometry.bas"), std::string::npos) << out.str();
    EXPECT_TRUE(out.str().find("+Public Function Area(") != std::string::npos ||
                out.str().find("+Private Sub Log(") != std::string::npos)
        << out.str();
    EXPECT_EQ(ReadFile(project / "Geometry.bas"), ReadFile(kShapes / "Geometry.bas"));

    // --fields lists the fields of a form, one per line: the caption, the kind of control, then
    // where it stands, tab separated.
    ASSERT_EQ(0, Run({"exec", "--fields", "FormOptions"})) << err.str();
    EXPECT_NE(out.str().find("Use this date format\ttext box\tin Date Format\ton General\n"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("Module Header Variables\tlist box\ton Module Header\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace vantix::cli
