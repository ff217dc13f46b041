/*
 * Tests JumpTargets, which is fed lines in order through ReadLine and closed with Finish before
 * Contains and Empty are asked. It collects the line numbers named after GoTo, GoSub, Resume, On
 * ... GoTo/GoSub lists and a one-line If's Then and Else. Also tests LeadingLineNumber, which
 * reads the number that a line begins with.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "code/jump_targets.h"

namespace vantix::code {
namespace {

// The name becomes the gtest case name. The lines of a row are read in order, because a
// continuation or a continued comment carries from one line into the next.
struct TargetsCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<unsigned long> targets;
};

class JumpTargetsOfLines : public ::testing::TestWithParam<TargetsCase> {};

TEST_P(JumpTargetsOfLines, AreTheNumbersJumpedTo) {
    const TargetsCase& c = GetParam();
    JumpTargets targets;
    for (const std::string& line : c.lines) targets.ReadLine(line);
    targets.Finish();
    for (unsigned long number : c.targets) EXPECT_TRUE(targets.Contains(number)) << number;
    // Every other number that the lines hold is not a target.
    for (unsigned long number : {1ul, 2ul, 5ul, 9ul, 10ul, 20ul, 30ul, 40ul, 50ul, 60ul, 70ul, 100ul, 200ul}) {
        bool expected = std::find(c.targets.begin(), c.targets.end(), number) != c.targets.end();
        EXPECT_EQ(expected, targets.Contains(number)) << number;
    }
    EXPECT_EQ(c.targets.empty(), targets.Empty());
}

// "GoTo 0" adds 0, while "Resume Next" and "GoTo -1" add nothing. Continuations carry an On list
// across lines. A comment that ends in "_" swallows the following line. A keyword after "." or "!"
// is a member rather than a statement, and 1.5 is no line number.
INSTANTIATE_TEST_SUITE_P(
    Statements, JumpTargetsOfLines,
    ::testing::Values(
        TargetsCase{"OnErrorGoTo", {"    On Error GoTo 100"}, {100}},
        TargetsCase{"AnyLetterCase", {"    on error goto 100", "    GOSUB 5", "    resume 200"}, {100, 5, 200}},
        TargetsCase{"ResumeNextAndGoToZero", {"    Resume Next", "    On Error GoTo 0", "    On Error GoTo -1"}, {0}},
        TargetsCase{"OnGoToList", {"    On lChoice GoTo 10, 20, 30"}, {10, 20, 30}},
        TargetsCase{
            "OnGoSubListContinued", {"    On lChoice GoSub 10, _", "        20, _", "        30"}, {10, 20, 30}},
        TargetsCase{"ThenAndElseOfOneLineIf", {"    If a Then 50 Else 60"}, {50, 60}},
        TargetsCase{"ThenFollowedByAStatement", {"    If a Then b = 50 Else c = 60"}, {}},
        TargetsCase{"AfterAColonAndALabel", {"100 x = 1: GoTo 70", "Retry: GoTo 9"}, {70, 9}},
        TargetsCase{"InStringsAndComments",
                    {"    MsgBox \"GoTo 10\" ' Resume 20", "    s = \"a \"\"GoTo 30\"\"\": GoTo 2", "    Rem GoTo 40",
                     "    x = 1: Rem GoSub 50"},
                    {2}},
        TargetsCase{"InAContinuedComment", {"    ' note _", "    GoTo 10", "    GoTo 20"}, {20}},
        TargetsCase{"CommentEndsTheStatement", {"    GoTo ' where _", "    to", "10  x = 1"}, {}},
        TargetsCase{"MembersNamedLikeKeywords",
                    {"    Application.GoTo 10", "    With x: .Resume 20: End With", "    rs!Then 30"},
                    {}},
        TargetsCase{"DecimalIsNoLabel", {"    GoTo 1.5"}, {}},
        TargetsCase{"NotContinuedEndsTheStatement", {"    GoTo", "    10"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The result is 0 both for a line that does not start with a number and for a leading "0". A colon
// right after the number is accepted, and a number too large for unsigned long gives its maximum.
TEST(LeadingLineNumber, IsTheNumberALineStartsWith) {
    EXPECT_EQ(100ul, LeadingLineNumber("100 MsgBox \"err\""));
    EXPECT_EQ(200ul, LeadingLineNumber("200"));
    EXPECT_EQ(20ul, LeadingLineNumber("  20: x = 1"));
    EXPECT_EQ(0ul, LeadingLineNumber("0 x = 1"));
    EXPECT_EQ(0ul, LeadingLineNumber("    x = 100"));
    EXPECT_EQ(0ul, LeadingLineNumber(""));
    EXPECT_EQ(std::numeric_limits<unsigned long>::max(), LeadingLineNumber("123456789012345678901234567890 x"));
}

}  // namespace
}  // namespace vantix::code
