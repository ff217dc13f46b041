#pragma once
// The layout every Forms record shares: a property mask, a data block of the present fixed-size
// fields (each aligned to its size from the block's start, the block padded to four bytes), then
// an extra block of strings and pairs. One scan of it for the reader and the record codec, and the
// little-endian writes the writer and the codec build records with.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "host/files/byte_cursor.h"

namespace vantix::host::files::frx {

// A UserForm binary is a compound file, alone or behind a header of this size.
inline constexpr std::string_view kCompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
inline constexpr std::size_t kFrxHeaderSize = 24;
// A site's class index with this bit names an entry of the form's class table.
inline constexpr std::uint16_t kClassTableFlag = 0x8000;
// The form's boolean property that says no class table is stored.
inline constexpr std::uint32_t kDontSaveClassTable = 0x8000;

// One data-block field: the property-mask bit that says it is present, and its size in bytes.
struct Field {
    int bit;
    std::size_t size;
};

// Values of the present fields and where each was read; the last value wins for a repeated bit.
struct FieldValues {
    std::array<std::uint64_t, 64> value{};
    std::array<std::size_t, 64> offset{};
    std::uint64_t mask = 0;
    bool Has(int bit) const { return (mask >> bit) & 1u; }
    std::uint64_t Get(int bit, std::uint64_t fallback) const { return Has(bit) ? value[bit] : fallback; }
};

// Reads the data block at the cursor, leaving the cursor at the extra block.
FieldValues ReadDataBlock(ByteCursor& cursor, std::uint64_t mask, std::span<const Field> fields, const char* what);

// An fmString of the extra block: the count and compression flag come from the data block, the
// characters follow, padded to four bytes from `base`.
std::string_view ReadRawString(ByteCursor& cursor, std::uint64_t lengthAndFlag, std::size_t base, const char* what);
// Its characters in Windows-1252.
std::string DecodeString(std::string_view raw, std::uint64_t lengthAndFlag);
std::string ReadString(ByteCursor& cursor, std::uint64_t lengthAndFlag, std::size_t base, const char* what);

// An fmSize or fmPosition pair: two signed 32-bit numbers.
std::pair<long, long> ReadPair(ByteCursor& cursor, const char* what);

// Appends `size` bytes of `value`, little-endian; pads with zeros to a multiple of `alignment`
// counted from `base`.
void Put(std::string& out, std::uint64_t value, std::size_t size);
void AlignOut(std::string& out, std::size_t base, std::size_t alignment);

}  // namespace vantix::host::files::frx
