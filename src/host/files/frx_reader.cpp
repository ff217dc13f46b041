#include "host/files/frx_reader.h"

#include <array>
#include <cstdio>
#include <set>
#include <tuple>
#include <utility>

#include "host/files/byte_cursor.h"
#include "host/files/encoding.h"

namespace vantix::host::files {

namespace {

// One data-block field: the property-mask bit that says it is present, and its size in bytes.
struct Field {
    int bit;
    std::size_t size;
};

constexpr Field kFormFields[] = {{1, 4},  {2, 4},  {3, 4},  {6, 4},  {7, 1},  {8, 1},  {9, 1},
                                 {13, 4}, {15, 2}, {16, 1}, {17, 1}, {18, 4}, {19, 4}, {20, 2},
                                 {21, 2}, {22, 4}, {23, 1}, {25, 1}, {26, 4}, {27, 4}};
constexpr int kFormBooleans = 6, kFormCaption = 19, kFormMouseIcon = 15, kFormFont = 20, kFormPicture = 21;
constexpr int kFormDisplayedSize = 10;
constexpr int kFormSizes[] = {kFormDisplayedSize, 11, 12};  // displayed size, logical size, scroll position
constexpr std::uint32_t kDontSaveClassTable = 0x8000;

constexpr Field kSiteFields[] = {{0, 4}, {1, 4}, {2, 4},  {3, 4},  {4, 4},  {5, 4}, {6, 2},
                                 {7, 2}, {9, 2}, {11, 4}, {12, 4}, {13, 4}, {14, 4}};
constexpr int kSiteName = 0, kSiteTag = 1, kSiteId = 2, kSiteFlags = 4, kSiteStreamSize = 5, kSiteTabIndex = 6,
              kSiteClass = 7, kSitePosition = 8;
constexpr std::uint32_t kSiteStreamed = 0x10;
constexpr std::uint32_t kDefaultSiteFlags = 0x33;

constexpr Field kClassInfoFields[] = {{4, 2}, {4, 2},  {5, 4},  {6, 4},  {7, 2},  {8, 2},
                                      {9, 2}, {10, 2}, {11, 2}, {12, 2}, {13, 4}, {14, 2}};
constexpr int kClassInfoClsid = 0;

constexpr Field kLabelFields[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4},  {4, 4},  {6, 1},
                                  {7, 4}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}};
constexpr Field kButtonFields[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {6, 1}, {7, 2}, {8, 2}, {10, 2}};
constexpr int kSimpleCaption = 3, kSimpleSize = 5;
constexpr Field kMorphFields[] = {{0, 4},  {1, 4},  {2, 4},  {3, 4},  {4, 1},  {5, 1},  {6, 1},  {7, 1},
                                  {9, 2},  {10, 4}, {11, 2}, {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 1},
                                  {17, 1}, {18, 1}, {20, 1}, {21, 1}, {22, 4}, {23, 4}, {24, 4}, {25, 4},
                                  {26, 4}, {27, 2}, {28, 2}, {29, 2}, {32, 4}};
constexpr int kMorphSize = 8, kMorphValue = 22, kMorphCaption = 23;

// The record a class keeps its caption and size in: its own data in the "o" stream, or (containers)
// the form record of its own storage. Other classes are not read.
enum class CaptionSource { None, Label, Button, Morph, OwnStorage };

struct ClassEntry {
    std::uint16_t index;
    const char* name;
    CaptionSource record;
    bool hasCaption;
};

constexpr ClassEntry kCachedClasses[] = {
    {7, "Page", CaptionSource::OwnStorage, true},        {12, "Image", CaptionSource::None, false},
    {14, "Frame", CaptionSource::OwnStorage, true},      {16, "SpinButton", CaptionSource::None, false},
    {17, "CommandButton", CaptionSource::Button, true},  {18, "TabStrip", CaptionSource::None, false},
    {21, "Label", CaptionSource::Label, true},           {23, "TextBox", CaptionSource::Morph, false},
    {24, "ListBox", CaptionSource::Morph, false},        {25, "ComboBox", CaptionSource::Morph, false},
    {26, "CheckBox", CaptionSource::Morph, true},        {27, "OptionButton", CaptionSource::Morph, true},
    {28, "ToggleButton", CaptionSource::Morph, true},    {47, "ScrollBar", CaptionSource::None, false},
    {57, "MultiPage", CaptionSource::OwnStorage, false},
};
constexpr std::uint16_t kInvalidClass = 0x7FFF;
constexpr std::uint16_t kClassTableFlag = 0x8000;

