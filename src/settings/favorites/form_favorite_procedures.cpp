/*
 * Models the Go To Favorite Procedure dialog over a FavoriteProcedures list that it borrows. Load
 * builds rows from the list and keeps each entry's own text in a hidden column. The handlers then
 * sort, select, remove or choose rows, and Surface exposes the same handlers as fields and buttons
 * for a front end. Row numbers are 1-based, with 0 meaning none, and the selection lives in the
 * rows' selected flags. GoToFavoriteProcedure creates and loads the form, hands it to showDialog,
 * and then goes to Chosen unless Cancelled is still set.
 */
#include "settings/favorites/form_favorite_procedures.h"

#include <algorithm>
#include <tuple>

#include "code/declarations.h"
#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/text_case.h"

namespace vantix::settings {

namespace text = localization::message;

FormFavoriteProcedures::FormFavoriteProcedures(const code::CodeContext& context, std::string sAddInTitle,
                                               FavoriteProcedures& favorites, std::function<void()> save)
    : Caption(context.Texts().sLoadPlainString(text::GoToFavoriteProcedureCommand)),
      ColumnHeaders{context.Texts().sLoadPlainString(text::Project), context.Texts().sLoadPlainString(text::FileColumn),
                    context.Texts().sLoadPlainString(text::ProcedureColumn),
                    context.Texts().sLoadPlainString(text::TypeColumn)},
      CommandRemoveCaption(context.Texts().sLoadString(text::RemoveFavorite)),
      CommandOKCaption(context.Texts().sLoadString(text::OK)),
      CommandCancelCaption(context.Texts().sLoadString(text::Cancel)),
      m_context(context),
      m_sAddInTitle(std::move(sAddInTitle)),
      m_favorites(favorites),
      m_save(std::move(save)) {}

void FormFavoriteProcedures::Load() {
    Rows.clear();
    for (const std::string& item : m_favorites.Items()) {
        // Empty entries, entries lacking a project or component, and entries whose project is not
        // open get no row, but they stay in the list.
        if (item.empty()) continue;
        const FavoriteEntry entry = objParseFavoriteEntry(item);
        if (entry.ProjectText.empty() || entry.ComponentName.empty() || !m_context.vbe) continue;
        const auto project = objFindFavoriteProject(*m_context.vbe, entry.ProjectText);
        if (!project) continue;
        // Column 0 shows the project's current display text, which may differ from the stored one.
        // Column 4 keeps the stored entry for Remove and Choose, and column 5 keeps the kind.
        Rows.push_back({{sGetProjectDisplayText(*project), entry.ComponentName, entry.ProcedureName,
                         code::sGetProcedureTypeName(entry.ProcedureType), item, std::to_string(entry.ProcKind)},
                        "procedure",
                        false});
    }
    // Rows are ordered by the procedure column before the first one is selected; with no rows,
    // SelectRow(0) leaves nothing selected.
    Sorter.Sort(Rows, 2);
    SelectRow(Rows.empty() ? 0 : 1);
}

// Returns the first selected row, 1-based, or 0 when none is selected.
long FormFavoriteProcedures::SelectedRow() const {
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].selected) return static_cast<long>(i + 1);
    return 0;
}

void FormFavoriteProcedures::SelectRow(long lRow) {
    // A number outside 1..size leaves every row unselected, so 0 clears the selection.
    for (std::size_t i = 0; i < Rows.size(); ++i) Rows[i].selected = static_cast<long>(i + 1) == lRow;
}

void FormFavoriteProcedures::ListViewFavorites_ColumnClick(long lColumn) {
    // Columns out of range are ignored, so with four headers Ctrl+5 to Ctrl+9 do nothing.
    if (lColumn < 0 || lColumn >= static_cast<long>(ColumnHeaders.size())) return;
    Sorter.Sort(Rows, lColumn);
}

bool FormFavoriteProcedures::ListViewFavorites_KeyDown(char chKey, bool bDelete, bool bCtrl, bool bShift, bool bAlt) {
    if (bDelete && !bCtrl && !bShift && !bAlt) {
        CommandRemove_Click();
        return true;
    }
    // Key '1' maps to column 0, so Ctrl+3 sorts by procedure.
    if (bCtrl && !bShift && !bAlt && chKey >= '1' && chKey <= '9') {
        ListViewFavorites_ColumnClick(chKey - '1');
        return true;
    }
    return false;
}

void FormFavoriteProcedures::ListViewFavorites_DblClick(long lRow) {
    if (lRow >= 1 && lRow <= static_cast<long>(Rows.size())) Choose(lRow);
}

void FormFavoriteProcedures::CommandRemove_Click() {
    const long lRow = SelectedRow();
    if (lRow == 0) return;
    // Without a user interface no question is asked and the removal goes ahead.
    if (m_context.ui &&
        m_context.ui->MsgBox(m_context.Texts().sLoadString(text::AreYouSure),
                             platform::vbYesNo | platform::vbExclamation, m_sAddInTitle) != platform::vbYes)
        return;
    // The stored entry is read from the hidden column before the row is erased.
    const std::string entry = Rows[static_cast<std::size_t>(lRow - 1)].texts[kEntryColumn];
    Rows.erase(Rows.begin() + (lRow - 1));
    // The selection moves up one row: removing row 3 selects row 2, removing row 1 selects the new
    // row 1, and an empty list selects nothing.
    SelectRow(Rows.empty() ? 0 : std::max(1L, lRow - 1));
    // Removing by the stored text matches the list entry regardless of case.
    m_favorites.Remove(entry);
    if (m_save) m_save();
}

