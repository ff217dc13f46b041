#pragma once
// FormFavoriteProcedures: the list of favorites whose project is open, from which the user picks
// one to go to or removes some, as a model. Created for each use. A removal is saved at once and
// stays removed when the dialog is cancelled.

#include <functional>
#include <string>
#include <vector>

#include "code/code_context.h"
#include "platform/form_surface.h"
#include "settings/favorites/favorite_procedures.h"
#include "settings/reorderable_list/column_sorter.h"

namespace vantix::settings {

class FormFavoriteProcedures {
public:
    static constexpr long kWidth = 7800;
    static constexpr long kHeight = 4800;
    // Columns of a row past the four shown: the entry text and the procedure kind.
    static constexpr std::size_t kEntryColumn = 4;
    static constexpr std::size_t kKindColumn = 5;

    // favorites is borrowed for the dialog's life; save writes it after a removal.
    FormFavoriteProcedures(const code::CodeContext& context, std::string sAddInTitle, FavoriteProcedures& favorites,
                           std::function<void()> save);

    // One row per favorite whose project is open, sorted by procedure; the first row selected.
    void Load();

    void ListViewFavorites_ColumnClick(long lColumn);
    // Ctrl+1..9 sorts by a column, Delete removes; true when consumed.
    bool ListViewFavorites_KeyDown(char chKey, bool bDelete, bool bCtrl, bool bShift, bool bAlt);
    // A double click on a row (1-based) chooses it.
    void ListViewFavorites_DblClick(long lRow);
    void CommandRemove_Click();
    void CommandOK_Click();
    void CommandCancel_Click();
    // The form as front ends draw and scripts answer it: the list (a row named by its four
    // columns joined by " | "), the column sorts and the buttons; valid while the form lives.
    platform::FormSurface Surface();

    std::string Caption;
    std::vector<std::string> ColumnHeaders;  // Project, File, Procedure, Type
    std::vector<ListRow> Rows;
    ColumnSorter Sorter;
    std::string CommandRemoveCaption;
    std::string CommandOKCaption;
    std::string CommandCancelCaption;

    bool Visible = true;
    bool Cancelled = true;
    FavoriteEntry Chosen;  // the chosen row's project text, component, procedure and kind

    long SelectedRow() const;
    void SelectRow(long lRow);

private:
    void Choose(long lRow);

    code::CodeContext m_context;
    std::string m_sAddInTitle;
    FavoriteProcedures& m_favorites;
    std::function<void()> m_save;
};

// The Go To Favorite Procedure command: the dialog, then the chosen favorite.
void GoToFavoriteProcedure(FavoriteProcedures& favorites, const FavoriteServices& services,
                           const std::function<void(FormFavoriteProcedures&)>& showDialog);

}  // namespace vantix::settings
