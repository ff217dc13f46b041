/*
 * Lays a CfbNode tree out as a version 3 compound file, and reads a CompoundFile back into such a
 * tree. WriteCompoundFile first has Layout number every entry, sort each storage's children into
 * the directory's order and link them as a balanced red-black tree. It then packs stream data into
 * regular or mini sectors and writes the mini table and the directory. Next it sizes the
 * allocation table to cover every sector, its own included, and emits header, body, table and
 * table extension in that order. ReadCompoundTree walks the reader with an explicit stack.
 */
#include "host/files/cfb_writer.h"

#include <algorithm>

namespace vantix::host::files {

namespace {

constexpr std::uint32_t kSectorSize = 512;
constexpr std::uint32_t kMiniSectorSize = 64;
constexpr std::uint32_t kMiniCutoff = 4096;
constexpr std::uint32_t kFree = 0xFFFFFFFFu;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kFatSector = 0xFFFFFFFDu;
constexpr std::uint32_t kDifatSector = 0xFFFFFFFCu;
constexpr std::uint32_t kNoStream = 0xFFFFFFFFu;
constexpr std::uint32_t kPerSector = kSectorSize / 4;
constexpr std::size_t kHeaderDifat = 109;
// A directory deeper than this is refused rather than recursed into.
constexpr int kMaxDepth = 64;

// Appends the low `size` bytes of `value`, least significant first; Put(out, 0x003E, 2) appends
// 0x3E then 0x00.
void Put(std::string& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Does nothing when the size is already a multiple, so an empty string stays empty and takes no
// sector.
void PadTo(std::string& out, std::size_t multiple) {
    if (out.size() % multiple) out.append(multiple - out.size() % multiple, '\0');
}

// Upper-cases only ASCII letters; every other code unit compares as it is.
unsigned UpperUnit(unsigned unit) { return unit >= 'a' && unit <= 'z' ? unit - 32 : unit; }

// The directory's order: shorter names first, then code unit by code unit, upper-cased.
bool NameLess(const std::string& a, const std::string& b) {
    // Sizes are byte counts, and two bytes make one UTF-16 code unit, so a longer byte count is a
    // longer name.
    if (a.size() != b.size()) return a.size() < b.size();
    for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
        unsigned x = UpperUnit(static_cast<unsigned char>(a[i]) | static_cast<unsigned char>(a[i + 1]) << 8);
        unsigned y = UpperUnit(static_cast<unsigned char>(b[i]) | static_cast<unsigned char>(b[i + 1]) << 8);
        if (x != y) return x < y;
    }
    return false;
}

struct DirEntry {
    const CfbNode* node;
    std::uint8_t type;
    std::uint8_t colour = 1;  // black
    std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
    std::uint32_t start = kEndOfChain;
    std::uint64_t size = 0;
};

// Numbers entries in the order they are pushed: the root is 0, and each storage's children take
// consecutive indices before any grandchild is added.
class Layout {
public:
    std::vector<DirEntry> entries;

    void AddTree(const CfbNode& root) {
        entries.push_back({&root, 5});
        AddChildren(0, root, 0);
    }

private:
    void AddChildren(std::uint32_t parent, const CfbNode& node, int depth) {
        // Depth counts storages below the root, so nesting beyond kMaxDepth throws before the
        // recursion grows further.
        if (depth > kMaxDepth) throw FormatError("compound file: storages nested too deeply to write");
        std::vector<const CfbNode*> sorted;
        for (const CfbNode& child : node.children) {
            // 62 bytes is 31 code units, which leaves room for the two-byte terminator in the
            // 64-byte name field; an odd byte count is not whole code units.
            if (child.name.empty() || child.name.size() > 62 || child.name.size() % 2)
                throw FormatError("compound file: bad entry name");
            sorted.push_back(&child);
        }
        std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return NameLess(a->name, b->name); });
        // After sorting, two equal names are neighbours, and NameLess is false for the pair only
        // when they compare equal.
        for (std::size_t i = 1; i < sorted.size(); ++i)
            if (!NameLess(sorted[i - 1]->name, sorted[i]->name))
                throw FormatError("compound file: two entries of the same name");
        std::vector<std::uint32_t> indices;
        for (const CfbNode* child : sorted) {
            indices.push_back(static_cast<std::uint32_t>(entries.size()));
            entries.push_back({child, static_cast<std::uint8_t>(child->storage ? 1 : 2)});
        }
        int fullLevels = 0;
        while ((std::size_t{1} << (fullLevels + 1)) - 1 <= indices.size()) ++fullLevels;
        // Links the storage to the root of its children's tree; with no children, Balance returns
        // kNoStream.
        entries[parent].child = Balance(indices, 0, indices.size(), 0, fullLevels);
        for (std::uint32_t index : indices)
            if (entries[index].node->storage) AddChildren(index, *entries[index].node, depth + 1);
    }