void FormFavoriteProcedures::CommandOK_Click() {
    const long lRow = SelectedRow();
    if (lRow == 0) {
        if (m_context.ui)
            m_context.ui->MsgBox(m_context.Texts().sLoadString(text::NothingSelected), platform::vbExclamation,
                                 m_sAddInTitle);
        return;
    }
    Choose(lRow);
}

void FormFavoriteProcedures::Choose(long lRow) {
    const ListRow& row = Rows[static_cast<std::size_t>(lRow - 1)];
    // The stored entry supplies component, procedure and kind. The project text is replaced by the
    // displayed one, which objFindFavoriteProject splits back into name and file.
    Chosen = objParseFavoriteEntry(row.texts[kEntryColumn]);
    Chosen.ProjectText = row.texts[0];
    Cancelled = false;
    // Hiding the form ends the dialog, since Surface's open reports Visible.
    Visible = false;
}

void FormFavoriteProcedures::CommandCancel_Click() {
    // Cancelled also starts out true, so a dialog closed without a choice counts as cancelled.
    Cancelled = true;
    Visible = false;
}

namespace {

// Joins only the four shown columns, not the hidden entry, for example "P (a.xls) | Module1 | Foo
// | <type name>".
std::string sRowText(const ListRow& row) {
    std::string text;
    for (std::size_t i = 0; i < FormFavoriteProcedures::kEntryColumn && i < row.texts.size(); ++i)
        text += (i ? " | " : "") + row.texts[i];
    return text;
}

}  // namespace

platform::FormSurface FormFavoriteProcedures::Surface() {
    platform::FormSurface surface;
    surface.form = "FormFavoriteProcedures";
    surface.caption = Caption;
    surface.width = kWidth;
    surface.height = kHeight;
    platform::FormField list{"Favorites", "", platform::FieldKind::ListBox};
    // Reports the selected row's text, or "" when nothing is selected.
    list.text = [this] { return SelectedRow() ? sRowText(Rows[static_cast<std::size_t>(SelectedRow() - 1)]) : ""; };
    list.setText = [this](const std::string& value) {
        // Matches ignore case, and if several rows give the same text the last one stays selected.
        // A value that matches no row leaves the selection unchanged.
        for (std::size_t i = 0; i < Rows.size(); ++i)
            if (platform::bEqualsIgnoreCase1252(sRowText(Rows[i]), value)) SelectRow(static_cast<long>(i + 1));
    };
    list.entries = [this] {
        std::vector<std::string> entries;
        for (const ListRow& row : Rows) entries.push_back(sRowText(row));
        return entries;
    };
    list.enabled = [] { return true; };
    surface.fields.push_back(std::move(list));
    // These message ids name the sort buttons and follow ColumnHeaders' order, so button i sorts
    // column i.
    const long columns[] = {text::Project, text::FileColumn, text::ProcedureColumn, text::TypeColumn};
    for (std::size_t column = 0; column < std::size(columns); ++column) {
        platform::FormButton sort{"Sort By " + localization::sControlNameOf(columns[column]), ColumnHeaders[column],
                                  false, false};
        sort.click = [this, column] { ListViewFavorites_ColumnClick(static_cast<long>(column)); };
        sort.enabled = [] { return true; };
        surface.buttons.push_back(std::move(sort));
    }
    // Each tuple holds a message id, caption, handler, default flag and cancel flag; OK is the
    // default button and Cancel the cancel button.
    const std::tuple<long, const std::string*, void (FormFavoriteProcedures::*)(), bool, bool> buttons[] = {
        {text::RemoveFavorite, &CommandRemoveCaption, &FormFavoriteProcedures::CommandRemove_Click, false, false},
        {text::OK, &CommandOKCaption, &FormFavoriteProcedures::CommandOK_Click, true, false},
        {text::Cancel, &CommandCancelCaption, &FormFavoriteProcedures::CommandCancel_Click, false, true}};
    for (const auto& [id, caption, click, isDefault, isCancel] : buttons) {
        platform::FormButton button{localization::sControlNameOf(id), *caption, isDefault, isCancel};
        // The handler is copied into the closure so it outlives the loop. The closure captures
        // this, so the surface must not outlive the form.
        button.click = [this, click = click] { (this->*click)(); };
        button.enabled = [] { return true; };
        surface.buttons.push_back(std::move(button));
    }
    surface.open = [this] { return Visible; };
    return surface;
}

void GoToFavoriteProcedure(FavoriteProcedures& favorites, const FavoriteServices& services,
                           const std::function<void(FormFavoriteProcedures&)>& showDialog) {
    // The save callback holds favorites and services by reference, and both outlive the form,
    // which ends in this function.
    FormFavoriteProcedures form(
        services.context, services.context.Texts().sLoadString(text::AddInTitle), favorites, [&] {
            if (services.context.store)
                favorites.Save(*services.context.store, services.sAddInKey, services.errorReport);
        });
    form.Load();
    if (showDialog) showDialog(form);
    // Cancelled stays true unless a row was chosen, which is also the case when showDialog is
    // empty.
    if (form.Cancelled) return;
    GoToFavorite(form.Chosen, services.context);
}

}  // namespace vantix::settings
