/*
 * Tests line-by-line text search in a single module: which bytes count as word separators, how the
 * whole-word, underscore, match-case and comment options decide matches, the column reported per
 * line, and how a range and the callback's verdict bound the walk. Search builds a one-module
 * editor and takes the whole module's range unless one is given. It records each match the
 * callback sees while answering Recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "operation_fixture.h"
#include "operations/find/find_line_search.h"

namespace vantix::operations::testing {
namespace {

struct Hit {
    long lLine;
    long lColumn;
    bool operator==(const Hit&) const = default;
};

// gtest finds this overload by argument-dependent lookup and uses it to print hits as (line,
// column) in failure messages.
void PrintTo(const Hit& hit, std::ostream* os) { *os << "(" << hit.lLine << ", " << hit.lColumn << ")"; }

std::vector<Hit> Search(const std::vector<std::string>& colLines, const LineSearchOptions& objOptions,
                        std::optional<LineSearchRange> objRange = std::nullopt) {
    Editor editor;
    auto objProject = editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, colLines}});
    auto objModule = objProject->VBComponents()->Item("Module1")->CodeModule();
    LineSearchRange objWhole;
    // objWhole receives the module's full extent and is used only when no objRange is passed.
    bGetModuleRange(*objModule, objWhole);
    std::vector<Hit> colHits;
    bSearchLines(*objModule, objRange.value_or(objWhole), objOptions, [&](const FoundMatch& objMatch) {
        colHits.push_back({objMatch.lLine, objMatch.lStartColumn});
        // Answering Recorded lists a line once, at its first accepted match, so later matches on
        // that line never reach the callback.
        return eMatchVerdict::Recorded;
    });
    return colHits;
}

LineSearchOptions WholeWord(const std::string& sText, bool bUnderscoreSeparates = false) {
    LineSearchOptions objOptions;
    objOptions.sSearchedString = sText;
    objOptions.bWholeWord = true;
    objOptions.bTreatUnderscoreAsWordSeparator = bUnderscoreSeparates;
    return objOptions;
}

LineSearchOptions ExcludingComments(const std::string& sText) {
    LineSearchOptions objOptions;
    objOptions.sSearchedString = sText;
    objOptions.bExcludeComments = true;
    return objOptions;
}

// Each of the 256 byte values is checked against the list in both directions; + < and > are
// absent, matching PlusLessGreaterAreNotSeparators. The underscore is in the list, yet whole-word
// search joins words across it unless bTreatUnderscoreAsWordSeparator is set.
TEST(FindWordSeparators, AreExactlyTheLanguageSeparators) {
    const std::string sSeparators = "\t !\"#$%&'()*,-./:;=?@[\\]^_`\xA0\xA1\xBF";
    for (int i = 0; i < 256; ++i) {
        const char c = static_cast<char>(i);
        EXPECT_EQ(results::bIsSearchWordSeparator(c), sSeparators.find(c) != std::string::npos) << "character " << i;
    }
}

struct SearchCase {
    const char* name;
    std::vector<std::string> lines;
    LineSearchOptions options;
    std::vector<Hit> hits;
};

class LineSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(LineSearch, ListsTheLinesThatPassTheTests) {
    EXPECT_EQ(Search(GetParam().lines, GetParam().options), GetParam().hits);
}

// Columns are the 1-based start of the first accepted match: in "FooX = Foo + Foo" the first Foo
// is followed by X, so column 8 is reported. The national-separator lines are split into adjacent
// literals, because a hex escape would otherwise read the following F as one more hex digit. An
// apostrophe inside an open string is not a comment, so Foo at 15 is still code. A comment ending
// in _ carries on to the next lines, while continued code stays code. In the option literals, the
// fourth flag is match case and the last excludes comments.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineSearch,
    ::testing::Values(
        SearchCase{"BeforeParenthesisAndAfterDot", {"Call Foo(1)", "x = obj.Foo"}, WholeWord("Foo"), {{1, 6}, {2, 9}}},
        SearchCase{"TypeCharacterAndQuotes", {"x = Foo$", "s = \"Foo\""}, WholeWord("Foo"), {{1, 5}, {2, 6}}},
        SearchCase{
            "LettersAndDigitsAround", {"x = FooBar", "x = BarFoo", "x = Foo2", "x = 2Foo"}, WholeWord("Foo"), {}},
        SearchCase{"PlusLessGreaterAreNotSeparators", {"x = a+Foo", "x = a<Foo", "x = Foo>b"}, WholeWord("Foo"), {}},
        SearchCase{"NationalSeparators",
                   {"x =\xA0"
                    "Foo",
                    "\xBF"
                    "Foo?",
                    "\xA1"
                    "Foo!"},
                   WholeWord("Foo"),
                   {{1, 5}, {2, 2}, {3, 2}}},
        SearchCase{"UnderscoreJoinsWords", {"Sub Foo_Click()", "x = My_Foo"}, WholeWord("Foo"), {}},
        SearchCase{"UnderscoreSeparatesWhenAsked",
                   {"Sub Foo_Click()", "x = My_Foo"},
                   WholeWord("Foo", true),
                   {{1, 5}, {2, 8}}},
        SearchCase{"LineListedOnceAtFirstMatch", {"Foo Foo Foo"}, WholeWord("Foo"), {{1, 1}}},
        SearchCase{"FirstAcceptedMatchGivesColumn", {"FooX = Foo + Foo"}, WholeWord("Foo"), {{1, 8}}},
        SearchCase{"MatchRightAfterARejectedOne", {"xa.a. = 1"}, WholeWord("a."), {{1, 4}}},
        SearchCase{"WithoutWholeWordAnyPart",
                   {"x = FooBar"},
                   LineSearchOptions{"foo", false, false, false, false, false},
                   {{1, 5}}},
        SearchCase{
            "MatchCase", {"x = foo", "x = Foo"}, LineSearchOptions{"Foo", false, false, true, false, false}, {{2, 5}}},
        SearchCase{"CommentsListedUnlessExcluded",
                   {"' Foo", "x = 1 ' Foo"},
                   LineSearchOptions{"Foo", false, false, false, false, false},
                   {{1, 3}, {2, 9}}},
        SearchCase{"CommentLinesExcluded",
                   {"' Foo", "   Rem Foo", "x = 1 ' Foo", "Foo = 1 ' Foo"},
                   ExcludingComments("Foo"),
                   {{4, 1}}},
        SearchCase{"ApostropheAfterEvenQuotesStartsComment", {"s = \"a\" ' Foo"}, ExcludingComments("Foo"), {}},
        SearchCase{"ApostropheAfterOddQuotesIsInString", {"s = \"it 's\" & Foo"}, ExcludingComments("Foo"), {{1, 15}}},
        SearchCase{"ContinuedCommentExcluded",
                   {"' first _", "  second _", "  Foo", "Foo"},
                   ExcludingComments("Foo"),
                   {{4, 1}}},
        SearchCase{"ContinuedCodeNotExcluded", {"x = 1 + _", "  Foo"}, ExcludingComments("Foo"), {{2, 3}}},
        SearchCase{"EmptyTextFindsNothing", {"Foo"}, LineSearchOptions{}, {}}),
    [](const ::testing::TestParamInfo<SearchCase>& info) { return std::string(info.param.name); });

TEST(LineSearchRangeTest, StaysInsideTheRange) {
    const std::vector<std::string> colLines{"Foo Foo", "Foo Foo", "Foo Foo"};
    EXPECT_EQ(Search(colLines, WholeWord("Foo"), LineSearchRange{1, 3, 2, 3}), (std::vector<Hit>{{1, 5}, {2, 1}}));
    EXPECT_EQ(Search(colLines, WholeWord("Foo"), LineSearchRange{2, 1, 1, 9999}), std::vector<Hit>{});
}

// A Stop verdict ends the walk at the first match, and bSearchLines then returns false.
TEST(LineSearchStop, EndsWhenRecordingFails) {
    Editor editor;
    auto objProject = editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, {"Foo", "Foo", "Foo"}}});
    auto objModule = objProject->VBComponents()->Item("Module1")->CodeModule();
    LineSearchRange objRange;
    ASSERT_TRUE(bGetModuleRange(*objModule, objRange));
    int iCalls = 0;
    EXPECT_FALSE(bSearchLines(*objModule, objRange, WholeWord("Foo"), [&](const FoundMatch&) {
        ++iCalls;
        return eMatchVerdict::Stop;
    }));
    EXPECT_EQ(iCalls, 1);
}

TEST(LineSearchReject, GoesOnInTheSameLine) {
    Editor editor;
    auto objProject = editor.AddProject("P", {{"Module1", host::vbext_ct_StdModule, {"Foo Foo Foo", "Foo"}}});
    auto objModule = objProject->VBComponents()->Item("Module1")->CodeModule();
    LineSearchRange objRange;
    ASSERT_TRUE(bGetModuleRange(*objModule, objRange));
    std::vector<Hit> colSeen;
    bSearchLines(*objModule, objRange, WholeWord("Foo"), [&](const FoundMatch& objMatch) {
        colSeen.push_back({objMatch.lLine, objMatch.lStartColumn});
        return eMatchVerdict::Rejected;
    });
    EXPECT_EQ(colSeen, (std::vector<Hit>{{1, 1}, {1, 5}, {1, 9}, {2, 1}}));
}

// A module with no lines has no range, so bGetModuleRange returns false.
TEST(LineSearchModule, WithoutLinesHasNoRange) {
    Editor editor;
    auto objProject = editor.AddProject("P", {{"Module1"}});
    LineSearchRange objRange;
    EXPECT_FALSE(bGetModuleRange(*objProject->VBComponents()->Item("Module1")->CodeModule(), objRange));
}

}  // namespace
}  // namespace vantix::operations::testing
