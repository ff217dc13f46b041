/*
 * Keeps each key of a per-user store in a map ordered without regard to case, and each key's
 * values in a vector in creation order. Every public method normalises the key path and calls
 * Refresh before it reads the map. Each write runs inside a WriteGuard and ends with Commit, so a
 * derived persistent store can reload, lock and save around it. Within a key, a value is found by
 * a case-insensitive search of the names.
 */
#include "platform/memory_user_store.h"

#include <algorithm>

namespace vantix::platform {

// Calls BeginWrite on construction and EndWrite on destruction, so EndWrite follows every return
// path and exception path of a write.
class MemoryUserStore::WriteGuard {
public:
    explicit WriteGuard(MemoryUserStore& store) : m_objStore(store) { m_objStore.BeginWrite(); }
    ~WriteGuard() { m_objStore.EndWrite(); }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    MemoryUserStore& m_objStore;
};

std::string MemoryUserStore::NormaliseKey(const std::string& key) {
    std::string result;
    for (char ch : key) {
        // Skips leading backslashes and every backslash that follows another; the case of letters
        // is kept.
        if (ch == '\\' && (result.empty() || result.back() == '\\')) continue;
        result += ch;
    }
    // After collapsing, at most one backslash can remain at the end, so one pop removes it:
    // "\\A\\\\B\\" ends as "A\\B".
    if (!result.empty() && result.back() == '\\') result.pop_back();
    return result;
}

const MemoryUserStore::StoredValue* MemoryUserStore::FindValue(const std::string& key,
                                                               const std::string& valueName) const {
    auto it = m_colKeys.find(NormaliseKey(key));
    if (it == m_colKeys.end()) return nullptr;
    // Returns the first value whose name matches ignoring case; SetValue keeps the names within a
    // key unique.
    for (const StoredValue& value : it->second.values)
        if (bEqualsIgnoreCase1252(value.name, valueName)) return &value;
    return nullptr;
}

std::optional<std::string> MemoryUserStore::GetString(const std::string& key, const std::string& valueName) {
    Refresh();
    const StoredValue* value = FindValue(key, valueName);
    // A value of the other type under that name reads as absent; nothing is converted.
    if (!value || value->bDWord) return std::nullopt;
    return value->text;
}

std::optional<std::int32_t> MemoryUserStore::GetDWord(const std::string& key, const std::string& valueName) {
    Refresh();
    const StoredValue* value = FindValue(key, valueName);
    if (!value || !value->bDWord) return std::nullopt;
    return value->number;
}

bool MemoryUserStore::SetValue(const std::string& key, const std::string& valueName, const StoredValue& value) {
    const std::string path = NormaliseKey(key);
    // The root key, given as "" or as only backslashes, cannot hold values.
    if (path.empty()) return false;
    WriteGuard guard(*this);
    // Refreshed inside the guard, so the change is applied to the latest saved state.
    Refresh();
    StoredKey& stored = m_colKeys[path];
    // A new key keeps the spelling of the path that created it; the map finds it later under any
    // case.
    if (stored.path.empty()) stored.path = path;
    auto it = std::find_if(stored.values.begin(), stored.values.end(), [&](const StoredValue& existing) {
        return bEqualsIgnoreCase1252(existing.name, valueName);
    });
    if (it == stored.values.end()) {
        stored.values.push_back(value);
        stored.values.back().name = valueName;
    } else {
        // An existing value keeps its position and its first spelling of the name, and takes the
        // new type and content.
        const std::string name = it->name;
        *it = value;
        it->name = name;
    }
    return Commit();
}

bool MemoryUserStore::SetString(const std::string& key, const std::string& valueName, const std::string& value) {
    // SetValue replaces the name in this record anyway.
    return SetValue(key, valueName, {valueName, false, value, 0});
}

bool MemoryUserStore::SetDWord(const std::string& key, const std::string& valueName, std::int32_t value) {
    return SetValue(key, valueName, {valueName, true, {}, value});
}

bool MemoryUserStore::DeleteValue(const std::string& key, const std::string& valueName) {
    WriteGuard guard(*this);
    Refresh();
    auto keyIt = m_colKeys.find(NormaliseKey(key));
    // A missing key or a missing value returns false without calling Commit.
    if (keyIt == m_colKeys.end()) return false;
    auto& values = keyIt->second.values;
    auto it = std::find_if(values.begin(), values.end(), [&](const StoredValue& existing) {
        return bEqualsIgnoreCase1252(existing.name, valueName);
    });
    if (it == values.end()) return false;
    // The key stays in the map even with no values left, so KeyExists still reports it.
    values.erase(it);
    return Commit();
}

bool MemoryUserStore::KeyExists(const std::string& key) {
    Refresh();
    const std::string path = NormaliseKey(key);
    // The root always exists.
    if (path.empty()) return true;
    if (m_colKeys.count(path) != 0) return true;
    // A key also exists as the parent of a key that does.
    const std::string prefix = path + "\\";
    // Keys below path sort as one run starting at prefix, so the first key not less than prefix is
    // a child if any child exists: with only "A\\B\\C" stored, KeyExists("a\\b") finds it and
    // returns true.
    auto it = m_colKeys.lower_bound(prefix);
    return it != m_colKeys.end() && it->first.size() > prefix.size() &&
           bEqualsIgnoreCase1252(std::string_view(it->first).substr(0, prefix.size()), prefix);
}

std::vector<std::string> MemoryUserStore::ValueNames(const std::string& key) {
    Refresh();
    std::vector<std::string> names;
    auto it = m_colKeys.find(NormaliseKey(key));
    if (it == m_colKeys.end()) return names;
    // Names come in creation order, spelled as they were created; a missing key gives an empty
    // list.
    for (const StoredValue& value : it->second.values) names.push_back(value.name);
    return names;
}

}  // namespace vantix::platform