// Containers nest rarely more than a few levels; deeper chains mean a damaged directory.
constexpr int kMaxNesting = 32;

constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr std::size_t kFrxHeaderSize = 24;

const std::uint8_t kStdFontGuid[16] = {0x03, 0x52, 0xE3, 0x0B, 0x91, 0x8F, 0xCE, 0x11,
                                       0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51};
const std::uint8_t kTextPropsGuid[16] = {0x20, 0x09, 0xC2, 0xAF, 0x4E, 0xDA, 0xCE, 0x11,
                                         0xB9, 0x43, 0x00, 0xAA, 0x00, 0x68, 0x87, 0xB4};
const std::uint8_t kStdPictureGuid[16] = {0x04, 0x52, 0xE3, 0x0B, 0x91, 0x8F, 0xCE, 0x11,
                                          0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51};
constexpr std::uint32_t kPicturePreamble = 0x0000746C;

// Values of the present data-block fields; the last value wins for a repeated bit.
struct FieldValues {
    std::array<std::uint64_t, 64> value{};
    std::uint64_t mask = 0;
    bool Has(int bit) const { return (mask >> bit) & 1u; }
    std::uint64_t Get(int bit, std::uint64_t fallback) const { return Has(bit) ? value[bit] : fallback; }
};

template <std::size_t N>
FieldValues ReadDataBlock(ByteCursor& cursor, std::uint64_t mask, const Field (&fields)[N], const char* what) {
    FieldValues values;
    values.mask = mask;
    std::size_t base = cursor.Position();
    for (const Field& field : fields) {
        if (!((mask >> field.bit) & 1u)) continue;
        cursor.Align(base, field.size, what);
        values.value[field.bit] = cursor.Read(field.size, what);
    }
    cursor.Align(base, 4, what);
    return values;
}

bool SameGuid(std::string_view bytes, const std::uint8_t (&guid)[16]) {
    for (std::size_t i = 0; i < 16; ++i)
        if (static_cast<std::uint8_t>(bytes[i]) != guid[i]) return false;
    return true;
}

std::string FormatGuid(std::string_view raw) {
    ByteCursor cursor(raw);
    unsigned long data1 = cursor.U32("class id");
    unsigned data2 = cursor.U16("class id");
    unsigned data3 = cursor.U16("class id");
    char text[40];
    std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-", data1, data2, data3);
    std::string out = text;
    for (int i = 0; i < 8; ++i) {
        if (i == 2) out += '-';
        std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(cursor.U8("class id")));
        out += text;
    }
    return out + "}";
}

// An fmString: the count and compression flag come from the data block, the characters from
// the extra block, padded to four bytes.
std::string ReadString(ByteCursor& cursor, std::uint64_t lengthAndFlag, std::size_t base, const char* what) {
    std::uint32_t length = static_cast<std::uint32_t>(lengthAndFlag & 0x7FFFFFFFu);
    bool compressed = (lengthAndFlag & 0x80000000u) != 0;
    std::string_view raw = cursor.Bytes(length, what);
    cursor.Align(base, 4, what);
    return compressed ? std::string(raw) : Utf16ToWindows1252(raw);
}

void SkipPicture(ByteCursor& cursor) {
    std::string_view guid = cursor.Bytes(16, "picture");
    if (!SameGuid(guid, kStdPictureGuid)) throw FormatError("unknown picture format");
    if (cursor.U32("picture") != kPicturePreamble) throw FormatError("damaged picture");
    cursor.Skip(cursor.U32("picture"), "picture");
}

void SkipFont(ByteCursor& cursor) {
    std::string_view guid = cursor.Bytes(16, "font");
    if (SameGuid(guid, kStdFontGuid)) {
        cursor.Skip(1 + 2 + 1 + 2 + 4, "font");
        cursor.Skip(cursor.U8("font"), "font");
    } else if (SameGuid(guid, kTextPropsGuid)) {
        cursor.Skip(2, "font");
        cursor.Skip(cursor.U16("font"), "font");
    } else {
        throw FormatError("unknown font format");
    }
}

// An fmSize or fmPosition pair: two signed 32-bit numbers.
std::pair<long, long> ReadPair(ByteCursor& cursor, const char* what) {
    long first = static_cast<std::int32_t>(cursor.U32(what));
    long second = static_cast<std::int32_t>(cursor.U32(what));
    return {first, second};
}

