#pragma once
// A reorderable list as front ends draw it: a list view whose selection, column sorts and moves go
// through the list's own rules (the non-contiguous selection message, read-only, the events around
// moves), so a dialog publishes its list the same way whatever it keeps in the rows.

#include <functional>
#include <string>
#include <vector>

#include "platform/form_surface.h"
#include "settings/reorderable_list/column_sorter.h"
#include "settings/reorderable_list/list_view_ex.h"

namespace vantix::settings {

struct ListViewFieldParts {
    std::string name;
    std::string caption;
    std::string frame;
    std::vector<std::string> columns;  // header captions
    int keyColumn = 0;
    // The column sort a header click makes, with the arrows it shows; null: the headers do nothing.
    ColumnSorter* sorter = nullptr;
    std::function<void(long lColumn)> sortBy;
    // The picture of a row's icon name; null: rows show none.
    std::function<std::string(const std::string& icon)> picture;
};

platform::FormField ListViewField(ListViewEx& list, ListViewFieldParts parts);

// The list's move-up and move-down buttons, beside the list field of that name: named by prefix and
// "Move Up" / "Move Down", captioned by the tooltip's words before its keys.
std::vector<platform::FormButton> MoveButtons(ListViewEx& list, const std::string& sListName,
                                              const std::string& sNamePrefix, std::function<bool()> enabled);

}  // namespace vantix::settings
