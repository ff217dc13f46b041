#include <gtest/gtest.h>

#include <tuple>

#include "host/memory/memory_vbe.h"
#include "host/memory/procedure_index.h"
#include "memory_test_support.h"

namespace vantix::host::memory {
namespace {

using testing::Editor;
using testing::FixtureLines;

struct ExpectedProcedure {
    const char* name;
    vbext_ProcKind kind;
    long start;
    long body;
    long count;
};

struct BoundsCase {
    const char* fixture;
    long countOfLines;
    long declarationLines;
    std::vector<ExpectedProcedure> procedures;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.fixture; }

class ProcedureBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ProcedureBounds, MatchTheEditorsOwnershipRule) {
    const BoundsCase& c = GetParam();
    Editor editor;
    auto module = editor.AddModule("Module1", FixtureLines(std::string("procedures/") + c.fixture));
    ASSERT_EQ(module->CountOfLines(), c.countOfLines);
    EXPECT_EQ(module->CountOfDeclarationLines(), c.declarationLines);
    for (const ExpectedProcedure& p : c.procedures) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(module->ProcStartLine(p.name, p.kind), p.start);
        EXPECT_EQ(module->ProcBodyLine(p.name, p.kind), p.body);
        EXPECT_EQ(module->ProcCountLines(p.name, p.kind), p.count);
    }
}

// Every line after the declarations belongs to exactly the procedure whose range holds it, so
// walking start + count from procedure to procedure tiles the module.
TEST_P(ProcedureBounds, ProcOfLineAgreesWithTheRanges) {
    const BoundsCase& c = GetParam();
    Editor editor;
    auto module = editor.AddModule("Module1", FixtureLines(std::string("procedures/") + c.fixture));
    long line = 1;
    for (; line <= c.declarationLines; ++line) {
        vbext_ProcKind kind = vbext_pk_Get;
        EXPECT_EQ(module->ProcOfLine(line, kind), "") << "line " << line;
        EXPECT_EQ(kind, vbext_pk_Proc);
    }
    for (const ExpectedProcedure& p : c.procedures) {
        ASSERT_EQ(p.start, line) << p.name << " does not start where the previous one ended";
        for (long l = p.start; l < p.start + p.count; ++l) {
            vbext_ProcKind kind = vbext_pk_Proc;
            EXPECT_EQ(module->ProcOfLine(l, kind), p.name) << "line " << l;
            EXPECT_EQ(kind, p.kind) << "line " << l;
        }
        line = p.start + p.count;
    }
    EXPECT_EQ(line, c.countOfLines + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ProcedureBounds,
    ::testing::Values(
        // Comments and blanks above a procedure belong to it; after the last, to the last.
        BoundsCase{"comments_around.bas", 11, 1, {{"A", vbext_pk_Proc, 2, 4, 4}, {"B", vbext_pk_Proc, 6, 8, 6}}},
        BoundsCase{"property_pairs.bas",
                   9,
                   1,
                   {{"X", vbext_pk_Get, 2, 2, 3}, {"X", vbext_pk_Let, 5, 5, 3}, {"Obj", vbext_pk_Set, 8, 8, 2}}},
        // A comment right under an End line opens the next procedure.
        BoundsCase{"comment_after_end.bas", 11, 1, {{"A", vbext_pk_Proc, 2, 5, 5}, {"B", vbext_pk_Proc, 7, 8, 5}}},
        // Header comments without declarations belong to the first procedure.
        BoundsCase{"header_comments.bas", 5, 0, {{"A", vbext_pk_Proc, 1, 4, 5}}},
        BoundsCase{"no_procedures.bas", 4, 4, {}}, BoundsCase{"empty.bas", 0, 0, {}},
        BoundsCase{"one_line.bas",
                   4,
                   1,
                   {{"A", vbext_pk_Proc, 2, 2, 1}, {"B", vbext_pk_Proc, 3, 3, 1}, {"C", vbext_pk_Proc, 4, 4, 1}}},
        // A continued Declare ends the declarations on its last physical line.
        BoundsCase{"continued.bas", 10, 2, {{"Add", vbext_pk_Proc, 3, 3, 5}, {"Later", vbext_pk_Proc, 8, 8, 3}}},
        // A typed Attribute line is ordinary code: above the first procedure it is a declaration.
        BoundsCase{"attribute_lines.bas", 7, 2, {{"Item", vbext_pk_Proc, 3, 4, 5}}},
        // Event, Declare Sub, commented and Rem'ed declarations are not procedures.
        BoundsCase{"not_procedures.bas", 8, 2, {{"Counter", vbext_pk_Proc, 3, 4, 3}, {"F", vbext_pk_Proc, 6, 6, 3}}},
        // Directives above the first procedure stay declarations; later ones open the next.
        BoundsCase{"directives.bas", 7, 1, {{"A", vbext_pk_Proc, 2, 2, 2}, {"B", vbext_pk_Proc, 4, 5, 4}}},
        BoundsCase{"numbered_end.bas", 6, 0, {{"A", vbext_pk_Proc, 1, 1, 3}, {"B", vbext_pk_Proc, 4, 5, 3}}},
        // Keywords in any letter case and spacing, as files written outside the editor have them.
        BoundsCase{"lower_case.bas",
                   9,
                   1,
                   {{"A", vbext_pk_Proc, 2, 2, 3}, {"P", vbext_pk_Get, 5, 6, 3}, {"F", vbext_pk_Proc, 8, 8, 2}}},
        // Without an End line a procedure stops where the next one is declared.
        BoundsCase{"unterminated.bas", 4, 0, {{"A", vbext_pk_Proc, 1, 1, 2}, {"B", vbext_pk_Proc, 3, 3, 2}}}));

struct MissingCase {
    const char* name;
    vbext_ProcKind kind;
};

TEST(ProcedureLookup, UnknownNameOrWrongKindRaises35) {
    Editor editor;
    auto module = editor.AddModule("Module1", FixtureLines("procedures/property_pairs.bas"));
    const MissingCase cases[] = {
        {"Y", vbext_pk_Proc}, {"X", vbext_pk_Proc}, {"X", vbext_pk_Set}, {"Obj", vbext_pk_Get}, {"", vbext_pk_Proc},
    };
    for (const MissingCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " kind " + std::to_string(c.kind));
        for (auto read : {&CodeModule::ProcStartLine, &CodeModule::ProcBodyLine, &CodeModule::ProcCountLines}) {
            try {
                ((*module).*read)(c.name, c.kind);
                ADD_FAILURE() << "no error";
            } catch (const HostError& e) {
                EXPECT_EQ(e.Number(), err::ProcedureNotFound);
            }
        }
    }
}

