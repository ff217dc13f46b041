#pragma once
// The results tool window of an operation that shows its results (find, callers, review,
// statistics): created through the editor the first time a run needs it, then kept with its
// document for later runs.

#include <memory>
#include <string>

#include "host/vbe.h"
#include "results/results_context.h"
#include "results/user_document_results.h"

namespace vantix::operations {

class ResultsWindow {
public:
    explicit ResultsWindow(results::ResultsContext ctx) : m_ctx(std::move(ctx)) {}

    // Creates the tool window on first use with the kind's fixed GUID, then clears the document
    // and enters its running state with the caption (ShowWindow). False, after an error report,
    // when the window cannot be created; the operation then does not run.
    bool bPrepare(long eOperation, const std::string& sCaption);

    // Nothing before the first successful bPrepare; TreeResults and Statistics also nothing when
    // the window shows the other kind.
    results::ResultsDocument* udResults() const { return m_udResults ? &m_udResults->Document() : nullptr; }
    results::TreeResultsDocument* TreeResults() const { return m_udResults ? m_udResults->Tree() : nullptr; }
    results::StatisticsDocument* Statistics() const { return m_udResults ? m_udResults->Statistics() : nullptr; }
    const std::shared_ptr<host::Window>& objWindow() const { return m_objWindow; }

private:
    results::ResultsContext m_ctx;
    std::shared_ptr<results::UserDocumentResults> m_udResults;
    std::shared_ptr<host::Window> m_objWindow;
};

// The caption of a kind's results window: its title text without "&", "..." and ":", followed by
// ": " and sDetail when sDetail is not empty (the searched text, the procedure name).
std::string sGetResultsWindowCaption(long eOperation, const std::string& sDetail);

}  // namespace vantix::operations
