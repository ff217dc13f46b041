/*
 * Tests ColourLine, which splits one line into spans of keyword, comment, string, number, label or
 * directive, each given by offset and length. A flag passed by reference carries a comment
 * continued with "_" from one call to the next. Plain names and operators get no span, and
 * bIsKeyword is checked on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/line_colours.h"

namespace vantix::code {
namespace {

// Each span as "kind:text", so a case reads as the line it colours.
std::vector<std::string> Describe(std::string_view line, bool& continued) {
    // kNames is indexed by the integer value of span.kind, so its order must match the kind
    // enumeration of ColourSpan.
    static const char* const kNames[] = {"kw", "comment", "string", "number", "label", "directive"};
    std::vector<std::string> out;
    for (const ColourSpan& span : ColourLine(line, continued))
        out.push_back(std::string(kNames[static_cast<int>(span.kind)]) + ":" +
                      std::string(line.substr(span.start, span.length)));
    return out;
}

TEST(ColourLine, ColoursEachKindOfPiece) {
    struct Case {
        const char* line;
        std::vector<std::string> expected;
    };
    // An unclosed string runs to the end of the line, and numbers keep their exponent and type
    // suffix. A leading number or "name:" is a label, but "Else:" is a keyword and a number after
    // a colon stays a number. Rem counts only as a whole word, and words after a dot, or Left
    // before "$", get no keyword span.
    const Case cases[] = {
        {"Private Sub Go(ByVal n As Long)", {"kw:Private", "kw:Sub", "kw:ByVal", "kw:As", "kw:Long"}},
        {"x = \"it's \"\"quoted\"\"\" ' note", {"string:\"it's \"\"quoted\"\"\"", "comment:' note"}},
        {"s = \"open", {"string:\"open"}},
        {"n = 1.5E+3 + &HFF& + 10#", {"number:1.5E+3", "number:&HFF&", "number:10#"}},
        {"10 Dim a: 20", {"label:10", "kw:Dim", "number:20"}},
        {"Retry: GoTo Retry", {"label:Retry:", "kw:GoTo"}},
        {"Else: x = 1", {"kw:Else", "number:1"}},
        {"#If VBA7 Then", {"directive:#If", "kw:Then"}},
        {"    Rem old code", {"comment:Rem old code"}},
        {"Remark = 1", {"number:1"}},
        {"x = 1: Rem why", {"number:1", "comment:Rem why"}},
        {"Me.Print .End", {"kw:Me"}},
        {"s = Left$(t, 2)", {"number:2"}},
        {"Cl\xE9 = \xD1"
         "ame",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        bool continued = false;
        EXPECT_EQ(Describe(c.line, continued), c.expected);
        EXPECT_FALSE(continued);
    }
}

// continued stays true while each comment line ends in "_" and turns false on the line without
// one. A continued statement outside a comment leaves it false.
TEST(ColourLine, AContinuedCommentColoursTheLinesItRunsOnto) {
    const char* const lines[] = {"x = 1 ' a comment _", "  still the comment _", "  and its end", "y = 2"};
    bool continued = false;
    EXPECT_EQ(Describe(lines[0], continued), (std::vector<std::string>{"number:1", "comment:' a comment _"}));
    EXPECT_TRUE(continued);
    EXPECT_EQ(Describe(lines[1], continued), (std::vector<std::string>{"comment:  still the comment _"}));
    EXPECT_TRUE(continued);
    EXPECT_EQ(Describe(lines[2], continued), (std::vector<std::string>{"comment:  and its end"}));
    EXPECT_FALSE(continued);
    EXPECT_EQ(Describe(lines[3], continued), (std::vector<std::string>{"number:2"}));
    // A continued statement is no comment.
    continued = false;
    Describe("x = 1 + _", continued);
    EXPECT_FALSE(continued);
}

// The match ignores letter case and needs the whole word, so "Dimension" fails, and the empty text
// is not a keyword.
TEST(IsKeyword, IgnoresLetterCase) {
    EXPECT_TRUE(bIsKeyword("dim"));
    EXPECT_TRUE(bIsKeyword("WithEvents"));
    EXPECT_FALSE(bIsKeyword("Dimension"));
    EXPECT_FALSE(bIsKeyword(""));
}

}  // namespace
}  // namespace vantix::code
