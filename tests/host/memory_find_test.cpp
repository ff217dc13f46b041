#include <gtest/gtest.h>

#include "host/memory/memory_vbe.h"
#include "memory_test_support.h"

namespace vantix::host::memory {
namespace {

using testing::Editor;

struct Range {
    long startLine, startColumn, endLine, endColumn;
    bool operator==(const Range&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Range& r) {
    return os << "(" << r.startLine << "," << r.startColumn << ")-(" << r.endLine << "," << r.endColumn << ")";
}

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

}  // namespace
}  // namespace vantix::host::memory
