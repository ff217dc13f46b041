#pragma once
// FindOperation: the string search (OperationKind::Search). It lists every line of the scope that
// holds the searched text, once per line, in its results window, grouped by project, folder, component
// and procedure; the window then offers replace with the same tests.

#include <memory>

#include "host/vbe.h"
#include "operations/find/find_line_search.h"
#include "operations/results_window.h"

namespace vantix::operations {

class FindOperation : public ResultsOperation {
public:
    explicit FindOperation(OperationContext context);

    // Stores the request's search options, requires an active code pane for the Selection and
    // CurrentProcedure scopes (message NoActiveCodeWindow), creates the results window on first
    // use and walks the scope. True when nothing was found.
    bool ExecuteOperation(const OperationRequest& request) override;
    // Nothing before the first run.
    results::TreeResultsDocument* udResults() const { return resultsWindow.TreeResults(); }
    // The options of the last search.
    const LineSearchOptions& Options() const { return options; }

private:
    void ExecuteOperationInComponent(const WalkStep& step, bool& result) override;
    void ExecuteOperationInProcedure(const WalkStep& step, const ProcedureSpan& procedure) override;
    void ExecuteOperationInSelection(const WalkStep& step, const SelectionSpan& selection) override;

    // The active code pane's module with its component and project (the selection and the
    // current procedure belong to it).
    bool SearchActivePane(const LineSearchRange& range);
    bool SearchModule(const std::shared_ptr<host::VBProject>& project,
                      const std::shared_ptr<host::VBComponent>& component, host::CodeModule& module,
                      const LineSearchRange& range);

    LineSearchOptions options;
};

}  // namespace vantix::operations
