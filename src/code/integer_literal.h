#pragma once
// Integer constants as the language writes them: decimal, &H hexadecimal or &O octal, an optional
// sign and an optional Long (&) or Integer (%) suffix. Enum values in code and in type-library
// descriptions are read by the same rules.

#include <cstdint>
#include <optional>
#include <string_view>

namespace vantix::code {

// Nothing when the text is not such a constant or does not fit 32 bits. Hexadecimal and octal
// constants are bit patterns (&HFFFFFFFF is -1); surrounding spaces and tabs are ignored.
std::optional<std::int32_t> ParseIntegerLiteral(std::string_view text);

}  // namespace vantix::code
