/*
 * Builds one set of case tables at compile time and answers every call with a lookup into it. The
 * upper and lower tables map each byte to its partner, or to itself when it has none. The letter
 * table marks bytes that are part of a pair or are listed as caseless.
 */
#include "host/cp1252.h"

#include <array>

namespace vantix::host::cp1252 {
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
constexpr CasePair kExtraPairs[] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};
// Letters without a case partner in the code page.
constexpr unsigned char kCaselessLetters[] = {0x83, 0xAA, 0xB5, 0xBA, 0xDF};

// Starts from the identity, so digits, punctuation and unpaired bytes keep their value under both
// mappings.
constexpr CaseTables BuildTables() {
    CaseTables t;
    for (int i = 0; i < 256; ++i) {
        t.upper[i] = static_cast<unsigned char>(i);
        t.lower[i] = static_cast<unsigned char>(i);
    }
    auto pair = [&t](int lo, int up) {
        t.upper[lo] = static_cast<unsigned char>(up);
        t.lower[up] = static_cast<unsigned char>(lo);
        t.letter[lo] = t.letter[up] = true;
    };
    for (int c = 'a'; c <= 'z'; ++c) pair(c, c - 0x20);
    // Pairs each byte from 0xE0 with the one 0x20 below, e.g. 0xE0 with 0xC0; 0xF7 is left out, so
    // it and 0xD7 stay unmapped and are not letters.
    for (int c = 0xE0; c <= 0xFE; ++c) {
        if (c != 0xF7) pair(c, c - 0x20);
    }
    for (const CasePair& p : kExtraPairs) pair(p.lower, p.upper);
    for (unsigned char c : kCaselessLetters) t.letter[c] = true;
    return t;
}

constexpr CaseTables kTables = BuildTables();

unsigned char Byte(char c) { return static_cast<unsigned char>(c); }

}  // namespace

char UpperCase(char c) { return static_cast<char>(kTables.upper[Byte(c)]); }
char LowerCase(char c) { return static_cast<char>(kTables.lower[Byte(c)]); }

std::string UpperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) c = UpperCase(c);
    return result;
}

bool IsLetter(char c) { return kTables.letter[Byte(c)]; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Compares upper-case forms, so 'a' and 'A' match because both map to 'A'.
        if (kTables.upper[Byte(a[i])] != kTables.upper[Byte(b[i])]) return false;
    }
    return true;
}

}  // namespace vantix::host::cp1252
