// How the command line names projects and places: two projects of the same name kept apart, the
// folders given or found below them, --component in info, and result locations a user can jump to
// (grep-style lines, JSON file and file line) counted as grep -n counts a file's lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli_test_support.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ReadFile;

// Sales is the small project copied for most tests. line_end_variants holds files whose file lines
// differ from their code lines.
const fs::path kSales = fs::path(VANTIX_TEST_FIXTURES) / "operations" / "statistics" / "Sales";
const fs::path kRealVariants = fs::path(VANTIX_TEST_FIXTURES) / "real" / "line_end_variants";

// SetUp copies the settings into a fresh folder, and Run passes them ahead of every other
// argument.
class ProjectsAndLocations : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("projects_and_locations");
        settingsFile = CopySettings();
    }

    // Takes the arguments by value so the --settings prefix is added to a copy only.
    int Run(std::vector<std::string> colArguments) {
        colArguments.insert(colArguments.begin(), {"--settings", settingsFile.string()});
        return RunArguments(colArguments);
    }

    // Two copies of a project in folders of the same name, so both are called VBAProject.
    std::pair<fs::path, fs::path> TwoVBAProjects(const fs::path& source) {
        // The parent folders are made first; CopyProject is then given "one/VBAProject" and
        // "two/VBAProject" relative to the test folder.
        fs::create_directories(folder / "one");
        fs::create_directories(folder / "two");
        return {CopyProject(source, "one/VBAProject"), CopyProject(source, "two/VBAProject")};
    }

    fs::path settingsFile;
};

// Both copies hold the same 7 items at 63%, so the group line reads 14 (63%). Each project is told
// apart by its path in parentheses, and no "not unique" complaint may appear.
TEST_F(ProjectsAndLocations, TwoProjectsOfTheSameNameStayApart) {
    const auto [one, two] = TwoVBAProjects(kSales);

    ASSERT_EQ(0, Run({"stats", one.string(), two.string()})) << err.str();
    EXPECT_EQ(std::string::npos, err.str().find("not unique")) << err.str();
    const std::string sTable = out.str();
    EXPECT_NE(std::string::npos, sTable.find("VBAProject (" + one.string() + ")\tProject\t7 (63%)")) << sTable;
    EXPECT_NE(std::string::npos, sTable.find("VBAProject (" + two.string() + ")\tProject\t7 (63%)")) << sTable;
    EXPECT_NE(std::string::npos, sTable.find("Project Group\tProject Group\t14 (63%)")) << sTable;

    ASSERT_EQ(0, Run({"--json", "stats", one.string(), two.string()})) << err.str();
    // Counts JSON rows carrying a projectPath per path; each copy must yield exactly 3 such rows
    // under the same project name.
    std::map<std::string, int> colRowsOfPath;
    const json stats = json::parse(out.str());
    for (const json& row : stats["rows"]) {
        if (row.contains("projectPath")) {
            EXPECT_EQ("VBAProject", row["project"]);
            ++colRowsOfPath[row["projectPath"]];
        }
    }
    EXPECT_EQ((std::map<std::string, int>{{one.string(), 3}, {two.string(), 3}}), colRowsOfPath);

    // The search lists each project under a node of its own, and JSON tells them by folder.
    ASSERT_EQ(1, Run({"--json", "find", "Total", one.string(), two.string()})) << err.str();
    const json found = json::parse(out.str());
    std::map<std::string, int> colResultsOfPath;
    for (const json& result : found["results"]) {
        EXPECT_EQ("VBAProject", result["project"]);
        ++colResultsOfPath[result["projectPath"]];
    }
    ASSERT_EQ(2u, colResultsOfPath.size());
    EXPECT_EQ(colResultsOfPath[one.string()], colResultsOfPath[two.string()]);
    ASSERT_EQ(1, Run({"find", "Total", one.string(), two.string()}));
    // In text output each project node is indented three spaces and names its path.
    EXPECT_NE(std::string::npos, out.str().find("   VBAProject (" + one.string() + ")\n")) << out.str();
    EXPECT_NE(std::string::npos, out.str().find("   VBAProject (" + two.string() + ")\n")) << out.str();
}

