// vantix find and callers, run as the command line runs them on a copy of a fixture project.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "cli/session.h"
#include "cli_test_support.h"

namespace vantix::cli {
namespace {

namespace fs = std::filesystem;

using testing::ReadFile;

// Each test gets its own copy of the operations find fixture, under a per-test folder that
// TearDown removes.
class FindCallersCommand : public testing::CommandLineTest {
protected:
    void SetUp() override {
        MakeFolder("find_callers_commands");
        project = CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "operations" / "find" / "Shop", "Shop");
    }

    // Runs the command line as the program does: vantix [--json] COMMAND ARGS...
    int Run(const std::string& sCommand, std::vector<std::string> colArguments, bool bJson = false) {
        // The argument list puts the optional --json first, then the command, then its arguments
        // in the caller's order. Options may follow the project path, as the find tests pass them.
        std::vector<std::string> colAll;
        if (bJson) colAll.push_back("--json");
        colAll.push_back(sCommand);
        colAll.insert(colAll.end(), colArguments.begin(), colArguments.end());
        return RunArguments(colAll);
    }

    fs::path project;
};

TEST_F(FindCallersCommand, FindPrintsTheTreeAndExitsOneWhenFound) {
    // find exits 1 when it finds a match and 0, with empty output, when it finds none. The tree
    // nests project, folder, component and procedure above each line found. The declaration of
    // Ship matches itself. With --whole-word, Ship_Count is not listed. The o.Ship line is listed
    // with its comment: only the match inside the comment is left out.
    EXPECT_EQ(1, Run("find", {"Ship", project.string(), "--whole-word", "--exclude-comments"}));
    EXPECT_EQ(out.str(),
              "Shop\n"
              "   Modules\n"
              "      Module1\n"
              "         Public Sub Restock()\n"
              "            o.Ship 3 ' Ship now\n"
              "   Class Modules\n"
              "      Order\n"
              "         Public Sub Ship(ByVal lCount As Long)\n"
              "            Public Sub Ship(ByVal lCount As Long)\n"
              "         Private Sub Class_Initialize()\n"
              "            Ship 0\n");
    EXPECT_EQ(0, Run("find", {"Missing", project.string()}));
    EXPECT_EQ(out.str(), "");
}

TEST_F(FindCallersCommand, FindJsonHasTheDocumentedShape) {
    EXPECT_EQ(1, Run("find", {"Ship_Count", project.string(), "--match-case"}, true));
    const auto objResult = nlohmann::json::parse(out.str());
    EXPECT_EQ(objResult["operation"], "find");
    EXPECT_EQ(objResult["caption"], "String Search Results: Ship_Count");
    EXPECT_EQ(objResult["count"], 1);
    ASSERT_EQ(objResult["results"].size(), 1u);
    const nlohmann::json objExpected{{"project", "Shop"},
                                     {"projectPath", project.string()},
                                     {"folder", "Modules"},
                                     {"component", "Module1"},
                                     {"procedure", "Public Sub Restock()"},
                                     {"line", 7},
                                     {"column", 5},
                                     {"text", "Ship_Count = 1"},
                                     {"recorded", "Ship_Count = 1"},
                                     {"searched", "Ship_Count"},
                                     {"file", (project / "Module1.bas").string()},
                                     {"fileLine", 8}};
    EXPECT_EQ(objResult["results"][0], objExpected);
}

TEST_F(FindCallersCommand, FindReplaceChangesOnlyListedOccurrencesAndSaves) {
    // Only the listed occurrences are replaced and saved. o.Ship becomes o.Send, the comment's
    // "Ship now" and Ship_Count stay, and Order's Sub Ship is renamed in its own file.
    EXPECT_EQ(1, Run("find", {"Ship", project.string(), "--whole-word", "--exclude-comments", "--replace", "Send"}));
    EXPECT_EQ(ReadFile(project / "Module1.bas"),
              "Attribute VB_Name = \"Module1\"\r\nOption Explicit\r\n\r\n"
              "Public Sub Restock()\r\n    Dim o As Order\r\n"
              "    Set o = New Order\r\n    o.Send 3 ' Ship now\r\n"
              "    Ship_Count = 1\r\nEnd Sub\r\n");
    EXPECT_NE(ReadFile(project / "Order.cls").find("Public Sub Send(ByVal lCount As Long)\r\n"), std::string::npos);
}

// Renaming a member by replace keeps its hidden attributes under the new name, and renaming it
// back gives the original files.
TEST_F(FindCallersCommand, FindReplaceRenamingAMemberKeepsItsAttributes) {
    // The Attribute lines must follow the renamed member: after the property Get in Counter, and
    // after the shared declaration line of Meter's public variables. Renaming back must give both
    // files byte for byte.
    const fs::path members =
        CopyProject(fs::path(VANTIX_TEST_FIXTURES) / "host" / "files" / "renamed_members", "Members");
    const std::string sCounter = ReadFile(members / "Counter.cls");
    const std::string sMeter = ReadFile(members / "Meter.cls");
    EXPECT_EQ(1, Run("find", {"Value", "--match-case", "--whole-word", "--replace", "Amount", members.string()}));
    EXPECT_NE(ReadFile(members / "Counter.cls")
                  .find("Public Property Get Amount() As Long\r\nAttribute Amount.VB_UserMemID = 0\r\n"
                        "Attribute Amount.VB_Description = \"The value\"\r\n    Amount = m_lValue\r\n"),
              std::string::npos)
        << ReadFile(members / "Counter.cls");
    EXPECT_NE(ReadFile(members / "Meter.cls")
                  .find("Public Reading As Long, Amount As Long\r\nAttribute Amount.VB_VarUserMemId = 0\r\n"
                        "Attribute Amount.VB_VarDescription = \"The value\"\r\n"),
              std::string::npos)
        << ReadFile(members / "Meter.cls");
    EXPECT_EQ(1, Run("find", {"Amount", "--match-case", "--whole-word", "--replace", "Value", members.string()}));
    EXPECT_EQ(ReadFile(members / "Counter.cls"), sCounter);
    EXPECT_EQ(ReadFile(members / "Meter.cls"), sMeter);
}

// Order.Ship has two callers. Module1's call is at column 7: four spaces and "o." come before
// Ship. The second is Order's own Class_Initialize. A procedure with no callers exits 0. An
// unknown procedure, or --kind put on Ship, exits 2 with the "vantix: " prefix on err.
TEST_F(FindCallersCommand, CallersListsCallsAndExitCodes) {
    EXPECT_EQ(1, Run("callers", {"Order.Ship", project.string()}, true));
    const auto objResult = nlohmann::json::parse(out.str());
    EXPECT_EQ(objResult["operation"], "callers");
    EXPECT_EQ(objResult["caption"], "Procedure Callers Results: Ship");
    ASSERT_EQ(objResult["count"], 2);
    EXPECT_EQ(objResult["results"][0]["component"], "Module1");
    EXPECT_EQ(objResult["results"][0]["column"], 7);
    EXPECT_EQ(objResult["results"][1]["component"], "Order");

    EXPECT_EQ(0, Run("callers", {"Module1.Restock", project.string()}));
    EXPECT_EQ(2, Run("callers", {"Order.Missing", project.string()}));
    EXPECT_NE(err.str().find("vantix: "), std::string::npos);
    EXPECT_EQ(2, Run("callers", {"Order.Ship", project.string(), "--kind", "put"}));
    EXPECT_NE(err.str().find("vantix: "), std::string::npos);
}

}  // namespace
}  // namespace vantix::cli