TEST(ProcedureLookup, NamesIgnoreCaseIncludingNationalLetters) {
    Editor editor;
    auto module = editor.AddModule("Module1", {"Sub A\xF1o()", "End Sub"});
    EXPECT_EQ(module->ProcBodyLine("A\xD1O", vbext_pk_Proc), 1);
    vbext_ProcKind kind;
    EXPECT_EQ(module->ProcOfLine(2, kind), "A\xF1o");
}

TEST(ProcedureLookup, LinesOutsideTheModuleBelongToNoProcedure) {
    Editor editor;
    auto module = editor.AddModule("Module1", {"Sub A()", "End Sub"});
    for (long line : {0L, -1L, 3L}) {
        vbext_ProcKind kind = vbext_pk_Get;
        EXPECT_EQ(module->ProcOfLine(line, kind), "") << line;
        EXPECT_EQ(kind, vbext_pk_Proc);
    }
}

}  // namespace
}  // namespace vantix::host::memory

namespace vantix::host::memory {
namespace {

// What one logical line is to the procedure list, with and without line numbers, labels,
// comments and several statements; the quick answer for plain statements must agree with these.
TEST(LineClasses, EachLineIsCodeCommentDeclarationOrEnd) {
    using Kind = LineClass::Kind;
    const std::tuple<std::string, Kind, std::string> cases[] = {
        {"    x = 1", Kind::Code, ""},
        {"10    x = 1", Kind::Code, ""},
        {"10", Kind::Code, ""},
        {"10 ' note", Kind::Code, ""},
        {"10x = 1", Kind::Code, ""},
        {"10 20 x", Kind::Code, ""},
        {"10 End Sub", Kind::ProcEnd, ""},
        {"10 Rem x", Kind::Code, ""},
        {"  Rem x", Kind::NonCode, ""},
        {"Remark = 1", Kind::Code, ""},
        {"' Sub X()", Kind::NonCode, ""},
        {"", Kind::NonCode, ""},
        {"x = 1: End Sub", Kind::ProcEnd, ""},
        {"End If", Kind::Code, ""},
        {"Ending = 1", Kind::Code, ""},
        {"Static Function F() As Long", Kind::ProcDecl, "F"},
        {"Private Sub Go(): End Sub", Kind::ProcDeclAndEnd, "Go"},
        {"Sub(", Kind::Code, ""},
        {"Label1: x = 1", Kind::Code, ""},
        {"sMessage = \"End Sub\"", Kind::Code, ""},
        {"Debug.Print \"a: b\": End Sub", Kind::ProcEnd, ""},
        {"Debug.Print \"a: b\" ' c: End Sub", Kind::Code, ""},
        {"End With", Kind::Code, ""},
        {"End", Kind::Code, ""},
        {"End Sub ' done", Kind::ProcEnd, ""},
        {"End Function x", Kind::Code, ""},
        {"10 End If", Kind::Code, ""},
    };
    for (const auto& [text, kind, name] : cases) {
        LineClass lineClass = ClassifyLogicalLine(text);
        EXPECT_EQ(lineClass.kind, kind) << text;
        EXPECT_EQ(lineClass.name, name) << text;
    }
}

}  // namespace
}  // namespace vantix::host::memory
