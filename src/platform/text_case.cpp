#include "platform/text_case.h"

#include <algorithm>

namespace vantix::platform {

namespace {

// The letters outside ASCII whose pairs are not 0x20 apart.
struct CasePair {
    unsigned char lower;
    unsigned char upper;
};
constexpr CasePair kIrregularPairs[] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};

}  // namespace

char chUpperCase1252(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 'a' && byte <= 'z') return static_cast<char>(byte - 0x20);
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<char>(byte - 0x20);
    for (const CasePair& pair : kIrregularPairs)
        if (pair.lower == byte) return static_cast<char>(pair.upper);
    return ch;
}

char chLowerCase1252(char ch) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= 'A' && byte <= 'Z') return static_cast<char>(byte + 0x20);
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<char>(byte + 0x20);
    for (const CasePair& pair : kIrregularPairs)
        if (pair.upper == byte) return static_cast<char>(pair.lower);
    return ch;
}

std::string sUpperCase1252(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), chUpperCase1252);
    return result;
}

std::string sLowerCase1252(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), chLowerCase1252);
    return result;
}

bool bEqualsIgnoreCase1252(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (chUpperCase1252(a[i]) != chUpperCase1252(b[i])) return false;
    return true;
}

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(chUpperCase1252(x)) < static_cast<unsigned char>(chUpperCase1252(y));
    });
}

}  // namespace vantix::platform
