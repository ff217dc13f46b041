#pragma once
// A small reader of OLE compound files (the container a UserForm's .frx carries). Every read is
// bounds-checked; a damaged file throws FormatError with a short cause and never reads outside the
// given bytes.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantix::host::files {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CompoundFile {
public:
    // Parses the header, allocation tables and directory of `bytes`, which must outlive the object.
    explicit CompoundFile(std::string_view bytes);

    // Index of the root storage's entry (always 0).
    static constexpr std::uint32_t kRoot = 0;
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // The entry index of the child of `storage` named `name` (names compare exactly), or kNone.
    std::uint32_t Child(std::uint32_t storage, std::string_view name) const;
    bool IsStorage(std::uint32_t entry) const;
    // The whole content of a stream entry.
    std::string ReadStream(std::uint32_t entry) const;

    // What a copy of the file needs of one entry besides its content.
    struct EntryInfo {
        std::string rawName;  // the name as stored: UTF-16LE code units, no terminator
        bool storage = false;
        std::string clsid;  // 16 bytes
        std::uint32_t stateBits = 0;
        std::uint64_t created = 0, modified = 0;
    };
    EntryInfo Info(std::uint32_t entry) const;
    // The children of `storage` in the directory's sorted order (each entry once, damaged links skipped).
    std::vector<std::uint32_t> Children(std::uint32_t storage) const;

private:
    struct Entry {
        std::string name;  // UTF-16 names narrowed; only ASCII names are looked up
        std::string rawName;
        std::string clsid;
        std::uint32_t stateBits = 0;
        std::uint64_t created = 0, modified = 0;
        std::uint8_t type = 0;
        std::uint32_t left = kNone, right = kNone, child = kNone;
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    std::string_view Sector(std::uint32_t sector) const;
    std::vector<std::uint32_t> Chain(std::uint32_t start, const std::vector<std::uint32_t>& table) const;
    std::string ReadChain(std::uint32_t start) const;
    void ReadFat(std::uint32_t fatSectors, std::uint32_t difatStart, std::uint32_t difatCount);
    void ReadDirectory(std::uint32_t start);

    std::string_view m_sBytes;
    std::uint32_t m_lSectorSize = 512;
    std::uint32_t m_lMiniSectorSize = 64;
    std::uint32_t m_lMiniCutoff = 4096;
    std::vector<std::uint32_t> m_colFat;
    std::vector<std::uint32_t> m_colMiniFat;
    std::vector<Entry> m_colEntries;
    std::string m_sMiniStream;
};

}  // namespace vantix::host::files
