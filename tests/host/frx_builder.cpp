/*
 * Builds the bytes of a form's binary resource file for tests: a short header followed by a
 * compound file whose storages hold each form or frame's "f" record, its "o" stream of control
 * objects and a CompObj stream. BuildFrx drives the work. BuildContainer walks the control plans
 * recursively, drawing ids from one shared counter and turning each frame into a nested storage;
 * ToNode turns that result into a directory tree, and CompoundWriter lays the tree out in sectors.
 * Every record is written through Bytes, and several records reserve a 16-bit size slot that is
 * patched once their length is known.
 */
#include "frx_builder.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <stdexcept>

#include "platform/text_case.h"
#include "platform/text_encoding.h"

namespace vantix::host::files::testing {

namespace {

// Little-endian appender over a std::string. Wider writes split into U8 calls, low byte first, so
// U32(0x12345678) appends 78 56 34 12.
class Bytes {
public:
    void U8(std::uint32_t v) { m_s.push_back(static_cast<char>(v & 0xFF)); }
    void U16(std::uint32_t v) { U8(v), U8(v >> 8); }
    void U32(std::uint32_t v) { U16(v), U16(v >> 16); }
    void Raw(const std::string& s) { m_s += s; }
    // Alignment is counted from base, not from the buffer start. With base 4, size 9 and alignment
    // 4, three zero bytes are appended to reach size 12.
    void PadTo(std::size_t base, std::size_t alignment) {
        while ((m_s.size() - base) % alignment) U8(0);
    }
    std::size_t Size() const { return m_s.size(); }
    std::string& Str() { return m_s; }
    // Overwrites two bytes that were already written, so at + 1 must be below Size().
    void SetU16(std::size_t at, std::uint32_t v) {
        m_s[at] = static_cast<char>(v & 0xFF);
        m_s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
    }

private:
    std::string m_s;
};

struct ClassInfo {
    const char* name;
    // Written into the site record's class slot.
    std::uint16_t cacheIndex;
    int displayStyle;  // MorphData controls; 0 for the others
};

const ClassInfo kClasses[] = {
    {"Label", 21, 0},    {"CommandButton", 17, 0}, {"TextBox", 23, 1},      {"ListBox", 24, 2}, {"ComboBox", 25, 3},
    {"CheckBox", 26, 4}, {"OptionButton", 27, 5},  {"ToggleButton", 28, 6}, {"Frame", 14, 0},
};

// Linear lookup that throws for any class outside kClasses, so a plan with an unsupported class
// fails at build time.
const ClassInfo& ClassOf(const std::string& name) {
    for (const ClassInfo& info : kClasses)
        if (name == info.name) return info;
    throw std::invalid_argument("class not supported by the builder: " + name);
}

// Length-and-compression field plus the characters of an fmString.
std::uint32_t StringLength(const std::string& text, bool unicode) {
    // Unicode text stores its byte count, two per character, with the top bit clear. Single-byte
    // text sets the top bit: "OK" gives 4 or 0x80000002.
    return unicode ? static_cast<std::uint32_t>(text.size() * 2)
                   : static_cast<std::uint32_t>(text.size()) | 0x80000000u;
}

// In Unicode mode each byte is mapped through lCodePointOfByte and written as two bytes, low
// first.
std::string StringBytes(const std::string& text, bool unicode) {
    if (!unicode) return text;
    std::string out;
    for (char c : text) {
        char32_t code = platform::lCodePointOfByte(static_cast<unsigned char>(c));
        out.push_back(static_cast<char>(code & 0xFF));
        out.push_back(static_cast<char>((code >> 8) & 0xFF));
    }
    return out;
}

// Two layouts exist. Classes with displayStyle 0 write the caption before the size. The others
// write a display-style byte, then the caption length, then the size, and put the caption
// characters last.
std::string ControlObject(const FrxControlPlan& entry) {
    const ClassInfo& info = ClassOf(entry.className);
    Bytes b;
    b.U16(0x0200);
    // Reserved slot, patched at the end with the record length excluding the first four bytes.
    std::size_t sizeAt = b.Size();
    b.U16(0);
    std::string caption = entry.caption.value_or("");
    bool hasCaption = entry.caption.has_value();
    if (info.displayStyle == 0) {
        b.U32((hasCaption ? 0x08u : 0u) | 0x20u);  // caption, size
        std::size_t base = b.Size();
        if (hasCaption) b.U32(StringLength(caption, entry.unicodeCaption));
        if (hasCaption) b.Raw(StringBytes(caption, entry.unicodeCaption)), b.PadTo(base, 4);
        b.U32(static_cast<std::uint32_t>(entry.width)), b.U32(static_cast<std::uint32_t>(entry.height));
    } else {
        b.U32((1u << 6) | (1u << 8) | (hasCaption ? (1u << 23) : 0u));  // display style, size, caption
        b.U32(0);
        std::size_t base = b.Size();
        b.U8(static_cast<std::uint32_t>(info.displayStyle));
        // The length must start 4-aligned after the one-byte style. The second PadTo aligns the
        // size pair when there is no caption.
        if (hasCaption) b.PadTo(base, 4), b.U32(StringLength(caption, entry.unicodeCaption));
        b.PadTo(base, 4);
        b.U32(static_cast<std::uint32_t>(entry.width)), b.U32(static_cast<std::uint32_t>(entry.height));
        if (hasCaption) b.Raw(StringBytes(caption, entry.unicodeCaption)), b.PadTo(base, 4);
    }
    // A Label captioned "OK" (single-byte) gives: 8 bytes of header and mask, 4 of length, "OK"
    // padded to 16, then width and height up to 24, so the slot holds 20.
    b.SetU16(sizeAt, static_cast<std::uint32_t>(b.Size() - 4));
    return b.Str();
}

// One site per control. It links the id to the object, and streamSize is the length of that object
// in "o"; a frame gets 0 because its contents live in its own storage.
std::string SiteRecord(const FrxControlPlan& entry, std::uint32_t id, std::uint32_t streamSize, int tabIndex) {
    const ClassInfo& info = ClassOf(entry.className);
    bool isFrame = entry.className == "Frame";
    // Frames, Labels and all other classes each get a fixed flag word.
    std::uint32_t flags = isFrame ? 0x40023u : (entry.className == "Label" ? 0x32u : 0x33u);
    Bytes b;
    b.U16(0);
    std::size_t sizeAt = b.Size();
    b.U16(0);
    b.U32(0x1u | 0x4u | 0x10u | 0x20u | 0x40u | 0x80u | 0x100u);  // name, id, flags, stream size, tab, class, position
    std::size_t base = b.Size();
    b.U32(StringLength(entry.name, false));
    b.U32(id);
    b.U32(flags);
    b.U32(streamSize);
    b.U16(static_cast<std::uint32_t>(tabIndex));
    b.U16(info.cacheIndex);
    b.Raw(entry.name);
    // The name is padded so that the position pair starts 4-aligned from base.
    b.PadTo(base, 4);
    b.U32(static_cast<std::uint32_t>(entry.left)), b.U32(static_cast<std::uint32_t>(entry.top));
    b.SetU16(sizeAt, static_cast<std::uint32_t>(b.Size() - 4));
    return b.Str();
}

// The "f" record of a form or frame, and its "o" stream; frames get their own storages.
struct Container {
    // o concatenates the control objects in site order, so a reader steps through it using each
    // site's stream size.
    std::string f, o;
    std::vector<std::pair<std::string, Container>> storages;
    bool isFrame = false;
};

// nextId is shared by reference, so ids are unique across the whole form. A frame takes its id
// before its children take theirs, and the value written afterwards as the next id is one past the
// last id used inside this container.
Container BuildContainer(const std::vector<FrxControlPlan>& controls, const std::optional<std::string>& caption,
                         long width, long height, std::uint32_t& nextId, bool isFrame) {
    Container container;
    container.isFrame = isFrame;
    std::string sites;
    int tab = 0;
    for (const FrxControlPlan& entry : controls) {
        std::uint32_t id = nextId++;
        std::uint32_t streamSize = 0;
        if (entry.className == "Frame") {
            char storage[16];
            // The storage is named "i" plus the id with two digits, so id 5 gives "i05".
            std::snprintf(storage, sizeof storage, "i%02u", static_cast<unsigned>(id));
            container.storages.emplace_back(
                storage, BuildContainer(entry.children, entry.caption, entry.width, entry.height, nextId, true));
        } else {
            std::string object = ControlObject(entry);
            streamSize = static_cast<std::uint32_t>(object.size());
            container.o += object;
        }
        sites += SiteRecord(entry, id, streamSize, tab++);
    }
    Bytes b;
    b.U8(0), b.U8(4);
    std::size_t sizeAt = b.Size();
    b.U16(0);
    bool hasCaption = caption.has_value();
    b.U32(0x8u | 0x400u | 0x800u | (hasCaption ? 0x80000u : 0u));  // next id, displayed and logical size, caption
    std::size_t base = b.Size();
    b.U32(nextId);
    if (hasCaption) b.U32(StringLength(*caption, false));
    // Width and height go in twice, as the displayed and the logical size.
    b.U32(static_cast<std::uint32_t>(width)), b.U32(static_cast<std::uint32_t>(height));
    b.U32(static_cast<std::uint32_t>(width)), b.U32(static_cast<std::uint32_t>(height));
    if (hasCaption) b.Raw(*caption), b.PadTo(base, 4);
    b.SetU16(sizeAt, static_cast<std::uint32_t>(b.Size() - 4));
    b.U16(0);  // no class table entries
    std::size_t count = controls.size();
    Bytes list;
    std::size_t left = count;
    // Sites are grouped in runs of at most 127. Each run is a zero byte followed by 1 for a single
    // site, or by 0x80|count and then 1. Nine controls give 00 89 01, and 130 controls give 00 FF
    // 01 00 83 01. No controls gives an empty list.
    while (left > 0) {
        std::size_t run = std::min<std::size_t>(left, 127);
        list.U8(0);
        if (run == 1) {
            list.U8(1);
        } else {
            list.U8(0x80u | static_cast<std::uint32_t>(run));
            list.U8(1);
        }
        left -= run;
    }
    // The list is aligned from its own start before the site records are appended. The count and
    // the list's byte length precede it.
    list.PadTo(0, 4);
    list.Raw(sites);
    b.U32(static_cast<std::uint32_t>(count));
    b.U32(static_cast<std::uint32_t>(list.Size()));
    b.Raw(list.Str());
    container.f = b.Str();
    return container;
}

// Writes fixed header words, a class id picked by the frame flag, three length-prefixed strings
// and fixed trailing words.
std::string CompObj(bool frame) {
    Bytes b;
    b.U32(0xFFFE0001u), b.U32(0x00000A03u), b.U32(0xFFFFFFFFu);
    const unsigned char formClsid[16] = {0xF0, 0x69, 0x2A, 0xC6, 0xDC, 0x16, 0xCE, 0x11,
                                         0x9E, 0x98, 0x00, 0xAA, 0x00, 0x57, 0x4A, 0x4F};
    const unsigned char frameClsid[16] = {0x20, 0x20, 0x18, 0x6E, 0x60, 0xF4, 0xCE, 0x11,
                                          0x9B, 0xCD, 0x00, 0xAA, 0x00, 0x60, 0x8E, 0x01};
    for (unsigned char c : frame ? frameClsid : formClsid) b.U8(c);
    auto text = [&](const std::string& s) {
        // The length counts the terminating zero, so "Forms.Form.1" is written as 13.
        b.U32(static_cast<std::uint32_t>(s.size() + 1));
        b.Raw(s);
        b.U8(0);
    };
    text(frame ? "Microsoft Forms 2.0 Frame" : "Microsoft Forms 2.0 Form");
    text("Embedded Object");
    text(frame ? "Forms.Frame.1" : "Forms.Form.1");
    b.U32(0x71B239F4u), b.U32(0), b.U32(0), b.U32(0);
    return b.Str();
}

// A directory entry of the compound file being built.
struct Node {
    std::string name;
    bool storage = false;
    std::string data;
    std::vector<Node> children;
};

// Each container becomes a storage holding f, o and a CompObj stream whose name starts with byte
// 0x01, followed by one child storage per frame, recursively.
Node ToNode(const std::string& name, const Container& container) {
    Node node{name, true, {}, {}};
    node.children.push_back({"f", false, container.f, {}});
    node.children.push_back({"o", false, container.o, {}});
    node.children.push_back({std::string("\x01") + "CompObj", false, CompObj(container.isFrame), {}});
    for (const auto& [storageName, child] : container.storages) node.children.push_back(ToNode(storageName, child));
    return node;
}

// kFree and kNoStream share a value but are used in different fields.
constexpr std::uint32_t kFree = 0xFFFFFFFFu, kEnd = 0xFFFFFFFEu, kFatSector = 0xFFFFFFFDu, kNoStream = 0xFFFFFFFFu;

// m_colEntries is never cleared, so a second Write on the same instance would start from the first
// call's entries.
class CompoundWriter {
public:
    // Write flattens the tree into entries and packs every non-empty stream into the mini stream
    // in 64-byte mini sectors. After the 512-byte header, the sectors follow in this order: mini
    // stream, mini FAT, directory, FAT.
    std::string Write(const Node& root) {
        m_colEntries.push_back({});
        Flatten(root, 0);
        std::string mini;
        std::vector<std::uint32_t> miniFat;
        for (Entry& entry : m_colEntries) {
            // Storages and empty streams keep start kEnd and take no mini sector.
            if (entry.storage || entry.data.empty()) continue;
            // Each stream must stay below the 4096-byte cutoff written into the header, since
            // every stream goes into the mini stream.
            if (entry.data.size() >= 4096) throw std::invalid_argument("stream too large for the builder");
            // A first stream of 100 bytes gets start 0 and mini FAT entries [1, kEnd], and mini is
            // padded to 128 bytes. The next stream then starts at mini sector 2.
            entry.start = static_cast<std::uint32_t>(mini.size() / 64);
            std::size_t sectors = (entry.data.size() + 63) / 64;
            for (std::size_t i = 0; i < sectors; ++i)
                miniFat.push_back(i + 1 == sectors ? kEnd : entry.start + static_cast<std::uint32_t>(i) + 1);
            mini += entry.data;
            mini.resize(mini.size() + (64 - mini.size() % 64) % 64, '\0');
        }
        std::string directory;
        std::string miniFatBytes;
        {
            Bytes b;
            for (std::uint32_t v : miniFat) b.U32(v);
            while (b.Size() % 512) b.U32(kFree);
            miniFatBytes = b.Str();
        }
        std::size_t miniSectors = (mini.size() + 511) / 512;
        std::size_t miniFatSectors = miniFatBytes.size() / 512;
        // Four 128-byte entries fit in a sector.
        std::size_t directorySectors = (m_colEntries.size() * 128 + 511) / 512;
        std::size_t dataSectors = miniSectors + miniFatSectors + directorySectors;
        std::size_t fatSectors = 1;
        while ((dataSectors + fatSectors) > fatSectors * 128) ++fatSectors;
        std::vector<std::uint32_t> fat;
        // Allocates count consecutive sectors, each pointing to the next and the last to kEnd. It
        // returns kEnd for a count of zero. Numbers follow the order in which out is appended
        // after the header.
        auto chain = [&](std::size_t count) {
            std::uint32_t start = static_cast<std::uint32_t>(fat.size());
            for (std::size_t i = 0; i < count; ++i)
                fat.push_back(i + 1 == count ? kEnd : static_cast<std::uint32_t>(fat.size() + 1));
            return count ? start : kEnd;
        };
        std::uint32_t miniStart = chain(miniSectors);
        std::uint32_t miniFatStart = chain(miniFatSectors);
        std::uint32_t directoryStart = chain(directorySectors);
        std::uint32_t fatStart = static_cast<std::uint32_t>(fat.size());
        for (std::size_t i = 0; i < fatSectors; ++i) fat.push_back(kFatSector);
        while (fat.size() % 128) fat.push_back(kFree);

        // The root entry's start and size describe the mini stream itself.
        m_colEntries[0].start = miniStart;
        m_colEntries[0].size = mini.size();
        Bytes header;
        header.Raw(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
        header.Raw(std::string(16, '\0'));
        // The two shifts, 9 and 6, match the 512-byte sectors and 64-byte mini sectors used above.
        header.U16(0x003E), header.U16(3), header.U16(0xFFFE), header.U16(9), header.U16(6);
        header.Raw(std::string(6, '\0'));
        header.U32(0), header.U32(static_cast<std::uint32_t>(fatSectors)), header.U32(directoryStart), header.U32(0);
        header.U32(4096), header.U32(miniFatSectors ? miniFatStart : kEnd),
            header.U32(static_cast<std::uint32_t>(miniFatSectors));
        header.U32(kEnd), header.U32(0);
        // The header lists at most 109 FAT sectors, and no further FAT list is written (kEnd with
        // count 0).
        for (std::size_t i = 0; i < 109; ++i)
            header.U32(i < fatSectors ? fatStart + static_cast<std::uint32_t>(i) : kFree);

        std::string out = header.Str();
        mini.resize(miniSectors * 512, '\0');
        out += mini;
        out += miniFatBytes;
        std::string entries = DirectoryBytes();
        entries.resize(directorySectors * 512, '\0');
        // Fills the unused slots of the last directory sector with empty entries whose links are
        // kNoStream.
        for (std::size_t offset = m_colEntries.size() * 128; offset < entries.size(); offset += 128) {
            Bytes unused;
            unused.Raw(std::string(66, '\0'));
            unused.U8(0), unused.U8(0), unused.U32(kNoStream), unused.U32(kNoStream), unused.U32(kNoStream);
            unused.Raw(std::string(128 - unused.Size(), '\0'));
            entries.replace(offset, 128, unused.Str());
        }
        out += entries;
        Bytes fatBytes;
        for (std::uint32_t v : fat) fatBytes.U32(v);
        out += fatBytes.Str();
        return out;
    }

private:
    struct Entry {
        std::string name;
        bool storage = true;
        bool root = false;
        std::string data;
        std::uint32_t left = kNoStream, right = kNoStream, child = kNoStream;
        bool red = false;
        std::uint32_t start = kEnd;
        std::uint64_t size = 0;
    };

    // Shorter names sort first, and names of equal length are compared after uppercasing, so "f"
    // comes before "o" and both come before "i05".
    static bool Less(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return a.size() < b.size();
        return platform::sUpperCase1252(a) < platform::sUpperCase1252(b);
    }

    // Reserves slots for all children before recursing, so siblings get consecutive indexes. The
    // reference self is used only before push_back, which can reallocate; later writes go through
    // index.
    void Flatten(const Node& node, std::uint32_t index) {
        Entry& self = m_colEntries[index];
        self.name = index == 0 ? "Root Entry" : node.name;
        self.root = index == 0;
        self.storage = node.storage;
        self.data = node.data;
        self.size = node.data.size();
        std::vector<std::uint32_t> children;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            children.push_back(static_cast<std::uint32_t>(m_colEntries.size()));
            m_colEntries.push_back({});
        }
        std::vector<std::pair<const Node*, std::uint32_t>> order;
        for (std::size_t i = 0; i < children.size(); ++i) order.push_back({&node.children[i], children[i]});
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return Less(a.first->name, b.first->name); });
        int depth = 0;
        // Counts the tree's levels: n = 5 gives 5, 2, 1, so depth 3.
        for (std::size_t n = order.size(); n > 0; n /= 2) ++depth;
        std::vector<std::uint32_t> sorted;
        for (const auto& item : order) sorted.push_back(item.second);
        m_colEntries[index].child = Balance(sorted, 0, sorted.size(), 1, depth);
        for (std::size_t i = 0; i < node.children.size(); ++i) Flatten(node.children[i], children[i]);
    }

