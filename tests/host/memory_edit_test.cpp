/*
 * Tests the in-memory code module's line editing. Inserts, replacements, deletions and
 * AddFromString split text at CR, LF and CRLF, record each edit in EditLog, mark the module
 * changed and move its revision. Loading text neither records nor marks it changed. Anchors follow
 * their lines, range errors carry the editor's numbers and leave the text untouched, and
 * FailNextEdits makes edits fail on purpose. After fixed and 1500 random edits, the incrementally
 * kept procedure index must answer exactly like a module freshly loaded with the same text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "host/memory/memory_vbe.h"
#include "memory_test_support.h"

namespace vantix::host::memory {
namespace {

using testing::Editor;

using Lines = std::vector<std::string>;

// Returns the HostError number thrown by the call, or 0 when it returns normally; other exception
// types pass through.
int ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const HostError& e) {
        return e.Number();
    }
    return 0;
}

struct InsertCase {
    const char* name;
    long line;
    std::string text;
    Lines expected;
};

TEST(InsertLines, SplitsAtEveryKindOfLineBreakAndKeepsAnEmptyLastPiece) {
    const InsertCase cases[] = {
        {"one line", 2, "x", {"a", "x", "b"}},
        {"empty text is one empty line", 2, "", {"a", "", "b"}},
        {"CR LF", 1, "x\r\ny", {"x", "y", "a", "b"}},
        {"lone CR and LF", 3, "x\ry\nz", {"a", "b", "x", "y", "z"}},
        {"trailing break adds an empty line", 3, "x\r\n", {"a", "b", "x", ""}},
        {"LF CR is two breaks", 2, "x\n\ry", {"a", "x", "", "y", "b"}},
    };
    // Each case edits a fresh "a","b" module; the logged count equals the lines added, which is
    // the expected size minus those two.
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor;
        auto module = editor.AddModule("M", {"a", "b"});
        module->InsertLines(c.line, c.text);
        EXPECT_EQ(module->AllLines(), c.expected);
        ASSERT_EQ(module->EditLog().size(), 1u);
        EXPECT_EQ(module->EditLog()[0].kind, CodeEdit::Kind::Insert);
        EXPECT_EQ(module->EditLog()[0].count, static_cast<long>(c.expected.size()) - 2);
        EXPECT_TRUE(module->IsChanged());
    }
}

TEST(ReplaceLine, TextWithBreaksBecomesSeveralLines) {
    Editor editor;
    auto module = editor.AddModule("M", {"a", "b", "c"});
    module->ReplaceLine(2, "x\r\ny\r\n");
    EXPECT_EQ(module->AllLines(), (Lines{"a", "x", "y", "", "c"}));
    ASSERT_EQ(module->EditLog().size(), 1u);
    EXPECT_EQ(module->EditLog()[0].kind, CodeEdit::Kind::Replace);
    EXPECT_EQ(module->EditLog()[0].line, 2);
    EXPECT_EQ(module->EditLog()[0].added, 3);
}

TEST(DeleteLines, RemovesTheRangeAndRecordsIt) {
    Editor editor;
    auto module = editor.AddModule("M", {"a", "b", "c", "d"});
    // Two lines go first, then one more with the default count, and the log keeps each deletion's
    // count.
    module->DeleteLines(2, 2);
    module->DeleteLines(2);
    EXPECT_EQ(module->AllLines(), (Lines{"a"}));
    ASSERT_EQ(module->EditLog().size(), 2u);
    EXPECT_EQ(module->EditLog()[0].count, 2);
    EXPECT_EQ(module->EditLog()[1].count, 1);
}

// Anchors move as bookmarks do: they stay on a replaced line, move with lines above, and are lost
// with their line or when the text is loaded anew.
TEST(Anchors, FollowTheirLinesThroughEdits) {
    Editor editor;
    auto module = editor.AddModule("M", {"a", "b", "c", "d", "e"});
    // Anchors are handles; AnchorLine gives 0 for an anchor set past the end, one whose line was
    // deleted, any anchor after LoadLines, and an unknown handle.
    const std::size_t onB = module->AddAnchor(2), onC = module->AddAnchor(3), onE = module->AddAnchor(5);
    EXPECT_EQ(module->AnchorLine(module->AddAnchor(9)), 0);
    module->InsertLines(1, "x\r\ny");
    module->ReplaceLine(4, "B");
    module->ReplaceLine(5, "c1\r\nc2");
    EXPECT_EQ(module->AllLines(), (Lines{"x", "y", "a", "B", "c1", "c2", "d", "e"}));
    EXPECT_EQ(module->AnchorLine(onB), 4);
    EXPECT_EQ(module->AnchorLine(onC), 5);
    EXPECT_EQ(module->AnchorLine(onE), 8);
    // Removes B, c1 and c2, so onB and onC are lost and e moves from 8 to 5.
    module->DeleteLines(4, 3);
    EXPECT_EQ(module->AnchorLine(onB), 0);
    EXPECT_EQ(module->AnchorLine(onC), 0);
    EXPECT_EQ(module->AnchorLine(onE), 5);
    module->LoadLines(Lines{"a", "b", "c", "d", "e"});
    EXPECT_EQ(module->AnchorLine(onE), 0);
    EXPECT_EQ(module->AnchorLine(99), 0);
}

TEST(LinesRead, JoinsWithCrLfAndClampsTheCount) {
    Editor editor;
    auto module = editor.AddModule("M", {"a", "b", "c"});
    // Counts past the end are clamped, a count of 0 gives empty text, and the largest long must
    // still return just the last line.
    EXPECT_EQ(module->Lines(2, 99999), "b\r\nc");
    EXPECT_EQ(module->Lines(1, 1), "a");
    EXPECT_EQ(module->Lines(3, 0), "");
    EXPECT_EQ(module->Lines(3, std::numeric_limits<long>::max()), "c");
}

TEST(Loading, NeitherRecordsNorMarksChanged) {
    Editor editor;
    auto module = editor.AddModule("M", {"a"});
    // AddModule loads the text, so a new module starts unchanged with an empty log; clearing both
    // afterwards restores that state.
    EXPECT_FALSE(module->IsChanged());
    EXPECT_TRUE(module->EditLog().empty());
    module->ReplaceLine(1, "b");
    module->ClearChanged();
    module->ClearEditLog();
    EXPECT_FALSE(module->IsChanged());
    EXPECT_TRUE(module->EditLog().empty());
}

struct AddFromStringCase {
    const char* name;
    Lines before;
    Lines expected;
};

TEST(AddFromString, GoesAboveTheFirstProcedureOrAtTheEnd) {
    const AddFromStringCase cases[] = {
        {"above the first procedure's leading comments",
         {"Option Explicit", "", "' doc", "Sub A()", "End Sub"},
         {"Option Explicit", "x", "y", "", "' doc", "Sub A()", "End Sub"}},
        {"end of a module without procedures", {"Option Explicit", "Dim a"}, {"Option Explicit", "Dim a", "x", "y"}},
        {"empty module", {}, {"x", "y"}},
        {"no declarations", {"Sub A()", "End Sub"}, {"x", "y", "Sub A()", "End Sub"}},
    };
    // The new lines go above the blank and comment lines that lead the first procedure; with no
    // procedure they go at the end.
    for (const AddFromStringCase& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor;
        auto module = editor.AddModule("M", c.before);
        module->AddFromString("x\r\ny");
        EXPECT_EQ(module->AllLines(), c.expected);
    }
}

TEST(EditErrors, CarryTheEditorsNumbers) {
    Editor editor;
    auto module = editor.AddModule("M", {"a", "b"});
    auto& m = *module;
    long l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    struct ErrorCase {
        const char* name;
        std::function<void()> call;
        int number;
    };
    // Inserting may go at one past the end (3) but not at 4; deleting zero lines is an invalid
    // call, not a range error. No failing call may touch the text, the log or the changed mark.
    const ErrorCase cases[] = {
        {"insert at 0", [&] { m.InsertLines(0, "x"); }, err::SubscriptOutOfRange},
        {"insert past end + 1", [&] { m.InsertLines(4, "x"); }, err::SubscriptOutOfRange},
        {"replace at 0", [&] { m.ReplaceLine(0, "x"); }, err::SubscriptOutOfRange},
        {"replace past end", [&] { m.ReplaceLine(3, "x"); }, err::SubscriptOutOfRange},
        {"delete past end", [&] { m.DeleteLines(2, 2); }, err::SubscriptOutOfRange},
        {"delete at 0", [&] { m.DeleteLines(0, 1); }, err::SubscriptOutOfRange},
        {"delete nothing", [&] { m.DeleteLines(1, 0); }, err::InvalidProcedureCall},
        {"read from 0", [&] { m.Lines(0, 1); }, err::SubscriptOutOfRange},
        {"read past end", [&] { m.Lines(3, 1); }, err::SubscriptOutOfRange},
        {"match case with pattern", [&] { m.Find("a", l1, c1, l2, c2, false, true, true); }, err::InvalidProcedureCall},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(ErrorOf(c.call), c.number) << c.name;
    }
    EXPECT_EQ(module->AllLines(), (Lines{"a", "b"}));
    EXPECT_TRUE(module->EditLog().empty());
    EXPECT_FALSE(module->IsChanged());
}

TEST(FailNextEdits, FailsTheGivenNumberOfEditsWithoutChangingText) {
    Editor editor;
    auto module = editor.AddModule("M", {"a", "b"});
    // The first two edits fail, AddFromString counting as one, and the third succeeds; with -1 the
    // failures do not run out within the three tries that follow.
    module->FailNextEdits(err::OutOfMemory, 2);
    EXPECT_EQ(ErrorOf([&] { module->ReplaceLine(1, "x"); }), err::OutOfMemory);
    EXPECT_EQ(ErrorOf([&] { module->AddFromString("x"); }), err::OutOfMemory);
    EXPECT_EQ(ErrorOf([&] { module->DeleteLines(1); }), 0);
    EXPECT_EQ(module->AllLines(), (Lines{"b"}));

    module->FailNextEdits(err::OutOfMemory, -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ErrorOf([&] { module->InsertLines(1, "x"); }), err::OutOfMemory);
    }
    EXPECT_EQ(module->AllLines(), (Lines{"b"}));
}

// The procedure index is kept up to date by shifting or rebuilding: after any sequence of
// edits, every answer must equal that of a module freshly loaded with the same text.
void ExpectSameAnswers(MemoryCodeModule& edited, Editor& editor, int step) {
    // The fresh module's name includes the step so that each added module gets its own name. Every
    // line's procedure and kind must match, and so must each named procedure's start line, body
    // line and line count.
    auto fresh = editor.AddModule("Fresh" + std::to_string(step), edited.AllLines().ToVector());
    // The callers check HasFatalFailure after this call, since an ASSERT here only returns from
    // this helper.
    ASSERT_EQ(edited.CountOfDeclarationLines(), fresh->CountOfDeclarationLines()) << "step " << step;
    for (long line = 1; line <= edited.CountOfLines(); ++line) {
        vbext_ProcKind editedKind, freshKind;
        std::string name = edited.ProcOfLine(line, editedKind);
        ASSERT_EQ(name, fresh->ProcOfLine(line, freshKind)) << "step " << step << " line " << line;
        ASSERT_EQ(editedKind, freshKind);
        if (name.empty()) continue;
        ASSERT_EQ(edited.ProcStartLine(name, editedKind), fresh->ProcStartLine(name, freshKind));
        ASSERT_EQ(edited.ProcBodyLine(name, editedKind), fresh->ProcBodyLine(name, freshKind));
        ASSERT_EQ(edited.ProcCountLines(name, editedKind), fresh->ProcCountLines(name, freshKind));
    }
}

// Numbering's edits (a number or blanks put before a line, or taken away) mostly leave every
// statement as it was; these are the ones that do not, and the index must follow them.
TEST(ProcedureIndexUnderEdits, NumbersThatChangeAStatementAreFollowed) {
    struct Case {
        std::vector<std::string> lines;
        long line;
        std::string text;
    };
    const Case cases[] = {
        // A comment or Rem behind a number is code, which moves the end of the declarations.
        {{"Option Explicit", "' note", "Sub A()", "End Sub"}, 2, "10    ' note"},
        {{"Option Explicit", "10    ' note", "Sub A()", "End Sub"}, 2, "' note"},
        {{"Option Explicit", "Rem note", "Sub A()", "End Sub"}, 2, "10    Rem note"},
        // A number inside a continued statement is one of its words: "Sub 10 A()" declares nothing.
        {{"Sub _", "A()", "End Sub"}, 2, "10    A()"},
        {{"Sub _", "10    A()", "End Sub"}, 2, "A()"},
        // Blanks change nothing, inside a continued statement too.
        {{"Sub A(x, _", "y)", "End _", "Sub"}, 2, "      y)"},
        {{"Sub A(x, _", "y)", "End _", "Sub"}, 4, "      Sub"},
        {{"Option Explicit", "      ' note", "Sub A()", "End Sub"}, 2, "' note"},
        // A number before an ordinary statement changes nothing.
        {{"Sub A()", "    x = 1", "End Sub"}, 2, "10        x = 1"},
    };
    Editor editor;
    int step = 0;
    for (const Case& c : cases) {
        auto module = editor.AddModule("Case" + std::to_string(step), c.lines);
        // Reading the index first means the edit must update an index that already exists rather
        // than have it built later from scratch.
        module->CountOfDeclarationLines();  // the index is read, so the edit must keep it right
        module->ReplaceLine(c.line, c.text);
        ExpectSameAnswers(*module, editor, 1000 + step++);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(ProcedureIndexUnderEdits, AnswersLikeAFreshlyLoadedModule) {
    const std::vector<std::string> pool = {
        "",
        "' note",
        "    x = 1",
        "Dim y As Long",
        "Sub P()",
        "End Sub",
        "Function Q() As Long",
        "End Function",
        "Public Property Get R()",
        "Public Property Let R(v)",
        "End Property",
        "    a = b _",
        "        + c",
        "#If X Then",
        "#End If",
        "Sub _",
        "Sub One(): End Sub",
        "Rem x",
        "Option Explicit",
        "End _",
        "Sub",
        "    Later()",
        "' c _",
        "x = 1: End Sub",
        "Dim z _",
    };
    Editor editor;
    auto module = editor.AddModule("Edited", {"Option Explicit", "", "Sub A()", "    x = 1", "End Sub", "", "' b",
                                              "Function B()", "End Function", "Property Get C()", "End Property"});
    // The seed follows gtest's random seed, so a failing run can be repeated by passing the same
    // seed.
    std::mt19937 random(static_cast<unsigned>(::testing::UnitTest::GetInstance()->random_seed()) + 12345u);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int step = 0; step < 1500; ++step) {
        long n = module->CountOfLines();
        const std::string& text = pool[pick(pool.size())];
        const std::string two = text + "\r\n" + pool[pick(pool.size())];
        // Ranges over 1 to n+1, which is valid for inserts; the cases that need an existing line
        // clamp it to n.
        long line = static_cast<long>(pick(n + 1)) + 1;  // 1..n+1
        // An empty module can only be inserted into, so case 0 is forced when n is 0.
        switch (n == 0 ? 0 : pick(10)) {
        case 0: module->InsertLines(line, text); break;
        case 1: module->InsertLines(line, two); break;
        case 2:
            module->DeleteLines(std::min(line, n),
                                std::min<long>(n - std::min(line, n) + 1, 1 + static_cast<long>(pick(3))));
            break;
        case 3: module->ReplaceLine(std::min(line, n), two); break;
        case 4: {  // indented further, as numbering shifts a line
            const long at = std::min(line, n);
            module->ReplaceLine(at, "      " + module->Lines(at, 1));
            break;
        }
        case 5: {  // its indentation taken away
            const long at = std::min(line, n);
            const std::string current = module->Lines(at, 1);
            // On an all-blank line find_first_not_of gives npos, which the min turns into the
            // size, so the line becomes empty.
            module->ReplaceLine(at, current.substr(std::min(current.find_first_not_of(' '), current.size())));
            break;
        }
        case 6: {  // numbered, as numbering numbers a statement
            const long at = std::min(line, n);
            // Prepends a multiple of 10 from 10 to 200000, followed by blanks.
            module->ReplaceLine(at, std::to_string(10 * (1 + pick(20000))) + "    " + module->Lines(at, 1));
            break;
        }
        case 7: {  // its number taken away
            const long at = std::min(line, n);
            const std::string current = module->Lines(at, 1);
            const std::size_t digits = current.find_first_not_of("0123456789");
            // A line with no leading digits, or one made only of digits, is kept as it is;
            // otherwise only the digits go, and the blanks after them remain.
            module->ReplaceLine(at, digits == 0 || digits == std::string::npos ? current : current.substr(digits));
            break;
        }
        default: module->ReplaceLine(std::min(line, n), text); break;
        }
        ExpectSameAnswers(*module, editor, step);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace vantix::host::memory

namespace vantix::host::memory {
namespace {

// A view of the text holds the revision it shows; every change of the lines must move it, and
// nothing else may, or the view would miss a change or redraw for nothing.
TEST(Revision, GrowsWithEveryChangeOfTheLinesOnly) {
    struct Case {
        const char* name;
        std::function<void(MemoryCodeModule&)> change;
        bool moves;
    };
    // Each case edits a fresh "a","b" module. A failed edit, reading, and clearing the marks must
    // leave the revision alone. A replacement that only puts a number before the same text must
    // still move it.
    const Case cases[] = {
        {"insert", [](MemoryCodeModule& m) { m.InsertLines(1, "x"); }, true},
        {"delete", [](MemoryCodeModule& m) { m.DeleteLines(1, 1); }, true},
        {"replace", [](MemoryCodeModule& m) { m.ReplaceLine(2, "y"); }, true},
        {"replace with a line number only", [](MemoryCodeModule& m) { m.ReplaceLine(2, "10 b"); }, true},
        {"add from string", [](MemoryCodeModule& m) { m.AddFromString("Sub S()\r\nEnd Sub"); }, true},
        {"load", [](MemoryCodeModule& m) { m.LoadLines(std::vector<std::string>{"z"}); }, true},
        {"failed edit", [](MemoryCodeModule& m) { EXPECT_EQ(ErrorOf([&] { m.DeleteLines(9, 1); }), 9); }, false},
        {"reading and clearing the changed mark",
         [](MemoryCodeModule& m) {
             (void)m.Lines(1, 2);
             m.ClearChanged();
             m.ClearEditLog();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor;
        auto module = editor.AddModule("M", {"a", "b"});
        const std::uint64_t before = module->Revision();
        c.change(*module);
        // Only whether the revision changed is compared, not by how much.
        EXPECT_EQ(module->Revision() != before, c.moves);
    }
}

}  // namespace
}  // namespace vantix::host::memory
