#include <gtest/gtest.h>

#include <map>

#include "platform/text_case.h"

namespace vantix::platform {
namespace {

TEST(TextCase, FollowsWindows1252) {
    struct Case {
        std::string lower;
        std::string upper;
    };
    const Case cases[] = {{"abc xyz", "ABC XYZ"},
                          {"\xF1"
                           "and\xFA",
                           "\xD1"
                           "AND\xDA"},
                          {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
                          {"\xE0\xFE", "\xC0\xDE"},
                          {"1_$", "1_$"}};
    for (const Case& c : cases) {
        EXPECT_EQ(sUpperCase1252(c.lower), c.upper);
        EXPECT_EQ(sLowerCase1252(c.upper), c.lower);
    }
    // Division and multiplication signs and the sharp s have no other case.
    EXPECT_EQ(sUpperCase1252("\xF7\xDF"), "\xF7\xDF");
    EXPECT_EQ(sLowerCase1252("\xD7"), "\xD7");
    EXPECT_EQ(sUpperCase1252("\xB5"), "\xB5");
}

// Single characters: the code page's case pairs, letters without a partner, signs.
TEST(TextCase, CharactersAndLetterClasses) {
    const std::pair<char, char> pairs[] = {
        {'a', 'A'},       {'z', 'Z'},       {'\xE0', '\xC0'}, {'\xF1', '\xD1'}, {'\xFE', '\xDE'},
        {'\x9A', '\x8A'}, {'\x9C', '\x8C'}, {'\x9E', '\x8E'}, {'\xFF', '\x9F'},
    };
    for (const auto& [lower, upper] : pairs) {
        EXPECT_EQ(chUpperCase1252(lower), upper) << int(static_cast<unsigned char>(lower));
        EXPECT_EQ(chLowerCase1252(upper), lower) << int(static_cast<unsigned char>(upper));
        EXPECT_TRUE(bIsLetter1252(lower) && bIsLetter1252(upper));
    }
    for (char c : {'\xF7', '\xD7', '\xDF', '\xB5', '1', '_', ' ', '\x80'}) {
        EXPECT_EQ(chUpperCase1252(c), c);
        EXPECT_EQ(chLowerCase1252(c), c);
    }
    for (char c : {'\xF7', '\xD7', '1', '_', ' ', '\x80', '\xA0'})
        EXPECT_FALSE(bIsLetter1252(c)) << int(static_cast<unsigned char>(c));
    EXPECT_TRUE(bIsLetter1252('\xDF'));
    EXPECT_TRUE(bIsDigit('7'));
    EXPECT_FALSE(bIsDigit('\xB2'));  // superscript two is no digit of a number
}

// Names take the code page's letters, national ones included, digits and "_"; signs, punctuation and
// the no-break space above ASCII end a name.
TEST(TextCase, IdentifierCharacters) {
    for (char c :
         {'a', 'Z', '0', '9', '_', '\xC0', '\xE9', '\xF1', '\xFF', '\xDF', '\x8A', '\x9C', '\x9F', '\xAA', '\xB5'})
        EXPECT_TRUE(bIsIdentifierCharacter1252(c)) << int(static_cast<unsigned char>(c));
    for (char c : {' ', '.',    '(',    '$',    '%',    '&',    '!',    '#',    '@',    '\'',
                   '"', '\x80', '\x85', '\x93', '\xA0', '\xA7', '\xB0', '\xB2', '\xD7', '\xF7'})
        EXPECT_FALSE(bIsIdentifierCharacter1252(c)) << int(static_cast<unsigned char>(c));
}

TEST(TextCase, ComparesAndOrdersWithoutRegardToCase) {
    EXPECT_TRUE(bEqualsIgnoreCase1252("Se\xF1or", "SE\xD1OR"));
    EXPECT_FALSE(bEqualsIgnoreCase1252("a", "ab"));
    std::map<std::string, int, CaseInsensitiveLess> map;
    map["Key"] = 1;
    map["KEY"] = 2;
    map["b"] = 3;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map["key"], 2);
    EXPECT_EQ(map.begin()->first, "b");
}

}  // namespace
}  // namespace vantix::platform
