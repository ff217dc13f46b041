/*
 * Reads and writes the Forms record layout: ReadDataBlock walks a field table against the property
 * mask, then the string and pair readers consume the extra block from where it left the cursor,
 * and Put and AlignOut append the same layout.
 */
#include "host/files/frx_data_block.h"

#include "host/files/encoding.h"

namespace vantix::host::files::frx {

FieldValues ReadDataBlock(ByteCursor& cursor, std::uint64_t mask, std::span<const Field> fields, const char* what) {
    FieldValues values;
    values.mask = mask;
    const std::size_t base = cursor.Position();
    for (const Field& field : fields) {
        // Absent fields take no bytes: mask 0b101 over fields {0,4},{1,4},{2,4} reads bit 0 at
        // base and bit 2 at base+4.
        if (!((mask >> field.bit) & 1u)) continue;
        cursor.Align(base, field.size, what);
        values.offset[static_cast<std::size_t>(field.bit)] = cursor.Position();
        values.value[static_cast<std::size_t>(field.bit)] = cursor.Read(field.size, what);
    }
    cursor.Align(base, 4, what);
    return values;
}

std::string_view ReadRawString(ByteCursor& cursor, std::uint64_t lengthAndFlag, std::size_t base, const char* what) {
    std::string_view raw = cursor.Bytes(lengthAndFlag & 0x7FFFFFFFu, what);
    cursor.Align(base, 4, what);
    return raw;
}

std::string DecodeString(std::string_view raw, std::uint64_t lengthAndFlag) {
    // The low 31 bits give the byte count either way; with the top bit set the bytes are
    // single-byte text kept as they are, otherwise UTF-16LE.
    return (lengthAndFlag & 0x80000000u) ? std::string(raw) : Utf16ToWindows1252(raw);
}

std::string ReadString(ByteCursor& cursor, std::uint64_t lengthAndFlag, std::size_t base, const char* what) {
    return DecodeString(ReadRawString(cursor, lengthAndFlag, base, what), lengthAndFlag);
}

std::pair<long, long> ReadPair(ByteCursor& cursor, const char* what) {
    // The cast makes 0xFFFFFFFF come out as -1.
    long first = static_cast<std::int32_t>(cursor.U32(what));
    long second = static_cast<std::int32_t>(cursor.U32(what));
    return {first, second};
}

void Put(std::string& out, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AlignOut(std::string& out, std::size_t base, std::size_t alignment) {
    while ((out.size() - base) % alignment) out.push_back('\0');
}

}  // namespace vantix::host::files::frx
