/*
 * Tests the module Find search and the LineMatcher behind it. The table test runs Find over a
 * fixed six-line module. Find takes the range by reference and returns whether it matched. On a
 * match it rewrites the four positions to the match, 1-based with an exclusive end column;
 * otherwise it leaves them as passed. A second test feeds each match's end column back in as the
 * next start to walk every match. The randomized test checks LineMatcher against a brute-force
 * reference for wildcard patterns and for the plain text left once the wildcards are dropped.
 */
#include <gtest/gtest.h>

#include <random>

#include "host/memory/memory_vbe.h"
#include "host/memory/text_search.h"
#include "memory_test_support.h"
#include "platform/text_case.h"

namespace vantix::host::memory {
namespace {

using testing::Editor;

// The four positions Find reads and writes; the defaulted equality lets EXPECT_EQ compare whole
// ranges, and the stream operator below prints failures as (line,column)-(line,column).
struct Range {
    long startLine, startColumn, endLine, endColumn;
    bool operator==(const Range&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Range& r) {
    return os << "(" << r.startLine << "," << r.startColumn << ")-(" << r.endLine << "," << r.endColumn << ")";
}

// One table row: Find's inputs, then the expected return value and the range it leaves behind.
struct FindCase {
    const char* name;
    const char* target;
    Range range;  // what the caller passes in
    bool wholeWord, matchCase, pattern;
    bool found;
    Range result;  // the positions returned (the input when nothing is found)
};

const std::vector<std::string> kText = {
    "Private Sub cmdOK_Click()",       // 1
    "    Dim sName As String",         // 2
    "    sName = \"Name: \" & NAME2",  // 3
    "    Debug.Print sName, 42",       // 4
    "End Sub",                         // 5
    "' Espa\xF1"
    "a ESPA\xD1"
    "A",  // 6
};

TEST(Find, ReturnsTheMatchPositionsWithAnExclusiveEndColumn) {
    const FindCase cases[] = {
        {"whole module, ignores case", "sname", {1, 1, 0, 0}, false, false, false, true, {2, 9, 2, 14}},
        {"match case skips other casings", "NAME", {1, 1, -1, -1}, false, true, false, true, {3, 24, 3, 28}},
        {"start column skips earlier matches",
         "sName",
         {2, 10, 99999, 99999},
         false,
         false,
         false,
         true,
         {3, 5, 3, 10}},
        {"range ends before the only match", "Debug", {1, 1, 3, 99999}, false, false, false, false, {1, 1, 3, 99999}},
        {"inclusive end column admits a match ending on it",
         "sName",
         {4, 1, 4, 21},
         false,
         false,
         false,
         true,
         {4, 17, 4, 22}},
        {"end column one short rejects it", "sName", {4, 1, 4, 20}, false, false, false, false, {4, 1, 4, 20}},
        {"whole word: underscore separates", "Click", {1, 1, 0, 0}, true, false, false, true, {1, 19, 1, 24}},
        {"whole word: letters or digits join", "Name", {1, 1, 0, 0}, true, false, false, true, {3, 14, 3, 18}},
        {"whole word: national letters join", "Espa", {1, 1, 0, 0}, true, false, false, false, {1, 1, 0, 0}},
        {"national letters ignore case",
         "espa\xF1"
         "a",
         {1, 1, 0, 0},
         false,
         false,
         false,
         true,
         {6, 3, 6, 9}},
        {"national letters with match case",
         "ESPA\xD1"
         "A",
         {1, 1, 0, 0},
         false,
         true,
         false,
         true,
         {6, 10, 6, 16}},
        {"pattern: shortest star", "D*m", {1, 1, 0, 0}, false, false, true, true, {2, 5, 2, 8}},
        {"pattern: digit class", "##", {1, 1, 0, 0}, false, false, true, true, {4, 24, 4, 26}},
        {"pattern: list and negated list", "[a-c]m[!e]", {1, 1, 0, 0}, false, false, true, true, {1, 13, 1, 16}},
        {"pattern: ignores case", "END ?UB", {1, 1, 0, 0}, false, false, true, true, {5, 1, 5, 8}},
        {"pattern: bracket makes wildcards literal", "[*]", {1, 1, 0, 0}, false, false, true, false, {1, 1, 0, 0}},
        {"pattern with whole word", "s*e", {1, 1, 0, 0}, true, false, true, true, {2, 9, 2, 14}},
        {"empty target finds nothing", "", {1, 1, 0, 0}, false, false, false, false, {1, 1, 0, 0}},
        {"start past the end finds nothing", "End", {9, 1, 0, 0}, false, false, false, false, {9, 1, 0, 0}},
    };
    Editor editor;
    auto module = editor.AddModule("M", kText);
    for (const FindCase& c : cases) {
        // Find writes through its references, so each row searches with a mutable copy of its
        // input range.
        Range r = c.range;
        bool found = module->Find(c.target, r.startLine, r.startColumn, r.endLine, r.endColumn, c.wholeWord,
                                  c.matchCase, c.pattern);
        EXPECT_EQ(found, c.found) << c.name;
        EXPECT_EQ(r, c.result) << c.name;
    }
}

TEST(Find, RepeatedSearchFromTheEndColumnWalksEveryMatch) {
    Editor editor;
    auto module = editor.AddModule("M", {"a a", "", "xa"});
    std::vector<Range> matches;
    Range r{1, 1, 0, 0};
    while (module->Find("a", r.startLine, r.startColumn, r.endLine, r.endColumn)) {
        matches.push_back(r);
        r = {r.startLine, r.endColumn, 0, 0};
    }
    EXPECT_EQ(matches, (std::vector<Range>{{1, 1, 1, 2}, {1, 3, 1, 4}, {3, 2, 3, 3}}));
}

TEST(Find, EmptyModuleFindsNothing) {
    Editor editor;
    auto module = editor.AddModule("M", {});
    long a = 1, b = 1, c = 0, d = 0;
    EXPECT_FALSE(module->Find("x", a, b, c, d));
}

// The search as specified, tried at every start and every end: the leftmost start, then the
// shortest match from it. Patterns here are single characters, "?", "#", "*" and "[list]".
bool ReferenceAccepts(std::string_view token, char c) {
    // Each token tests one character; "*" accepts any character here, and ReferenceMatches gives
    // it its variable length.
    if (token == "?" || token == "*") return true;
    if (token == "#") return platform::bIsDigit(c);
    if (token.front() != '[') return platform::chUpperCase1252(token.front()) == platform::chUpperCase1252(c);
    // "[ab]" becomes "ab"; a leading "!" negates only when more follows, so "[!]" lists the "!"
    // itself.
    std::string_view list = token.substr(1, token.size() - 2);
    const bool negate = list.size() > 1 && list.front() == '!';
    if (negate) list.remove_prefix(1);
    bool in = false;
    for (char member : list) in |= platform::chUpperCase1252(member) == platform::chUpperCase1252(c);
    // Membership is flipped for a negated list: "[!a]" accepts "b" and rejects "a" or "A".
    return in != negate;
}

// Matches when tokens from t onward consume all of text exactly; "*" tries every length from zero
// up, so the search is exhaustive.
bool ReferenceMatches(const std::vector<std::string>& tokens, std::size_t t, std::string_view text) {
    if (t == tokens.size()) return text.empty();
    if (tokens[t] == "*") {
        for (std::size_t taken = 0; taken <= text.size(); ++taken)
            if (ReferenceMatches(tokens, t + 1, text.substr(taken))) return true;
        return false;
    }
    return !text.empty() && ReferenceAccepts(tokens[t], text.front()) &&
           ReferenceMatches(tokens, t + 1, text.substr(1));
}

// Underscore is not a word character, which is why "Click" is a whole word in "cmdOK_Click".
bool IsWordCharacter(char c) { return platform::bIsLetter1252(c) || platform::bIsDigit(c); }

// Returns 0-based half-open positions: the leftmost start from "from", then the shortest end no
// later than limit. Whole word skips starts preceded by a word character and ends followed by one;
// the end of the line counts as a boundary.
std::optional<LineMatch> ReferenceFind(const std::vector<std::string>& tokens, bool wholeWord, std::string_view line,
                                       std::size_t from, std::size_t limit) {
    for (std::size_t s = from; s <= limit; ++s) {
        if (wholeWord && s > 0 && IsWordCharacter(line[s - 1])) continue;
        for (std::size_t p = s; p <= limit; ++p) {
            if (wholeWord && p < line.size() && IsWordCharacter(line[p])) continue;
            if (ReferenceMatches(tokens, 0, line.substr(s, p - s))) return LineMatch{s, p};
        }
    }
    return std::nullopt;
}

// Random lines and patterns over a small alphabet, so that matches, near misses, overlapping
// starts and word edges are frequent; the matcher must agree with the reference on every one.
TEST(LineMatcherTest, AgreesWithTheSearchTriedAtEveryStartAndEnd) {
    // "*" appears twice to make stars more frequent; the alphabet includes an underscore, a
    // parenthesis and non-ASCII letters in both cases to exercise word edges and case folding.
    const std::vector<std::string> kTokens = {"a", "b", "A", " ", "1", "?", "#", "*", "*", "[ab]", "[!a]", "\xE9"};
    const std::string kLineCharacters = "aAbB 1_\xE9\xC9(";
    // A fixed seed makes a failing round repeatable.
    std::mt19937 random(20261214);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::string> tokens;
        std::string pattern;
        for (std::size_t n = 1 + pick(4); n > 0; --n) {
            tokens.push_back(kTokens[pick(kTokens.size())]);
            pattern += tokens.back();
        }
        std::string line;
        for (std::size_t n = pick(12); n > 0; --n) line += kLineCharacters[pick(kLineCharacters.size())];
        const bool wholeWord = pick(2) == 1;
        // Start lies in the first half of the line and limit anywhere from start to the line's
        // end, so empty windows (limit == from) occur.
        const std::size_t from = line.empty() ? 0 : pick(line.size() / 2 + 1);
        const std::size_t limit = from + pick(line.size() - from + 1);
        const LineMatcher matcher(pattern, {wholeWord, false, true});
        const std::optional<LineMatch> found = matcher.Find(line, from, limit);
        const std::optional<LineMatch> expected = ReferenceFind(tokens, wholeWord, line, from, limit);
        SCOPED_TRACE("pattern \"" + pattern + "\" line \"" + line + "\" from " + std::to_string(from) + " limit " +
                     std::to_string(limit) + (wholeWord ? " whole word" : ""));
        ASSERT_EQ(found.has_value(), expected.has_value());
        if (found) {
            EXPECT_EQ(found->start, expected->start);
            EXPECT_EQ(found->end, expected->end);
        }
        // The same text searched plainly, in both case modes.
        std::string plain;
        // Keeps only single-character literal tokens, dropping "?", "#", "*" and bracket lists, to
        // build a plain search string.
        for (const std::string& token : tokens)
            if (token.size() == 1 && token != "?" && token != "#" && token != "*") plain += token;
        if (plain.empty()) continue;
        for (bool matchCase : {false, true}) {
            const LineMatcher plainMatcher(plain, {wholeWord, matchCase, false});
            std::optional<LineMatch> plainExpected;
            // The plain reference scans for the first start whose whole text fits before limit.
            for (std::size_t s = from; !plainExpected && s + plain.size() <= limit; ++s) {
                const std::string_view candidate = std::string_view(line).substr(s, plain.size());
                const bool equal = matchCase ? candidate == plain : platform::bEqualsIgnoreCase1252(candidate, plain);
                const bool word =
                    !wholeWord || ((s == 0 || !IsWordCharacter(line[s - 1])) &&
                                   (s + plain.size() >= line.size() || !IsWordCharacter(line[s + plain.size()])));
                if (equal && word) plainExpected = LineMatch{s, s + plain.size()};
            }
            const std::optional<LineMatch> plainFound = plainMatcher.Find(line, from, limit);
            ASSERT_EQ(plainFound.has_value(), plainExpected.has_value()) << "plain \"" << plain << "\"";
            if (plainFound) {
                // Only the start is compared; a plain match's end is its start plus the text's
                // length.
                EXPECT_EQ(plainFound->start, plainExpected->start);
            }
        }
    }
}

}  // namespace
}  // namespace vantix::host::memory
