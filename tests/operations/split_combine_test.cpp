/*
 * Tests the line splitting and joining helpers on single statements, then
 * SplitCombineLinesOperation on in-memory projects. The helper tests pin down where a line may
 * break, that joining undoes splitting, and the caps on continuations and joined length. The
 * operation tests build a one-module project through the SplitCombine harness and run it either
 * over the whole project or over the selection in a shown code pane. They also check that a failed
 * replace or delete leaves the module as it was.
 */
#include <gtest/gtest.h>

#include "operation_fixture.h"
#include "operations/split_combine.h"

namespace vantix::operations::testing {
namespace {

using Lines = std::vector<std::string>;

// One splitting case: the source text, the width to split at, and the lines expected back.
struct SplitCase {
    const char* name;
    std::string text;
    long lWidth;
    Lines expected;
};

class SplitLine : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLine, BreaksAtTheLastSeparatorThatFits) {
    const SplitCase& c = GetParam();
    // The 4 is the extra indent of each continuation line over the first line's indent, as the
    // expected lines show: a statement indented four blanks continues at eight.
    EXPECT_EQ(c.expected, colSplitLine(c.text, c.lWidth, 4));
}

const std::string kLongCall =
    "    Call DoSomething(alpha, bravo, charlie, delta, echo, foxtrot, golf, hotel, india, juliet, kilo, lima)";
const std::string kLongLiteral = "x = \"a very long literal with blanks inside it\" & y";
const std::string kFittingCode = "    x = 1 ' a trailing comment that makes the whole line much longer than seventy";

// Lines that cannot break outside a literal, comment-only lines, lines already ending in " _" and
// all-blank lines all come back unchanged. A run of blanks stays at the end of the piece before
// the break.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLine,
    ::testing::Values(
        SplitCase{"CallArguments",
                  kLongCall,
                  70,
                  {"    Call DoSomething(alpha, bravo, charlie, delta, echo, foxtrot, _",
                   "        golf, hotel, india, juliet, kilo, lima)"}},
        SplitCase{"LiteralIsNeverCut",
                  kLongLiteral,
                  30,
                  {"x = _", "    \"a very long literal with blanks inside it\" _", "    & y"}},
        SplitCase{"NoSeparatorOutsideLiterals",
                  "x=\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"",
                  20,
                  {"x=\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\""}},
        // The continuation line stands four further in, so it must break again to fit.
        SplitCase{"CommaWithoutBlank", "Call F(aaaa,bbbb,cccc)", 12, {"Call F(aaaa, _", "    bbbb, _", "    cccc)"}},
        SplitCase{"TrailingCommentIsNeverBroken",
                  "    Call F(aaaa, bbbb, cccc) ' see, also, this",
                  20,
                  {"    Call F(aaaa, _", "        bbbb, cccc) ' see, also, this"}},
        SplitCase{"BlankRunStaysWithThePiece", "aaaa   bbbb cccc", 8, {"aaaa   _", "    bbbb _", "    cccc"}},
        SplitCase{"CodePartFits", kFittingCode, 70, {kFittingCode}},
        SplitCase{"CommentLine",
                  "' " + std::string(80, 'c') + " " + std::string(10, 'd'),
                  70,
                  {"' " + std::string(80, 'c') + " " + std::string(10, 'd')}},
        SplitCase{"AlreadyContinued", kLongCall + " _", 70, {kLongCall + " _"}},
        SplitCase{"BlankLine", std::string(90, ' '), 70, {std::string(90, ' ')}}),
    [](const auto& info) { return std::string(info.param.name); });

// Joining drops each " _" mark and the indent of the next line, but keeps every blank before the
// mark, so "a,  _" then "b)" gives "a,  b)" with both blanks.
TEST(CombineLines, JoinsWithTheBlankBeforeEachMark) {
    EXPECT_EQ("    x = a + b + c", sCombineLines({"    x = a + _", "        b + _", "        c"}));
    EXPECT_EQ("    Call F(a,  b)", sCombineLines({"    Call F(a,  _", "        b)"}));
}

// Round trip at width 20: joining the split lines must give back the exact original text, blanks
// included.
TEST(SplitLine, CombiningTheSplitLineGivesItBack) {
    for (const std::string& sText : {kLongCall, kLongLiteral, std::string("aaaa   bbbb cccc")})
        EXPECT_EQ(sText, sCombineLines(colSplitLine(sText, 20, 4))) << sText;
}

