/*
 * Checks loaded bytes for any byte of 0x80 or more, and narrows UTF-16LE text to Windows-1252 one
 * code unit at a time through the platform's code-point lookup.
 */
#include "host/files/encoding.h"

#include <cstdint>
#include <cstring>

#include "platform/text_encoding.h"

namespace vantix::host::files {

bool HasHighBytes(std::string_view bytes) {
    // Eight bytes at a time: this runs over every file that is loaded.
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::size_t i = 0;
    // Each pass ORs four 64-bit words, so 32 bytes are tested at once; memcpy avoids unaligned
    // reads, and the byte loop below finishes a tail shorter than 32.
    for (; i + 32 <= bytes.size(); i += 32) {
        std::uint64_t words[4];
        std::memcpy(words, bytes.data() + i, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) return true;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return true;
    return false;
}

std::string Utf16ToWindows1252(std::string_view utf16le) {
    std::string out;
    out.reserve(utf16le.size() / 2);
    // Units are two bytes, low byte first, each looked up alone; a trailing odd byte is dropped.
    for (std::size_t i = 0; i + 1 < utf16le.size(); i += 2) {
        char32_t unit = static_cast<unsigned char>(utf16le[i]) | (static_cast<unsigned char>(utf16le[i + 1]) << 8);
        auto byte = platform::lByteOfCodePoint(unit);
        out.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return out;
}

}  // namespace vantix::host::files
