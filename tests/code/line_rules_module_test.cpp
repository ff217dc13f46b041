// The line rules that read a code module: joining continued lines, declaration lines, procedure
// bounds and With-block completion.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/line_rules.h"
#include "line_rules_fixture.h"

namespace vantix::code {
namespace {

using testing::ReadFixtureLines;
using testing::TestEditor;

// Each test gets a fresh editor. Load adds the fixture as Module1 and keeps its component in
// m_objComponent, which the failing-module test later wraps.
class LineRulesModuleTest : public ::testing::Test {
protected:
    host::CodeModule& Load(const std::string& sFixture) {
        m_objComponent = m_objEditor.Add("Module1", ReadFixtureLines(sFixture));
        return *m_objComponent->CodeModule();
    }

    TestEditor m_objEditor;
    std::shared_ptr<host::memory::MemoryComponent> m_objComponent;
};

// One forward join: the asked line, the joined text, the first physical line as read, and the last
// physical line the join reached.
struct LogicalLineCase {
    long lLine;
    std::string sJoined;
    std::string sFirstLine;
    long lLastLine;
};

class LogicalLineTest : public LineRulesModuleTest, public ::testing::WithParamInterface<LogicalLineCase> {};

TEST_P(LogicalLineTest, JoinsForward) {
    const auto& c = GetParam();
    auto& objModule = Load("line_rules/logical_lines.bas");
    std::string sFirstLine = "unset";
    long lLastLine = -1;
    EXPECT_EQ(sGetLogicalLine(objModule, c.lLine, sFirstLine, lLastLine), c.sJoined) << c.lLine;
    EXPECT_EQ(sFirstLine, c.sFirstLine) << c.lLine;
    EXPECT_EQ(lLastLine, c.lLastLine) << c.lLine;
}

INSTANTIATE_TEST_SUITE_P(
    LogicalLines, LogicalLineTest,
    ::testing::Values(LogicalLineCase{2, "Private Const csList As String = \"a, \" & \"b, \" & \"c\"",
                                      "Private Const csList As String = \"a, \" & _", 4},
                      LogicalLineCase{3, "\"b, \" & \"c\"", "    \"b, \" & _", 4},
                      // A comment line that ends in " _" continues like code.
                      LogicalLineCase{5, "' A comment that goes on onto this line", "' A comment that goes on _", 6},
                      // The join stops at the empty line with the pieces so far, ending in a space.
                      LogicalLineCase{7, "Private m_lCount As Long ", "Private m_lCount As Long _", 8},
                      LogicalLineCase{9, "Dim x As Long", "Dim x As Long", 9}, LogicalLineCase{10, "", "", 10},
                      LogicalLineCase{0, "", "", 0}));

// sPreceding holds the continued lines above the asked line, joined without it; sEndingAt adds the
// asked line itself, keeping its own trailing " _".
struct PrecedingCase {
    long lLine;
    std::string sPreceding;
    std::string sEndingAt;
};

class PrecedingLinesTest : public LineRulesModuleTest, public ::testing::WithParamInterface<PrecedingCase> {};

TEST_P(PrecedingLinesTest, JoinsBackward) {
    const auto& c = GetParam();
    auto& objModule = Load("line_rules/logical_lines.bas");
    EXPECT_EQ(sGetPrecedingContinuedLines(objModule, c.lLine), c.sPreceding) << c.lLine;
    EXPECT_EQ(sGetLogicalLineEndingAt(objModule, c.lLine), c.sEndingAt) << c.lLine;
}

INSTANTIATE_TEST_SUITE_P(LogicalLines, PrecedingLinesTest,
                         ::testing::Values(PrecedingCase{4, "Private Const csList As String = \"a, \" & \"b, \" & ",
                                                         "Private Const csList As String = \"a, \" & \"b, \" & \"c\""},
                                           PrecedingCase{3, "Private Const csList As String = \"a, \" & ",
                                                         "Private Const csList As String = \"a, \" & \"b, \" & _"},
                                           PrecedingCase{2, "", "Private Const csList As String = \"a, \" & _"},
                                           PrecedingCase{6, "' A comment that goes on ",
                                                         "' A comment that goes on onto this line"},
                                           PrecedingCase{8, "Private m_lCount As Long ", "Private m_lCount As Long "},
                                           PrecedingCase{1, "", "Option Explicit"}, PrecedingCase{50, "", ""}));

// lStart is where the procedure's span begins, including comment lines above it. The declaration
// runs from lDeclarationFirst to lDeclarationLast, and lEnd is its last line.
struct ProcedureLinesCase {
    std::string sName;
    host::vbext_ProcKind eKind;
    bool bFound;
    long lStart;
    long lDeclarationFirst;
    long lDeclarationLast;
    long lEnd;
    std::string sDeclaration;
};

class ProcedureLinesTest : public LineRulesModuleTest, public ::testing::WithParamInterface<ProcedureLinesCase> {};

TEST_P(ProcedureLinesTest, FindsBoundsAndDeclaration) {
    const auto& c = GetParam();
    auto& objModule = Load("line_rules/procedures.bas");
    // When nothing is found, only the declaration and end outputs are checked for 0; lStart is not
    // checked.
    long lStart = -1, lFirst = -1, lLast = -1, lEnd = -1;
    EXPECT_EQ(bGetProcedureLines(objModule, c.sName, c.eKind, lStart, lFirst, lLast, lEnd), c.bFound) << c.sName;
    if (c.bFound) {
        EXPECT_EQ(lStart, c.lStart) << c.sName;
        EXPECT_EQ(lFirst, c.lDeclarationFirst) << c.sName;
        EXPECT_EQ(lLast, c.lDeclarationLast) << c.sName;
        EXPECT_EQ(lEnd, c.lEnd) << c.sName;
    } else {
        EXPECT_EQ(lFirst, 0) << c.sName;
        EXPECT_EQ(lLast, 0) << c.sName;
        EXPECT_EQ(lEnd, 0) << c.sName;
    }
    long lDeclarationFirst = -1, lDeclarationLast = -1;
    // On its own, the declaration must give the same lines as above, and 0 and 0 for a missing
    // procedure.
    GetProcedureDeclarationLines(objModule, c.sName, c.eKind, lDeclarationFirst, lDeclarationLast);
    EXPECT_EQ(lDeclarationFirst, c.lDeclarationFirst) << c.sName;
    EXPECT_EQ(lDeclarationLast, c.lDeclarationLast) << c.sName;
    EXPECT_EQ(sGetProcedureDeclaration(objModule, c.sName, c.eKind), c.sDeclaration) << c.sName;
}

// A procedure is matched by name and kind together, so First as a Property Get and Value as a
// Property Set are not found.
INSTANTIATE_TEST_SUITE_P(
    Procedures, ProcedureLinesTest,
    ::testing::Values(
        // A continued declaration with a comment on its last line.
        ProcedureLinesCase{"First", host::vbext_pk_Proc, true, 2, 4, 5, 7,
                           "Public Function First(ByVal a As Long, Optional ByVal b As String = \"x, y\") As Long"},
        // A range of exactly one line is its own end line.
        ProcedureLinesCase{"Tight", host::vbext_pk_Proc, true, 8, 8, 8, 8, "Private Sub Tight(): End Sub"},
        // A one-line procedure with comment lines above it ends on its own line.
        ProcedureLinesCase{"OneLiner", host::vbext_pk_Proc, true, 9, 11, 11, 11, "Private Sub OneLiner(): End Sub"},
        ProcedureLinesCase{"Value", host::vbext_pk_Get, true, 12, 13, 13, 14, "Property Get Value() As Variant"},
        // Trailing blank and comment lines of the last procedure are passed over.
        ProcedureLinesCase{"Value", host::vbext_pk_Let, true, 15, 16, 16, 17,
                           "Property Let Value(ByVal vNew As Variant)"},
        ProcedureLinesCase{"Value", host::vbext_pk_Set, false, 0, 0, 0, 0, ""},
        ProcedureLinesCase{"First", host::vbext_pk_Get, false, 0, 0, 0, 0, ""},
        ProcedureLinesCase{"Nope", host::vbext_pk_Proc, false, 0, 0, 0, 0, ""}));

TEST_F(LineRulesModuleTest, DeclarationContinuedOnLastLineStaysInsideModule) {
    auto& objModule = *m_objEditor.Add("Broken", {"Sub Last(a, _"})->CodeModule();
    long lFirst = -1, lLast = -1;
    GetProcedureDeclarationLines(objModule, "Last", host::vbext_pk_Proc, lFirst, lLast);
    // ASSERT, since lLast means nothing if the procedure is not found at all.
    ASSERT_EQ(lFirst, 1);
    EXPECT_EQ(lLast, 1);
}

// sText is the text of line lLine up to the cursor. sExpected is its trailing expression, with a
// leading dot replaced by the text of the open With blocks around that line.
struct FullExpressionCase {
    std::string sText;
    long lLine;
    std::string sExpected;
};

class FullExpressionTest : public LineRulesModuleTest, public ::testing::WithParamInterface<FullExpressionCase> {};

TEST_P(FullExpressionTest, CompletesLeadingDotFromWithBlocks) {
    const auto& c = GetParam();
    auto& objModule = Load("line_rules/with_blocks.bas");
    EXPECT_EQ(sGetFullExpression(objModule, c.sText, c.lLine, "Fill", host::vbext_pk_Proc), c.sExpected)
        << c.sText << " @" << c.lLine;
}

INSTANTIATE_TEST_SUITE_P(
    WithBlocks, FullExpressionTest,
    ::testing::Values(FullExpressionCase{"        .Value", 5, "ws.Range(\"A1\").Value"},
                      // A With line's trailing comment is removed before its text is used.
                      FullExpressionCase{"            .Bold", 7, "ws.Range(\"A1\").Font.Bold"},
                      // Two relative blocks deep.
                      FullExpressionCase{"                .Weight", 9, "ws.Range(\"A1\").Font.Border.Weight"},
                      // Closed inner blocks are skipped.
                      FullExpressionCase{"            .Italic", 11, "ws.Range(\"A1\").Font.Italic"},
                      FullExpressionCase{"        .Interior.Color", 13, "ws.Range(\"A1\").Interior.Color"},
                      FullExpressionCase{"        .ScreenUpdating", 16, "Application.ScreenUpdating"},
                      FullExpressionCase{"        x = Len(.Value", 5, "ws.Range(\"A1\").Value"},
                      FullExpressionCase{"        .Value.", 5, "ws.Range(\"A1\").Value"},
                      FullExpressionCase{".Value", 5, "ws.Range(\"A1\").Value"},
                      FullExpressionCase{"    Set r = ws.Cells(1, 2).", 5, "ws.Cells(1, 2)"},
                      // No open With block above: the dot stays.
                      FullExpressionCase{"    x = .Orphan", 18, ".Orphan"}));

// Exported files written outside the editor keep their keywords' letter case and spacing.
struct KeywordCaseCase {
    std::string sName;
    // The span's first line, the declaration line and the end line of a procedure in the
    // lower-case fixture.
    long lStart, lDeclarationFirst, lEnd;
};

class KeywordCaseProcedureTest : public LineRulesModuleTest, public ::testing::WithParamInterface<KeywordCaseCase> {};

TEST_P(KeywordCaseProcedureTest, EndsAtEndStatementInAnyCase) {
    const auto& c = GetParam();
    auto& objModule = Load("line_rules/lower_case.bas");
    long lStart = -1, lFirst = -1, lLast = -1, lEnd = -1;
    // ASSERT, since the bounds below mean nothing if the procedure is not found.
    ASSERT_TRUE(bGetProcedureLines(objModule, c.sName, host::vbext_pk_Proc, lStart, lFirst, lLast, lEnd)) << c.sName;
    EXPECT_EQ(lStart, c.lStart) << c.sName;
    EXPECT_EQ(lFirst, c.lDeclarationFirst) << c.sName;
    EXPECT_EQ(lEnd, c.lEnd) << c.sName;
}

INSTANTIATE_TEST_SUITE_P(KeywordCase, KeywordCaseProcedureTest,
                         ::testing::Values(KeywordCaseCase{"first", 2, 3, 5}, KeywordCaseCase{"Second", 6, 7, 14}));

TEST_F(LineRulesModuleTest, WithBlocksInAnyCase) {
    auto& objModule = Load("line_rules/lower_case.bas");
    EXPECT_EQ(sGetFullExpression(objModule, "            .Bold", 10, "Second", host::vbext_pk_Proc), "ws.Font.Bold");
    EXPECT_EQ(sGetFullExpression(objModule, "        .Value", 12, "Second", host::vbext_pk_Proc), "ws.Value");
}

TEST_F(LineRulesModuleTest, FullExpressionOfUnknownProcedureKeepsDot) {
    auto& objModule = Load("line_rules/with_blocks.bas");
    // Missing names no procedure, so the text comes back as .Value, with its indent removed and
    // the dot kept.
    EXPECT_EQ(sGetFullExpression(objModule, "        .Value", 5, "Missing", host::vbext_pk_Proc), ".Value");
}

TEST_F(LineRulesModuleTest, ReadLineOutsideModuleIsEmpty) {
    auto& objModule = Load("line_rules/logical_lines.bas");
    // Lines are 1-based: 0, negative and past-the-end lines read as empty rather than raising.
    EXPECT_EQ(sReadLine(objModule, 0), "");
    EXPECT_EQ(sReadLine(objModule, -4), "");
    EXPECT_EQ(sReadLine(objModule, 1000), "");
    EXPECT_EQ(sReadLine(objModule, 1), "Option Explicit");
}

TEST_F(LineRulesModuleTest, FailingModuleReadsAsEmptyAndNothingThrows) {
    Load("line_rules/procedures.bas");
    // The wrapper makes every call raise; each reader below must catch the error and give its
    // empty answer.
    testing::CountingCodeModule objModule(m_objComponent->CodeModule());
    objModule.m_bFail = true;
    std::string sFirst = "unset";
    long lLast = -1, lStart = -1, lFirst = -1, lDeclarationLast = -1, lEnd = -1;
    EXPECT_EQ(sReadLine(objModule, 1), "");
    EXPECT_EQ(sGetLogicalLine(objModule, 4, sFirst, lLast), "");
    EXPECT_EQ(sFirst, "");
    EXPECT_EQ(sGetLogicalLineEndingAt(objModule, 5), "");
    EXPECT_EQ(sGetProcedureDeclaration(objModule, "First", host::vbext_pk_Proc), "");
    EXPECT_FALSE(bGetProcedureLines(objModule, "First", host::vbext_pk_Proc, lStart, lFirst, lDeclarationLast, lEnd));
    // lEnd is set to 0 on failure, not left at -1.
    EXPECT_EQ(lEnd, 0);
    // The dot stays, and the leading blank of " .Value" is still dropped.
    EXPECT_EQ(sGetFullExpression(objModule, " .Value", 6, "First", host::vbext_pk_Proc), ".Value");
    EXPECT_EQ(lGetProcStartLine(objModule, "First", host::vbext_pk_Proc), 0);
    EXPECT_EQ(lGetProcBodyLine(objModule, "First", host::vbext_pk_Proc), 0);
    EXPECT_EQ(lGetProcCountLines(objModule, "First", host::vbext_pk_Proc), 0);
    EXPECT_FALSE(objGetDeclarationInfo(objModule, 4));
    EXPECT_EQ(iGetProcedureType(objModule, "First", host::vbext_pk_Proc), eProcedureTypeNone);
    // A failing module gives an empty collection, not the null result that a keyed duplicate
    // gives.
    const auto col = colGetProcedureDeclarations(m_objEditor.Context(), objModule, true);
    ASSERT_TRUE(col);
    EXPECT_EQ(col->Count(), 0);
}

}  // namespace
}  // namespace vantix::code
