/*
 * Checks that TrimLeft, TrimRight and Trim remove only the characters of the given set, and only
 * from the chosen ends.
 */
#include "platform/text_trim.h"

#include <gtest/gtest.h>

namespace vantix::platform {
namespace {

TEST(TextTrim, RemovesOnlyTheCharactersAsked) {
    struct Case {
        std::string_view text;
        std::string_view characters;
        std::string_view left, right, both;
    };
    // With kSpaces, the tab stops trimming from the right, so only the last blank goes. kBlanks
    // also takes tabs, and kBlanksAndReturns also takes '\r'. Text made only of set characters,
    // and empty text, both give empty.
    const Case cases[] = {
        // The language's Trim leaves tabs.
        {"  a b \t ", kSpaces, "a b \t ", "  a b \t", "a b \t"},
        {"\t a b \t", kBlanks, "a b \t", "\t a b", "a b"},
        {" a\r", kBlanksAndReturns, "a\r", " a", "a"},
        {"   ", kSpaces, "", "", ""},
        {"", kBlanks, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TrimLeft(c.text, c.characters), c.left) << '"' << c.text << '"';
        EXPECT_EQ(TrimRight(c.text, c.characters), c.right) << '"' << c.text << '"';
        EXPECT_EQ(Trim(c.text, c.characters), c.both) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace vantix::platform
