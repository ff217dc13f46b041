#pragma once
// The results tool window of an operation that shows its results (find, callers, review,
// statistics): created through the editor the first time a run needs it, then kept with its
// document for later runs.

#include <memory>
#include <string>

#include "host/vbe.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "operations/operation_types.h"
#include "results/results_context.h"
#include "results/user_document_results.h"

namespace vantix::operations {

class ResultsWindow {
public:
    explicit ResultsWindow(results::ResultsContext context) : context(std::move(context)) {}

    // Creates the tool window on first use with the kind's fixed GUID, then clears the document
    // and enters its running state with the caption (ShowWindow). False, after an error report,
    // when the window cannot be created; the operation then does not run.
    bool bPrepare(OperationKind kind, const std::string& caption);

    // Nothing before the first successful bPrepare; TreeResults and Statistics also nothing when
    // the window shows the other kind.
    results::ResultsDocument* udResults() const { return form ? &form->Document() : nullptr; }
    results::TreeResultsDocument* TreeResults() const { return form ? form->Tree() : nullptr; }
    results::StatisticsDocument* Statistics() const { return form ? form->Statistics() : nullptr; }
    const std::shared_ptr<host::Window>& objWindow() const { return window; }

private:
    results::ResultsContext context;
    std::shared_ptr<results::UserDocumentResults> form;
    std::shared_ptr<host::Window> window;
};

// The caption of a kind's results window: its title text without "&", "..." and ":", followed by
// ": " and detail when detail is not empty (the searched text, the procedure name).
std::string sGetResultsWindowCaption(const localization::Texts& texts, OperationKind kind, const std::string& detail);

// What every operation that lists its results shares: its context, its results window and the
// walker that raises its events.
class ResultsOperation : public IOperation, protected OperationEvents {
public:
    std::shared_ptr<host::Window> objGetResultsWindow() override { return resultsWindow.objWindow(); }

protected:
    explicit ResultsOperation(OperationContext context)
        : context(std::move(context)), resultsWindow(this->context.results), walker(this->context, *this) {}

    OperationContext context;
    ResultsWindow resultsWindow;
    Operation walker;
};

}  // namespace vantix::operations
