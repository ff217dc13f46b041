#pragma once
// Conversion between the core's Windows-1252 text and UTF-8 at the edges (terminal, JSON, the
// desktop editor, files saved in UTF-8). Every one of the 256 bytes has a code point, so ToUtf8
// never fails and FromUtf8(ToUtf8(s)) == s; the five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control with the same number.

#include <optional>
#include <string>
#include <string_view>

namespace vantix::platform {

std::string ToUtf8(std::string_view windows1252);
// ToUtf8 appended to out, for output built piece by piece.
void AppendAsUtf8(std::string& out, std::string_view windows1252);

// Nothing when the input is not well-formed UTF-8 or holds a character Windows-1252 lacks.
// A leading byte-order mark is not removed: it has no place in Windows-1252.
std::optional<std::string> FromUtf8(std::string_view utf8);

// As FromUtf8, with each character Windows-1252 lacks (or each malformed sequence) replaced by
// replacement, for text typed at an edge where refusing is worse than substituting.
std::string FromUtf8Lossy(std::string_view utf8, char replacement = '?');

// The one UTF-8 decoder. Decodes the well-formed sequence at lPos (overlongs, surrogates and
// values past U+10FFFF are malformed: nothing); advances lPos by at least one byte either way.
std::optional<char32_t> DecodeNext(std::string_view s, std::size_t& lPos);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// The code point of a Windows-1252 byte, and the byte of a code point (nothing when it has none).
char32_t lCodePointOfByte(unsigned char byte);
std::optional<unsigned char> lByteOfCodePoint(char32_t codePoint);

}  // namespace vantix::platform
