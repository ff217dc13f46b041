// The pure text rules by which source lines are read.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/line_rules.h"
#include "platform/memory_user_store.h"
#include "platform/text_trim.h"

namespace vantix::code {
namespace {

struct BoolCase {
    std::string sText;
    bool bExpected;
};

class CommentLineTest : public ::testing::TestWithParam<BoolCase> {};

// A line is a whole-line comment when, after leading spaces only, it starts with an apostrophe, or
// with Rem in any letter case followed by a space or tab. A tab before the apostrophe, a bare Rem
// and Remark all fail.
TEST_P(CommentLineTest, RecognisesWholeLineComments) {
    EXPECT_EQ(bIsCommentLine(GetParam().sText), GetParam().bExpected) << "[" << GetParam().sText << "]";
}

INSTANTIATE_TEST_SUITE_P(Rules, CommentLineTest,
                         ::testing::Values(BoolCase{"", false}, BoolCase{"' note", true},
                                           BoolCase{"   ' indented", true}, BoolCase{"\t' after a tab", false},
                                           BoolCase{"Rem note", true}, BoolCase{"  Rem note", true},
                                           BoolCase{"Rem", false}, BoolCase{"Rem ", true}, BoolCase{"REM upper", true},
                                           BoolCase{"rem lower", true}, BoolCase{"Rem\tafter a tab", true},
                                           BoolCase{"Remark = 1", false}, BoolCase{"x = 1 ' trailing", false},
                                           BoolCase{"   ", false}));

struct EnclosedCase {
    std::string sText;
    std::string sOpening;
    std::string sClosing;
    std::string sExpected;
};

class RemoveEnclosedTextTest : public ::testing::TestWithParam<EnclosedCase> {};

// Each complete segment from an opening delimiter to its closing one is removed along with both
// delimiters; an unclosed opening and everything after it stay.
TEST_P(RemoveEnclosedTextTest, RemovesCompleteSegments) {
    const auto& c = GetParam();
    EXPECT_EQ(sRemoveEnclosedText(c.sText, c.sOpening, c.sClosing), c.sExpected) << "[" << c.sText << "]";
}

// With parentheses the outer pair wins: f(a(b)c)d loses a(b)c with its brackets, and in (a)(b only
// (a) goes. An empty opening delimiter leaves the text unchanged.
INSTANTIATE_TEST_SUITE_P(Rules, RemoveEnclosedTextTest,
                         ::testing::Values(EnclosedCase{"a \"b\" c", "\"", "\"", "a  c"},
                                           // Doubled quotes inside a literal form adjacent segments.
                                           EnclosedCase{"x = \"a\"\"b\" & y", "\"", "\"", "x =  & y"},
                                           EnclosedCase{"x = \"a\" & \"open", "\"", "\"", "x =  & \"open"},
                                           EnclosedCase{"x = \"never closed", "\"", "\"", "x = \"never closed"},
                                           EnclosedCase{"f(a(b)c)d", "(", ")", "fd"},
                                           EnclosedCase{"(a)(b", "(", ")", "(b"},
                                           EnclosedCase{"no delimiters", "\"", "\"", "no delimiters"},
                                           EnclosedCase{"a \"b\"", "", "\"", "a \"b\""}));

struct ColumnCase {
    std::string sText;
    long lColumn;
    bool bExpected;
};

class InsideCommentTest : public ::testing::TestWithParam<ColumnCase> {};

// lColumn is how many leading characters are searched for the comment mark. In x = 1 ' c the
// apostrophe is the 7th character, so column 7 finds it and column 6 does not.
TEST_P(InsideCommentTest, FindsCommentMarkBeforeColumn) {
    const auto& c = GetParam();
    EXPECT_EQ(bIsInsideComment(c.sText, c.lColumn), c.bExpected) << "[" << c.sText << "] " << c.lColumn;
}

// A literal closed within the searched columns hides its apostrophe, but an unclosed one does not:
// s = "it's at column 9 counts as a comment. Columns 0 and below search nothing, and a column past
// the end searches the whole line.
INSTANTIATE_TEST_SUITE_P(Rules, InsideCommentTest,
                         ::testing::Values(ColumnCase{"x = 1 ' c", 6, false}, ColumnCase{"x = 1 ' c", 7, true},
                                           // No space needed before the apostrophe here.
                                           ColumnCase{"x = 1' c", 6, true}, ColumnCase{"s = \"it's\"", 10, false},
                                           ColumnCase{"s = \"it's\" ' real", 99, true},
                                           ColumnCase{"s = \"it's", 9, true}, ColumnCase{"' c", 0, false},
                                           ColumnCase{"' c", -1, false}));

// Hits are counted left to right without overlap, so aaaa holds aa twice and aaa once; an empty
// pattern counts as 0.
TEST(CountOccurrencesTest, CountsNonOverlappingHits) {
    EXPECT_EQ(lCountOccurrences("aaaa", "aa"), 2);
    EXPECT_EQ(lCountOccurrences("aaa", "aa"), 1);
    EXPECT_EQ(lCountOccurrences("x = \"a\" & \"b\"", "\""), 4);
    EXPECT_EQ(lCountOccurrences("abc", "x"), 0);
    EXPECT_EQ(lCountOccurrences("abc", ""), 0);
}

struct TextCase {
    std::string sText;
    std::string sExpected;
};

class RemoveCommentTest : public ::testing::TestWithParam<TextCase> {};

// The comment starts at the first space followed by an apostrophe. That space and everything after
// it go, so three blanks before ' note leave two.
TEST_P(RemoveCommentTest, RemovesTrailingComment) {
    EXPECT_EQ(sRemoveComment(GetParam().sText), GetParam().sExpected) << "[" << GetParam().sText << "]";
}

// An apostrophe with no space before it, and a Rem after a colon, are both left in place.
INSTANTIATE_TEST_SUITE_P(
    Rules, RemoveCommentTest,
    ::testing::Values(TextCase{"x = 1", "x = 1"},
                      // The part before the comment keeps its blanks.
                      TextCase{"  x = 1   ' note", "  x = 1  "}, TextCase{"x = \"a\" ' note", "x = \"a\""},
                      // The first space-apostrophe lies in a literal: nothing is removed, even the real comment.
                      TextCase{"s = \"a 'b\" ' real", "s = \"a 'b\" ' real"},
                      TextCase{"x = 1' no space", "x = 1' no space"},
                      TextCase{"Debug.Print x: Rem note", "Debug.Print x: Rem note"}, TextCase{" ' whole line", ""},
                      TextCase{"", ""}));

struct ExpressionCase {
    std::string sText;
    char cStop;
    long lExpected;
};

class ExpressionStartTest : public ::testing::TestWithParam<ExpressionCase> {};

// The result is the 0-based index where the trailing expression starts. Parenthesized groups count
// as part of it, while cStop, a blank or an operator outside them ends it.
TEST_P(ExpressionStartTest, FindsStartOfTrailingExpression) {
    const auto& c = GetParam();
    EXPECT_EQ(lGetExpressionStart(c.sText, c.cStop), c.lExpected) << "[" << c.sText << "] '" << c.cStop << "'";
}

// In x = obj.Items(i, 2).Name the space inside (i, 2) is passed over, and the expression starts at
// index 4. With '.' as the stop, obj.Items(i).Name starts at 13, the N of Name, and the dot inside
// (a.b) is ignored. An unclosed ( ends it, so f(x gives 2, and + ends it too, so x = a+b gives 6.
// A leading dot and a $ suffix stay part of the expression.
INSTANTIATE_TEST_SUITE_P(Rules, ExpressionStartTest,
                         ::testing::Values(ExpressionCase{"x = obj.Items(i, 2).Name", ' ', 4},
                                           ExpressionCase{"Call Foo(a, b)", ' ', 5},
                                           ExpressionCase{"obj.Items(i).Name", '.', 13},
                                           ExpressionCase{"obj.Items(a.b).Name", '.', 15},
                                           ExpressionCase{"abc", ' ', 0}, ExpressionCase{"s$", ' ', 0},
                                           ExpressionCase{"x = se\xF1or.Name", ' ', 4},
                                           // An accented letter other than n-tilde ends the expression.
                                           ExpressionCase{"x = caf\xE9.Name", ' ', 8}, ExpressionCase{"f(x", ' ', 2},
                                           ExpressionCase{"x = (a + b).c", ' ', 4}, ExpressionCase{"x = a+b", ' ', 6},
                                           ExpressionCase{"", ' ', 0}, ExpressionCase{"Set o = .Item", ' ', 8}));

TEST(ExpressionTextTest, ExpressionIsTextAfterStart) {
    const std::string sText = "Call Foo(a, b)";
    // The index is used directly as a substring offset; the text from it onward is the expression.
    EXPECT_EQ(sText.substr(static_cast<std::size_t>(lGetExpressionStart(sText, ' '))), "Foo(a, b)");
}

// Only the empty string and the single characters space, comma, parentheses, brackets, dot and tab
// count. Longer strings, such as two spaces, do not.
TEST(WordDelimiterTest, ClassifiesCharacters) {
    for (const std::string sDelimiter : {"", " ", ",", "(", ")", "[", "]", ".", "\t"})
        EXPECT_TRUE(bIsWordDelimiter(sDelimiter)) << "[" << sDelimiter << "]";
    for (const std::string sOther : {"a", "_", "+", "<", ":", "'", "\"", "ab", "  "})
        EXPECT_FALSE(bIsWordDelimiter(sOther)) << "[" << sOther << "]";
}

struct TextBeforeCase {
    std::string sText;
    std::string sDelimiter;
    std::string sExpected;
};

class TextBeforeTest : public ::testing::TestWithParam<TextBeforeCase> {};

// The text before the first delimiter is returned trimmed. A missing delimiter gives an empty text
// rather than the whole line, and a delimiter at the start gives an empty text too.
TEST_P(TextBeforeTest, ReturnsTrimmedTextBeforeDelimiter) {
    const auto& c = GetParam();
    EXPECT_EQ(sGetTextBefore(c.sText, c.sDelimiter), c.sExpected);
}

INSTANTIATE_TEST_SUITE_P(Rules, TextBeforeTest,
                         ::testing::Values(TextBeforeCase{"Sub", " ", ""},
                                           TextBeforeCase{"Public Sub A()", " ", "Public"},
                                           TextBeforeCase{"Name  (x)", "(", "Name"}, TextBeforeCase{" lead", " ", ""},
                                           TextBeforeCase{"a=b", "=", "a"}));

struct InStrRevCase {
    std::string sText;
    std::string sSearched;
    long lStart;
    long lExpected;
};

class InStrRevBoundedTest : public ::testing::TestWithParam<InStrRevCase> {};

// Returns the 1-based position of the last match lying wholly within the first lStart characters,
// or 0 if none does; a start of -1 means the whole text.
TEST_P(InStrRevBoundedTest, SearchesBackwardsWithinStart) {
    const auto& c = GetParam();
    EXPECT_EQ(lInStrRevBounded(c.sText, c.sSearched, c.lStart), c.lExpected)
        << "[" << c.sText << "] [" << c.sSearched << "] " << c.lStart;
}

// In abcabc with start 5, the match at 5 would end at 6, past the bound, so the one at 2 is found.
// An empty search string returns the start itself, and a search string longer than the text gives
// 0.
INSTANTIATE_TEST_SUITE_P(Rules, InStrRevBoundedTest,
                         ::testing::Values(InStrRevCase{"abcabc", "bc", -1, 5}, InStrRevCase{"abcabc", "bc", 6, 5},
                                           // The match must lie within the first start characters.
                                           InStrRevCase{"abcabc", "bc", 5, 2},
                                           // A start beyond the text is lowered to its length.
                                           InStrRevCase{"abcabc", "bc", 100, 5}, InStrRevCase{"abc", "x", -1, 0},
                                           InStrRevCase{"abc", "a", 0, 0}, InStrRevCase{"", "a", -1, 0},
                                           InStrRevCase{"abc", "", 2, 2}, InStrRevCase{"ab", "abc", -1, 0}));

// Separators can be several characters long. Adjacent separators, or separators at either edge,
// leave empty pieces, so " a " gives three pieces.
TEST(SplitTextTest, KeepsEmptyPieces) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(SplitText("a b", " "), (Pieces{"a", "b"}));
    EXPECT_EQ(SplitText("a  b", " "), (Pieces{"a", "", "b"}));
    EXPECT_EQ(SplitText(" a ", " "), (Pieces{"", "a", ""}));
    EXPECT_EQ(SplitText("abc", " "), (Pieces{"abc"}));
    EXPECT_EQ(SplitText("a>>VX<<b", ">>VX<<"), (Pieces{"a", "b"}));
}

// Only the space character is removed; tabs at either end stay.
TEST(TrimTest, RemovesSpacesOnly) {
    EXPECT_EQ(platform::Trim("  a b  "), "a b");
    EXPECT_EQ(platform::Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(platform::TrimLeft("  a  "), "a  ");
    EXPECT_EQ(platform::TrimRight("  a  "), "  a");
    EXPECT_EQ(platform::Trim("   "), "");
}

// The underscore must follow a space and may be followed by trailing spaces. In my_ it ends a
// name, and a lone _ has no space before it.
TEST(ContinuationTest, NeedsSpaceBeforeUnderscore) {
    EXPECT_TRUE(bEndsWithContinuation("x = a _"));
    EXPECT_TRUE(bEndsWithContinuation("x = a _   "));
    EXPECT_FALSE(bEndsWithContinuation("x = my_"));
    EXPECT_FALSE(bEndsWithContinuation("_"));
}

// The width is read as a DWORD under the VBA editor's key. A missing store and a missing value
// both give 4.
TEST(TabWidthTest, ReadsEditorValueOrFallsBackToFour) {
    const std::string sKey = "Software\\Microsoft\\VBA\\Microsoft Visual Basic";
    EXPECT_EQ(lGetTabWidth(nullptr), 4);
    platform::MemoryUserStore objStore;
    EXPECT_EQ(lGetTabWidth(&objStore), 4);
    objStore.SetDWord(sKey, "TabWidth", 2);
    EXPECT_EQ(lGetTabWidth(&objStore), 2);
    // A damaged value would indent by nothing or by a negative count.
    for (const std::int32_t lDamaged : {0, -3, 1000}) {
        objStore.SetDWord(sKey, "TabWidth", lDamaged);
        EXPECT_EQ(lGetTabWidth(&objStore), 4) << lDamaged;
    }
    // A string-typed value is not read as a number, even when its text is a valid width.
    objStore.SetString(sKey, "TabWidth", "8");
    EXPECT_EQ(lGetTabWidth(&objStore), 4);
}

// Keys must match exactly. A second Add with a used key returns false and leaves the first item as
// the only one.
TEST(ExistsKeyTest, TestsExactKeys) {
    KeyedCollection<int> col;
    EXPECT_TRUE(col.Add(std::make_shared<int>(1), "Value_3"));
    EXPECT_TRUE(bExistsKey(col, "Value_3"));
    EXPECT_FALSE(bExistsKey(col, "Value_1"));
    EXPECT_FALSE(col.Add(std::make_shared<int>(2), "Value_3"));
    EXPECT_EQ(col.Count(), 1);
}

}  // namespace
}  // namespace vantix::code
