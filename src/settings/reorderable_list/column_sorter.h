#pragma once
// Sorting a list's rows by the text of one column, as a click on the column header does.

#include <vector>

#include "settings/reorderable_list/list_view_ex.h"

namespace vantix::settings {

// The arrow a column header shows.
enum class SortArrow { None, Ascending, Descending };

// Sorts a list's rows by a column (0-based) and keeps the column-header arrows: a click sorts
// ascending, or in the reverse of the last order when the column was sorted last. Rows with
// equal texts keep their order. Shared by the dialogs whose lists sort by their columns.
class ColumnSorter {
public:
    void Sort(std::vector<ListRow>& rows, long lColumn);
    SortArrow Arrow(long lColumn) const;
    // Takes the arrow away (a row was moved by hand); the last sorted column is still known.
    void ClearArrow() { m_bArrowShown = false; }

private:
    long m_lColumn = -1;
    bool m_bAscending = true;
    bool m_bArrowShown = false;
};

// Compares column texts as the list does: without regard to case (Windows-1252), then exactly.
bool bColumnTextLess(const std::string& a, const std::string& b);

}  // namespace vantix::settings