    // A balanced tree of the sorted siblings; only the deepest level of an incomplete tree is red,
    // which keeps every path's count of black entries equal.
    std::uint32_t Balance(const std::vector<std::uint32_t>& sorted, std::size_t from, std::size_t to, int level,
                          int depth) {
        // The middle element becomes the subtree root. For four siblings, index 2 is the root and
        // 1 and 3 sit below it; 0 lies on level 3 and is red.
        if (from >= to) return kNoStream;
        std::size_t middle = (from + to) / 2;
        std::uint32_t index = sorted[middle];
        // True when the count is 2^k − 1, such as 3 or 7. The tree is then complete and stays all
        // black.
        bool perfect = ((sorted.size() + 1) & sorted.size()) == 0;
        m_colEntries[index].red = level == depth && !perfect;
        m_colEntries[index].left = Balance(sorted, from, middle, level + 1, depth);
        m_colEntries[index].right = Balance(sorted, middle + 1, to, level + 1, depth);
        return index;
    }

    // Each entry takes 128 bytes. The name is written as 16-bit units, one per byte, with a zero
    // terminator and padding to 64 bytes, so names must be at most 31 characters. The type byte is
    // 5 for root, 1 for storage and 2 for stream; the color byte is 0 for red and 1 for black.
    std::string DirectoryBytes() const {
        Bytes b;
        for (const Entry& entry : m_colEntries) {
            std::size_t start = b.Size();
            for (char c : entry.name) b.U16(static_cast<unsigned char>(c));
            b.U16(0);
            b.Raw(std::string(64 - (b.Size() - start), '\0'));
            b.U16(static_cast<std::uint32_t>((entry.name.size() + 1) * 2));
            b.U8(entry.root ? 5 : (entry.storage ? 1 : 2));
            b.U8(entry.red ? 0 : 1);
            b.U32(entry.left), b.U32(entry.right), b.U32(entry.child);
            b.Raw(std::string(16 + 4 + 16, '\0'));
            // Storages other than the root write start 0.
            b.U32(entry.storage && !entry.root ? 0 : entry.start);
            // Only the low 32 bits of the size are written; the high word is zero.
            b.U32(static_cast<std::uint32_t>(entry.size)), b.U32(0);
        }
        return b.Str();
    }

