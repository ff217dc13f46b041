/*
 * Reads a program's FileDescription from its version resource without running it.
 * ReadVersionResource walks the PE headers, the section table and the three-level resource
 * directory to the RT_VERSION data, reading every range through BoundedFile, which refuses ranges
 * outside the file or over the size limit. sGetFileDescriptionOfVersionInfo then parses the
 * VS_VERSION_INFO block tree, takes the first Translation's language and code page, and returns
 * the FileDescription of the matching string table. A missing or unreadable part yields "".
 */
#include "settings/external_utilities/version_resource.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/text_case.h"

namespace vantix::settings {
namespace {

// RT_VERSION is the resource type id that the directory walk searches for first.
constexpr std::uint32_t kResourceTypeVersion = 16;
constexpr int kMaxBlockDepth = 4;
// Descriptions longer than this are cut to it.
constexpr std::size_t kMaxDescriptionLength = 255;
// Headers claiming more sections than this are refused, which bounds the section-table read.
constexpr std::uint32_t kMaxSections = 96;

std::optional<std::uint16_t> Word(std::string_view bytes, std::size_t offset) {
    // The size check is written as size - offset < 2 so that offset + 2 cannot overflow. The value
    // is little-endian: bytes 34 12 give 0x1234.
    if (offset > bytes.size() || bytes.size() - offset < 2) return std::nullopt;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                      static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

std::optional<std::uint32_t> DWord(std::string_view bytes, std::size_t offset) {
    const auto low = Word(bytes, offset);
    const auto high = Word(bytes, offset + 2);
    if (!low || !high) return std::nullopt;
    // The low word comes first, so bytes 78 56 34 12 give 0x12345678.
    return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
}

// A UTF-16 text of count units (or up to its NUL when count is npos) in Windows-1252.
std::string sFromUtf16(std::string_view bytes, std::size_t offset, std::size_t count) {
    std::string text;
    // The loop stops early at a NUL unit or when the bytes run out, so count may exceed what is
    // there.
    for (std::size_t i = 0; i < count; ++i) {
        const auto unit = Word(bytes, offset + 2 * i);
        if (!unit || *unit == 0) break;
        char ch = '?';
        // These ranges hold the same values in UTF-16 and Windows-1252, so the unit is taken as
        // the byte.
        if (*unit < 0x80 || (*unit >= 0xA0 && *unit <= 0xFF)) {
            ch = static_cast<char>(*unit);
        } else {
            // The letters and signs Windows-1252 keeps in 0x80..0x9F.
            static constexpr std::uint16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
            // Table index j stands for byte 0x80+j, and zero entries have no mapping. A unit found
            // nowhere stays '?'.
            for (int j = 0; j < 32; ++j)
                if (kHigh[j] != 0 && kHigh[j] == *unit) ch = static_cast<char>(0x80 + j);
        }
        text += ch;
    }
    return text;
}

// One block of a version resource: wLength, wValueLength, wType, its key, its value, children.
struct Block {
    std::size_t start = 0;
    std::size_t end = 0;  // one past the block
    std::string key;
    std::size_t valueOffset = 0;
    std::size_t valueLength = 0;  // as the block gives it (words for text, bytes for binary)
    bool text = false;
    std::size_t childrenOffset = 0;
};

// Rounds up to a multiple of 4, so 5 becomes 8 and 8 stays 8.
std::size_t Align4(std::size_t offset) { return (offset + 3) & ~static_cast<std::size_t>(3); }

std::optional<Block> ReadBlock(std::string_view bytes, std::size_t start, std::size_t limit) {
    const auto length = Word(bytes, start);
    const auto valueLength = Word(bytes, start + 2);
    const auto type = Word(bytes, start + 4);
    // A block shorter than its 6-byte header, or one running past its parent's limit, is rejected,
    // so children never extend past their parent.
    if (!length || !valueLength || !type || *length < 6 || start + *length > limit) return std::nullopt;
    Block block;
    block.start = start;
    block.end = start + *length;
    std::size_t offset = start + 6;
    // Scans the key up to and including its NUL, leaving offset just past the NUL or at the block
    // end.
    while (offset + 2 <= block.end) {
        const auto unit = Word(bytes, offset);
        offset += 2;
        if (!unit || *unit == 0) break;
    }
    // The unit count includes the NUL, at which sFromUtf16 stops. A key "Ab" plus NUL spans
    // start+6 to start+12, which is 3 units.
    block.key = sFromUtf16(bytes, start + 6, (offset - start - 6) / 2);
    block.text = *type == 1;
    block.valueOffset = Align4(offset);
    block.valueLength = *valueLength;
    // Text values count UTF-16 units, so their byte size is twice valueLength, while binary values
    // already count bytes.
    const std::size_t valueBytes = block.text ? 2 * block.valueLength : block.valueLength;
    // A childrenOffset beyond end just yields no children, because Children's loop condition fails
    // at once.
    block.childrenOffset = Align4(block.valueOffset + valueBytes);
    // The clamp keeps valueOffset at or below end, so end - valueOffset cannot wrap in the caller.
    if (block.valueOffset > block.end) block.valueOffset = block.end;
    return block;
}

std::vector<Block> Children(std::string_view bytes, const Block& parent) {
    std::vector<Block> children;
    // Each child starts on a 4-byte boundary after the previous one. The walk stops at the first
    // unreadable child or when fewer than 6 bytes remain.
    for (std::size_t offset = parent.childrenOffset; offset + 6 <= parent.end;) {
        const auto child = ReadBlock(bytes, offset, parent.end);
        if (!child) break;
        children.push_back(*child);
        offset = Align4(child->end);
    }
    return children;
}

// Reads byte ranges of a file, refusing any that lies outside it.
class BoundedFile {
public:
    // The size comes from seeking to the end. A file that fails to open keeps size 0, and every
    // Read on it fails.
    explicit BoundedFile(const std::string& path) : m_in(path, std::ios::binary) {
        if (m_in) {
            m_in.seekg(0, std::ios::end);
            const auto size = m_in.tellg();
            m_size = size > 0 ? static_cast<std::uint64_t>(size) : 0;
        }
    }
    std::optional<std::string> Read(std::uint64_t offset, std::uint64_t count) {
        // Comparing count with m_size - offset avoids computing offset + count, which could
        // overflow.
        if (!m_in || offset > m_size || count > m_size - offset || count > kMaxVersionResourceBytes)
            return std::nullopt;
        std::string bytes(static_cast<std::size_t>(count), '\0');
        // Clears any failure flags left by an earlier read so that the seek and the read can
        // proceed.
        m_in.clear();
        m_in.seekg(static_cast<std::streamoff>(offset));
        if (!m_in.read(bytes.data(), static_cast<std::streamsize>(count))) return std::nullopt;
        return bytes;
    }

private:
    std::ifstream m_in;
    std::uint64_t m_size = 0;
};

struct Section {
    std::uint32_t virtualAddress = 0;
    std::uint32_t virtualSize = 0;
    std::uint32_t rawSize = 0;
    std::uint32_t rawOffset = 0;
};

std::optional<std::uint64_t> FileOffsetOf(const std::vector<Section>& sections, std::uint32_t rva, std::uint32_t size) {
    for (const Section& section : sections) {
        // Uses the first section whose address range, taking the larger of virtual and raw size,
        // holds the whole range. For example, a section at 0x2000 stored at 0x400 maps 0x2100 to
        // 0x500.
        const std::uint64_t extent = std::max(section.virtualSize, section.rawSize);
        if (rva >= section.virtualAddress && static_cast<std::uint64_t>(rva) + size <= section.virtualAddress + extent)
            return static_cast<std::uint64_t>(section.rawOffset) + (rva - section.virtualAddress);
    }
    return std::nullopt;
}

// An entry of a resource directory: its offset within the resource section and whether it is
// another directory.
struct ResourceEntry {
    bool found = false;
    std::uint32_t offset = 0;
    bool directory = false;
};

// The first entry of a resource directory, or the one with the given id when id is not 0.
ResourceEntry FirstEntry(BoundedFile& file, std::uint64_t sectionOffset, std::uint32_t directory, std::uint32_t id) {
    // A directory header is 16 bytes, and its last two words count the named and the id entries,
    // which follow as 8-byte pairs.
    const auto header = file.Read(sectionOffset + directory, 16);
    if (!header) return {};
    const auto named = Word(*header, 12);
    const auto ids = Word(*header, 14);
    if (!named || !ids) return {};
    const std::uint32_t count = static_cast<std::uint32_t>(*named) + *ids;
    const auto entries = file.Read(sectionOffset + directory + 16, static_cast<std::uint64_t>(count) * 8);
    if (!entries) return {};
    for (std::uint32_t i = 0; i < count; ++i) {
        const auto name = DWord(*entries, i * 8);
        const auto target = DWord(*entries, i * 8 + 4);
        if (!name || !target) return {};
        // With an id, named entries (high bit set) and entries with other ids are skipped. With 0,
        // the first entry of any kind is taken.
        if (id != 0 && ((*name & 0x80000000u) != 0 || *name != id)) continue;
        // The high bit of the target marks a subdirectory, and the rest is an offset from the
        // start of the resource section.
        return {true, *target & 0x7FFFFFFFu, (*target & 0x80000000u) != 0};
    }
    return {};
}

std::optional<std::string> ReadVersionResource(const std::string& path) {
    BoundedFile file(path);
    const auto dos = file.Read(0, 64);
    // The DOS header must start with MZ, and its dword at 0x3C is the file offset of the PE
    // signature.
    if (!dos || dos->compare(0, 2, "MZ") != 0) return std::nullopt;
    const auto peOffset = DWord(*dos, 0x3C);
    if (!peOffset) return std::nullopt;
    const auto coff = file.Read(*peOffset, 24);
    // The 4-byte PE signature is followed by the COFF header, whose section count and
    // optional-header size sit at 6 and 20 in these 24 bytes.
    if (!coff || coff->compare(0, 4, std::string("PE\0\0", 4)) != 0) return std::nullopt;
    const auto sectionCount = Word(*coff, 6);
    const auto optionalSize = Word(*coff, 20);
    if (!sectionCount || !optionalSize || *sectionCount > kMaxSections) return std::nullopt;
    const auto optional = file.Read(*peOffset + 24ull, *optionalSize);
    if (!optional) return std::nullopt;
    const auto magic = Word(*optional, 0);
    // Only PE32 (0x10B) and PE32+ (0x20B) optional headers are accepted. Their data directories
    // start at 96 and 112, with the directory count in the dword just before.
    if (!magic || (*magic != 0x10B && *magic != 0x20B)) return std::nullopt;
    const std::size_t directories = *magic == 0x10B ? 96 : 112;
    const auto directoryCount = DWord(*optional, directories - 4);
    // The resource directory is the third 8-byte entry, so at least three directories must be
    // present.
    if (!directoryCount || *directoryCount < 3) return std::nullopt;
    const auto resourceRva = DWord(*optional, directories + 16);
    const auto resourceSize = DWord(*optional, directories + 20);
    if (!resourceRva || !resourceSize || *resourceRva == 0) return std::nullopt;

    // The section table follows the optional header at 40 bytes per section: virtual size at 8,
    // virtual address at 12, raw size at 16 and raw offset at 20.
    const auto table = file.Read(*peOffset + 24ull + *optionalSize, static_cast<std::uint64_t>(*sectionCount) * 40);
    if (!table) return std::nullopt;
    std::vector<Section> sections;
    for (std::size_t i = 0; i < *sectionCount; ++i) {
        sections.push_back({DWord(*table, i * 40 + 12).value_or(0), DWord(*table, i * 40 + 8).value_or(0),
                            DWord(*table, i * 40 + 16).value_or(0), DWord(*table, i * 40 + 20).value_or(0)});
    }
    const auto resourceOffset = FileOffsetOf(sections, *resourceRva, 16);
    if (!resourceOffset) return std::nullopt;

    // Type RT_VERSION, then the first name, then the first language.
    ResourceEntry entry = FirstEntry(file, *resourceOffset, 0, kResourceTypeVersion);
    // These are the type, name and language levels. The first two must be directories, and the
    // last entry must be data.
    for (int level = 0; level < 2 && entry.found; ++level) {
        if (!entry.directory) return std::nullopt;
        entry = FirstEntry(file, *resourceOffset, entry.offset, 0);
    }
    if (!entry.found || entry.directory) return std::nullopt;
    // A data entry gives the data's RVA and size in its first two dwords.
    const auto data = file.Read(*resourceOffset + entry.offset, 16);
    if (!data) return std::nullopt;
    const auto dataRva = DWord(*data, 0);
    const auto dataSize = DWord(*data, 4);
    // The size is checked before mapping, which bounds the final read.
    if (!dataRva || !dataSize || *dataSize > kMaxVersionResourceBytes) return std::nullopt;
    const auto dataOffset = FileOffsetOf(sections, *dataRva, *dataSize);
    if (!dataOffset) return std::nullopt;
    return file.Read(*dataOffset, *dataSize);
}

}  // namespace

std::string sGetFileDescriptionOfVersionInfo(std::string_view bytes) {
    const auto root = ReadBlock(bytes, 0, bytes.size());
    // The root's key must read VS_VERSION_INFO, and its children are scanned once for both kinds
    // of info.
    if (!root || root->key != "VS_VERSION_INFO") return {};
    std::optional<std::string> translation;
    std::vector<Block> stringTables;
    for (const Block& child : Children(bytes, *root)) {
        if (child.key == "VarFileInfo") {
            for (const Block& var : Children(bytes, child)) {
                // Only the first Translation counts, and later ones are skipped.
                if (var.key != "Translation" || translation) continue;
                const auto language = Word(bytes, var.valueOffset);
                const auto codePage = Word(bytes, var.valueOffset + 2);
                // The two words must also lie within the Translation block, not just within the
                // data.
                if (!language || !codePage || var.valueOffset + 4 > var.end) continue;
                char key[9];
                // Produces eight uppercase hex digits, language then code page: 0x0409 and 0x04B0
                // give "040904B0", the string-table key to match.
                std::snprintf(key, sizeof key, "%04X%04X", *language, *codePage);
                translation = key;
            }
        } else if (child.key == "StringFileInfo") {
            for (const Block& table : Children(bytes, child)) stringTables.push_back(table);
        }
    }
    // Without a Translation no string table is chosen, even if some exist.
    if (!translation) return {};
    for (const Block& table : stringTables) {
        // Table keys compare without regard to case, so lowercase hex digits also match.
        if (!platform::bEqualsIgnoreCase1252(table.key, *translation)) continue;
        for (const Block& entry : Children(bytes, table)) {
            if (entry.key != "FileDescription") continue;
            // Reads at most valueLength units and at most what remains of the block, then cuts the
            // text to 255 characters.
            const std::size_t units = std::min(entry.valueLength, (entry.end - entry.valueOffset) / 2);
            std::string text = sFromUtf16(bytes, entry.valueOffset, units);
            if (text.size() > kMaxDescriptionLength) text.resize(kMaxDescriptionLength);
            return text;
        }
    }
    return {};
}

std::string sGetFileDescription(const std::string& sPath) {
    const std::optional<std::string> versionInfo = ReadVersionResource(sPath);
    // A file that cannot be parsed and a resource without a matching description both give "".
    return versionInfo ? sGetFileDescriptionOfVersionInfo(*versionInfo) : std::string();
}

}  // namespace vantix::settings
