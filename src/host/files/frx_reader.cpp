/*
 * Reads a UserForm binary into the form's caption and size and a flat list of controls, each with
 * its parent, class, position and, for some built-in classes, caption and size. ReadFrx strips an
 * optional header and opens the compound file. FormWalker then recurses through container
 * storages, parsing each "f" stream for sites and slicing the "o" stream in site order for each
 * control's own data. Beside the values it encodes each control's site, data and storage as a
 * record, and a visited set shared by the whole recursion stops a storage from being walked twice.
 */
#include "host/files/frx_reader.h"

#include <cstdio>
#include <set>
#include <tuple>
#include <utility>

#include "host/files/byte_cursor.h"
#include "host/files/frx_data_block.h"
#include "host/files/frx_record.h"

namespace vantix::host::files {

namespace {

using frx::Field;
using frx::FieldValues;
using frx::kClassTableFlag;
using frx::kCompoundSignature;
using frx::kFrxHeaderSize;
using frx::ReadDataBlock;
using frx::ReadPair;
using frx::ReadString;

// Entries follow mask-bit order, which ReadDataBlock relies on to place and align each value; a
// wrong size shifts every later field.
constexpr Field kLabelFields[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4},  {4, 4},  {6, 1},
                                  {7, 4}, {8, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 2}};
constexpr Field kButtonFields[] = {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {6, 1}, {7, 2}, {8, 2}, {10, 2}};
// Bit 3 holds the caption's length and flag; bit 5 is not in either table, so it takes no
// data-block bytes and only marks that a size pair follows in the extra block.
constexpr int kSimpleCaption = 3, kSimpleSize = 5;
constexpr Field kMorphFields[] = {{0, 4},  {1, 4},  {2, 4},  {3, 4},  {4, 1},  {5, 1},  {6, 1},  {7, 1},
                                  {9, 2},  {10, 4}, {11, 2}, {12, 2}, {13, 2}, {14, 2}, {15, 2}, {16, 1},
                                  {17, 1}, {18, 1}, {20, 1}, {21, 1}, {22, 4}, {23, 4}, {24, 4}, {25, 4},
                                  {26, 4}, {27, 2}, {28, 2}, {29, 2}, {32, 4}};
// Bit 8 likewise only marks the size pair; bits 22 and 23 hold the length and flag of the value
// and caption strings.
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

// Keys are site class indexes without the class-table flag; None entries give only a name, and
// with hasCaption false no caption is copied.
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

// Containers nest rarely more than a few levels; deeper chains mean a damaged directory.
constexpr int kMaxNesting = 32;

const ClassEntry* FindCachedClass(std::uint16_t index) {
    for (const ClassEntry& entry : kCachedClasses)
        if (entry.index == index) return &entry;
    return nullptr;
}

struct ObjectData {
    std::string caption;
    long width = 0, height = 0;
};

// The record starts with two skipped bytes, then a 16-bit count: the record ends at 4 plus that
// count, and the mask that follows is 64-bit for morph records, 32-bit otherwise.
ObjectData ReadObjectData(std::string_view object, CaptionSource source) {
    ByteCursor cursor(object);
    cursor.Skip(2, "control data");
    std::size_t end = 4 + cursor.U16("control data");
    if (end > object.size()) throw FormatError("control data runs past its stream");
    std::uint64_t mask = source == CaptionSource::Morph ? cursor.Read(8, "control data") : cursor.U32("control data");
    // Strings are padded from the data block's start, not from the record's.
    std::size_t base = cursor.Position();
    ObjectData data;
    if (source == CaptionSource::Morph) {
        FieldValues values = ReadDataBlock(cursor, mask, kMorphFields, "control data");
        if (values.Has(kMorphSize)) std::tie(data.width, data.height) = ReadPair(cursor, "control size");
        // The value string is read only to move the cursor past it to the caption.
        if (values.Has(kMorphValue)) ReadString(cursor, values.value[kMorphValue], base, "control value");
        if (values.Has(kMorphCaption)) data.caption = ReadString(cursor, values.value[kMorphCaption], base, "caption");
    } else {
        FieldValues values = source == CaptionSource::Label
                                 ? ReadDataBlock(cursor, mask, kLabelFields, "control data")
                                 : ReadDataBlock(cursor, mask, kButtonFields, "control data");
        // Here the caption comes before the size pair in the extra block, the reverse of the morph
        // order.
        if (values.Has(kSimpleCaption))
            data.caption = ReadString(cursor, values.value[kSimpleCaption], base, "caption");
        if (values.Has(kSimpleSize)) std::tie(data.width, data.height) = ReadPair(cursor, "control size");
    }
    // Reading past the stated end counts as damage; stopping short of it is accepted.
    if (cursor.Position() > end) throw FormatError("damaged control data");
    return data;
}

class FormWalker {
public:
    explicit FormWalker(const CompoundFile& file) : m_objFile(file) {}