    std::vector<Entry> m_colEntries;
};

}  // namespace

// Ids start at 1. The root node's empty name is replaced with "Root Entry" by Flatten, and the
// prefix records the compound file's length along with the form size.
std::string BuildFrx(const std::vector<FrxControlPlan>& controls, long width, long height) {
    std::uint32_t nextId = 1;
    Container form = BuildContainer(controls, std::nullopt, width, height, nextId, false);
    std::string compound = CompoundWriter().Write(ToNode("", form));
    Bytes header;
    header.Raw("LB");
    header.U16(8);
    header.U32(static_cast<std::uint32_t>(compound.size()));
    header.U32(0), header.U32(0);
    header.U32(static_cast<std::uint32_t>(width)), header.U32(static_cast<std::uint32_t>(height));
    return header.Str() + compound;
}

// Ids run as follows: the four controls before the frame take 1 to 4, FrameStatus takes 5 (storage
// "i05"), its option buttons take 6 to 8, and the last four take 9 to 12. Tab indexes restart at 0
// inside the frame.
std::vector<FrxControlPlan> ExampleFormControls() {
    return {
        {"LabelCustomer", "Label", "Customer:", 300, 300, 2000, 400, {}, false},
        {"TextCustomer", "TextBox", std::nullopt, 2400, 300, 6000, 450, {}, false},
        {"LabelLines", "Label", "Invoice lines:", 300, 1000, 3000, 400, {}, false},
        {"ListLines", "ListBox", std::nullopt, 300, 1500, 8100, 2600, {}, false},
        {"FrameStatus",
         "Frame",
         "Status",
         300,
         4300,
         4000,
         1800,
         {
             {"OptionDraft", "OptionButton", "Draft", 200, 200, 3000, 400, {}, false},
             {"OptionSent", "OptionButton", "Sent", 200, 700, 3000, 400, {}, false},
             {"OptionPaid", "OptionButton", "Paid", 200, 1200, 3000, 400, {}, false},
         },
         false},
        {"CheckTaxed", "CheckBox", "Apply sales tax", 4600, 4400, 3800, 400, {}, false},
        {"LabelTotal", "Label", "Total: 0.00", 4600, 5000, 3800, 400, {}, false},
        {"CommandOK", "CommandButton", "OK", 4600, 5700, 1800, 500, {}, false},
        {"CommandCancel", "CommandButton", "Cancel", 6600, 5700, 1800, 500, {}, false},
    };
}

}  // namespace vantix::host::files::testing
