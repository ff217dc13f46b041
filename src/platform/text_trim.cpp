/*
 * Strips the characters of a given set from the ends of a string_view without copying. Trim takes
 * the left end first and then the right, so each non-empty result is a view into the caller's text
 * and lives only as long as that text does.
 */
#include "platform/text_trim.h"

namespace vantix::platform {

namespace {

// A plain loop: parsers trim every line, and find_first_not_of asks memchr once per character.
bool IsOneOf(char c, std::string_view characters) {
    for (char candidate : characters)
        if (c == candidate) return true;
    return false;
}

}  // namespace

std::string_view TrimLeft(std::string_view text, std::string_view characters) {
    std::size_t first = 0;
    while (first < text.size() && IsOneOf(text[first], characters)) ++first;
    // When every character is trimmed, the result is a default view, not an empty view into text;
    // TrimRight does the same.
    return first == text.size() ? std::string_view() : text.substr(first);
}

std::string_view TrimRight(std::string_view text, std::string_view characters) {
    std::size_t end = text.size();
    while (end > 0 && IsOneOf(text[end - 1], characters)) --end;
    return end == 0 ? std::string_view() : text.substr(0, end);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    return TrimRight(TrimLeft(text, characters), characters);
}

}  // namespace vantix::platform
