#pragma once
// The one trim family. Code follows the language's Trim, which removes spaces only; the lines of
// settings, project and description files also carry tabs (and a stray carriage return).

#include <string_view>

namespace vantix::platform {

inline constexpr std::string_view kSpaces = " ";
inline constexpr std::string_view kBlanks = " \t";
inline constexpr std::string_view kBlanksAndReturns = " \t\r";

std::string_view TrimLeft(std::string_view text, std::string_view characters = kSpaces);
std::string_view TrimRight(std::string_view text, std::string_view characters = kSpaces);
std::string_view Trim(std::string_view text, std::string_view characters = kSpaces);

}  // namespace vantix::platform