    // A tree split at the middle has every level full but the last; colouring the last level red
    // keeps the black height equal on every path.
    std::uint32_t Balance(const std::vector<std::uint32_t>& sorted, std::size_t begin, std::size_t end, int level,
                          int fullLevels) {
        // Empty ranges become absent links.
        if (begin >= end) return kNoStream;
        std::size_t middle = begin + (end - begin) / 2;
        DirEntry& entry = entries[sorted[middle]];
        // With 5 children and fullLevels 2, the middle child (level 0) and the middles of each
        // half (level 1) are black, and the two level-2 leaves are red.
        entry.colour = level < fullLevels ? 1 : 0;
        std::uint32_t left = Balance(sorted, begin, middle, level + 1, fullLevels);
        std::uint32_t right = Balance(sorted, middle + 1, end, level + 1, fullLevels);
        entries[sorted[middle]].left = left;
        entries[sorted[middle]].right = right;
        return sorted[middle];
    }
};

// Links `count` consecutive slots from `start`, the last ending the chain. Start 3 and count 2
// give table[3] = 4 and table[4] = kEndOfChain. The table must already hold start + count slots.
void Chain(std::vector<std::uint32_t>& table, std::uint32_t start, std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) table[start + i] = i + 1 == count ? kEndOfChain : start + i + 1;
}

}  // namespace