TEST(SplitLine, EveryLineFitsWhereTheCodeCanBreak) {
    const std::string sIndented =
        "        If Check(alpha, bravo, charlie) And Check(delta, echo, foxtrot) Then Call Go(golf, hotel)";
    // The code of every line fits; only the continuation mark " _" after it may stand past the width
    // (the break is the last separator at or before the width). Continuation lines, one tab further
    // in, fit as the first does.
    for (long lWidth : {30L, 45L, 70L}) {
        const Lines colLines = colSplitLine(sIndented, lWidth, 4);
        ASSERT_GT(colLines.size(), 1u) << lWidth;
        for (const std::string& sLine : colLines) {
            // A continued line ends in " _", so its last two characters are left out of the
            // measured code length.
            const std::size_t lCode = bIsContinuedLine(sLine) ? sLine.size() - 2 : sLine.size();
            EXPECT_LE(static_cast<long>(lCode), lWidth) << lWidth << ": " << sLine;
        }
    }
}

// Sixty arguments at width 12 would need far more lines, but the result stops at 25 lines, which
// is 24 continuations; the rest stays on the last line, and joining still gives back the whole
// call.
TEST(SplitLine, AStatementIsContinuedAtMostTwentyFourTimes) {
    std::string sCall = "Call F(a0";
    for (int i = 1; i < 60; ++i) sCall += ", a" + std::to_string(i);
    sCall += ")";
    const Lines colLines = colSplitLine(sCall, 12, 4);
    ASSERT_EQ(25u, colLines.size());
    EXPECT_EQ(sCall, sCombineLines(colLines));
}

// A group of continued string pieces that joined would pass the editor's 1,023 characters.
Lines LongConcatenation(int iPieces) {
    Lines colLines{"Sub A()", "    s = \"" + std::string(60, 'a') + "\" & _"};
    for (int i = 0; i < iPieces; ++i) colLines.push_back("        \"" + std::string(60, 'b' + i % 20) + "\" & _");
    colLines.push_back("        \"end\"");
    colLines.push_back("End Sub");
    return colLines;
}

TEST(CombineLines, StopsBeforeTheEditorsLineLimit) {
    const Lines colModule = LongConcatenation(30);
    // The group leaves out the "Sub A()" and "End Sub" lines and keeps only the continued
    // statement.
    const Lines colGroup(colModule.begin() + 1, colModule.end() - 1);
    // JoinableLines gives how many leading lines of the group can be joined; the test requires
    // more than one and fewer than all.
    const std::size_t lTaken = JoinableLines(colGroup);
    ASSERT_GT(lTaken, 1u);
    ASSERT_LT(lTaken, colGroup.size());
    const Lines colFirst(colGroup.begin(), colGroup.begin() + static_cast<long>(lTaken));
    const Lines colOneMore(colGroup.begin(), colGroup.begin() + static_cast<long>(lTaken) + 1);
    // The limit is checked as joined length plus one: the taken lines stay within 1,023, and
    // adding one more line passes it.
    EXPECT_LE(sCombineLines(colFirst).size() + 1, 1023u);
    EXPECT_GT(sCombineLines(colOneMore).size() + 1, 1023u);
    // A three-line group is short enough to be joined whole.
    EXPECT_EQ(3u, JoinableLines(Lines(colGroup.begin(), colGroup.begin() + 3)));
}

// Test harness that wires the editor's results and a recording IDE state into one operation. The
// settings lambda captures this, so a test may change settings after construction and before Run.
class SplitCombine {
public:
    SplitCombine() {
        OperationContext ctx;
        ctx.results = editor.ctx;
        ctx.ideState = &ide;
        op = std::make_unique<SplitCombineLinesOperation>(ctx, [this] { return settings; });
    }

    // Each call makes a new project "P" with one standard module named Module1 holding the given
    // lines, and keeps it for Run.
    std::shared_ptr<host::memory::MemoryCodeModule> AddModule(const Lines& colLines) {
        objProject = editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, colLines}});
        return objProject->Components()[0]->Code();
    }

    // Runs the operation at project scope on the last project added and returns its success flag.
    bool Run(OperationKind eOperation) {
        return op->ExecuteOperation(Request(eOperation, OperationScope::Project, objProject, nullptr, false,
                                            {"", false, false, false, false, false}));
    }

    Editor editor;
    RecordingIdeState ide;
    SplitCombineSettings settings;
    std::shared_ptr<host::memory::MemoryProject> objProject;
    std::unique_ptr<SplitCombineLinesOperation> op;
};

const Lines kContinued = {"Sub A()", "    x = a + _", "        b + _", "        c", "End Sub"};