    // The walk starts at the root storage with no parent name; the root record carries only the
    // storage.
    FrxForm Walk() {
        FrxForm result;
        frx::ControlRecord root;
        frx::FormStream form = ReadContainer(CompoundFile::kRoot, "", 0, root.storage);
        result.caption = form.caption;
        result.width = form.width;
        result.height = form.height;
        result.controls = std::move(m_colControls);
        result.record = frx::EncodeRecord(root);
        return result;
    }

private:
    // Lists the children of one container storage and returns the container's own form stream;
    // `r_storage` gets the storage without its children's storages, which their records carry.
    frx::FormStream ReadContainer(std::uint32_t storage, const std::string& parentName, int nesting,
                                  std::optional<CfbNode>& r_storage) {
        // Depth 33 is the first rejected.
        if (nesting > kMaxNesting) throw FormatError("containers nested too deeply");
        // A damaged directory can point several controls at one storage; walking it again could
        // multiply the work without end.
        if (!m_colVisited.insert(storage).second) throw FormatError("storage shared by two containers");
        std::uint32_t formEntry = m_objFile.Child(storage, "f");
        if (formEntry == CompoundFile::kNone) throw FormatError("form record stream missing");
        frx::FormStream form = frx::ParseFormStream(m_objFile.ReadStream(formEntry));
        std::string objects;
        std::uint32_t objectEntry = m_objFile.Child(storage, "o");
        if (objectEntry != CompoundFile::kNone) objects = m_objFile.ReadStream(objectEntry);
        CompoundFile::EntryInfo info = m_objFile.Info(storage);
        r_storage.emplace();
        r_storage->name = info.rawName;
        r_storage->storage = true;
        r_storage->clsid = info.clsid;
        r_storage->stateBits = info.stateBits;
        r_storage->created = info.created;
        r_storage->modified = info.modified;
        std::set<std::uint32_t> siteStorages;

        // Site data lie back to back in "o" in site order, so each offset is the sum of the
        // earlier sizes.
        std::uint64_t objectOffset = 0;
        std::vector<std::string> nameAtDepth;
        for (std::size_t i = 0; i < form.sites.size(); ++i) {
            const frx::SiteRecord& site = form.sites[i];
            FrxControl control;
            control.name = site.Name();
            control.tabIndex = site.TabIndex();
            control.left = site.left;
            control.top = site.top;
            // Called for every site in order, so nameAtDepth always reflects the sites before this
            // one.
            control.parentName = ParentFor(control.name, form.depths[i], parentName, nameAtDepth);
            frx::ControlRecord record;
            record.site = form.rawSites[i];
            const ClassEntry* entry = Classify(site, form, control.className, record.classInfo);
            CaptionSource source = entry ? entry->record : CaptionSource::None;

            std::uint32_t size = site.ObjectSize();
            // The size is checked against the stream first, so objects.size() - size cannot wrap.
            if (size > objects.size() || objectOffset > objects.size() - size)
                throw FormatError("control data of " + control.name + " runs past its stream");
            std::string_view object = std::string_view(objects).substr(static_cast<std::size_t>(objectOffset), size);
            objectOffset += size;
            record.object = std::string(object);

            std::uint32_t childStorage = CompoundFile::kNone;
            // Only sites not streamed into "o" have a storage, named from the site id; an entry of
            // that name that is a stream is ignored.
            if (!site.Streamed()) {
                childStorage = m_objFile.Child(storage, frx::StorageName(site.Id()));
                if (childStorage != CompoundFile::kNone && !m_objFile.IsStorage(childStorage))
                    childStorage = CompoundFile::kNone;
            }
            if (source == CaptionSource::OwnStorage && childStorage == CompoundFile::kNone)
                throw FormatError("storage of " + control.name + " missing");
            // Remembered so the loop after the sites leaves these out of this container's own
            // tree.
            if (childStorage != CompoundFile::kNone) siteStorages.insert(childStorage);

            // An index rather than a reference, since the recursion pushes more controls and can
            // reallocate the vector.
            std::size_t position = m_colControls.size();
            m_colControls.push_back(control);
            // Only container classes are walked as containers; any other storage is kept whole as
            // a tree.
            if (childStorage != CompoundFile::kNone && frx::IsContainerClass(control.className)) {
                frx::FormStream own = ReadContainer(childStorage, control.name, nesting + 1, record.storage);
                FrxControl& container = m_colControls[position];
                if (source == CaptionSource::OwnStorage) container.width = own.width, container.height = own.height;
                // A form record without a caption gives an empty one.
                if (entry && entry->hasCaption) container.caption = own.caption.value_or("");
            } else {
                if (childStorage != CompoundFile::kNone) record.storage = ReadCompoundTree(m_objFile, childStorage);
                // Class-table controls and None classes keep size 0 and an empty caption; entry is
                // non-null for every source that reaches this branch.
                if (source != CaptionSource::None && source != CaptionSource::OwnStorage) {
                    ObjectData data = ReadObjectData(object, source);
                    FrxControl& added = m_colControls[position];
                    if (entry->hasCaption) added.caption = data.caption;
                    added.width = data.width;
                    added.height = data.height;
                }
            }
            // Encoded last, so the record holds the storage the recursion filled in.
            m_colControls[position].record = frx::EncodeRecord(record);
        }
        // The storage keeps every entry but its controls' storages.
        for (std::uint32_t child : m_objFile.Children(storage)) {
            if (siteStorages.count(child)) continue;
            r_storage->children.push_back(ReadCompoundTree(m_objFile, child));
        }
        return form;
    }

