#pragma once
// FindOperation: the string search (operation kind 1). It lists every line of the scope that holds
// the searched text, once per line, in its results window, grouped by project, folder, component
// and procedure; the window then offers replace with the same tests.

#include <memory>
#include <string>

#include "host/vbe.h"
#include "operations/find_line_search.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "operations/results_window.h"

namespace vantix::operations {

class FindOperation : public IOperation, private OperationEvents {
public:
    explicit FindOperation(OperationContext ctx);

    // Stores the options, requires an active code pane for scopes 1 and 2 (message 901), creates
    // the results window on first use and walks the scope. True when nothing was found.
    bool ExecuteOperation(long eOperation, long eOperationScope,
                          const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                          const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                          bool bHideWindowWhenFinished, const std::string& sSearchedString, bool bWholeWord,
                          bool bTreatUnderscoreAsWordSeparator, bool bMatchCase, bool bPatternSearch,
                          bool bExcludeComments) override;
    std::shared_ptr<host::Window> objGetResultsWindow() override { return m_objResultsWindow.objWindow(); }

    // Nothing before the first run.
    results::TreeResultsDocument* udResults() const { return m_objResultsWindow.TreeResults(); }
    // The options of the last search.
    const LineSearchOptions& Options() const { return m_objOptions; }

private:
    void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     bool& r_bResult) override;
    void ExecuteOperationInProcedure(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     const std::string& sProcName, long eProcKind, long lStartLine,
                                     long lStartColumn, long lEndLine, long lEndColumn) override;
    void ExecuteOperationInSelection(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent, long lStartLine,
                                     long lStartColumn, long lEndLine, long lEndColumn) override;

    // The active code pane's module with its component and project (the selection and the
    // current procedure belong to it).
    bool bSearchActivePane(const LineSearchRange& objRange);
    bool bSearchModule(const std::shared_ptr<host::VBProject>& objProject,
                       const std::shared_ptr<host::VBComponent>& objComponent, host::CodeModule& objModule,
                       const LineSearchRange& objRange);

    OperationContext m_ctx;
    ResultsWindow m_objResultsWindow;
    Operation m_objOperation;
    LineSearchOptions m_objOptions;
};

}  // namespace vantix::operations
