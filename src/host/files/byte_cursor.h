/*
 * A cursor keeps only a view and an offset into bytes its caller owns, so those bytes must outlive
 * it. Readers make one per region, such as a header, a sector or a directory entry, and read its
 * fields in file order. Each read moves the offset past the bytes it took.
 */
#pragma once
// Little-endian reads from a byte range; every read is bounds-checked and throws FormatError
// naming `what` when the data ends early.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/files/cfb_reader.h"

namespace vantix::host::files {

class ByteCursor {
public:
    ByteCursor(std::string_view bytes, std::size_t position = 0) : m_sBytes(bytes), m_lPos(position) {}

    std::size_t Position() const { return m_lPos; }
    std::size_t Size() const { return m_sBytes.size(); }
    // Gives zero rather than a wrapped value if the offset were ever past the end; Seek accepts
    // the end itself.
    std::size_t Remaining() const { return m_lPos <= m_sBytes.size() ? m_sBytes.size() - m_lPos : 0; }
    void Seek(std::size_t position, const char* what) {
        if (position > m_sBytes.size()) Fail(what);
        m_lPos = position;
    }
    void Skip(std::uint64_t count, const char* what) {
        if (count > Remaining()) Fail(what);
        m_lPos += static_cast<std::size_t>(count);
    }
    // Moves forward to the next multiple of `alignment` counted from `base`.
    void Align(std::size_t base, std::size_t alignment, const char* what) {
        // E.g. base 4, position 6, alignment 4: the offset is 2, so 2 bytes are skipped to
        // position 8; an aligned position skips nothing.
        std::size_t offset = (m_lPos - base) % alignment;
        if (offset != 0) Skip(alignment - offset, what);
    }
    std::uint64_t Read(std::size_t size, const char* what) {
        if (size > Remaining()) Fail(what);
        std::uint64_t value = 0;
        // Byte i goes to bits 8i, lowest first: the bytes 01 02 read as 0x0201.
        for (std::size_t i = 0; i < size; ++i)
            value |= static_cast<std::uint64_t>(static_cast<unsigned char>(m_sBytes[m_lPos + i])) << (8 * i);
        m_lPos += size;
        return value;
    }
    std::uint8_t U8(const char* what) { return static_cast<std::uint8_t>(Read(1, what)); }
    std::uint16_t U16(const char* what) { return static_cast<std::uint16_t>(Read(2, what)); }
    std::uint32_t U32(const char* what) { return static_cast<std::uint32_t>(Read(4, what)); }
    // A view into the same bytes, not a copy.
    std::string_view Bytes(std::uint64_t count, const char* what) {
        if (count > Remaining()) Fail(what);
        std::string_view out = m_sBytes.substr(m_lPos, static_cast<std::size_t>(count));
        m_lPos += static_cast<std::size_t>(count);
        return out;
    }

    [[noreturn]] static void Fail(const char* what) {
        throw FormatError(std::string("truncated or damaged data (") + what + ")");
    }

private:
    std::string_view m_sBytes;
    std::size_t m_lPos;
};

}  // namespace vantix::host::files