// Builds a repository with the remaining Sales files at the top, components in src and
// tools/addin, and a stray .bas under .git that must never be named.
TEST_F(ProjectsAndLocations, AFolderWithoutComponentsNamesTheProjectsBelowIt) {
    CopyProject(kSales, "repo");
    fs::create_directories(folder / "repo" / "src");
    fs::rename(folder / "repo" / "Module1.bas", folder / "repo" / "src" / "Module1.bas");
    fs::rename(folder / "repo" / "Invoice.cls", folder / "repo" / "src" / "Invoice.cls");
    fs::create_directories(folder / "repo" / "tools" / "addin");
    fs::copy_file(kSales / "Module1.bas", folder / "repo" / "tools" / "addin" / "Helpers.bas");
    fs::create_directories(folder / "repo" / ".git" / "objects");
    fs::copy_file(kSales / "Module1.bas", folder / "repo" / ".git" / "objects" / "Stray.bas");
    const std::string sRepo = (folder / "repo").string();

    // stats on the top folder refuses with exit 2 and lists the folders below that hold
    // components. The "\n" after src keeps a longer path from matching.
    EXPECT_EQ(2, Run({"stats", sRepo}));
    EXPECT_NE(std::string::npos, err.str().find("no component files")) << err.str();
    EXPECT_NE(std::string::npos, err.str().find(sRepo + "/src\n")) << err.str();
    EXPECT_NE(std::string::npos, err.str().find(sRepo + "/tools/addin")) << err.str();
    EXPECT_EQ(std::string::npos, err.str().find(".git")) << err.str();

    // info --recursive finds both projects in the order src then tools/addin, each named after its
    // folder.
    ASSERT_EQ(0, Run({"--json", "info", "--recursive", sRepo})) << err.str();
    const json info = json::parse(out.str());
    ASSERT_EQ(2u, info["projects"].size());
    EXPECT_EQ(sRepo + "/src", info["projects"][0]["projectPath"]);
    EXPECT_EQ("src", info["projects"][0]["name"]);
    EXPECT_EQ(sRepo + "/tools/addin", info["projects"][1]["projectPath"]);

    // A folder with only empty folders below it is refused with a message about the folder "or
    // below it".
    fs::create_directories(folder / "empty" / "nothing");
    EXPECT_EQ(2, Run({"stats", (folder / "empty").string()}));
    EXPECT_NE(std::string::npos, err.str().find("or below it")) << err.str();
}

// The --component name is matched in any letter case ("invoice" finds Invoice), and only that
// component is listed. An unknown name exits 2.
TEST_F(ProjectsAndLocations, InfoListsOnlyTheComponentAsked) {
    const fs::path project = CopyProject(kSales, "Sales");
    ASSERT_EQ(0, Run({"--json", "info", "--component", "invoice", project.string()})) << err.str();
    const json info = json::parse(out.str());
    ASSERT_EQ(1u, info["projects"].size());
    ASSERT_EQ(1u, info["projects"][0]["components"].size());
    EXPECT_EQ("Invoice", info["projects"][0]["components"][0]["name"]);

    ASSERT_EQ(0, Run({"info", "--component", "Module1", project.string()}));
    EXPECT_NE(std::string::npos, out.str().find("   Module1 [Module]"));
    EXPECT_EQ(std::string::npos, out.str().find("Invoice"));

    EXPECT_EQ(2, Run({"info", "--component", "Nowhere", project.string()}));
    EXPECT_NE(std::string::npos, err.str().find("--component Nowhere: no such component")) << err.str();
}