struct Site {
    std::string name;
    long left = 0, top = 0;
    std::uint32_t id = 0;
    std::uint32_t flags = kDefaultSiteFlags;
    std::uint32_t streamSize = 0;
    int tabIndex = -1;
    std::uint16_t classIndex = kInvalidClass;
    int depth = 0;
};

struct FormRecord {
    std::optional<std::string> caption;
    long width = 0, height = 0;
    std::vector<std::string> classTable;  // CLSIDs of the ActiveX classes, "" when not stored
    std::vector<Site> sites;
};

std::string ReadClassInfo(ByteCursor& cursor) {
    std::size_t start = cursor.Position();
    cursor.U16("class table");
    std::size_t end = start + 4 + cursor.U16("class table");
    std::uint32_t mask = cursor.U32("class table");
    ReadDataBlock(cursor, mask, kClassInfoFields, "class table");
    std::string clsid;
    if ((mask >> kClassInfoClsid) & 1u) clsid = FormatGuid(cursor.Bytes(16, "class table"));
    if (cursor.Position() > end) throw FormatError("damaged class table");
    cursor.Seek(end, "class table");
    return clsid;
}

Site ReadSite(ByteCursor& cursor, int depth) {
    std::size_t start = cursor.Position();
    cursor.U16("control record");
    std::size_t end = start + 4 + cursor.U16("control record");
    if (end > cursor.Size()) throw FormatError("control record runs past its stream");
    std::uint32_t mask = cursor.U32("control record");
    std::size_t base = cursor.Position();
    FieldValues values = ReadDataBlock(cursor, mask, kSiteFields, "control record");
    Site site;
    site.depth = depth;
    site.id = static_cast<std::uint32_t>(values.Get(kSiteId, 0));
    site.flags = static_cast<std::uint32_t>(values.Get(kSiteFlags, kDefaultSiteFlags));
    site.streamSize = static_cast<std::uint32_t>(values.Get(kSiteStreamSize, 0));
    site.tabIndex = static_cast<std::int16_t>(values.Get(kSiteTabIndex, 0xFFFF));
    site.classIndex = static_cast<std::uint16_t>(values.Get(kSiteClass, kInvalidClass));
    if (values.Has(kSiteName)) site.name = ReadString(cursor, values.value[kSiteName], base, "control name");
    if (site.name.empty()) throw FormatError("control without a name");
    if (values.Has(kSiteTag)) ReadString(cursor, values.value[kSiteTag], base, "control tag");
    if (values.Has(kSitePosition)) std::tie(site.left, site.top) = ReadPair(cursor, "control position");
    if (cursor.Position() > end) throw FormatError("damaged control record");
    cursor.Seek(end, "control record");
    return site;
}

FormRecord ReadFormStream(std::string_view stream) {
    ByteCursor cursor(stream);
    std::uint8_t minor = cursor.U8("form record");
    std::uint8_t major = cursor.U8("form record");
    if (minor != 0 || major != 4) throw FormatError("unknown form record version");
    std::size_t end = 4 + cursor.U16("form record");
    std::uint32_t mask = cursor.U32("form record");
    std::size_t base = cursor.Position();
    FieldValues values = ReadDataBlock(cursor, mask, kFormFields, "form record");
    FormRecord form;
    for (int bit : kFormSizes) {
        if (!values.Has(bit)) continue;
        auto [width, height] = ReadPair(cursor, "form size");
        if (bit == kFormDisplayedSize) form.width = width, form.height = height;
    }
    if (values.Has(kFormCaption)) form.caption = ReadString(cursor, values.value[kFormCaption], base, "form caption");
    if (cursor.Position() > end) throw FormatError("damaged form record");
    cursor.Seek(end, "form record");
    if (values.Has(kFormMouseIcon)) SkipPicture(cursor);
    if (values.Has(kFormFont)) SkipFont(cursor);
    if (values.Has(kFormPicture)) SkipPicture(cursor);

    if (!(values.Get(kFormBooleans, 0) & kDontSaveClassTable)) {
        std::uint16_t classCount = cursor.U16("class table");
        for (std::uint16_t i = 0; i < classCount; ++i) form.classTable.push_back(ReadClassInfo(cursor));
    }
    std::uint32_t siteCount = cursor.U32("control list");
    std::uint32_t siteBytes = cursor.U32("control list");
    if (siteBytes > cursor.Remaining()) throw FormatError("control list runs past its stream");
    // Each site takes at least two bytes of depth and type, so a larger count is damage.
    if (siteCount > siteBytes / 2) throw FormatError("control count does not fit the control list");
    std::size_t listStart = cursor.Position();
    std::vector<int> depths;
    while (depths.size() < siteCount) {
        std::uint8_t depth = cursor.U8("control list");
        std::uint8_t typeOrCount = cursor.U8("control list");
        std::uint32_t count = 1;
        std::uint8_t type = typeOrCount;
        if (typeOrCount & 0x80) {
            count = typeOrCount & 0x7F;
            type = cursor.U8("control list");
        }
        if (type != 1) throw FormatError("unknown control site type");
        if (count == 0 || depths.size() + count > siteCount) throw FormatError("damaged control list");
        depths.insert(depths.end(), count, depth);
    }
    cursor.Align(listStart, 4, "control list");
    for (int depth : depths) form.sites.push_back(ReadSite(cursor, depth));
    if (cursor.Position() > listStart + siteBytes) throw FormatError("control list longer than stated");
    return form;
}

