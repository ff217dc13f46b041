// vantix info, stats and line-numbers on modules that hold two procedures of the same name and kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli_test_support.h"

#include <map>
#include <regex>

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

// Each test gets its own copy of the Duplicates fixture, so the line-numbers test can rewrite
// S.bas without touching the fixture. The copy lies under the per-test scratch folder that
// TearDown removes.
class InfoCommand : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("info_command");
        project = CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "cli" / "Duplicates", "Duplicates");
    }

    fs::path project;
};

// Each module's block is matched whole and in order. The two P rows differ only in start and
// lines, so a duplicate is reported at its own position and is not merged into the first. In S,
// the last A starts at 13 with its body at 15, so two lines come before that body.
TEST_F(InfoCommand, ListsEachDuplicateWhereItStands) {
    ASSERT_EQ(RunArguments({"info", project.string()}), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("   M [Module] 8 lines, 2 declaration lines\n"
                        "      P (Property Get) start 3, body 3, lines 2\n"
                        "      P (Property Get) start 5, body 5, lines 4\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("   S [Module] 15 lines, 1 declaration lines\n"
                        "      A (Sub/Function) start 2, body 3, lines 3\n"
                        "      A (Sub/Function) start 5, body 6, lines 5\n"
                        "      B (Sub/Function) start 10, body 11, lines 3\n"
                        "      A (Sub/Function) start 13, body 15, lines 3\n"),
              std::string::npos)
        << text;
}

TEST_F(InfoCommand, JsonListsEachDuplicate) {
    ASSERT_EQ(RunArguments({"--json", "info", project.string()}), 0) << err.str();
    const auto document = nlohmann::json::parse(out.str());
    // Index 1 is taken to be S, listed after M. Each row is startLine, bodyLine and countLines:
    // the same numbers as the text output for S, in file order.
    const auto& components = document["projects"][0]["components"];
    ASSERT_EQ(components.size(), 2u);
    std::vector<std::vector<long>> spans;
    for (const auto& procedure : components[1]["procedures"])
        spans.push_back({procedure["startLine"], procedure["bodyLine"], procedure["countLines"]});
    EXPECT_EQ(spans, (std::vector<std::vector<long>>{{2, 3, 3}, {5, 6, 5}, {10, 11, 3}, {13, 15, 3}}));
}

// Rows are keyed by their text column. Counting every duplicate gives M 2 and S 4 (A, A, B, A);
// counting distinct names would give 1 and 2.
TEST_F(InfoCommand, StatsCountsEachDuplicateOnce) {
    const fs::path settings = CopySettings();
    ASSERT_EQ(RunArguments({"--settings", settings.string(), "--json", "stats", project.string()}), 0) << err.str();
    const auto document = nlohmann::json::parse(out.str());
    std::map<std::string, long> procedures;
    for (const auto& row : document["rows"]) procedures[row["text"].get<std::string>()] = row["procedures"].get<long>();
    EXPECT_EQ(procedures["M"], 2);
    EXPECT_EQ(procedures["S"], 4);
}

// Each duplicate is numbered within its own lines, and removing the numbers restores the files.
TEST_F(InfoCommand, LineNumbersReachEveryDuplicate) {
    const fs::path settings = CopySettings();
    const std::string before = testing::ReadFile(project / "S.bas");
    ASSERT_EQ(RunArguments({"--settings", settings.string(), "line-numbers", "add", project.string()}), 0) << err.str();
    const std::string numbered = testing::ReadFile(project / "S.bas");
    // The pattern needs two consecutive Debug.Print lines, each led by a number and spaces and
    // each ended by CRLF. So numbering reached inside a duplicate's body and kept the file's line
    // endings.
    EXPECT_TRUE(std::regex_search(numbered, std::regex("\r\n[0-9]+ +Debug\\.Print 1\r\n[0-9]+ +Debug\\.Print 2\r\n")))
        << numbered;
    ASSERT_EQ(RunArguments({"--settings", settings.string(), "line-numbers", "remove", project.string()}), 0)
        << err.str();
    // The comparison is byte for byte, CRLF included, so removal must undo exactly what add wrote.
    EXPECT_EQ(testing::ReadFile(project / "S.bas"), before);
}

}  // namespace
}  // namespace vantix::cli
