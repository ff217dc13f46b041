#pragma once
// Writes OLE compound files (version 3, 512-byte sectors) from a tree of storages and streams, and
// reads such a tree back from a CompoundFile, so that a container can be rewritten with some of its
// streams replaced and every other entry (names, class ids, state bits, times) carried over.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/files/cfb_reader.h"

namespace vantix::host::files {

struct CfbNode {
    std::string name;  // UTF-16LE code units, no terminator; at most 31 characters
    bool storage = false;
    std::string clsid = std::string(16, '\0');
    std::uint32_t stateBits = 0;
    std::uint64_t created = 0, modified = 0;
    std::string data;               // a stream's content
    std::vector<CfbNode> children;  // a storage's entries, any order
};

// The UTF-16LE form of an ASCII entry name ("f", "o", "i07").
std::string CfbName(std::string_view ascii);

// The tree under `storage` (the root by default) with every stream's content.
CfbNode ReadCompoundTree(const CompoundFile& file, std::uint32_t storage = CompoundFile::kRoot);

// The bytes of a compound file holding `root`'s children, with `root`'s class id and times.
// Throws FormatError for a name longer than 31 characters or two siblings of the same name.
std::string WriteCompoundFile(const CfbNode& root);

// A child of `storage` by name, or nullptr.
CfbNode* FindChild(CfbNode& storage, std::string_view rawName);

}  // namespace vantix::host::files
