/*
 * Builds at compile time the upper-case, lower-case and letter tables of a single-byte code page.
 * Those tables are exported through tables1252, and the functions here use them for byte-wise case
 * conversion and for a case-insensitive ordering.
 */
#include "platform/text_case.h"

#include <algorithm>

namespace vantix::platform {

namespace {

struct CaseTables {
    std::array<unsigned char, 256> upper{};
    std::array<unsigned char, 256> lower{};
    std::array<bool, 256> letter{};
};

// Lower/upper pairs outside ASCII and the Latin-1 block, where the code page puts them.
struct CasePair {
    unsigned char lower;
    unsigned char upper;
};
constexpr CasePair kIrregularPairs[] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
// Letters without a case partner in the code page.
constexpr unsigned char kCaselessLetters[] = {0x83, 0xAA, 0xB5, 0xBA, 0xDF};

constexpr CaseTables BuildTables() {
    CaseTables t;
    // Every byte starts mapped to itself, so non-letters and caseless letters never change.
    for (int i = 0; i < 256; ++i) {
        t.upper[i] = static_cast<unsigned char>(i);
        t.lower[i] = static_cast<unsigned char>(i);
    }
    // Sets the mapping in both directions and marks both bytes as letters.
    auto pair = [&t](int lo, int up) {
        t.upper[lo] = static_cast<unsigned char>(up);
        t.lower[up] = static_cast<unsigned char>(lo);
        t.letter[lo] = t.letter[up] = true;
    };
    for (int c = 'a'; c <= 'z'; ++c) pair(c, c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) pair(c, c - 0x20);
    for (const CasePair& p : kIrregularPairs) pair(p.lower, p.upper);
    // These bytes count as letters but keep their identity mapping.
    for (unsigned char c : kCaselessLetters) t.letter[c] = true;
    return t;
}

constexpr CaseTables kTables = BuildTables();

}  // namespace

namespace tables1252 {
const std::array<unsigned char, 256> kUpper = kTables.upper;
const std::array<unsigned char, 256> kLower = kTables.lower;
const std::array<bool, 256> kLetter = kTables.letter;
}  // namespace tables1252

std::string sUpperCase1252(std::string_view text) {
    // Converts byte by byte, so the length never changes.
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), chUpperCase1252);
    return result;
}

std::string sLowerCase1252(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), chLowerCase1252);
    return result;
}

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
    // Compares the upper-case bytes as unsigned, so bytes above 0x7F sort after ASCII, and a
    // string sorts before any longer string it begins ignoring case; "a\\b" and "A\\B" are
    // equivalent keys.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(chUpperCase1252(x)) < static_cast<unsigned char>(chUpperCase1252(y));
    });
}

}  // namespace vantix::platform
