// vantix review and xmldoc on the example project: exit codes, JSON, the SARIF log's locations
// and a well-formed XML file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/command.h"
#include "cli/session.h"
#include "cli_test_support.h"
#include "test_files.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

// Fixture: copies the Invoicing example and the settings, and writes a Clean project whose only
// procedure uses its one parameter.
class ReviewCommandTest : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("review_command");
        CopyProject(fs::path(VANTIX_EXAMPLES) / "Invoicing", "Invoicing");
        CopySettings();
        fs::create_directories(folder / "Clean");
        // Written in binary mode so the CRLF line endings reach the file unchanged.
        std::ofstream(folder / "Clean" / "Module1.bas", std::ios::binary)
            << "Attribute VB_Name = \"Module1\"\r\nPublic Sub A(ByVal x As Long)\r\n    Debug.Print x\r\nEnd Sub\r\n";
    }

    // Runs the command line as the program does: vantix --settings FILE [--json] COMMAND ARGS... DIR
    int Run(const std::string& sProject, const std::vector<std::string>& colArguments, bool bJson = false,
            const std::string& sCommand = "review") {
        // sProject is a folder name under folder; the global options come before the command, and
        // the project path comes last.
        std::vector<std::string> colAll{"--settings", (folder / "settings.ini").string()};
        if (bJson) colAll.push_back("--json");
        colAll.push_back(sCommand);
        colAll.insert(colAll.end(), colArguments.begin(), colArguments.end());
        colAll.push_back((folder / sProject).string());
        return RunArguments(colAll);
    }
};

TEST_F(ReviewCommandTest, JsonListsTheFindingsAndExitsWithOne) {
    // Review exits 1 when it reports findings; the example must give exactly 7, both as count and
    // as the length of results.
    EXPECT_EQ(1, Run("Invoicing", {}, true));
    const auto objLog = nlohmann::json::parse(out.str());
    EXPECT_EQ(objLog["operation"], "review");
    EXPECT_EQ(objLog["count"], 7);
    EXPECT_EQ(objLog["results"].size(), 7u);
}

TEST_F(ReviewCommandTest, SarifPointsEachFindingAtItsFileLine) {
    // The same 7 findings in SARIF form, read from runs[0].results.
    EXPECT_EQ(1, Run("Invoicing", {"--format", "sarif"}));
    const auto objLog = nlohmann::json::parse(out.str());
    EXPECT_EQ(objLog["version"], "2.1.0");
    const auto& colResults = objLog["runs"][0]["results"];
    ASSERT_EQ(colResults.size(), 7u);
    for (const auto& objResult : colResults) {
        const std::string sMessage = objResult["message"]["text"];
        SCOPED_TRACE(sMessage);
        const auto& objLocation = objResult["locations"][0]["physicalLocation"];
        std::string sUri = objLocation["artifactLocation"]["uri"];
        if (sUri.rfind("file://", 0) == 0) sUri = sUri.substr(7);
        const std::vector<std::string> colLines = test_support::ReadTestFileLines(sUri);
        const long lLine = objLocation["region"]["startLine"];
        ASSERT_GE(lLine, 1);
        // startLine is 1-based, so it must lie between 1 and the file's line count; the index
        // below subtracts 1.
        ASSERT_LE(lLine, static_cast<long>(colLines.size()));
        // The message quotes the name; the file line must hold it.
        const std::size_t lQuote = sMessage.find('\'');
        // Takes the text from the first single quote up to the next quote or space. For example,
        // "The parameter 'x' is not used" gives x.
        const std::string sName = sMessage.substr(lQuote + 1, sMessage.find_first_of("' ", lQuote + 1) - lQuote - 1);
        EXPECT_NE(colLines[static_cast<std::size_t>(lLine - 1)].find(sName), std::string::npos)
            << colLines[static_cast<std::size_t>(lLine - 1)];
    }
}

