#pragma once
// Windows-1252 character classes and case mapping: the editor's code page. Case-insensitive
// comparison of source text and identifiers goes through these, so "ñ" equals "Ñ".

#include <string>
#include <string_view>

namespace vantix::host::cp1252 {

char UpperCase(char c);
char LowerCase(char c);
std::string UpperCase(std::string_view text);
// Letters of the code page, national letters included (not digits, not "_").
bool IsLetter(char c);
bool IsDigit(char c);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace vantix::host::cp1252
