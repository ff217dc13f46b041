/*
 * Tests the code-page case helpers. UpperCase and LowerCase must map each letter pair both ways,
 * including pairs above 0x7F, and leave signs, digits and caseless letters unchanged; IsLetter
 * must agree, and EqualsNoCase compares whole texts.
 */
#include <gtest/gtest.h>

#include "host/cp1252.h"

namespace vantix::host::cp1252 {
namespace {

struct CaseCase {
    char lower;
    char upper;
};

TEST(Cp1252, UpperAndLowerCasePairsOfTheCodePage) {
    const CaseCase pairs[] = {
        {'a', 'A'}, {'z', 'Z'}, {'\xE0', '\xC0'}, {'\xF1', '\xD1'}, {'\xFE', '\xDE'},
        {'\x9A', '\x8A'}, {'\x9C', '\x8C'}, {'\x9E', '\x8E'}, {'\xFF', '\x9F'},
    };
    for (const CaseCase& p : pairs) {
        // The byte is printed as unsigned so that a failure shows a value from 0 to 255 rather
        // than a negative char.
        EXPECT_EQ(UpperCase(p.lower), p.upper) << int(static_cast<unsigned char>(p.lower));
        EXPECT_EQ(LowerCase(p.upper), p.lower) << int(static_cast<unsigned char>(p.upper));
        EXPECT_TRUE(IsLetter(p.lower) && IsLetter(p.upper));
    }
}

TEST(Cp1252, SignsAndCaselessLettersKeepTheirCase) {
    for (char c : {'\xF7', '\xD7', '\xDF', '\xB5', '1', '_', ' ', '\x80'}) {
        EXPECT_EQ(UpperCase(c), c);
        EXPECT_EQ(LowerCase(c), c);
    }
    for (char c : {'\xF7', '\xD7', '1', '_', ' ', '\x80', '\xA0'}) {
        EXPECT_FALSE(IsLetter(c)) << int(static_cast<unsigned char>(c));
    }
    // '\xDF' keeps its case under both mappings yet still counts as a letter.
    EXPECT_TRUE(IsLetter('\xDF'));
}

TEST(Cp1252, EqualsNoCaseComparesWholeTexts) {
    EXPECT_TRUE(EqualsNoCase("Espa\xF1" "a", "ESPA\xD1" "A"));
    // A difference in length, or in a non-letter, makes the texts unequal; the string_view
    // overload maps byte by byte.
    EXPECT_FALSE(EqualsNoCase("abc", "abcd"));
    EXPECT_FALSE(EqualsNoCase("a_b", "a-b"));
    EXPECT_EQ(UpperCase(std::string_view("stra\xDF" "e")), "STRA\xDF" "E");
}

}  // namespace
}  // namespace vantix::host::cp1252
