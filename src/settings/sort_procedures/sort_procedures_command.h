#pragma once
// The Sort Procedures command: the procedures of the component selected in the project window,
// ordered in FormSortProcedures, rewritten with the editor disabled and the progress shown.

#include <functional>
#include <string>

#include "code/code_context.h"
#include "settings/error_report.h"
#include "settings/sort_procedures/form_sort_procedures.h"

namespace vantix::settings {

struct SortProceduresServices {
    code::CodeContext context;
    std::string sAddInTitle;
    // Shows the dialog modally; it is closed (Visible false) on return.
    std::function<void(FormSortProcedures&)> showDialog;
    // False disables the editor and marks the add-in busy; true restores it.
    std::function<void(bool bEnabled)> setIDEState;
    // The progress window: shown with a caption (false when it cannot be), the percentage (false
    // once the user cancelled), closed.
    std::function<bool(const std::string& sCaption)> showProgress;
    std::function<bool(long lPercent)> progress;
    std::function<void()> closeProgress;
    ErrorReport errorReport;
};

void SortProcedures(const SortProceduresServices& services);

}  // namespace vantix::settings
