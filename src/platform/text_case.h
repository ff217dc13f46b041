#pragma once
// Windows-1252 case rules and letters, the ones the editor and the registry compare names by
// ("ñ" and "Ñ" are equal, "Š" upper-cases to itself).

#include <array>
#include <string>
#include <string_view>

namespace vantix::platform {

namespace tables1252 {
// Lookups kept inline: parsers ask them for every character of every line.
extern const std::array<unsigned char, 256> kUpper;
extern const std::array<unsigned char, 256> kLower;
extern const std::array<bool, 256> kLetter;
}  // namespace tables1252

inline char chUpperCase1252(char ch) { return static_cast<char>(tables1252::kUpper[static_cast<unsigned char>(ch)]); }
inline char chLowerCase1252(char ch) { return static_cast<char>(tables1252::kLower[static_cast<unsigned char>(ch)]); }
// Letters of the code page, national letters included (not digits, not "_").
inline bool bIsLetter1252(char ch) { return tables1252::kLetter[static_cast<unsigned char>(ch)]; }
inline bool bIsDigit(char ch) { return ch >= '0' && ch <= '9'; }
// A character of a name: a letter of the code page, national letters included, a digit or "_". Other
// characters above ASCII (symbols, punctuation, the no-break space) end a name, as they end it in the editor.
inline bool bIsIdentifierCharacter1252(char ch) { return bIsLetter1252(ch) || bIsDigit(ch) || ch == '_'; }
std::string sUpperCase1252(std::string_view text);
std::string sLowerCase1252(std::string_view text);
inline bool bEqualsIgnoreCase1252(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (chUpperCase1252(a[i]) != chUpperCase1252(b[i])) return false;
    return true;
}
inline bool bStartsWithIgnoreCase1252(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && bEqualsIgnoreCase1252(text.substr(0, prefix.size()), prefix);
}

// Orders strings as their upper-case forms do, for maps keyed without regard to case.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace vantix::platform
