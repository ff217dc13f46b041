#pragma once
// The Forms records of a UserForm binary that both the reader and the writer handle: a container's
// form stream ("f": its own properties, class table and control sites) and one control's site
// record, decoded far enough to be written back with a new name, id, position or tab index and
// every other field as stored.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/cfb_writer.h"

namespace vantix::host::files::frx {

struct SiteRecord {
    std::uint16_t version = 0;
    std::uint32_t mask = 0;
    std::array<std::uint64_t, 16> value{};  // data-block fields by property bit
    std::array<std::string, 16> text{};     // the bytes of the string fields (name, tag, tip, ...)
    long left = 0, top = 0;                 // when the position bit is set

    bool Has(int bit) const { return (mask >> bit) & 1u; }
    std::string Name() const;  // Windows-1252
    void SetName(const std::string& name);
    std::uint32_t Id() const { return static_cast<std::uint32_t>(value[2]); }
    void SetId(std::uint32_t id);
    int TabIndex() const { return Has(6) ? static_cast<std::int16_t>(value[6]) : -1; }
    void SetTabIndex(int index);
    std::uint16_t ClassIndex() const { return Has(7) ? static_cast<std::uint16_t>(value[7]) : 0x7FFF; }
    void SetClassIndex(std::uint16_t index);
    std::uint32_t Flags() const { return Has(4) ? static_cast<std::uint32_t>(value[4]) : 0x33; }
    std::uint32_t ObjectSize() const { return Has(5) ? static_cast<std::uint32_t>(value[5]) : 0; }
    void SetObjectSize(std::uint32_t size);
    void SetPosition(long left, long top);
    // Kept in the container's "o" stream rather than in a storage of its own.
    bool Streamed() const { return (Flags() & 0x10) != 0; }
};

// Decodes the site record at the cursor's position (`bytes` from there on); `r_size` gets its length.
SiteRecord DecodeSite(std::string_view bytes, std::size_t& r_size);
std::string EncodeSite(const SiteRecord& site);

struct FormStream {
    std::optional<std::string> caption;
    long width = 0, height = 0;
    std::vector<std::string> classInfos;  // raw class-table entries
    std::vector<std::string> classIds;    // their CLSIDs ("{...}"), "" when an entry holds none
    bool hasClassTable = true;
    std::size_t classTableAt = 0;                // where the class table (or the control list) starts
    std::size_t booleansAt = std::string::npos;  // offset of the boolean properties field
    std::size_t nextIdAt = std::string::npos;    // offset of the next available id field
    std::vector<int> depths;
    std::vector<SiteRecord> sites;
    std::vector<std::string> rawSites;
    std::size_t end = 0;  // after the last site record
};

FormStream ParseFormStream(std::string_view stream);

// A control as it is stored: the opaque record that travels with a copied control.
struct ControlRecord {
    std::string site;                // its site record
    std::string object;              // its bytes in the container's "o" stream
    std::string classInfo;           // its class-table entry for an ActiveX class, "" for the built-in ones
    std::optional<CfbNode> storage;  // its own storage, without its children's storages
};

std::string EncodeRecord(const ControlRecord& record);
// nullopt when `bytes` is not a record this version wrote.
std::optional<ControlRecord> DecodeRecord(std::string_view bytes);

// The classes whose controls keep their own controls in a storage of their own.
bool IsContainerClass(std::string_view className);

std::string StorageName(std::uint32_t id);
std::string FormatGuid(std::string_view raw);

}  // namespace vantix::host::files::frx
