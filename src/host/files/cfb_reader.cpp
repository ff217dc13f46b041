/*
 * Reads the compound file format from bytes held in memory. The constructor checks the header,
 * builds the sector allocation table from the header's list and any chained list sectors, and
 * reads the directory. It then reads the mini allocation table and the root entry's mini stream.
 * Each later step follows chains through the table built first, so the order is fixed. Child and
 * Children search one storage's sibling tree, and ReadStream gathers a stream from the mini stream
 * or from regular sectors, chosen by its size. Damaged input raises FormatError, and chain bounds,
 * depth limits and visited sets keep every walk finite.
 */
#include "host/files/cfb_reader.h"

#include <unordered_set>

#include "host/files/byte_cursor.h"

namespace vantix::host::files {

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kMaxRegular = 0xFFFFFFFAu;
constexpr std::uint8_t kTypeStorage = 1;
constexpr std::uint8_t kTypeStream = 2;
constexpr std::uint8_t kTypeRoot = 5;
constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
// Directory trees deeper than this are taken as damaged rather than walked.
constexpr int kMaxTreeDepth = 512;

}  // namespace

CompoundFile::CompoundFile(std::string_view bytes) : m_sBytes(bytes) {
    if (bytes.size() < 512 || bytes.substr(0, 8) != kSignature)
        throw FormatError("not a compound file (signature missing)");
    ByteCursor header(bytes);
    header.Seek(30, "header");
    std::uint16_t sectorShift = header.U16("header");
    std::uint16_t miniShift = header.U16("header");
    if (sectorShift != 9 && sectorShift != 12) throw FormatError("compound file: bad sector size");
    if (miniShift != 6) throw FormatError("compound file: bad mini sector size");
    // Shift 9 gives 512-byte sectors and 12 gives 4096; mini sectors are always 64 bytes.
    m_lSectorSize = 1u << sectorShift;
    m_lMiniSectorSize = 1u << miniShift;
    header.Seek(44, "header");
    std::uint32_t fatSectors = header.U32("header");
    std::uint32_t directoryStart = header.U32("header");
    header.U32("header");  // transaction signature
    m_lMiniCutoff = header.U32("header");
    std::uint32_t miniFatStart = header.U32("header");
    std::uint32_t miniFatCount = header.U32("header");
    std::uint32_t difatStart = header.U32("header");
    std::uint32_t difatCount = header.U32("header");
    // The allocation table must exist before ReadChain can follow the directory, mini table and
    // mini stream chains.
    ReadFat(fatSectors, difatStart, difatCount);
    ReadDirectory(directoryStart);
    // A start at or above kMaxRegular names no sector, so no mini table is read and m_colMiniFat
    // stays empty.
    if (miniFatCount != 0 && miniFatStart < kMaxRegular) {
        std::string miniFat = ReadChain(miniFatStart);
        ByteCursor cursor(miniFat);
        while (cursor.Remaining() >= 4) m_colMiniFat.push_back(cursor.U32("mini allocation table"));
    }
    const Entry& root = m_colEntries.front();
    if (root.type != kTypeRoot) throw FormatError("compound file: root entry missing");
    if (root.start < kMaxRegular) {
        m_sMiniStream = ReadChain(root.start);
        // The chain holds whole sectors, so the tail past the root's size is cut off.
        if (m_sMiniStream.size() > root.size) m_sMiniStream.resize(static_cast<std::size_t>(root.size));
    }
}

std::string_view CompoundFile::Sector(std::uint32_t sector) const {
    // The header takes the first sector slot, so sector n starts at (n+1) times the sector size:
    // sector 3 of a 512-byte file starts at 2048.
    std::uint64_t offset = (static_cast<std::uint64_t>(sector) + 1) * m_lSectorSize;
    if (offset >= m_sBytes.size()) throw FormatError("compound file: sector outside the file");
    // The last sector of a file may be short; what exists is used.
    return m_sBytes.substr(static_cast<std::size_t>(offset), m_lSectorSize);
}