    // Sites deeper than the container's own level sit inside the last site one level up.
    static std::string ParentFor(const std::string& name, int siteDepth, const std::string& containerName,
                                 std::vector<std::string>& nameAtDepth) {
        // Sites A, B, C, D at depths 0, 1, 1, 0 get parents: container, A, A (the resize drops B),
        // container.
        std::size_t depth = static_cast<std::size_t>(siteDepth);
        // A site may go at most one level deeper than the one before it.
        if (depth > nameAtDepth.size()) throw FormatError("control " + name + " nested without a container");
        nameAtDepth.resize(depth);
        std::string parent = depth == 0 ? containerName : nameAtDepth[depth - 1];
        nameAtDepth.push_back(name);
        return parent;
    }

    // The built-in class of the site, or nullptr for an ActiveX class of the class table.
    static const ClassEntry* Classify(const frx::SiteRecord& site, const frx::FormStream& form, std::string& className,
                                      std::string& r_classInfo) {
        std::uint16_t classIndex = site.ClassIndex();
        if (classIndex & kClassTableFlag) {
            // With the flag cleared, class index 0x8002 names table entry 2.
            std::size_t index = classIndex & ~kClassTableFlag;
            if (index >= form.classIds.size() || form.classIds[index].empty())
                throw FormatError("class of " + site.Name() + " missing from the class table");
            className = form.classIds[index];
            r_classInfo = form.classInfos[index];
            return nullptr;
        }
        const ClassEntry* entry = FindCachedClass(classIndex);
        if (!entry) throw FormatError("unknown class of " + site.Name());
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
    // The compound file starts either at the blob's first byte or right after a header of
    // kFrxHeaderSize bytes.
    if (blob.substr(0, kCompoundSignature.size()) != kCompoundSignature) {
        if (blob.size() < kFrxHeaderSize ||
            blob.substr(kFrxHeaderSize, kCompoundSignature.size()) != kCompoundSignature)
            throw FormatError("not a UserForm binary (compound file missing)");
        // The header's length is the 32-bit value at its byte 4.
        ByteCursor header(blob, 4);
        std::uint32_t length = header.U32("header");
        // The blob is at least kFrxHeaderSize long here, so the subtraction cannot wrap.
        if (length > blob.size() - kFrxHeaderSize) throw FormatError("UserForm binary shorter than its header states");
        // Bytes past the stated length are ignored.
        blob = blob.substr(kFrxHeaderSize, length);
    }
    CompoundFile file(blob);
    return FormWalker(file).Walk();
}

// 2540 himetric make an inch, and an inch is 72 points; 2540 gives 72.0.
double HimetricToPoints(long himetric) { return himetric * 72.0 / 2540.0; }

}  // namespace vantix::host::files