// Puts a zero high byte after each character, which gives the right UTF-16LE only for ASCII input.
std::string CfbName(std::string_view ascii) {
    std::string out;
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// Compares raw bytes exactly and returns the first match, without the case folding the directory
// order uses.
CfbNode* FindChild(CfbNode& storage, std::string_view rawName) {
    for (CfbNode& child : storage.children)
        if (child.name == rawName) return &child;
    return nullptr;
}

CfbNode ReadCompoundTree(const CompoundFile& file, std::uint32_t storage) {
    struct Pending {
        std::uint32_t entry;
        CfbNode* node;
        int depth;
    };
    CfbNode root;
    // Each pending node points into a children vector that was resized once, before any pointer
    // into it was taken, and is never resized afterwards, so the pointers stay valid.
    std::vector<Pending> pending{{storage, &root, 0}};
    while (!pending.empty()) {
        Pending current = pending.back();
        pending.pop_back();
        if (current.depth > kMaxDepth) throw FormatError("compound file: storages nested too deeply");
        CompoundFile::EntryInfo info = file.Info(current.entry);
        CfbNode& node = *current.node;
        node.name = info.rawName;
        node.storage = info.storage;
        // A class id of any length other than 16 is written as zeros.
        node.clsid = info.clsid.size() == 16 ? info.clsid : std::string(16, '\0');
        node.stateBits = info.stateBits;
        node.created = info.created;
        node.modified = info.modified;
        if (!node.storage) {
            node.data = file.ReadStream(current.entry);
            continue;
        }
        std::vector<std::uint32_t> children = file.Children(current.entry);
        node.children.resize(children.size());
        for (std::size_t i = 0; i < children.size(); ++i)
            pending.push_back({children[i], &node.children[i], current.depth + 1});
    }
    return root;
}

std::string WriteCompoundFile(const CfbNode& root) {
    Layout layout;
    layout.AddTree(root);
    std::vector<DirEntry>& entries = layout.entries;

    // Regular sectors in order: large streams, the mini stream, the mini allocation table, the
    // directory, then the allocation table and its extension.
    std::string body;
    std::string miniStream;
    std::vector<std::uint32_t> miniFat;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> chains;  // start, count in regular sectors
    // Appends data as whole regular sectors, records the chain for the allocation table, and
    // returns its first sector.
    auto addSectors = [&](const std::string& data) {
        std::uint32_t start = static_cast<std::uint32_t>(body.size() / kSectorSize);
        body += data;
        PadTo(body, kSectorSize);
        std::uint32_t count = static_cast<std::uint32_t>(body.size() / kSectorSize) - start;
        chains.push_back({start, count});
        return start;
    };
    for (DirEntry& entry : entries) {
        if (entry.type != 2) continue;
        const std::string& data = entry.node->data;
        entry.size = data.size();
        // An empty stream keeps start kEndOfChain and size 0 and takes no sector.
        if (data.empty()) continue;
        // Streams of 4096 bytes or more go to regular sectors. Smaller ones go to the mini stream
        // in 64-byte units, so a 100-byte stream takes two mini sectors.
        if (data.size() >= kMiniCutoff) {
            entry.start = addSectors(data);
        } else {
            std::uint32_t start = static_cast<std::uint32_t>(miniStream.size() / kMiniSectorSize);
            miniStream += data;
            PadTo(miniStream, kMiniSectorSize);
            std::uint32_t count = static_cast<std::uint32_t>(miniStream.size() / kMiniSectorSize) - start;
            miniFat.resize(start + count, kFree);
            Chain(miniFat, start, count);
            entry.start = start;
        }
    }
    if (!miniStream.empty()) {
        // The mini stream itself is a regular chain, and the root entry holds its start and size.
        entries[0].start = addSectors(miniStream);
        entries[0].size = miniStream.size();
    }
    std::uint32_t miniFatStart = kEndOfChain, miniFatCount = 0;
    if (!miniFat.empty()) {
        std::string table;
        for (std::uint32_t value : miniFat) Put(table, value, 4);
        miniFatStart = addSectors(table);
        // The count that addSectors has just recorded.
        miniFatCount = chains.back().second;
    }
    std::string directory;
    for (const DirEntry& entry : entries) {
        const CfbNode& node = *entry.node;
        // The root entry is always named "Root Entry", whatever name the root node carries.
        std::string name = &entry == &entries[0] ? CfbName("Root Entry") : node.name;
        directory += name;
        directory.append(64 - name.size(), '\0');
        Put(directory, name.size() + 2, 2);
        directory.push_back(static_cast<char>(entry.type));
        directory.push_back(static_cast<char>(entry.colour));
        Put(directory, entry.left, 4);
        Put(directory, entry.right, 4);
        Put(directory, entry.child, 4);
        directory += node.clsid.size() == 16 ? node.clsid : std::string(16, '\0');
        Put(directory, node.stateBits, 4);
        // Stream entries are written with zero times.
        Put(directory, entry.type == 2 ? 0 : node.created, 8);
        Put(directory, entry.type == 2 ? 0 : node.modified, 8);
        // Storages get zero start and size. The root has type 5, so it keeps the mini stream's
        // location.
        Put(directory, entry.type == 1 ? 0 : entry.start, 4);
        Put(directory, entry.type == 1 ? 0 : entry.size, 8);
    }
    // Directory entries are 128 bytes, four to a sector. The sector is filled with empty entries
    // whose three links are kNoStream: 64 name bytes, 4 zero bytes, 12 link bytes and 48 zero
    // bytes.
    while (directory.size() % kSectorSize) {
        directory.append(64, '\0');
        Put(directory, 0, 4);
        Put(directory, kNoStream, 4);
        Put(directory, kNoStream, 4);
        Put(directory, kNoStream, 4);
        directory.append(128 - 80, '\0');
    }
    std::uint32_t directoryStart = addSectors(directory);

    std::uint32_t dataSectors = static_cast<std::uint32_t>(body.size() / kSectorSize);
    std::uint32_t fatCount = 1, difatCount = 0;
    while (true) {
        // Each extension sector lists 127 table sectors and links to the next, so this is the
        // ceiling of (fatCount - 109) / 127; fatCount 110 needs one.
        difatCount = fatCount > kHeaderDifat ? (fatCount - kHeaderDifat + kPerSector - 2) / (kPerSector - 1) : 0;
        // Grows the table until its 128 entries per sector cover the data, the table's own sectors
        // and the extension sectors.
        if (static_cast<std::uint64_t>(fatCount) * kPerSector >= dataSectors + fatCount + difatCount) break;
        ++fatCount;
    }
    // The table sectors follow the body, and the extension sectors follow the table.
    std::uint32_t fatStart = dataSectors;
    std::uint32_t difatStart = fatStart + fatCount;
    std::vector<std::uint32_t> fat(static_cast<std::size_t>(fatCount) * kPerSector, kFree);
    for (auto [start, count] : chains) Chain(fat, start, count);
    for (std::uint32_t i = 0; i < fatCount; ++i) fat[fatStart + i] = kFatSector;
    for (std::uint32_t i = 0; i < difatCount; ++i) fat[difatStart + i] = kDifatSector;

    std::string out;
    out.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');
    Put(out, 0x003E, 2);
    Put(out, 3, 2);
    Put(out, 0xFFFE, 2);
    // Sector shifts: 1 << 9 is 512 and 1 << 6 is 64.
    Put(out, 9, 2);
    Put(out, 6, 2);
    out.append(6, '\0');
    Put(out, 0, 4);  // directory sectors: always 0 in version 3
    Put(out, fatCount, 4);
    Put(out, directoryStart, 4);
    Put(out, 0, 4);
    Put(out, kMiniCutoff, 4);
    Put(out, miniFatStart, 4);
    Put(out, miniFatCount, 4);
    Put(out, difatCount ? difatStart : kEndOfChain, 4);
    Put(out, difatCount, 4);
    // The header lists up to 109 table sectors, and any slot past the last table sector is kFree.
    for (std::uint32_t i = 0; i < kHeaderDifat; ++i) Put(out, i < fatCount ? fatStart + i : kFree, 4);
    out += body;
    for (std::uint32_t value : fat) Put(out, value, 4);
    // Table sectors beyond the header's 109 go into the extension sectors, whose final link ends
    // with kEndOfChain.
    std::uint32_t listed = static_cast<std::uint32_t>(std::min<std::size_t>(fatCount, kHeaderDifat));
    for (std::uint32_t i = 0; i < difatCount; ++i) {
        for (std::uint32_t slot = 0; slot < kPerSector - 1; ++slot)
            Put(out, listed < fatCount ? fatStart + listed++ : kFree, 4);
        Put(out, i + 1 < difatCount ? difatStart + i + 1 : kEndOfChain, 4);
    }
    return out;
}

}  // namespace vantix::host::files
