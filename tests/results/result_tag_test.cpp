/*
 * Tests the text form of a result tag and its parser. Seven fields are joined by the ">>VX<<"
 * separator, and the three flags are written as -1 or 0. The parser either rebuilds the tag or
 * yields nothing when the text is not a well-formed tag.
 */
#include <gtest/gtest.h>

#include "results/result_tag.h"

namespace vantix::results {
namespace {

TEST(ResultTag, JoinsSevenFieldsWithFlagsAsMinusOneOrZero) {
    ResultTag tag{12, "x = Foo(1)", "Foo", 5, true, false, true};

    EXPECT_EQ(sJoinResultTag(tag), "12>>VX<<x = Foo(1)>>VX<<Foo>>VX<<5>>VX<<-1>>VX<<0>>VX<<-1");
}

TEST(ResultTag, RoundTripsEveryField) {
    // The cases cover empty strings with all flags off, a large line number with every flag on,
    // quotes inside the text, and a pattern with brackets.
    const ResultTag tags[] = {
        {1, "", "", 0, false, false, false},
        {32767, "If a > b Then", "a > b", 4, true, true, true},
        {7, "s = \"a\" & \"b\"", "[a-z]*", 1, false, true, false},
    };
    for (const ResultTag& tag : tags) {
        auto parsed = objParseResultTag(sJoinResultTag(tag));
        ASSERT_TRUE(parsed.has_value()) << sJoinResultTag(tag);
        EXPECT_EQ(parsed->lLine, tag.lLine);
        EXPECT_EQ(parsed->sText, tag.sText);
        EXPECT_EQ(parsed->sSearched, tag.sSearched);
        EXPECT_EQ(parsed->lColumn, tag.lColumn);
        EXPECT_EQ(parsed->bWholeWord, tag.bWholeWord);
        EXPECT_EQ(parsed->bMatchCase, tag.bMatchCase);
        EXPECT_EQ(parsed->bPatternSearch, tag.bPatternSearch);
    }
}

TEST(ResultTag, AnyNonZeroFlagReadsAsTrue) {
    // The whole-word flag is "1" and match case is "-1", and both read as true. Only "0" reads as
    // false.
    auto parsed = objParseResultTag("3>>VX<<t>>VX<<s>>VX<<0>>VX<<1>>VX<<-1>>VX<<0");

    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(parsed->bWholeWord);
    EXPECT_TRUE(parsed->bMatchCase);
    EXPECT_FALSE(parsed->bPatternSearch);
}

TEST(ResultTag, RejectsTextsThatAreNotATag) {
    // The rejected texts are: an empty text, only six fields, a line field "x" that is not a
    // number, an eighth field, and an empty column field.
    for (const char* sTag :
         {"", "3>>VX<<t>>VX<<s>>VX<<0>>VX<<0>>VX<<0", "x>>VX<<t>>VX<<s>>VX<<0>>VX<<0>>VX<<0>>VX<<0",
          "3>>VX<<t>>VX<<s>>VX<<0>>VX<<0>>VX<<0>>VX<<0>>VX<<extra", "3>>VX<<t>>VX<<s>>VX<<>>VX<<0>>VX<<0>>VX<<0"}) {
        EXPECT_FALSE(objParseResultTag(sTag).has_value()) << sTag;
    }
}

}  // namespace
}  // namespace vantix::results
