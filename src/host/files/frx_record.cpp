/*
 * Decodes and re-encodes the Forms records inside a UserForm's compound file: a container's "f"
 * stream (its property data block, trailing pictures and font, class table, control list and site
 * records) and each control's site record. ParseFormStream walks the "f" stream once and records
 * the offsets and raw slices that a writer needs to splice it back together. DecodeSite and
 * EncodeSite turn a site record into a SiteRecord and back, so that only the changed fields are
 * re-encoded. EncodeRecord and DecodeRecord pack a control's site, object bytes, class entry and
 * storage tree into one length-prefixed blob that a control carries between forms.
 */
#include "host/files/frx_record.h"

#include <cstdio>
#include <tuple>

#include "host/files/byte_cursor.h"
#include "host/files/frx_data_block.h"

namespace vantix::host::files::frx {

namespace {

// Property bits of the form record with their sizes in bytes, in the order ReadDataBlock expects
// them in the data block.
constexpr Field kFormFields[] = {{1, 4},  {2, 4},  {3, 4},  {6, 4},  {7, 1},  {8, 1},  {9, 1},
                                 {13, 4}, {15, 2}, {16, 1}, {17, 1}, {18, 4}, {19, 4}, {20, 2},
                                 {21, 2}, {22, 4}, {23, 1}, {25, 1}, {26, 4}, {27, 4}};
constexpr int kFormNextId = 3, kFormBooleans = 6, kFormCaption = 19, kFormMouseIcon = 15, kFormFont = 20,
              kFormPicture = 21;
constexpr int kFormDisplayedSize = 10;
// Each present size bit adds a width/height pair after the data block, in this order; only the
// displayed size is kept.
constexpr int kFormSizes[] = {kFormDisplayedSize, 11, 12};  // displayed size, logical size, scroll position

constexpr Field kSiteFields[] = {{0, 4}, {1, 4}, {2, 4},  {3, 4},  {4, 4},  {5, 4}, {6, 2},
                                 {7, 2}, {9, 2}, {11, 4}, {12, 4}, {13, 4}, {14, 4}};
// When the position bit is set, its pair is read and written between the strings of bits 1 and 11,
// so the loops over this array handle it on reaching bit 11.
constexpr int kSiteStrings[] = {0, 1, 11, 12, 13, 14};  // in extra-block order; the position follows the tag
constexpr int kSitePosition = 8;

constexpr Field kClassInfoFields[] = {{4, 2}, {4, 2},  {5, 4},  {6, 4},  {7, 2},  {8, 2},
                                      {9, 2}, {10, 2}, {11, 2}, {12, 2}, {13, 4}, {14, 2}};
constexpr int kClassInfoClsid = 0;

const std::uint8_t kStdFontGuid[16] = {0x03, 0x52, 0xE3, 0x0B, 0x91, 0x8F, 0xCE, 0x11,
                                       0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51};
const std::uint8_t kTextPropsGuid[16] = {0x20, 0x09, 0xC2, 0xAF, 0x4E, 0xDA, 0xCE, 0x11,
                                         0xB9, 0x43, 0x00, 0xAA, 0x00, 0x68, 0x87, 0xB4};
const std::uint8_t kStdPictureGuid[16] = {0x04, 0x52, 0xE3, 0x0B, 0x91, 0x8F, 0xCE, 0x11,
                                          0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51};
constexpr std::uint32_t kPicturePreamble = 0x0000746C;

constexpr std::string_view kRecordMagic = "VXFRXREC1";
constexpr int kMaxRecordDepth = 64;

// Compares the first 16 bytes of `bytes` with `guid`; callers pass exactly 16 bytes taken from a
// cursor.
bool SameGuid(std::string_view bytes, const std::uint8_t (&guid)[16]) {
    for (std::size_t i = 0; i < 16; ++i)
        if (static_cast<std::uint8_t>(bytes[i]) != guid[i]) return false;
    return true;
}

// Moves the cursor past a stored picture: a GUID that must match the standard picture, a fixed
// preamble, then a 32-bit byte count of picture data.
void SkipPicture(ByteCursor& cursor) {
    std::string_view guid = cursor.Bytes(16, "picture");
    if (!SameGuid(guid, kStdPictureGuid)) throw FormatError("unknown picture format");
    if (cursor.U32("picture") != kPicturePreamble) throw FormatError("damaged picture");
    cursor.Skip(cursor.U32("picture"), "picture");
}

// Moves past a stored font, which comes in one of two layouts told apart by their leading GUID;
// any other GUID is damage.
void SkipFont(ByteCursor& cursor) {
    std::string_view guid = cursor.Bytes(16, "font");
    if (SameGuid(guid, kStdFontGuid)) {
        // Fixed fields of the first layout, 10 bytes in all, then a one-byte length and that many
        // bytes of face name.
        cursor.Skip(1 + 2 + 1 + 2 + 4, "font");
        cursor.Skip(cursor.U8("font"), "font");
    } else if (SameGuid(guid, kTextPropsGuid)) {
        cursor.Skip(2, "font");
        // Second layout: two bytes, then a 16-bit length and that many bytes.
        cursor.Skip(cursor.U16("font"), "font");
    } else {
        throw FormatError("unknown font format");
    }
}

// Reads one class-table entry and gives its CLSID in `r_clsid`, or "" when bit 0 of its mask is
// clear. Its 16-bit size counts from after the 4-byte version/size header, so the cursor is moved
// to that stated end and any fields beyond the known ones are skipped.
void ReadClassInfo(ByteCursor& cursor, std::string& r_clsid) {
    std::size_t start = cursor.Position();
    cursor.U16("class table");
    std::size_t end = start + 4 + cursor.U16("class table");
    std::uint32_t mask = cursor.U32("class table");
    ReadDataBlock(cursor, mask, kClassInfoFields, "class table");
    r_clsid.clear();
    if ((mask >> kClassInfoClsid) & 1u) r_clsid = FormatGuid(cursor.Bytes(16, "class table"));
    if (cursor.Position() > end) throw FormatError("damaged class table");
    cursor.Seek(end, "class table");
}

// Length-prefixed pieces of a record.
void PutPiece(std::string& out, std::string_view piece) {
    Put(out, piece.size(), 4);
    out += piece;
}

// Reads a 4-byte little-endian length and that many bytes, advancing `in`; false when either runs
// past the input, leaving `in` partly consumed.
bool GetPiece(std::string_view& in, std::string_view& piece) {
    if (in.size() < 4) return false;
    std::uint64_t size = 0;
    for (int i = 0; i < 4; ++i) size |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    in.remove_prefix(4);
    if (size > in.size()) return false;
    piece = in.substr(0, size);
    in.remove_prefix(size);
    return true;
}

// Numbers are stored as pieces of exactly 8 little-endian bytes; any other piece length fails.
bool GetNumber(std::string_view& in, std::uint64_t& value) {
    std::string_view piece;
    if (!GetPiece(in, piece) || piece.size() != 8) return false;
    value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(static_cast<unsigned char>(piece[i])) << (8 * i);
    return true;
}

void PutNumber(std::string& out, std::uint64_t value) {
    std::string piece;
    Put(piece, value, 8);
    PutPiece(out, piece);
}

// Writes a storage tree depth-first: the node's fields in a fixed order, its child count, then
// each child the same way. GetNode reads them back in that order.
void PutNode(std::string& out, const CfbNode& node) {
    PutPiece(out, node.name);
    PutNumber(out, node.storage ? 1 : 0);
    PutPiece(out, node.clsid);
    PutNumber(out, node.stateBits);
    PutNumber(out, node.created);
    PutNumber(out, node.modified);
    PutPiece(out, node.data);
    PutNumber(out, node.children.size());
    for (const CfbNode& child : node.children) PutNode(out, child);
}

// Rebuilds a node written by PutNode. The depth limit bounds recursion on nested input. Each child
// takes well over one byte, so a count larger than the bytes left is rejected before resizing.
bool GetNode(std::string_view& in, CfbNode& node, int depth) {
    if (depth > kMaxRecordDepth) return false;
    std::string_view name, clsid, data;
    std::uint64_t storage = 0, state = 0, count = 0;
    if (!GetPiece(in, name) || !GetNumber(in, storage) || !GetPiece(in, clsid) || !GetNumber(in, state) ||
        !GetNumber(in, node.created) || !GetNumber(in, node.modified) || !GetPiece(in, data) || !GetNumber(in, count))
        return false;
    if (clsid.size() != 16 || count > in.size()) return false;
    node.name = std::string(name);
    node.storage = storage != 0;
    node.clsid = std::string(clsid);
    node.stateBits = static_cast<std::uint32_t>(state);
    node.data = std::string(data);
    node.children.resize(static_cast<std::size_t>(count));
    for (CfbNode& child : node.children)
        if (!GetNode(in, child, depth + 1)) return false;
    return true;
}

}  // namespace

// Only these three class names are treated as containers by the writer.
bool IsContainerClass(std::string_view className) {
    return className == "Frame" || className == "MultiPage" || className == "Page";
}

// Storage name of a control from its id, zero-padded to two digits: id 5 gives "i05", id 123 gives
// "i123".
std::string StorageName(std::uint32_t id) {
    char name[16];
    std::snprintf(name, sizeof name, "i%02u", static_cast<unsigned>(id));
    return name;
}

// Formats 16 raw GUID bytes as upper-case "{8-4-4-4-12}" text: the first three fields are
// little-endian integers, the last eight bytes are printed in order with a dash after the second.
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

std::string SiteRecord::Name() const { return Has(0) ? DecodeString(text[0], value[0]) : std::string(); }

// The stored length keeps the top bit set, which DecodeString reads alongside the text; EncodeSite
// later checks the low 31 bits against the text size.
void SiteRecord::SetName(const std::string& name) {
    mask |= 1u;
    text[0] = name;
    value[0] = name.size() | 0x80000000u;
}

void SiteRecord::SetId(std::uint32_t id) {
    mask |= 1u << 2;
    value[2] = id;
}

void SiteRecord::SetTabIndex(int index) {
    mask |= 1u << 6;
    value[6] = static_cast<std::uint16_t>(index);
}

void SiteRecord::SetClassIndex(std::uint16_t index) {
    mask |= 1u << 7;
    value[7] = index;
}

// A zero size is not added to a record that lacks the field, so an untouched record keeps its mask
// and the writer can still reuse its stored bytes.
void SiteRecord::SetObjectSize(std::uint32_t size) {
    if (size == 0 && !Has(5)) return;
    mask |= 1u << 5;
    value[5] = size;
}

// Same rule as SetObjectSize: a 0,0 position does not add the position field to a record that
// lacks it.
void SiteRecord::SetPosition(long newLeft, long newTop) {
    if (newLeft == 0 && newTop == 0 && !Has(kSitePosition)) return;
    mask |= 1u << kSitePosition;
    left = newLeft;
    top = newTop;
}

// The 16-bit size counts from after the 4-byte version/size header, so `end` is the full record
// length. Fields come from the data block at offsets aligned from `base`; then the strings and the
// position pair follow in extra-block order.
SiteRecord DecodeSite(std::string_view bytes, std::size_t& r_size) {
    ByteCursor cursor(bytes);
    SiteRecord site;
    site.version = cursor.U16("control record");
    std::size_t end = 4 + cursor.U16("control record");
    if (end > bytes.size()) throw FormatError("control record runs past its stream");
    site.mask = cursor.U32("control record");
    std::size_t base = cursor.Position();
    FieldValues values = ReadDataBlock(cursor, site.mask, kSiteFields, "control record");
    for (const Field& field : kSiteFields) site.value[field.bit] = values.value[field.bit];
    for (int bit : kSiteStrings) {
        if (bit == 11 && site.Has(kSitePosition)) std::tie(site.left, site.top) = ReadPair(cursor, "control position");
        if (site.Has(bit)) site.text[bit] = std::string(ReadRawString(cursor, site.value[bit], base, "control record"));
    }
    // Reading past the stated end means the stated size is wrong; reading less is allowed and the
    // rest is skipped via `r_size`.
    if (cursor.Position() > end) throw FormatError("damaged control record");
    r_size = end;
    return site;
}

// Mirrors DecodeSite: each present field is aligned to its own size from `base`, the strings and
// position follow, each string padded to 4 bytes, then the size is patched into bytes 2 and 3.
std::string EncodeSite(const SiteRecord& site) {
    std::string out;
    Put(out, site.version, 2);
    Put(out, 0, 2);  // its size, set below
    Put(out, site.mask, 4);
    std::size_t base = out.size();
    for (const Field& field : kSiteFields) {
        if (!site.Has(field.bit)) continue;
        AlignOut(out, base, field.size);
        Put(out, site.value[field.bit], field.size);
    }
    AlignOut(out, base, 4);
    for (int bit : kSiteStrings) {
        if (bit == 11 && site.Has(kSitePosition)) {
            Put(out, static_cast<std::uint32_t>(site.left), 4);
            Put(out, static_cast<std::uint32_t>(site.top), 4);
        }
        if (!site.Has(bit)) continue;
        // The stored length is what decoders use to find the text, so a mismatch would misplace
        // every later field.
        if (site.text[bit].size() != (site.value[bit] & 0x7FFFFFFFu))
            throw FormatError("control record: a text does not match its stated length");
        out += site.text[bit];
        AlignOut(out, base, 4);
    }
    // The size excludes the 4-byte version/size header and must fit in 16 bits.
    std::size_t size = out.size() - 4;
    if (size > 0xFFFF) throw FormatError("control record too large to write");
    out[2] = static_cast<char>(size & 0xFF);
    out[3] = static_cast<char>(size >> 8);
    return out;
}

// Only version 0.4 is accepted. The cursor passes the data block, any size pairs and the caption,
// then jumps to the record's stated end, where the mouse icon, font and picture follow in that
// order when their bits are set.
FormStream ParseFormStream(std::string_view stream) {
    ByteCursor cursor(stream);
    std::uint8_t minor = cursor.U8("form record");
    std::uint8_t major = cursor.U8("form record");
    if (minor != 0 || major != 4) throw FormatError("unknown form record version");
    std::size_t end = 4 + cursor.U16("form record");
    std::uint32_t mask = cursor.U32("form record");
    std::size_t base = cursor.Position();
    FieldValues values = ReadDataBlock(cursor, mask, kFormFields, "form record");
    FormStream form;
    if (values.Has(kFormNextId)) form.nextIdAt = values.offset[kFormNextId];
    if (values.Has(kFormBooleans)) form.booleansAt = values.offset[kFormBooleans];
    for (int bit : kFormSizes) {
        if (!values.Has(bit)) continue;
        auto [width, height] = ReadPair(cursor, "form size");
        if (bit == kFormDisplayedSize) form.width = width, form.height = height;
    }
    if (values.Has(kFormCaption)) {
        std::string_view raw = ReadRawString(cursor, values.value[kFormCaption], base, "form caption");
        form.caption = DecodeString(raw, values.value[kFormCaption]);
    }
    if (cursor.Position() > end) throw FormatError("damaged form record");
    cursor.Seek(end, "form record");
    if (values.Has(kFormMouseIcon)) SkipPicture(cursor);
    if (values.Has(kFormFont)) SkipFont(cursor);
    if (values.Has(kFormPicture)) SkipPicture(cursor);

    // Everything before this offset is kept verbatim by the writer, with only the boolean and
    // next-id fields patched.
    form.classTableAt = cursor.Position();
    // The class table is present unless the booleans field carries kDontSaveClassTable; an absent
    // field counts as 0, so the table is present.
    form.hasClassTable = !(values.Get(kFormBooleans, 0) & kDontSaveClassTable);
    if (form.hasClassTable) {
        std::uint16_t classCount = cursor.U16("class table");
        for (std::uint16_t i = 0; i < classCount; ++i) {
            std::size_t start = cursor.Position();
            std::string clsid;
            ReadClassInfo(cursor, clsid);
            form.classIds.push_back(clsid);
            form.classInfos.emplace_back(stream.substr(start, cursor.Position() - start));
        }
    }
    std::uint32_t siteCount = cursor.U32("control list");
    std::uint32_t siteBytes = cursor.U32("control list");
    if (siteBytes > cursor.Remaining()) throw FormatError("control list runs past its stream");
    // Each site takes at least two bytes of depth and type, so a larger count is damage.
    if (siteCount > siteBytes / 2) throw FormatError("control count does not fit the control list");
    std::size_t listStart = cursor.Position();
    // Each entry is a depth byte and a type byte. A type byte with the top bit set is a repeat
    // count and the type follows: 00 83 01 gives three sites at depth 0.
    while (form.depths.size() < siteCount) {
        std::uint8_t depth = cursor.U8("control list");
        std::uint8_t typeOrCount = cursor.U8("control list");
        std::uint32_t count = 1;
        std::uint8_t type = typeOrCount;
        if (typeOrCount & 0x80) {
            count = typeOrCount & 0x7F;
            type = cursor.U8("control list");
        }
        if (type != 1) throw FormatError("unknown control site type");
        if (count == 0 || form.depths.size() + count > siteCount) throw FormatError("damaged control list");
        form.depths.insert(form.depths.end(), count, depth);
    }
    // The site records start at the next 4-byte boundary counted from the list start.
    cursor.Align(listStart, 4, "control list");
    for (std::size_t i = 0; i < form.depths.size(); ++i) {
        std::size_t size = 0;
        std::size_t at = cursor.Position();
        SiteRecord site = DecodeSite(stream.substr(at), size);
        // Every site must carry a name, since controls are matched by name.
        if (site.Name().empty()) throw FormatError("control without a name");
        form.sites.push_back(std::move(site));
        form.rawSites.emplace_back(stream.substr(at, size));
        cursor.Seek(at + size, "control record");
    }
    if (cursor.Position() > listStart + siteBytes) throw FormatError("control list longer than stated");
    form.end = cursor.Position();
    return form;
}

// Layout: the magic prefix, three length-prefixed pieces, a storage flag, then the storage tree
// when present.
std::string EncodeRecord(const ControlRecord& record) {
    std::string out(kRecordMagic);
    PutPiece(out, record.site);
    PutPiece(out, record.object);
    PutPiece(out, record.classInfo);
    PutNumber(out, record.storage ? 1 : 0);
    if (record.storage) PutNode(out, *record.storage);
    return out;
}

std::optional<ControlRecord> DecodeRecord(std::string_view bytes) {
    if (bytes.substr(0, kRecordMagic.size()) != kRecordMagic) return std::nullopt;
    bytes.remove_prefix(kRecordMagic.size());
    ControlRecord record;
    std::string_view site, object, classInfo;
    std::uint64_t hasStorage = 0;
    if (!GetPiece(bytes, site) || !GetPiece(bytes, object) || !GetPiece(bytes, classInfo) ||
        !GetNumber(bytes, hasStorage))
        return std::nullopt;
    record.site = std::string(site);
    record.object = std::string(object);
    record.classInfo = std::string(classInfo);
    if (hasStorage) {
        record.storage.emplace();
        if (!GetNode(bytes, *record.storage, 0)) return std::nullopt;
    }
    // Trailing bytes mean this is not a record that EncodeRecord wrote.
    if (!bytes.empty()) return std::nullopt;
    return record;
}

}  // namespace vantix::host::files::frx
