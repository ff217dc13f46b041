/*
 * Rebuilds a UserForm's compound file from an edited list of controls, starting from the form's
 * own stored record. Writer decodes each control's carried record, works out which container
 * stream holds it and at what depth, and gives every control a unique id. It then builds each
 * container's storage recursively, rewriting its "f" stream (class table, control list, site
 * records) and its "o" stream. WriteFrx reads the original blob, builds the new compound file and,
 * when a header is present, rewrites the length it stores.
 */
#include "host/files/frx_writer.h"

#include <algorithm>
#include <map>
#include <set>

#include "host/files/byte_cursor.h"
#include "host/files/frx_data_block.h"
#include "host/files/frx_record.h"
#include "platform/text_case.h"

namespace vantix::host::files {

namespace {

using frx::IsContainerClass;
using frx::kClassTableFlag;
using frx::kCompoundSignature;
using frx::kDontSaveClassTable;
using frx::kFrxHeaderSize;
using frx::Put;

// Writes `value` little-endian into `size` bytes at `at`; the caller must make sure they exist.
void Patch(std::string& bytes, std::size_t at, std::uint64_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
    ByteCursor cursor(bytes, at);
    return cursor.U32("form record");
}

// Per-control working state, indexed like the controls list.
struct Node {
    const FrxControl* control = nullptr;
    frx::ControlRecord record;
    frx::SiteRecord site;
    std::vector<std::size_t> inStream;  // for a container with its own storage: the sites of its stream
    int depth = 0;                      // inside the stream it lives in
    bool ownStream = false;
};

class Writer {
public:
    // Controls must come parent-first: each parent is looked up among the names already seen.
    // Names are compared upper-cased in Windows-1252, so "Label1" and "LABEL1" clash.
    explicit Writer(const std::vector<FrxControl>& controls) {
        std::map<std::string, std::size_t> byName;
        m_colNodes.resize(controls.size());
        m_colStreamOwner.resize(controls.size(), kRootStream);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const FrxControl& control = controls[i];
            Node& node = m_colNodes[i];
            node.control = &control;
            if (control.name.empty()) throw FormatError("a control without a name cannot be written");
            std::optional<frx::ControlRecord> record = frx::DecodeRecord(control.record);
            if (!record) throw FormatError("control " + control.name + " has no stored form to write");
            node.record = std::move(*record);
            std::size_t size = 0;
            node.site = frx::DecodeSite(node.record.site, size);
            // Only a container with a storage of its own gets a separate "f" stream; other
            // containers share their owner's stream.
            node.ownStream = node.record.storage && IsContainerClass(control.className);
            if (!byName.emplace(platform::sUpperCase1252(control.name), i).second)
                throw FormatError("two controls named " + control.name);
            std::size_t owner = kRootStream;
            if (!control.parentName.empty()) {
                auto parent = byName.find(platform::sUpperCase1252(control.parentName));
                if (parent == byName.end() || !IsContainerClass(controls[parent->second].className))
                    throw FormatError("control " + control.name + " is not inside a container listed before it");
                const Node& container = m_colNodes[parent->second];
                // A container without a storage of its own holds its controls in its own stream, one level deeper.
                owner = container.ownStream ? parent->second : m_colStreamOwner[parent->second];
                node.depth = container.ownStream ? 0 : container.depth + 1;
            }
            m_colStreamOwner[i] = owner;
            (owner == kRootStream ? m_colTopLevel : m_colNodes[owner].inStream).push_back(i);
        }
        AssignIds();
    }

    CfbNode Build(const CfbNode& rootStorage) { return BuildContainer(rootStorage, m_colTopLevel); }

private:
    static constexpr std::size_t kRootStream = static_cast<std::size_t>(-1);

    // Ids name the controls' storages, so they stay unique over the whole form.
    void AssignIds() {
        std::set<std::uint32_t> used;
        std::vector<std::size_t> clashing;
        for (std::size_t i = 0; i < m_colNodes.size(); ++i) {
            if (!m_colNodes[i].site.Has(2) || !used.insert(m_colNodes[i].site.Id()).second) clashing.push_back(i);
        }
        std::uint32_t next = used.empty() ? 1 : *used.rbegin() + 1;
        for (std::size_t i : clashing) m_colNodes[i].site.SetId(next++);
        m_lNextId = next;
    }