// Every continued group is joined, including "z = q _" whose next line is indented only six
// blanks. Lines that are not continued stay as they were.
TEST(SplitCombineOperation, CombinesEveryGroupOfTheProject) {
    SplitCombine run;
    auto objCode = run.AddModule(
        {"Sub A()", "    x = a + _", "        b + _", "        c", "    y = 1", "    z = q _", "      & r", "End Sub"});
    EXPECT_TRUE(run.Run(OperationKind::CombineLines));
    EXPECT_EQ((Lines{"Sub A()", "    x = a + b + c", "    y = 1", "    z = q & r", "End Sub"}), objCode->AllLines());
}

// The three lines are first joined into one statement and then split again at 70. This re-indents
// the continuation to eight blanks and puts "lima)" back onto the second line.
TEST(SplitCombineOperation, SplitFirstCombinesThenBreaksAtTheSettingsWidth) {
    SplitCombine run;
    run.settings.maxCharactersPerLine = 0;  // reads as 70
    auto objCode = run.AddModule({"Sub A()", "    Call DoSomething(alpha, bravo, charlie, delta, echo, foxtrot, _",
                                  "  golf, hotel, india, juliet, kilo, _", "lima)", "End Sub"});
    EXPECT_TRUE(run.Run(OperationKind::SplitLines));
    EXPECT_EQ((Lines{"Sub A()", "    Call DoSomething(alpha, bravo, charlie, delta, echo, foxtrot, _",
                     "        golf, hotel, india, juliet, kilo, lima)", "End Sub"}),
              objCode->AllLines());
}

TEST(SplitCombineOperation, CombiningKeepsEveryLineWithinTheEditorsLimit) {
    // Both kinds run on a fresh harness, since each AddModule makes a new project.
    for (OperationKind eKind : {OperationKind::CombineLines, OperationKind::SplitLines}) {
        SplitCombine run;
        run.settings.maxCharactersPerLine = 70;
        const Lines colBefore = LongConcatenation(40);
        auto objCode = run.AddModule(colBefore);
        EXPECT_TRUE(run.Run(eKind));
        const auto& colStore = objCode->AllLines();
        const Lines colAfter(colStore.begin(), colStore.end());
        for (const std::string& sLine : colAfter) EXPECT_LE(sLine.size(), 1023u);
        // Nothing is lost: joining what is still continued gives the whole statement.
        const Lines colStatement(colAfter.begin() + 1, colAfter.end() - 1);
        EXPECT_EQ(sCombineLines(Lines(colBefore.begin() + 1, colBefore.end() - 1)), sCombineLines(colStatement));
        if (eKind == OperationKind::CombineLines) {
            // Joining fills the first line to past 900 characters, and the rest is left continued
            // below it.
            EXPECT_GT(colAfter[1].size(), 900u);
            EXPECT_LT(colAfter.size(), colBefore.size());
        }
    }
}

// The last line of the module still ends in " _", so the group is never closed and nothing is
// joined.
TEST(SplitCombineOperation, AGroupOpenAtTheEndOfTheRangeStays) {
    SplitCombine run;
    auto objCode = run.AddModule({"x = 1", "y = a _", "    & b _"});
    run.Run(OperationKind::CombineLines);
    EXPECT_EQ((Lines{"x = 1", "y = a _", "    & b _"}), objCode->AllLines());
}

TEST(SplitCombineOperation, AFailedReplaceDeletesNothing) {
    SplitCombine run;
    auto objCode = run.AddModule(kContinued);
    // Makes the next edit of the module raise OutOfMemory, so the joined line is never written and
    // no line may be deleted.
    objCode->FailNextEdits(host::err::OutOfMemory, 1);
    run.Run(OperationKind::CombineLines);
    EXPECT_EQ(kContinued, objCode->AllLines());
}

