// ConvertSelectionCase: exactly the selected characters change, line by line.

#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace vantix::shell::testing {
namespace {

// Fixture with one standard module of four lines in a connected editor. The edit log is cleared
// after loading, so it records only the conversion's edits.
class CaseConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        objEditor.Connect();
        host::memory::ProjectInfo objInfo;
        objInfo.name = "Project1";
        auto objProject = objEditor.objVBE->AddProject(objInfo);
        auto objComponent = objProject->AddComponent("Module1", host::vbext_ct_StdModule);
        objModule = objComponent->Code();
        // The third line holds a literal, a comment and the non-ASCII byte \xF1, which upper-cases
        // to \xD1 in the cases below.
        objModule->LoadLines({"Dim abc As String", "", "x = \"Hello\" ' A\xF1o", "End"});
        objModule->ClearEditLog();
    }

    void Select(long lStartLine, long lStartColumn, long lEndLine, long lEndColumn) {
        auto objPane = objModule->CodePane();
        // The pane is shown before selecting. Without an active code window the command only shows
        // a message, as the last test checks.
        objPane->Show();
        objPane->SetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
    }

    std::vector<long> colReplacedLines() {
        std::vector<long> colLines;
        for (const auto& objEdit : objModule->EditLog()) {
            EXPECT_EQ(objEdit.kind, host::memory::CodeEdit::Kind::Replace);
            for (long k = 0; k < objEdit.count; ++k) colLines.push_back(objEdit.line + k);
        }
        return colLines;
    }

    ConnectedEditor objEditor{"case_conversion"};
    std::shared_ptr<host::memory::MemoryCodeModule> objModule;
};

struct CaseConversionCase {
    const char* sName;
    // 1 converts to upper case and 2 to lower case, the same arguments the action codes route to.
    int eCase;
    long lStartLine, lStartColumn, lEndLine, lEndColumn;
    std::vector<std::string> colExpected;
    std::vector<long> colReplaced;
};

TEST_F(CaseConversionTest, ConvertsExactlyTheSelection) {
    const std::vector<std::string> kOriginal = {"Dim abc As String", "", "x = \"Hello\" ' A\xF1o", "End"};
    // Columns are 1-based and the end column is exclusive, so 1,5 to 1,8 covers abc. Every line
    // the selection touches is replaced, even when its text does not change, except an empty line,
    // which is skipped.
    const CaseConversionCase kCases[] = {
        {"within one line", 1, 1, 5, 1, 8, {"Dim ABC As String", "", "x = \"Hello\" ' A\xF1o", "End"}, {1}},
        {"empty selection rewrites the line unchanged", 1, 1, 5, 1, 5, kOriginal, {1}},
        {"to the end of the first line",
         1,
         1,
         12,
         1,
         18,
         {"Dim abc As STRING", "", "x = \"Hello\" ' A\xF1o", "End"},
         {1}},
        {"end in column 1 keeps the last line",
         1,
         1,
         5,
         3,
         1,
         {"Dim ABC AS STRING", "", "x = \"Hello\" ' A\xF1o", "End"},
         {1, 3}},
        {"middle lines whole, empty line skipped, literals and comments too",
         1,
         1,
         1,
         4,
         2,
         {"DIM ABC AS STRING", "", "X = \"HELLO\" ' A\xD1O", "End"},
         {1, 3, 4}},
        {"lower case", 2, 3, 1, 4, 4, {"Dim abc As String", "", "x = \"hello\" ' a\xF1o", "end"}, {3, 4}},
        {"start column past the end of its line", 1, 4, 9, 4, 12, kOriginal, {4}},
    };
    for (const CaseConversionCase& objCase : kCases) {
        // Reloading and clearing the log before each case keeps the cases independent.
        objModule->LoadLines(kOriginal);
        objModule->ClearEditLog();
        Select(objCase.lStartLine, objCase.lStartColumn, objCase.lEndLine, objCase.lEndColumn);
        objEditor.Main().ConvertSelectionCase(objCase.eCase);
        EXPECT_EQ(objModule->AllLines(), objCase.colExpected) << objCase.sName;
        EXPECT_EQ(colReplacedLines(), objCase.colReplaced) << objCase.sName;
        // The selection must come back exactly as it was set.
        long lStartLine = 0, lStartColumn = 0, lEndLine = 0, lEndColumn = 0;
        objModule->CodePane()->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
        EXPECT_EQ((std::vector<long>{lStartLine, lStartColumn, lEndLine, lEndColumn}),
                  (std::vector<long>{objCase.lStartLine, objCase.lStartColumn, objCase.lEndLine, objCase.lEndColumn}))
            << objCase.sName;
    }
}

TEST_F(CaseConversionTest, DispatchedFromItsActionCodes) {
    Select(1, 1, 1, 4);
    // 103 converts to upper case and 107 to lower case, so Dim (columns 1 to 3) becomes DIM and
    // then dim.
    objEditor.Main().ExecuteAction(103);
    EXPECT_EQ(objModule->AllLines()[0], "DIM abc As String");
    objEditor.Main().ExecuteAction(107);
    EXPECT_EQ(objModule->AllLines()[0], "dim abc As String");
}

TEST_F(CaseConversionTest, LineThatCannotBeReplacedKeepsItsTextAndTheRestGoesOn) {
    Select(1, 1, 3, 3);
    objModule->FailNextEdits(7, 1);
    objEditor.Main().ConvertSelectionCase(1);
    EXPECT_EQ(objModule->AllLines(),
              (std::vector<std::string>{"Dim abc As String", "", "X = \"Hello\" ' A\xF1o", "End"}));
}

TEST(CaseConversionWithoutPane, NoActiveCodeWindowShowsMessage901) {
    ConnectedEditor editor("case_conversion_no_pane");
    editor.Connect();
    // Records are cleared after Connect, so only the command's message box is counted.
    editor.UI().ClearRecords();
    editor.Main().ConvertSelectionCase(1);
    ASSERT_EQ(editor.UI().MsgBoxes().size(), 1u);
    EXPECT_EQ(editor.UI().MsgBoxes()[0].prompt, "There is no active code window.");
    EXPECT_EQ(editor.UI().MsgBoxes()[0].title, "Vantix 3.0");
}

}  // namespace
}  // namespace vantix::shell::testing
