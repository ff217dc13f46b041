#pragma once
// Windows-1252 case rules, the ones the editor and the registry compare names by ("ñ" and "Ñ"
// are equal, "Š" upper-cases to itself).

#include <string>
#include <string_view>

namespace vantix::platform {

char chUpperCase1252(char ch);
char chLowerCase1252(char ch);
std::string sUpperCase1252(std::string_view text);
std::string sLowerCase1252(std::string_view text);
bool bEqualsIgnoreCase1252(std::string_view a, std::string_view b);

// Orders strings as their upper-case forms do, for maps keyed without regard to case.
struct CaseInsensitiveLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

}  // namespace vantix::platform