// What grep -n prints for the lines holding the text (any case), as "path:line" -> line text
// without its line end and outer blanks.
std::map<std::string, std::string> GrepLines(const std::string& sText, const std::vector<fs::path>& colFiles) {
    // Text and paths are wrapped in single quotes for the shell. -F takes the text literally and
    // -i ignores case.
    std::string sCommand = "grep -n -i -F -e '" + sText + "'";
    for (const fs::path& file : colFiles) sCommand += " '" + file.string() + "'";
    std::map<std::string, std::string> colLines;
    FILE* pipe = ::popen(sCommand.c_str(), "r");
    // If the pipe cannot be opened the map is empty, which the callers' ASSERT_FALSE then reports.
    if (!pipe) return colLines;
    std::string sOutput;
    char buffer[4096];
    // Reads the whole output in 4096-byte pieces until fread returns 0.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) sOutput.append(buffer, n);
    ::pclose(pipe);
    std::istringstream lines(sOutput);
    for (std::string sLine; std::getline(lines, sLine);) {
        // Each grep line is "path:number:text" and is split at its first two colons, so paths must
        // not contain a colon. For example, "M.bas:12:    End Function\r" gives key "M.bas:12" and
        // value "End Function".
        const std::size_t lPath = sLine.find(':');
        const std::size_t lNumber = sLine.find(':', lPath + 1);
        std::string sRest = sLine.substr(lNumber + 1);
        while (!sRest.empty() && (sRest.back() == '\r' || sRest.back() == ' ' || sRest.back() == '\t'))
            sRest.pop_back();
        sRest.erase(0, sRest.find_first_not_of(" \t"));
        colLines[sLine.substr(0, lNumber)] = sRest;
    }
    return colLines;
}

TEST_F(ProjectsAndLocations, GrepFormatCountsLinesAsGrepDoes) {
    // Files with CR LF and LF line ends, hidden member attributes of procedures and variables, and
    // a form's designer header: each shifts the file's line numbers away from the module's.
    const fs::path project = CopyProject(kRealVariants, "variants");
    // .frx files are left out of the grep input; the list is sorted so the command is built the
    // same way each run.
    std::vector<fs::path> colFiles;
    for (const auto& entry : fs::directory_iterator(project))
        if (entry.path().extension() != ".frx") colFiles.push_back(entry.path());
    std::sort(colFiles.begin(), colFiles.end());

    for (const std::string sText : {"End Function", "pSpecs", "Item"}) {
        const std::map<std::string, std::string> colExpected = GrepLines(sText, colFiles);
        // The fixture must contain each text, so the comparison below cannot pass on two empty
        // maps.
        ASSERT_FALSE(colExpected.empty()) << sText;
        ASSERT_EQ(1, Run({"find", sText, "--format", "grep", project.string()})) << err.str();
        std::map<std::string, std::string> colFound;
        std::istringstream lines(out.str());
        for (std::string sLine; std::getline(lines, sLine);) {
            // path:line:column: text
            const std::size_t lPath = sLine.find(':');
            const std::size_t lNumber = sLine.find(':', lPath + 1);
            // Finding ": " after the line number skips the column, so the key is path:line and the
            // value is the text after the colon and space, matching GrepLines' keys.
            const std::size_t lColumn = sLine.find(": ", lNumber + 1);
            ASSERT_NE(std::string::npos, lColumn) << sLine;
            colFound[sLine.substr(0, lNumber)] = sLine.substr(lColumn + 2);
        }
        // Header and attribute lines are no code: grep finds them, the search does not.
        std::map<std::string, std::string> colCode;
        // rfind with position 0 tests whether the text starts with "Attribute "; those lines are
        // removed from grep's hits before comparing.
        for (const auto& [where, text] : colExpected)
            if (text.rfind("Attribute ", 0) != 0) colCode[where] = text;
        EXPECT_EQ(colCode, colFound) << sText;
    }

    // JSON names the same file and file line beside the code module's line.
    ASSERT_EQ(1, Run({"--json", "find", "pSpecs", project.string()}));
    const std::map<std::string, std::string> colExpected = GrepLines("pSpecs", colFiles);
    const json found = json::parse(out.str());
    ASSERT_FALSE(found["results"].empty());
    for (const json& result : found["results"]) {
        const std::string sWhere =
            result["file"].get<std::string>() + ":" + std::to_string(result["fileLine"].get<long>());
        EXPECT_EQ(1u, colExpected.count(sWhere)) << sWhere;
        EXPECT_LE(result["line"].get<long>(), result["fileLine"].get<long>());
    }
}