const ClassEntry* FindCachedClass(std::uint16_t index) {
    for (const ClassEntry& entry : kCachedClasses)
        if (entry.index == index) return &entry;
    return nullptr;
}

struct ObjectData {
    std::string caption;
    long width = 0, height = 0;
};

ObjectData ReadObjectData(std::string_view object, CaptionSource source) {
    ByteCursor cursor(object);
    cursor.Skip(2, "control data");
    std::size_t end = 4 + cursor.U16("control data");
    if (end > object.size()) throw FormatError("control data runs past its stream");
    std::uint64_t mask = source == CaptionSource::Morph ? cursor.Read(8, "control data") : cursor.U32("control data");
    std::size_t base = cursor.Position();
    ObjectData data;
    if (source == CaptionSource::Morph) {
        FieldValues values = ReadDataBlock(cursor, mask, kMorphFields, "control data");
        if (values.Has(kMorphSize)) std::tie(data.width, data.height) = ReadPair(cursor, "control size");
        if (values.Has(kMorphValue)) ReadString(cursor, values.value[kMorphValue], base, "control value");
        if (values.Has(kMorphCaption)) data.caption = ReadString(cursor, values.value[kMorphCaption], base, "caption");
    } else {
        FieldValues values = source == CaptionSource::Label
                                 ? ReadDataBlock(cursor, mask, kLabelFields, "control data")
                                 : ReadDataBlock(cursor, mask, kButtonFields, "control data");
        if (values.Has(kSimpleCaption))
            data.caption = ReadString(cursor, values.value[kSimpleCaption], base, "caption");
        if (values.Has(kSimpleSize)) std::tie(data.width, data.height) = ReadPair(cursor, "control size");
    }
    if (cursor.Position() > end) throw FormatError("damaged control data");
    return data;
}

std::string StorageName(std::uint32_t id) {
    char name[16];
    std::snprintf(name, sizeof name, "i%02u", static_cast<unsigned>(id));
    return name;
}

class FormWalker {
public:
    explicit FormWalker(const CompoundFile& file) : m_objFile(file) {}