// Each kind of finding is its own rule, told apart in every language the findings are written in.
TEST_F(ReviewCommandTest, SarifGivesEachKindOfFindingItsOwnRule) {
    // Pairs the word that follows "The" in each English message with the rule id it must carry.
    // The pairs are in the order the rules list must have.
    const std::pair<const char*, const char*> kKinds[] = {
        {"parameter", "unused-parameter"},
        {"variable", "unused-variable"},
        {"constant", "unused-constant"},
        {"procedure", "unused-procedure"},
        {"Enum", "unused-enum"},
        {"Declare", "unused-declare"},
        {"UDT", "unused-type"},
    };
    std::map<std::string, std::string> colEnglishRules;
    // Language 2 runs first: its English messages are matched to kinds, and each location's rule
    // is recorded. Language 4 must then give the same rule at the same location, whatever its
    // wording.
    for (const char* sLanguage : {"2", "4"}) {
        std::vector<std::string> colArguments{
            "--settings", (folder / "settings.ini").string(), "--language", sLanguage, "review", "--format",
            "sarif",      (folder / "Invoicing").string()};
        EXPECT_EQ(1, RunArguments(colArguments));
        const auto objLog = nlohmann::json::parse(out.str());
        const auto& colRules = objLog["runs"][0]["tool"]["driver"]["rules"];
        // The rules list must hold exactly one entry per kind, in kKinds order, each with a
        // non-empty short description.
        ASSERT_EQ(colRules.size(), std::size(kKinds));
        for (std::size_t i = 0; i < std::size(kKinds); ++i) {
            EXPECT_EQ(colRules[i]["id"], kKinds[i].second);
            EXPECT_FALSE(colRules[i]["shortDescription"]["text"].get<std::string>().empty());
        }
        std::set<std::string> colSeen;
        for (const auto& objResult : objLog["runs"][0]["results"]) {
            const std::string sMessage = objResult["message"]["text"];
            const std::string sRule = objResult["ruleId"];
            colSeen.insert(sRule);
            if (std::string(sLanguage) == "2") {
                // A message matches a kind when it starts with "The ", "The type " or "The
                // declaration " followed by the kind's word; the first match in kKinds wins.
                const auto* kind = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const auto& k) {
                    return sMessage.rfind(std::string("The ") + k.first, 0) == 0 ||
                           sMessage.rfind(std::string("The type ") + k.first, 0) == 0 ||
                           sMessage.rfind(std::string("The declaration ") + k.first, 0) == 0;
                });
                ASSERT_NE(kind, std::end(kKinds)) << sMessage;
                EXPECT_EQ(sRule, kind->second) << sMessage;
                // The locations, serialised by dump(), are the key that pairs a finding across the
                // two runs.
                colEnglishRules[objResult["locations"].dump()] = sRule;
            } else {
                EXPECT_EQ(colEnglishRules[objResult["locations"].dump()], sRule) << sMessage;
            }
        }
        // At least three different rules must occur, so the mapping is exercised on more than one
        // kind.
        EXPECT_GE(colSeen.size(), 3u);
    }
}

TEST_F(ReviewCommandTest, NothingFoundExitsWithZero) {
    // A project without findings exits 0 with both SARIF and plain output, and the SARIF results
    // array is empty.
    EXPECT_EQ(0, Run("Clean", {"--format", "sarif"}));
    EXPECT_TRUE(nlohmann::json::parse(out.str())["runs"][0]["results"].empty());
    EXPECT_EQ(0, Run("Clean", {}));
}

TEST_F(ReviewCommandTest, XmlDocWritesAWellFormedFile) {
    const fs::path objOutput = folder / "doc.xml";
    EXPECT_EQ(0, Run("Invoicing", {"-o", objOutput.string()}, false, "xmldoc"));
    // Runs xmllint through the shell, which must find it installed. The path is single-quoted so
    // spaces in it survive.
    const std::string sCommand = "xmllint --noout '" + objOutput.string() + "'";
    EXPECT_EQ(0, std::system(sCommand.c_str()));
}

TEST_F(ReviewCommandTest, UnknownFormatIsAUsageError) {
    // An unknown --format is a usage error: it exits 2 and writes a message prefixed "vantix: " to
    // stderr.
    EXPECT_EQ(2, Run("Invoicing", {"--format", "xml"}));
    EXPECT_NE(err.str().find("vantix: "), std::string::npos);
}

}  // namespace
}  // namespace vantix::cli
