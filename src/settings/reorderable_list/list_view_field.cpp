/*
 * Publishes a ListViewEx as a platform::FormField whose callbacks capture the list by reference,
 * so the list and any sorter must outlive the field. Rows and selection are read on each call and
 * turned from 1-based positions into 0-based indexes. Moves from the front end go through KeyDown
 * or BeginDrag and Drop, so the list's own checks and events apply. MoveButtons adds the two
 * buttons that call the list's move commands.
 */
#include "settings/reorderable_list/list_view_field.h"

#include <utility>

namespace vantix::settings {

namespace {

ListKey KeyOfMove(platform::ListMove move) {
    switch (move) {
    case platform::ListMove::Up: return ListKey::Up;
    case platform::ListMove::Down: return ListKey::Down;
    case platform::ListMove::PageUp: return ListKey::PageUp;
    case platform::ListMove::PageDown: return ListKey::PageDown;
    case platform::ListMove::Top: return ListKey::Home;
    case platform::ListMove::Bottom: return ListKey::End;
    }
    // A move the switch does not list becomes Other, which KeyDown consumes without moving
    // anything.
    return ListKey::Other;
}

// "Move Up (Ctrl+Up Arrow)" without its keys.
std::string sWithoutKeys(const std::string& sToolTip) {
    // Everything from the first " (" on is cut; a text without one is kept whole.
    const std::size_t keys = sToolTip.find(" (");
    return keys == std::string::npos ? sToolTip : sToolTip.substr(0, keys);
}

}  // namespace

platform::FormField ListViewField(ListViewEx& list, ListViewFieldParts parts) {
    platform::FormField field{std::move(parts.name), std::move(parts.caption), platform::FieldKind::ListView,
                              std::move(parts.frame)};
    field.columns = std::move(parts.columns);
    field.keyColumn = parts.keyColumn;
    // This is copied once here, so later changes to list.MultiSelect do not reach the field.
    field.multiSelect = list.MultiSelect;
    field.rows = [&list, picture = std::move(parts.picture)] {
        std::vector<platform::FormRow> rows;
        rows.reserve(list.Rows.size());
        for (const ListRow& row : list.Rows) rows.push_back({row.texts, picture ? picture(row.icon) : std::string()});
        return rows;
    };
    field.selection = [&list] {
        std::vector<int> rows;
        for (long position : list.SelectedPositions()) rows.push_back(static_cast<int>(position - 1));
        return rows;
    };
    field.setSelection = [&list](const std::vector<int>& rows) {
        list.Select(0);
        for (int row : rows) {
            // Out-of-range indexes are skipped; without MultiSelect only the first valid one is
            // kept.
            if (row < 0 || row >= list.Count()) continue;
            list.Rows[static_cast<std::size_t>(row)].selected = true;
            if (!list.MultiSelect) break;
        }
        // The anchor takes the first index given, even one skipped above.
        list.SelectionAnchor = rows.empty() ? -1 : rows.front();
    };
    if (parts.sortBy) {
        field.sortBy = [sortBy = std::move(parts.sortBy)](int column) { sortBy(column); };
        field.sorted = [sorter = parts.sorter, count = field.columns.size()] {
            platform::FormSort sort;
            // At most one column, the last sorted one, has an arrow; with no arrow or a null
            // sorter the default FormSort is returned.
            for (std::size_t column = 0; sorter && column < count; ++column) {
                const SortArrow arrow = sorter->Arrow(static_cast<long>(column));
                if (arrow == SortArrow::None) continue;
                sort.column = static_cast<int>(column);
                sort.descending = arrow == SortArrow::Descending;
            }
            return sort;
        };
    }
    // Ctrl alone is passed so that KeyDown acts on the move.
    field.move = [&list](platform::ListMove move) { list.KeyDown(KeyOfMove(move), true, false, false); };
    // A drop lands before the row at that position, counted as the rows stand before the move.
    field.moveTo = [&list](int position) {
        // BeginDrag records the current selection, and the selection is restored only when rows
        // actually moved.
        if (!list.BeginDrag()) return;
        if (list.Drop(position + 1)) list.RestoreSelectionAfterDrag();
    };
    field.enabled = [] { return true; };
    return field;
}

std::vector<platform::FormButton> MoveButtons(ListViewEx& list, const std::string& sListName,
                                              const std::string& sNamePrefix, std::function<bool()> enabled) {
    platform::FormButton up{sNamePrefix + "Move Up", sWithoutKeys(list.ToolTipMoveUp), false, false};
    up.click = [&list] { list.CommandMoveUp_Click(); };
    platform::FormButton down{sNamePrefix + "Move Down", sWithoutKeys(list.ToolTipMoveDown), false, false};
    down.click = [&list] { list.CommandMoveDown_Click(); };
    std::vector<platform::FormButton> buttons{std::move(up), std::move(down)};
    for (platform::FormButton& button : buttons) {
        button.beside = sListName;
        button.enabled = enabled;
    }
    return buttons;
}

}  // namespace vantix::settings
