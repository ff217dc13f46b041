/*
 * Parses an integer constant in one pass over trimmed text: it drops one type suffix, reads an
 * optional sign, takes the base from an &H or &O prefix, sums the digits in 64 bits and only then
 * checks the 32-bit range for that base.
 */
#include "code/integer_literal.h"

#include "platform/text_trim.h"

namespace vantix::code {

namespace {

// The digit's value, or a value no base accepts.
int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 99;
}

// Consumes an &H or &O marker and returns its base. Any other text, including a bare "&H" of two
// characters, stays whole and reads as decimal, so its "&" later fails as a digit.
int TakeBase(std::string_view& text) {
    if (text.size() > 2 && text[0] == '&') {
        const char marker = text[1];
        const int base = (marker == 'H' || marker == 'h') ? 16 : (marker == 'O' || marker == 'o') ? 8 : 10;
        if (base != 10) text.remove_prefix(2);
        return base;
    }
    return 10;
}

}  // namespace

std::optional<std::int32_t> ParseIntegerLiteral(std::string_view text) {
    text = platform::Trim(text, platform::kBlanks);
    // A type suffix, but not the second "&" of an empty "&&".
    if (text.size() > 1 && (text.back() == '&' || text.back() == '%') && text[text.size() - 2] != '&')
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text = platform::Trim(text.substr(1), platform::kBlanks);
    }
    const int base = TakeBase(text);
    // Eleven octal digits fill 32 bits; anything longer is out of range for every base.
    if (text.empty() || text.size() > 11) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit >= base) return std::nullopt;
        // Eleven digits in base 16 stay below 2^44, so this sum cannot overflow before the range
        // checks.
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    if (base != 10) {
        if (value > 0xFFFFFFFFu) return std::nullopt;
        auto bits = static_cast<std::uint32_t>(value);
        // Two's complement negation: "-&H1" gives 0xFFFFFFFF, which returns as -1.
        if (negative) bits = ~bits + 1u;
        return static_cast<std::int32_t>(bits);
    }
    // The negative bound is one larger, so "-2147483648" parses and "2147483648" does not.
    if (value > (negative ? 2147483648ull : 2147483647ull)) return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
}

}  // namespace vantix::code