// Each table slot names the next sector of a chain; the walk stops at kEndOfChain and returns the
// sectors in order.
std::vector<std::uint32_t> CompoundFile::Chain(std::uint32_t start, const std::vector<std::uint32_t>& table) const {
    std::vector<std::uint32_t> chain;
    std::uint32_t current = start;
    while (current != kEndOfChain) {
        if (current >= table.size()) throw FormatError("compound file: broken sector chain");
        // No chain can have more links than the table has slots without repeating one, so this
        // cuts loops: table {1, 0} from 0 gives 0 and 1, then throws.
        if (chain.size() >= table.size()) throw FormatError("compound file: sector chain loops");
        chain.push_back(current);
        current = table[current];
    }
    return chain;
}

std::string CompoundFile::ReadChain(std::uint32_t start) const {
    std::string out;
    for (std::uint32_t sector : Chain(start, m_colFat)) out.append(Sector(sector));
    return out;
}

void CompoundFile::ReadFat(std::uint32_t fatSectors, std::uint32_t difatStart, std::uint32_t difatCount) {
    // More table sectors than the file has sectors, plus one, cannot be real, and such a count is
    // refused before anything is read.
    std::uint64_t maxSectors = m_sBytes.size() / m_lSectorSize + 1;
    if (fatSectors == 0 || fatSectors > maxSectors) throw FormatError("compound file: bad allocation table size");
    std::vector<std::uint32_t> fatLocations;
    ByteCursor header(m_sBytes, 76);
    // The header itself lists up to 109 table sectors, starting at offset 76.
    for (int i = 0; i < 109 && fatLocations.size() < fatSectors; ++i) fatLocations.push_back(header.U32("header"));
    std::uint32_t next = difatStart;
    std::uint32_t visited = 0;
    while (fatLocations.size() < fatSectors) {
        // Fails on a list sector number of kMaxRegular or above; at most difatCount plus one list
        // sectors are read.
        if (next >= kMaxRegular || visited++ > difatCount) throw FormatError("compound file: broken allocation list");
        ByteCursor difat(Sector(next));
        // A 512-byte list sector holds 127 table sector numbers, and its last four bytes name the
        // next list sector.
        std::uint32_t perSector = m_lSectorSize / 4 - 1;
        for (std::uint32_t i = 0; i < perSector && fatLocations.size() < fatSectors; ++i)
            fatLocations.push_back(difat.U32("allocation list"));
        difat.Seek(m_lSectorSize - 4, "allocation list");
        next = difat.U32("allocation list");
    }
    // Every listed sector adds all of its 4-byte slots, so a 512-byte sector adds 128 entries.
    for (std::uint32_t location : fatLocations) {
        if (location >= kMaxRegular) throw FormatError("compound file: bad allocation table sector");
        ByteCursor fat(Sector(location));
        while (fat.Remaining() >= 4) m_colFat.push_back(fat.U32("allocation table"));
    }
}

void CompoundFile::ReadDirectory(std::uint32_t start) {
    std::string directory = ReadChain(start);
    for (std::size_t offset = 0; offset + 128 <= directory.size(); offset += 128) {
        ByteCursor cursor(directory, offset);
        Entry entry;
        std::string_view rawName = cursor.Bytes(64, "directory");
        std::uint16_t nameLength = cursor.U16("directory");
        if (nameLength > 64) throw FormatError("compound file: bad entry name");
        // nameLength counts bytes, terminator included. Each UTF-16 unit below 0x80 is kept as a
        // character and any other becomes '?', while rawName keeps the original bytes.
        for (std::size_t i = 0; i + 1 < nameLength; i += 2) {
            unsigned code = static_cast<unsigned char>(rawName[i]) | (static_cast<unsigned char>(rawName[i + 1]) << 8);
            if (code == 0) break;
            entry.name.push_back(code < 0x80 ? static_cast<char>(code) : '?');
            entry.rawName.append(rawName.substr(i, 2));
        }
        entry.type = cursor.U8("directory");
        cursor.U8("directory");  // colour
        entry.left = cursor.U32("directory");
        entry.right = cursor.U32("directory");
        entry.child = cursor.U32("directory");
        entry.clsid = std::string(cursor.Bytes(16, "directory"));
        entry.stateBits = cursor.U32("directory");
        entry.created = cursor.Read(8, "directory");
        entry.modified = cursor.Read(8, "directory");
        cursor.Seek(offset + 116, "directory");
        entry.start = cursor.U32("directory");
        entry.size = cursor.Read(8, "directory");
        if (m_lSectorSize == 512) entry.size &= 0xFFFFFFFFu;  // version 3 files leave the high half undefined
        m_colEntries.push_back(std::move(entry));
    }
    if (m_colEntries.empty()) throw FormatError("compound file: empty directory");
}

