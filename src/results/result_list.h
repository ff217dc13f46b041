#pragma once
// The statistics list (ListViewResults) as a plain model: columns with header text, alignment and
// sort arrow; rows with a key (unique, compared without case), text, icon, indent, six sub-item
// texts and the hidden key the list is sorted by.

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

namespace vantix::results {

enum class eColumnAlignment { Left, Right };
enum class eSortArrow { None, Up, Down };

struct ResultColumn {
    std::string Text;
    eColumnAlignment Alignment = eColumnAlignment::Left;
    eSortArrow Arrow = eSortArrow::None;
};

struct ResultListItem {
    std::string Key;
    std::string Text;
    long Icon = 0;
    int Indent = 0;
    // Columns 2 to 7.
    std::array<std::string, 6> SubItems;
    std::string SortKey;
};

class ResultList {
public:
    void SetColumns(std::vector<ResultColumn> colColumns) { m_colColumns = std::move(colColumns); }
    std::vector<ResultColumn>& Columns() { return m_colColumns; }
    const std::vector<ResultColumn>& Columns() const { return m_colColumns; }

    // Appends a row; throws HostError 35602 when the key is already used.
    ResultListItem& Add(const std::string& sKey, const std::string& sText, long lIcon);
    // Nothing for an unknown key.
    ResultListItem* Item(const std::string& sKey);
    std::vector<ResultListItem>& Items() { return m_colItems; }
    const std::vector<ResultListItem>& Items() const { return m_colItems; }
    // Stable sort of the rows by their hidden key, without case.
    void SortBySortKey(bool bDescending);
    void ClearItems();
    void Clear();

private:
    void Reindex();
    std::vector<ResultColumn> m_colColumns;
    std::vector<ResultListItem> m_colItems;
    std::unordered_map<std::string, std::size_t> m_colIndexByKey;  // upper-cased keys
};

}  // namespace vantix::results
