#pragma once
// An ordered collection whose items may carry a key, as the add-in's keyed collections do.
// Items keep insertion order; keys are compared exactly (case-sensitively) and are unique.

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantix::code {

template <class T>
class KeyedCollection {
public:
    // Adds at the end; with a non-empty key already present nothing is added and the result is
    // false.
    bool Add(std::shared_ptr<T> item, const std::string& key = {}) {
        if (!key.empty()) {
            if (!m_mapKeys.emplace(key, m_colItems.size()).second) return false;
        }
        m_colItems.push_back(std::move(item));
        return true;
    }
    bool Exists(const std::string& key) const { return m_mapKeys.count(key) != 0; }
    // Nothing for a missing key.
    std::shared_ptr<T> Item(const std::string& key) const {
        auto it = m_mapKeys.find(key);
        return it == m_mapKeys.end() ? nullptr : m_colItems[it->second];
    }
    // 1-based, as the editor's collections; nothing outside 1..Count.
    std::shared_ptr<T> Item(long index) const {
        if (index < 1 || static_cast<std::size_t>(index) > m_colItems.size()) return nullptr;
        return m_colItems[static_cast<std::size_t>(index - 1)];
    }
    long Count() const { return static_cast<long>(m_colItems.size()); }
    const std::vector<std::shared_ptr<T>>& Items() const { return m_colItems; }
    auto begin() const { return m_colItems.begin(); }
    auto end() const { return m_colItems.end(); }

private:
    std::vector<std::shared_ptr<T>> m_colItems;
    std::unordered_map<std::string, std::size_t> m_mapKeys;
};

}  // namespace vantix::code
