/*
 * Holds the model of the sort-procedures dialog. Load fills the list from the declarations, and
 * column clicks or Ctrl+digit keys sort it through Sorter. The reorderable list moves rows by
 * hand, and OK turns each row's Type and Name texts back into SortedProcedures. Surface exposes
 * all of this as fields and buttons whose lambdas capture this, so the form must outlive the
 * surface. Cancelled stays true unless OK is clicked, and either button sets Visible to false.
 */
#include "settings/sort_procedures/form_sort_procedures.h"

#include <algorithm>

#include "localization/message_ids.h"
#include "localization/resources.h"
#include "settings/reorderable_list/list_view_field.h"

namespace vantix::settings {

namespace text = localization::message;

FormSortProcedures::FormSortProcedures(platform::UserInterface* ui, const localization::Texts& texts,
                                       std::string sAddInTitle)
    : Caption(texts.sLoadPlainString(text::SortProceduresCommand)),
      ColumnHeaders{texts.sLoadPlainString(text::ScopeColumn), texts.sLoadPlainString(text::TypeColumn),
                    texts.sLoadPlainString(text::NameColumn)},
      ListViewProcedures(ui, texts, std::move(sAddInTitle)),
      CommandOKCaption(texts.sLoadString(text::OK)),
      CommandCancelCaption(texts.sLoadString(text::Cancel)) {
    // Moving a row by hand clears the sort arrow, because the rows no longer follow the sorted
    // column.
    ListViewProcedures.BeforeMovingItem = [this](long, long) { Sorter.ClearArrow(); };
}

void FormSortProcedures::Load(const code::DeclarationCollection& procedures) {
    std::vector<std::shared_ptr<code::DeclarationInfo>> byLine = procedures.Items();
    // A stable sort, so procedures reported on the same line keep their collection order.
    std::stable_sort(byLine.begin(), byLine.end(), [](const auto& a, const auto& b) { return a->Line < b->Line; });
    ListViewProcedures.Rows.clear();
    for (const auto& procedure : byLine) {
        ListViewProcedures.Rows.push_back(
            {{sGetScopeName(procedure->Scope), sGetDeclarationTypeName(procedure->DeclarationType), procedure->Name},
             "procedure",
             false});
    }
    // Select takes a 1-based row here: 1 is the first row, and 0 is used when the list is empty.
    ListViewProcedures.Select(ListViewProcedures.Rows.empty() ? 0 : 1);
}

void FormSortProcedures::ListViewProcedures_ColumnClick(long lColumn) {
    // Out-of-range columns are ignored; for example, Ctrl+9 gives column 8, beyond the three
    // headers, and does nothing.
    if (lColumn < 0 || lColumn >= static_cast<long>(ColumnHeaders.size())) return;
    Sorter.Sort(ListViewProcedures.Rows, lColumn);
}

bool FormSortProcedures::ListViewProcedures_KeyDown(ListKey key, char chDigit, bool bCtrl, bool bShift, bool bAlt) {
    if (bCtrl && !bShift && !bAlt && chDigit >= '1' && chDigit <= '9') {
        // '1' maps to column 0, which is Scope. The key counts as consumed even when the column
        // does not exist.
        ListViewProcedures_ColumnClick(chDigit - '1');
        return true;
    }
    return ListViewProcedures.KeyDown(key, bCtrl, bShift, bAlt);
}

void FormSortProcedures::CommandOK_Click() {
    SortedProcedures.clear();
    for (const ListRow& row : ListViewProcedures.Rows)
        SortedProcedures.push_back({iGetDeclarationTypeOfName(row.texts[1]), row.texts[2]});
    Cancelled = false;
    Visible = false;
}

void FormSortProcedures::CommandCancel_Click() {
    Cancelled = true;
    Visible = false;
}

platform::FormSurface FormSortProcedures::Surface() {
    platform::FormSurface surface;
    surface.form = "FormSortProcedures";
    surface.caption = Caption;
    surface.width = kWidth;
    surface.height = kHeight;
    ListViewFieldParts parts;
    parts.name = "Procedures";
    parts.columns = ColumnHeaders;
    // Column 2, the Name column, identifies each row.
    parts.keyColumn = 2;
    parts.sorter = &Sorter;
    parts.sortBy = [this](long lColumn) { ListViewProcedures_ColumnClick(lColumn); };
    surface.fields.push_back(ListViewField(ListViewProcedures, std::move(parts)));
    for (platform::FormButton& move : MoveButtons(ListViewProcedures, "Procedures", "", [] { return true; }))
        surface.buttons.push_back(std::move(move));
    platform::FormButton ok{localization::sControlNameOf(text::OK), CommandOKCaption, true, false};
    ok.click = [this] { CommandOK_Click(); };
    ok.enabled = [] { return true; };
    surface.buttons.push_back(std::move(ok));
    platform::FormButton cancel{localization::sControlNameOf(text::Cancel), CommandCancelCaption, false, true};
    cancel.click = [this] { CommandCancel_Click(); };
    cancel.enabled = [] { return true; };
    surface.buttons.push_back(std::move(cancel));
    // The front end keeps the form open while Visible holds, so OK or Cancel closes it.
    surface.open = [this] { return Visible; };
    return surface;
}

}  // namespace vantix::settings
