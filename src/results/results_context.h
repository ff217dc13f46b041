#pragma once
// What a results document and the operation framework need from one connection. The context
// borrows everything and may be copied freely.

#include <functional>
#include <memory>
#include <string>

#include "code/code_context.h"
#include "platform/clipboard.h"

namespace vantix::results {

// Routes an unexpected failure to the add-in's error report: error number, description,
// procedure name and the text of the failing statement.
using ErrorReporter = std::function<void(const std::string& sNumber, const std::string& sDescription,
                                         const std::string& sProcedure, const std::string& sLine)>;

struct ResultsContext {
    // Editor, user interface and localized texts.
    code::CodeContext code;
    platform::Clipboard* clipboard = nullptr;
    // Unset: failures are swallowed.
    ErrorReporter ShowErrorReport;
    // Told the operation kind of a results window each time it becomes the active window.
    std::function<void(long eOperation)> OnResultsWindowActivated;
};

// Reports a failure through ctx (nothing when it has no reporter).
void ReportFailure(const ResultsContext& ctx, int lNumber, const std::string& sDescription,
                   const std::string& sProcedure, const std::string& sLine);

// A whole number with digit grouping ("1,234", "-5").
std::string sFormatWholeNumber(long long lValue);

}  // namespace vantix::results
