/*
 * Keeps the statistics rows in a vector, with an index from each upper-cased non-empty key to the
 * row's position, so Add and Item match keys without case. The index stores positions rather than
 * pointers, so any reordering of the rows must rebuild it; SortBySortKey does this through
 * Reindex. ClearItems drops rows and index together, and Clear also drops the columns.
 */
#include "results/result_list.h"

#include <algorithm>

#include "host/host_error.h"
#include "platform/text_case.h"
#include "results/result_tree.h"

namespace vantix::results {

ResultListItem& ResultList::Add(const std::string& sKey, const std::string& sText, long lIcon) {
    std::string sUpperKey = platform::sUpperCase1252(sKey);
    // The key is upper-cased before the duplicate test, so "Sum" and "SUM" collide. An empty key
    // is never indexed and may repeat.
    if (!sKey.empty()) {
        if (m_colIndexByKey.count(sUpperKey) != 0) throw host::HostError(35602, "Key is not unique in collection");
        // The new row's position is the vector size before emplace_back appends it. The returned
        // reference can dangle after a later Add grows the vector.
        m_colIndexByKey.emplace(std::move(sUpperKey), m_colItems.size());
    }
    ResultListItem& item = m_colItems.emplace_back();
    item.Key = sKey;
    item.Text = sText;
    item.Icon = lIcon;
    return item;
}

ResultListItem* ResultList::Item(const std::string& sKey) {
    auto it = m_colIndexByKey.find(platform::sUpperCase1252(sKey));
    return it == m_colIndexByKey.end() ? nullptr : &m_colItems[it->second];
}

void ResultList::SortBySortKey(bool bDescending) {
    std::stable_sort(m_colItems.begin(), m_colItems.end(),
                     [bDescending](const ResultListItem& a, const ResultListItem& b) {
                         int lOrder = lCompareNoCase1252(a.SortKey, b.SortKey);
                         return bDescending ? lOrder > 0 : lOrder < 0;
                     });
    // Sorting moves rows, so every stored position is stale until the index is rebuilt.
    Reindex();
}

void ResultList::Reindex() {
    m_colIndexByKey.clear();
    for (std::size_t i = 0; i < m_colItems.size(); ++i) {
        if (!m_colItems[i].Key.empty()) m_colIndexByKey.emplace(platform::sUpperCase1252(m_colItems[i].Key), i);
    }
}

void ResultList::ClearItems() {
    m_colItems.clear();
    m_colIndexByKey.clear();
}

void ResultList::Clear() {
    ClearItems();
    m_colColumns.clear();
}

}  // namespace vantix::results
