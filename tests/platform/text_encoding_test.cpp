#include "platform/text_encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vantix::platform {
namespace {

TEST(TextEncoding, EveryByteSurvivesTheRoundTrip) {
    std::string sAll;
    for (int i = 0; i < 256; ++i) sAll += static_cast<char>(i);
    const auto sBack = FromUtf8(ToUtf8(sAll));
    ASSERT_TRUE(sBack.has_value());
    EXPECT_EQ(*sBack, sAll);
}

struct EncodingCase {
    const char* sWindows1252;
    const char* sUtf8;
};

TEST(TextEncoding, MapsTheCodePageBothWays) {
    const EncodingCase kCases[] = {
        {"plain ASCII", "plain ASCII"},
        {"Espa\xF1ol", "Espa\xC3\xB1ol"},  // n with tilde, Latin-1 half
        {"doesn\xB4t", "doesn\xC2\xB4t"},  // acute accent
        {"\x80 5", "\xE2\x82\xAC 5"},      // euro sign, from the 0x80..0x9F block
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x9F", "\xC5\xB8"},                                                  // Y with diaeresis, last of the block
        {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined bytes
        {"", ""},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ToUtf8(c.sWindows1252), c.sUtf8) << c.sUtf8;
        EXPECT_EQ(FromUtf8(c.sUtf8), std::optional<std::string>(c.sWindows1252)) << c.sUtf8;
    }
}

TEST(TextEncoding, RefusesWhatHasNoPlaceOrIsMalformed) {
    const char* const kRefused[] = {
        "\xE6\x97\xA5",  // a CJK character
        "\xC2\x80",      // U+0080: byte 0x80 is the euro sign, not this control
        "\xEF\xBB\xBF"
        "abc",               // a byte-order mark has no place either
        "\xC0\xAF",          // overlong "/"
        "\xE2\x82",          // truncated
        "\xED\xA0\x80",      // surrogate
        "\x80",              // continuation byte alone
        "\xF4\x90\x80\x80",  // past U+10FFFF
        "\xFF",
    };
    for (const char* s : kRefused) EXPECT_FALSE(FromUtf8(s).has_value()) << ToUtf8(s);
}

TEST(TextEncoding, LossyConversionReplacesAndKeepsTheNextCharacter) {
    EXPECT_EQ(FromUtf8Lossy("a\xE6\x97\xA5"
                            "b"),
              "a?b");
    // The byte that breaks a sequence starts the next character instead of being swallowed.
    EXPECT_EQ(FromUtf8Lossy("\xE2\x82"
                            "A"),
              "?A");
    EXPECT_EQ(FromUtf8Lossy("x\xFF", '_'), "x_");
    EXPECT_EQ(FromUtf8Lossy("\xE2\x82\xAC"), "\x80");
}

TEST(TextEncoding, Utf8Validation) {
    const std::pair<std::string, bool> cases[] = {
        {"plain", true},
        {"\xC3\xA9", true},
        {"\xF0\x9F\x98\x80", true},
        {"\xC0\x80", false},
        {"\xED\xA0\x80", false},
        {"\xE2\x82", false},
        {"\xF5\x80\x80\x80", false},
        {"\x80", false},
        {"\xF4\x90\x80\x80", false},
    };
    for (const auto& [bytes, valid] : cases) EXPECT_EQ(IsValidUtf8(bytes), valid) << bytes;
}

}  // namespace
}  // namespace vantix::platform
