#pragma once
// Whole numbers as settings, project, tag and string-table files write them. Kept inline: the string
// table generator builds from a few sources of its own.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace vantix::platform {

// The number the whole text spells in decimal with an optional sign; nothing when the text holds
// anything else (blanks included) or the number leaves the 32-bit range.
inline std::optional<std::int32_t> ParseInt32(std::string_view text) {
    // from_chars takes a "-" but no "+"; "+-1" stays an error.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-')) return std::nullopt;
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace vantix::platform