    FrxForm Walk() {
        FrxForm result;
        FormRecord form = ReadContainer(CompoundFile::kRoot, "", 0);
        result.caption = form.caption;
        result.width = form.width;
        result.height = form.height;
        result.controls = std::move(m_colControls);
        return result;
    }

private:
    // Lists the children of one container storage and returns the container's own record.
    FormRecord ReadContainer(std::uint32_t storage, const std::string& parentName, int nesting) {
        if (nesting > kMaxNesting) throw FormatError("containers nested too deeply");
        // A damaged directory can point several controls at one storage; walking it again could
        // multiply the work without end.
        if (!m_colVisited.insert(storage).second) throw FormatError("storage shared by two containers");
        std::uint32_t formEntry = m_objFile.Child(storage, "f");
        if (formEntry == CompoundFile::kNone) throw FormatError("form record stream missing");
        FormRecord form = ReadFormStream(m_objFile.ReadStream(formEntry));
        std::string objects;
        std::uint32_t objectEntry = m_objFile.Child(storage, "o");
        if (objectEntry != CompoundFile::kNone) objects = m_objFile.ReadStream(objectEntry);

        std::uint64_t objectOffset = 0;
        std::vector<std::string> nameAtDepth;
        for (const Site& site : form.sites) {
            FrxControl control;
            control.name = site.name;
            control.tabIndex = site.tabIndex;
            control.left = site.left;
            control.top = site.top;
            control.parentName = ParentFor(site, parentName, nameAtDepth);
            const ClassEntry* entry = Classify(site, form, control.className);
            CaptionSource source = entry ? entry->record : CaptionSource::None;

            std::string_view object;
            if (site.streamSize > objects.size() || objectOffset > objects.size() - site.streamSize)
                throw FormatError("control data of " + site.name + " runs past its stream");
            object = std::string_view(objects).substr(static_cast<std::size_t>(objectOffset), site.streamSize);
            objectOffset += site.streamSize;

            bool ownStorage = !(site.flags & kSiteStreamed);
            std::uint32_t childStorage = CompoundFile::kNone;
            if (ownStorage) {
                childStorage = m_objFile.Child(storage, StorageName(site.id));
                if (childStorage != CompoundFile::kNone && !m_objFile.IsStorage(childStorage))
                    childStorage = CompoundFile::kNone;
            }
            if (source == CaptionSource::OwnStorage && childStorage == CompoundFile::kNone)
                throw FormatError("storage of " + site.name + " missing");

            std::size_t position = m_colControls.size();
            m_colControls.push_back(control);
            if (childStorage != CompoundFile::kNone && IsContainer(control.className)) {
                FormRecord own = ReadContainer(childStorage, control.name, nesting + 1);
                FrxControl& container = m_colControls[position];
                if (source == CaptionSource::OwnStorage) container.width = own.width, container.height = own.height;
                if (entry && entry->hasCaption) container.caption = own.caption.value_or("");
            } else if (source != CaptionSource::None && source != CaptionSource::OwnStorage) {
                ObjectData data = ReadObjectData(object, source);
                FrxControl& added = m_colControls[position];
                if (entry->hasCaption) added.caption = data.caption;
                added.width = data.width;
                added.height = data.height;
            }
        }
        return form;
    }

    static bool IsContainer(const std::string& className) {
        return className == "Frame" || className == "MultiPage" || className == "Page";
    }

    // Sites deeper than the container's own level sit inside the last site one level up.
    static std::string ParentFor(const Site& site, const std::string& containerName,
                                 std::vector<std::string>& nameAtDepth) {
        std::size_t depth = static_cast<std::size_t>(site.depth);
        if (depth > nameAtDepth.size()) throw FormatError("control " + site.name + " nested without a container");
        nameAtDepth.resize(depth);
        std::string parent = depth == 0 ? containerName : nameAtDepth[depth - 1];
        nameAtDepth.push_back(site.name);
        return parent;
    }

    // The built-in class of the site, or nullptr for an ActiveX class of the class table.
    static const ClassEntry* Classify(const Site& site, const FormRecord& form, std::string& className) {
        if (site.classIndex & kClassTableFlag) {
            std::size_t index = site.classIndex & ~kClassTableFlag;
            if (index >= form.classTable.size() || form.classTable[index].empty())
                throw FormatError("class of " + site.name + " missing from the class table");
            className = form.classTable[index];
            return nullptr;
        }
        const ClassEntry* entry = FindCachedClass(site.classIndex);
        if (!entry) throw FormatError("unknown class of " + site.name);
        className = entry->name;
        return entry;
    }

    const CompoundFile& m_objFile;
    std::vector<FrxControl> m_colControls;
    std::set<std::uint32_t> m_colVisited;
};

}  // namespace

FrxForm ReadFrx(std::string_view bytes, std::size_t offset) {
    if (offset > bytes.size()) throw FormatError("blob offset past the end of the file");
    std::string_view blob = bytes.substr(offset);
    if (blob.substr(0, kSignature.size()) != kSignature) {
        if (blob.size() < kFrxHeaderSize || blob.substr(kFrxHeaderSize, kSignature.size()) != kSignature)
            throw FormatError("not a UserForm binary (compound file missing)");
        ByteCursor header(blob, 4);
        std::uint32_t length = header.U32("header");
        if (length > blob.size() - kFrxHeaderSize) throw FormatError("UserForm binary shorter than its header states");
        blob = blob.substr(kFrxHeaderSize, length);
    }
    CompoundFile file(blob);
    return FormWalker(file).Walk();
}

double HimetricToPoints(long himetric) { return himetric * 72.0 / 2540.0; }

}  // namespace vantix::host::files