// Looks up a direct member of `storage` by the ASCII name that ReadDirectory stored, compared with
// case; gives kNone when no used entry matches or storage is out of range.
std::uint32_t CompoundFile::Child(std::uint32_t storage, std::string_view name) const {
    if (storage >= m_colEntries.size()) return kNone;
    // The siblings form a tree; a plain walk with a visited set copes with damaged links.
    std::vector<std::pair<std::uint32_t, int>> pending{{m_colEntries[storage].child, 0}};
    std::unordered_set<std::uint32_t> visited;
    while (!pending.empty()) {
        auto [index, depth] = pending.back();
        pending.pop_back();
        // Out-of-range links, nodes deeper than kMaxTreeDepth and nodes already seen are skipped
        // rather than treated as errors.
        if (index >= m_colEntries.size() || depth > kMaxTreeDepth || !visited.insert(index).second) continue;
        const Entry& entry = m_colEntries[index];
        if (entry.type != 0 && entry.name == name) return index;
        pending.push_back({entry.left, depth + 1});
        pending.push_back({entry.right, depth + 1});
    }
    return kNone;
}

std::vector<std::uint32_t> CompoundFile::Children(std::uint32_t storage) const {
    std::vector<std::uint32_t> out;
    if (storage >= m_colEntries.size()) return out;
    // In-order walk of the sibling tree without recursion; a visited set copes with damaged links.
    std::unordered_set<std::uint32_t> visited;
    std::vector<std::uint32_t> stack;
    std::uint32_t current = m_colEntries[storage].child;
    while (true) {
        // Descends left as far as it can; a repeated node, a bad link or a stack past
        // kMaxTreeDepth ends the descent.
        while (current < m_colEntries.size() && stack.size() <= kMaxTreeDepth && visited.insert(current).second) {
            stack.push_back(current);
            current = m_colEntries[current].left;
        }
        if (stack.empty()) break;
        std::uint32_t index = stack.back();
        stack.pop_back();
        if (m_colEntries[index].type != 0) out.push_back(index);
        current = m_colEntries[index].right;
    }
    return out;
}

CompoundFile::EntryInfo CompoundFile::Info(std::uint32_t index) const {
    if (index >= m_colEntries.size()) throw FormatError("compound file: no such entry");
    const Entry& entry = m_colEntries[index];
    // The root counts as a storage here, while IsStorage answers true only for kTypeStorage.
    return {entry.rawName, entry.type == kTypeStorage || entry.type == kTypeRoot,
            entry.clsid,   entry.stateBits,
            entry.created, entry.modified};
}

bool CompoundFile::IsStorage(std::uint32_t entry) const {
    return entry < m_colEntries.size() && m_colEntries[entry].type == kTypeStorage;
}

std::string CompoundFile::ReadStream(std::uint32_t index) const {
    if (index >= m_colEntries.size() || m_colEntries[index].type != kTypeStream)
        throw FormatError("compound file: not a stream");
    const Entry& entry = m_colEntries[index];
    if (entry.size == 0) return {};
    std::string out;
    // Streams below the cutoff live in the mini stream: a size of 100 takes two 64-byte mini
    // sectors, 128 bytes, which are cut to 100 below.
    if (entry.size < m_lMiniCutoff) {
        for (std::uint32_t sector : Chain(entry.start, m_colMiniFat)) {
            std::uint64_t offset = static_cast<std::uint64_t>(sector) * m_lMiniSectorSize;
            if (offset + m_lMiniSectorSize > m_sMiniStream.size())
                throw FormatError("compound file: mini sector outside the mini stream");
            out.append(m_sMiniStream, static_cast<std::size_t>(offset), m_lMiniSectorSize);
        }
    } else {
        // Checked before reading, so a stated size beyond the whole file fails at once.
        if (entry.size > m_sBytes.size()) throw FormatError("compound file: stream larger than the file");
        out = ReadChain(entry.start);
    }
    // A chain too short for the stated size fails; a longer one is trimmed.
    if (out.size() < entry.size) throw FormatError("compound file: stream shorter than its size");
    out.resize(static_cast<std::size_t>(entry.size));
    return out;
}

}  // namespace vantix::host::files
