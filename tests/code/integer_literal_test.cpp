/*
 * Checks ParseIntegerLiteral on decimal, &H and &O literals with signs, surrounding blanks and
 * type suffixes. nullopt marks text that is rejected, either because it is malformed or because it
 * falls outside 32 bits.
 */
#include "code/integer_literal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace vantix::code {
namespace {

TEST(IntegerLiteral, ReadsTheLanguagesConstants) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Hex and octal digits are read as a 32-bit pattern, so &HFFFFFFFF is -1. A decimal value
    // above INT32_MAX, or a pattern wider than 32 bits, is rejected.
    const Case cases[] = {
        {"10", 10},
        {" -10\t", -10},
        {"+7", 7},
        {"- 7", -7},
        {"&H10", 16},
        {"&hff&", 255},
        {"&O17", 15},
        {"42%", 42},
        {"&HFFFFFFFF", -1},
        {"-&H1", -1},
        {"&O37777777777", -1},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"&H1FFFFFFFF", std::nullopt},
        {"&O8", std::nullopt},
        {"12a", std::nullopt},
        {"&HG", std::nullopt},
        {"", std::nullopt},
        {"&", std::nullopt},
        {"&&", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIntegerLiteral(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace vantix::code
