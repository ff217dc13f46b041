/*
 * Converts text between Windows-1252 bytes and UTF-8. Bytes outside 0x80..0x9F map to the code
 * point of the same number, and bytes inside that range go through the 32-entry table in both
 * directions. Going to UTF-8, AppendAsUtf8 copies ASCII runs and encodes each other byte with
 * AppendUtf8. Coming back, bConvertFromUtf8 takes one character at a time from DecodeNext and
 * looks up its byte with lByteOfCodePoint, and on the first character with no byte it either fails
 * or substitutes.
 */
#include "platform/text_encoding.h"

#include <algorithm>
#include <array>

namespace vantix::platform {

namespace {

// Code points of bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Encodes one code point in one to three bytes; for 0xE9 the two-byte branch gives 0xC0|(0xE9>>6)
// = 0xC3 and 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        // Every code point of the page lies in the Basic Multilingual Plane.
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::optional<char32_t> DecodeNext(std::string_view s, std::size_t& lPos) {
    // The lead byte is consumed before anything is checked, so a loop run to the end of the text
    // moves on even past bytes that start nothing.
    const auto lead = static_cast<unsigned char>(s[lPos++]);
    if (lead < 0x80) return lead;
    int lTrail = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    // The lead's high bits give the trail count and the smallest value that count may encode; C3
    // A9 gives (3<<6)|0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        lTrail = 1;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        lTrail = 2;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        lTrail = 3;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < lTrail; ++i) {
        if (lPos >= s.size()) return std::nullopt;
        const auto trail = static_cast<unsigned char>(s[lPos]);
        if ((trail & 0xC0) != 0x80) return std::nullopt;  // the stray byte starts the next character
        codePoint = (codePoint << 6) | (trail & 0x3F);
        ++lPos;
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it gives
    // nothing.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return std::nullopt;
    }
    return codePoint;
}

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();)
        if (!DecodeNext(bytes, pos)) return false;
    return true;
}

namespace {

// Returns false on the first character without a byte when replacement is null.
bool bConvertFromUtf8(std::string_view utf8, std::string& out, const char* replacement) {
    // Each character takes at least one input byte and yields exactly one output byte, so the
    // output never outgrows this reservation.
    out.reserve(utf8.size());
    std::size_t lPos = 0;
    while (lPos < utf8.size()) {
        const auto codePoint = DecodeNext(utf8, lPos);
        const auto byte = codePoint ? lByteOfCodePoint(*codePoint) : std::nullopt;
        if (byte) {
            out += static_cast<char>(*byte);
        } else if (replacement) {
            out += *replacement;
        } else {
            // out keeps the bytes converted so far; FromUtf8 discards them.
            return false;
        }
    }
    return true;
}

}  // namespace

char32_t lCodePointOfByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
    return byte;
}

std::optional<unsigned char> lByteOfCodePoint(char32_t codePoint) {
    // Codes 0x80..0x9F have no byte of the same number; only those listed in the table map back,
    // to 0x80 plus their index.
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
        return static_cast<unsigned char>(codePoint);
    }
    const auto it = std::find(kHighControls.begin(), kHighControls.end(), codePoint);
    if (it == kHighControls.end()) return std::nullopt;
    return static_cast<unsigned char>(0x80 + (it - kHighControls.begin()));
}

void AppendAsUtf8(std::string& out, std::string_view windows1252) {
    // Runs of ASCII, nearly all of any source text, are copied as they stand.
    std::size_t start = 0;
    for (std::size_t i = 0; i < windows1252.size(); ++i) {
        const auto byte = static_cast<unsigned char>(windows1252[i]);
        if (byte < 0x80) continue;
        // Flushes the ASCII run before this byte, then starts the next run just after it.
        out.append(windows1252.data() + start, i - start);
        AppendUtf8(out, lCodePointOfByte(byte));
        start = i + 1;
    }
    // The final run, which is the whole text when no byte is above 0x7F.
    out.append(windows1252.data() + start, windows1252.size() - start);
}

std::string ToUtf8(std::string_view windows1252) {
    std::string out;
    out.reserve(windows1252.size() + windows1252.size() / 8);
    AppendAsUtf8(out, windows1252);
    return out;
}

std::optional<std::string> FromUtf8(std::string_view utf8) {
    std::string out;
    if (!bConvertFromUtf8(utf8, out, nullptr)) return std::nullopt;
    return out;
}

std::string FromUtf8Lossy(std::string_view utf8, char replacement) {
    std::string out;
    bConvertFromUtf8(utf8, out, &replacement);
    return out;
}

}  // namespace vantix::platform
