/*
 * Sorts list rows by one column's text and remembers the last sorted column and its direction, so
 * Arrow can report each header's arrow until ClearArrow hides it.
 */
#include "settings/reorderable_list/column_sorter.h"

#include <algorithm>

#include "platform/text_case.h"

namespace vantix::settings {

bool bColumnTextLess(const std::string& a, const std::string& b) {
    const std::string upperA = platform::sUpperCase1252(a);
    const std::string upperB = platform::sUpperCase1252(b);
    if (upperA != upperB) return upperA < upperB;
    return a < b;
}

void ColumnSorter::Sort(std::vector<ListRow>& rows, long lColumn) {
    if (lColumn < 0) return;
    // A repeat click on the last sorted column flips the direction; any other column starts
    // ascending.
    m_bAscending = lColumn == m_lColumn ? !m_bAscending : true;
    m_lColumn = lColumn;
    m_bArrowShown = true;
    const auto column = static_cast<std::size_t>(lColumn);
    // Rows with fewer texts than the column sort as an empty text.
    auto textOf = [column](const ListRow& row) -> const std::string& {
        static const std::string empty;
        return column < row.texts.size() ? row.texts[column] : empty;
    };
    if (m_bAscending) {
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const ListRow& a, const ListRow& b) { return bColumnTextLess(textOf(a), textOf(b)); });
    } else {
        // Swapping the arguments reverses the order, while stable_sort still keeps equal rows in
        // their order.
        std::stable_sort(rows.begin(), rows.end(),
                         [&](const ListRow& a, const ListRow& b) { return bColumnTextLess(textOf(b), textOf(a)); });
    }
}

SortArrow ColumnSorter::Arrow(long lColumn) const {
    if (!m_bArrowShown || lColumn != m_lColumn) return SortArrow::None;
    return m_bAscending ? SortArrow::Ascending : SortArrow::Descending;
}

}  // namespace vantix::settings
