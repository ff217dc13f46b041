#pragma once
// Windows-1252 character classes and case mapping: the editor's code page. Case-insensitive
// comparison of source text and identifiers goes through these, so "ñ" equals "Ñ".

#include <array>
#include <string>
#include <string_view>

namespace vantix::host::cp1252 {

namespace tables {
// Inline lookups: the parsers ask these for every character of every line.
extern const std::array<unsigned char, 256> kUpper;
extern const std::array<unsigned char, 256> kLower;
extern const std::array<bool, 256> kLetter;
}  // namespace tables

inline char UpperCase(char c) { return static_cast<char>(tables::kUpper[static_cast<unsigned char>(c)]); }
inline char LowerCase(char c) { return static_cast<char>(tables::kLower[static_cast<unsigned char>(c)]); }
std::string UpperCase(std::string_view text);
// Letters of the code page, national letters included (not digits, not "_").
inline bool IsLetter(char c) { return tables::kLetter[static_cast<unsigned char>(c)]; }
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperCase(a[i]) != UpperCase(b[i])) return false;
    return true;
}

}  // namespace vantix::host::cp1252
