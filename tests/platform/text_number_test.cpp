/*
 * Checks that ParseInt32 accepts only an optional single sign followed by decimal digits that fill
 * the whole text and fit a signed 32-bit value, and gives nullopt for anything else.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/text_number.h"

namespace vantix::platform {
namespace {

TEST(TextNumber, ParsesWholeDecimalTextOnly) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> value;
    };
    // Both limits parse, and one past either limit fails. Blanks, hex prefixes, fractions and
    // doubled signs are refused instead of being read in part.
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"+7", 7},
        {"-15", -15},
        {"007", 7},  // leading zeros are decimal, not octal
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12a", std::nullopt},
        {"0x10", std::nullopt},
        {"&H10", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseInt32(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace vantix::platform