// Forwards to a module but refuses to delete lines.
class UndeletableModule : public host::CodeModule {
public:
    // Wraps the module so that every call except DeleteLines reaches the real code.
    explicit UndeletableModule(std::shared_ptr<host::CodeModule> objInner) : m_objInner(std::move(objInner)) {}
    std::shared_ptr<host::VBComponent> Parent() override { return m_objInner->Parent(); }
    std::shared_ptr<host::CodePane> CodePane() override { return m_objInner->CodePane(); }
    std::string Name() override { return m_objInner->Name(); }
    std::string Lines(long s, long c) override { return m_objInner->Lines(s, c); }
    long CountOfLines() override { return m_objInner->CountOfLines(); }
    long CountOfDeclarationLines() override { return m_objInner->CountOfDeclarationLines(); }
    void InsertLines(long l, const std::string& t) override { m_objInner->InsertLines(l, t); }
    // Every delete raises OutOfMemory, so a join's replace succeeds but removing the joined lines
    // fails.
    void DeleteLines(long, long) override { host::RaiseError(host::err::OutOfMemory); }
    void ReplaceLine(long l, const std::string& t) override { m_objInner->ReplaceLine(l, t); }
    void AddFromString(const std::string& t) override { m_objInner->AddFromString(t); }
    std::string ProcOfLine(long l, host::vbext_ProcKind& k) override { return m_objInner->ProcOfLine(l, k); }
    long ProcStartLine(const std::string& n, host::vbext_ProcKind k) override {
        return m_objInner->ProcStartLine(n, k);
    }
    long ProcBodyLine(const std::string& n, host::vbext_ProcKind k) override { return m_objInner->ProcBodyLine(n, k); }
    long ProcCountLines(const std::string& n, host::vbext_ProcKind k) override {
        return m_objInner->ProcCountLines(n, k);
    }
    bool Find(const std::string& t, long& sl, long& sc, long& el, long& ec, bool w, bool m, bool p) override {
        return m_objInner->Find(t, sl, sc, el, ec, w, m, p);
    }

private:
    std::shared_ptr<host::CodeModule> m_objInner;
};

TEST(SplitCombineOperation, AFailedDeletePutsTheFirstLineBack) {
    SplitCombine run;
    auto objCode = run.AddModule(kContinued);
    UndeletableModule objModule(objCode);
    EXPECT_EQ(5, run.op->lCombineLines(objModule, 1, 5));
    EXPECT_EQ(kContinued, objCode->AllLines());
}

// Fixture module with a continued Const in the declarations section, two continued groups in Sub
// A, and one in Sub B. Showing the pane gives a selection to work from.
class SplitCombineAtCursor : public ::testing::Test {
protected:
    void SetUp() override {
        objCode = run.AddModule({"Option Explicit", "Const A = 1 + _", "    2", "Sub A()", "    x = a + _", "        b",
                                 "    y = c + _", "        d", "End Sub", "Sub B()", "    z = e + _", "        f",
                                 "End Sub"});
        objCode->CodePane()->Show();
    }

    void Select(long lStartLine, long lStartColumn, long lEndLine, long lEndColumn) {
        objCode->CodePane()->SetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
    }

    SplitCombine run;
    std::shared_ptr<host::memory::MemoryCodeModule> objCode;
};

TEST_F(SplitCombineAtCursor, ASelectionEndingAtColumnOneLeavesThatLineOut) {
    Select(5, 3, 7, 1);
    run.op->SplitCombineSelection(OperationKind::CombineLines);
    EXPECT_EQ((Lines{"Option Explicit", "Const A = 1 + _", "    2", "Sub A()", "    x = a + b", "    y = c + _",
                     "        d", "End Sub", "Sub B()", "    z = e + _", "        f", "End Sub"}),
              objCode->AllLines());
    long sl = 0, sc = 0, el = 0, ec = 0;
    objCode->CodePane()->GetSelection(sl, sc, el, ec);
    // After the join the selection collapses to column 1 of the joined line.
    EXPECT_EQ((std::vector<long>{5, 1, 5, 1}), (std::vector<long>{sl, sc, el, ec}));
}

TEST_F(SplitCombineAtCursor, WithoutSelectionTheProcedureAtTheCursor) {
    Select(11, 2, 11, 2);
    run.op->SplitCombineSelection(OperationKind::CombineLines);
    EXPECT_EQ((Lines{"Option Explicit", "Const A = 1 + _", "    2", "Sub A()", "    x = a + _", "        b",
                     "    y = c + _", "        d", "End Sub", "Sub B()", "    z = e + f", "End Sub"}),
              objCode->AllLines());
}

TEST_F(SplitCombineAtCursor, InTheDeclarationsTheDeclarationsSection) {
    Select(1, 1, 1, 1);
    run.op->SplitCombineSelection(OperationKind::CombineLines);
    EXPECT_EQ("Const A = 1 + 2", objCode->AllLines()[1]);
    EXPECT_EQ("    x = a + _", objCode->AllLines()[3]);
}

// The pane is never shown here, so there is no active code window: the user gets one prompt and no
// edit reaches the module.
TEST(SplitCombineAtCursorWithoutPane, ShowsMessage901) {
    SplitCombine run;
    auto objCode = run.AddModule(kContinued);
    run.op->SplitCombineSelection(OperationKind::SplitLines);
    EXPECT_EQ((std::vector<std::string>{"There is no active code window."}), run.editor.Prompts());
    EXPECT_TRUE(objCode->EditLog().empty());
}

}  // namespace
}  // namespace vantix::operations::testing