    // Works on a copy of `storage`. The "f" stream is split into the prefix before the class table
    // and the tail after the last site, and everything between them is rebuilt from `sites`.
    CfbNode BuildContainer(const CfbNode& storage, const std::vector<std::size_t>& sites) {
        CfbNode result = storage;
        CfbNode* formNode = FindChild(result, CfbName("f"));
        if (!formNode) throw FormatError("form record stream missing");
        frx::FormStream form = frx::ParseFormStream(formNode->data);
        std::string prefix = formNode->data.substr(0, form.classTableAt);
        std::string tail = formNode->data.substr(form.end);
        std::vector<std::string> classInfos = form.classInfos;
        std::vector<std::string> classIds = form.classIds;

        std::string siteBytes, objects;
        std::map<std::string, std::set<int>> usedTabs;
        for (std::size_t index : sites) {
            Node& node = m_colNodes[index];
            const FrxControl& control = *node.control;
            frx::SiteRecord site = node.site;
            if (site.Name() != control.name) site.SetName(control.name);
            if (site.left != control.left || site.top != control.top) site.SetPosition(control.left, control.top);
            int tab = site.TabIndex();
            // Tab indexes are unique per parent name within this stream; a clash moves the control
            // past the highest taken: with 0, 1 and 2 taken, a second 1 becomes 3.
            std::set<int>& taken = usedTabs[platform::sUpperCase1252(control.parentName)];
            if (tab >= 0 && !taken.insert(tab).second) {
                tab = *taken.rbegin() + 1;
                taken.insert(tab);
                site.SetTabIndex(tab);
            }
            // Only ActiveX controls carry a class entry, and for them className holds the CLSID. A
            // class not yet in the table is appended, and `at`, taken before the append, is then
            // its new index.
            if (!node.record.classInfo.empty()) {
                std::string clsid = control.className;
                auto found = std::find(classIds.begin(), classIds.end(), clsid);
                std::size_t at = static_cast<std::size_t>(found - classIds.begin());
                if (found == classIds.end()) {
                    classIds.push_back(clsid);
                    classInfos.push_back(node.record.classInfo);
                }
                if (at >= 0x7FFF) throw FormatError("too many control classes to write");
                site.SetClassIndex(static_cast<std::uint16_t>(kClassTableFlag | at));
            }
            site.SetObjectSize(static_cast<std::uint32_t>(node.record.object.size()));
            // A site nothing changed keeps its bytes, padding included.
            std::size_t storedSize = 0;
            // The comparison is against the site as first decoded, before AssignIds, so a changed
            // id also forces re-encoding.
            frx::SiteRecord stored = frx::DecodeSite(node.record.site, storedSize);
            bool same = site.mask == stored.mask && site.value == stored.value && site.text == stored.text &&
                        site.left == stored.left && site.top == stored.top;
            siteBytes += same ? node.record.site : frx::EncodeSite(site);
            objects += node.record.object;
            if (node.record.storage) {
                CfbNode child =
                    node.ownStream ? BuildContainer(*node.record.storage, node.inStream) : *node.record.storage;
                // The storage is renamed after the control's current id, and any existing child
                // with that name is replaced.
                child.name = CfbName(frx::StorageName(site.Id()));
                result.children.erase(std::remove_if(result.children.begin(), result.children.end(),
                                                     [&](const CfbNode& c) { return c.name == child.name; }),
                                      result.children.end());
                result.children.push_back(std::move(child));
            }
        }

        bool needTable = form.hasClassTable || !classInfos.empty();
        // Adding an ActiveX class to a form that saved no class table clears the flag, so readers
        // look for the table; booleansAt must be set whenever that flag was found.
        if (!form.hasClassTable && needTable)
            Patch(prefix, form.booleansAt, ReadU32(prefix, form.booleansAt) & ~kDontSaveClassTable, 4);
        // The next-id field only grows, so ids handed out by AssignIds are not reused later.
        if (form.nextIdAt != std::string::npos && ReadU32(prefix, form.nextIdAt) < m_lNextId)
            Patch(prefix, form.nextIdAt, m_lNextId, 4);
        std::string out = prefix;
        if (needTable) {
            if (classInfos.size() > 0xFFFF) throw FormatError("too many control classes to write");
            Put(out, classInfos.size(), 2);
            for (const std::string& info : classInfos) out += info;
        }
        std::string list;
        // Each site gets a plain depth/type pair with type 1, and the list is padded to 4 bytes as
        // ParseFormStream expects.
        for (std::size_t index : sites) {
            int depth = m_colNodes[index].depth;
            if (depth > 0xFF) throw FormatError("controls nested too deeply to write");
            list.push_back(static_cast<char>(depth));
            list.push_back('\x01');
        }
        while (list.size() % 4) list.push_back('\0');
        Put(out, sites.size(), 4);
        Put(out, list.size() + siteBytes.size(), 4);
        out += list;
        out += siteBytes;
        out += tail;
        // Adding child storages above may have reallocated `result.children`, so the earlier
        // pointer is looked up again.
        formNode = FindChild(result, CfbName("f"));
        formNode->data = std::move(out);
        // The "o" stream is replaced by the concatenated object bytes, and created only when there
        // are any.
        if (CfbNode* objectNode = FindChild(result, CfbName("o"))) {
            objectNode->data = std::move(objects);
        } else if (!objects.empty()) {
            CfbNode objectNode;
            objectNode.name = CfbName("o");
            objectNode.data = std::move(objects);
            result.children.push_back(std::move(objectNode));
        }
        return result;
    }

    std::vector<Node> m_colNodes;
    std::vector<std::size_t> m_colTopLevel;
    std::vector<std::size_t> m_colStreamOwner;  // control -> container whose stream holds it
    std::uint32_t m_lNextId = 1;
};

}  // namespace

// The original is re-read to get the form's root storage. A blob that does not start with the
// compound signature has a header whose 32-bit value at offset 4 is the compound file's length,
// and that length must reach exactly the end of the input.
std::string WriteFrx(std::string_view original, std::size_t offset, const std::vector<FrxControl>& controls) {
    FrxForm form = ReadFrx(original, offset);
    std::optional<frx::ControlRecord> root = frx::DecodeRecord(form.record);
    if (!root || !root->storage) throw FormatError("the form's own record could not be read");
    std::string_view blob = original.substr(offset);
    bool headed = blob.substr(0, kCompoundSignature.size()) != kCompoundSignature;
    std::size_t blobSize = blob.size();
    if (headed) {
        ByteCursor header(blob, 4);
        blobSize = kFrxHeaderSize + header.U32("header");
    }
    if (blobSize != blob.size()) throw FormatError("the form binary holds more than the form; it is not rewritten");
    std::string compound = WriteCompoundFile(Writer(controls).Build(*root->storage));
    std::string out(original.substr(0, offset));
    if (headed) {
        std::string header(blob.substr(0, kFrxHeaderSize));
        if (compound.size() > 0xFFFFFFFFu) throw FormatError("form binary too large to write");
        // The rewritten header keeps its other bytes and takes the new compound length.
        Patch(header, 4, compound.size(), 4);
        out += header;
    }
    out += compound;
    return out;
}

}  // namespace vantix::host::files