// The locations of the grep format and of JSON are compared as sets of path:line. SARIF is checked
// against JSON by start line alone, so files sharing a line number count once.
TEST_F(ProjectsAndLocations, ReviewLocationsAgreeAcrossFormats) {
    const fs::path project = CopyProject(kRealVariants, "variants");
    ASSERT_EQ(1, Run({"review", "--format", "grep", project.string()})) << err.str();
    std::set<std::string> colGrep;
    std::istringstream lines(out.str());
    for (std::string sLine; std::getline(lines, sLine);) {
        const std::size_t lPath = sLine.find(':');
        colGrep.insert(sLine.substr(0, sLine.find(':', lPath + 1)));
    }
    ASSERT_EQ(1, Run({"--json", "review", project.string()}));
    std::set<std::string> colJson;
    const json review = json::parse(out.str());
    for (const json& result : review["results"])
        colJson.insert(result["file"].get<std::string>() + ":" + std::to_string(result["fileLine"].get<long>()));
    EXPECT_EQ(colGrep, colJson);
    ASSERT_EQ(1, Run({"review", "--format", "sarif", project.string()}));
    std::set<long> colSarifLines, colJsonLines;
    const json sarif = json::parse(out.str());
    for (const json& result : sarif["runs"][0]["results"])
        colSarifLines.insert(result["locations"][0]["physicalLocation"]["region"]["startLine"].get<long>());
    // The line number is the text after the last colon of each path:line key.
    for (const std::string& sWhere : colJson) colJsonLines.insert(std::stol(sWhere.substr(sWhere.rfind(':') + 1)));
    EXPECT_EQ(colJsonLines, colSarifLines);
}

// name becomes the test's suffix through the name generator below, so it must be a valid
// identifier.
struct RefusedCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* message;
};

// Inherits ProjectsAndLocations for its SetUp and its --settings prefix.
class RefusedArguments : public ProjectsAndLocations, public ::testing::WithParamInterface<RefusedCase> {};

// The project path is appended last, and a refusal must exit 2, explain itself in err and print
// nothing to out.
TEST_P(RefusedArguments, ExitTwoWithTheCause) {
    const fs::path project = CopyProject(kSales, "Sales");
    std::vector<std::string> colArguments = GetParam().arguments;
    colArguments.push_back(project.string());
    EXPECT_EQ(2, Run(colArguments));
    EXPECT_NE(std::string::npos, err.str().find(GetParam().message)) << err.str();
    EXPECT_EQ("", out.str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedArguments,
    ::testing::Values(RefusedCase{"EmptyFindText", {"find", ""}, "the text to find is empty"},
                      RefusedCase{"UnderscoreWithoutWholeWord",
                                  {"find", "Total", "--underscore-separator"},
                                  "--underscore-separator only applies with --whole-word"},
                      RefusedCase{"UnknownFindFormat", {"find", "Total", "--format", "xml"}, "unknown format 'xml'"},
                      RefusedCase{"UnknownCallersFormat",
                                  {"callers", "Module1.Total", "--format", "sarif"},
                                  "unknown format 'sarif'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs without --settings. The version line must start with "vantix " joined to
// VANTIX_VERSION_TEXT, which therefore has to be a string literal, and review's help must name
// each unused-* kind.
TEST_F(ProjectsAndLocations, VersionAndHelpTellTheTruth) {
    ASSERT_EQ(0, RunArguments({"--version"}));
    EXPECT_EQ(0u, out.str().find("vantix " VANTIX_VERSION_TEXT)) << out.str();
    ASSERT_EQ(0, RunArguments({"review", "--help"}));
    for (const char* kind : {"unused-parameter", "unused-variable", "unused-constant", "unused-procedure",
                             "unused-enum", "unused-declare", "unused-type"})
        EXPECT_NE(std::string::npos, out.str().find(kind)) << kind;
}

}  // namespace
}  // namespace vantix::cli
