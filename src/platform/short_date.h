#pragma once
// The user's short date format, as the locale of LC_ALL, LC_TIME or LANG gives it, written in the
// pattern letters of the Basic Format function ("dd/mm/yyyy"); short time is always "hh:nn".

#include <string>

namespace vantix::platform {

std::string sShortDateFormat();

// A strftime date format ("%d.%m.%Y") in Format letters ("dd.mm.yyyy"); conversions without a
// Format counterpart are dropped.
std::string sFormatLettersOfStrftime(const std::string& sFormat);

inline constexpr const char* kShortTimeFormat = "hh:nn";

}  // namespace vantix::platform
