#pragma once
// FormSortProcedures: the dialog in which the user orders the procedures of one module, by a
// column sort or by hand (the reorderable list), as a model. Created for one use.

#include <string>
#include <vector>

#include "code/declarations.h"
#include "platform/form_surface.h"
#include "settings/reorderable_list/column_sorter.h"
#include "settings/reorderable_list/list_view_ex.h"
#include "settings/sort_procedures/sort_procedures.h"

namespace vantix::settings {

class FormSortProcedures {
public:
    // Designed size in twips.
    static constexpr long kWidth = 6600;
    static constexpr long kHeight = 5400;

    FormSortProcedures(platform::UserInterface* ui, const localization::Texts& texts, std::string sAddInTitle);
    // The list's events point at this object.
    FormSortProcedures(const FormSortProcedures&) = delete;
    FormSortProcedures& operator=(const FormSortProcedures&) = delete;

    // Fills the list in line order and selects the first row.
    void Load(const code::DeclarationCollection& procedures);

    void ListViewProcedures_ColumnClick(long lColumn);
    // A key in the list: Ctrl+1..9 (chDigit '1'..'9') sorts by that column; the moving keys go to
    // the reorderable list. True when consumed.
    bool ListViewProcedures_KeyDown(ListKey key, char chDigit, bool bCtrl, bool bShift, bool bAlt);
    void CommandOK_Click();
    void CommandCancel_Click();
    // The form as front ends draw and scripts answer it: the list view (a row named by its name
    // column), its header sorts, moves and the two move buttons; valid while the form lives.
    platform::FormSurface Surface();

    std::string Caption;
    std::vector<std::string> ColumnHeaders;  // Scope, Type, Name
    ListViewEx ListViewProcedures;
    ColumnSorter Sorter;
    std::string CommandOKCaption;
    std::string CommandCancelCaption;

    bool Visible = true;
    bool Cancelled = true;
    std::vector<SortedProcedure> SortedProcedures;
};

}  // namespace vantix::settings
