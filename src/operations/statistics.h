#pragma once
// StatisticsOperation: counts code, comment and total lines, procedures and controls for each
// component of a component, project or project-group scope (operation kind 5), adds them up per
// project and for the group, and lists them in its results window's statistics list.

#include <memory>
#include <string>

#include "host/vbe.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "operations/results_window.h"
#include "results/statistics_results.h"

namespace vantix::operations {

// The counts of one component, reading each line of its code module once. Total lines are the
// lines that are not blank after trimming; comment lines those of them that are comment lines;
// code lines the others. Controls are counted only with bCommandsEnabled, for UserForms and
// documents whose designer can be reached.
results::StatisticsCounts CountComponentStatistics(const std::shared_ptr<host::VBComponent>& objComponent,
                                                   bool bCommandsEnabled);

// Adds b to a (each of the five numbers), staying within 32 bits.
void AddStatisticsCounts(results::StatisticsCounts& r_objTotals, const results::StatisticsCounts& objCounts);

class StatisticsOperation : public IOperation, private OperationEvents {
public:
    explicit StatisticsOperation(OperationContext ctx);

    // Creates the results window on first use (false, after an error report, when it cannot be
    // created), clears it and walks the scope; ends with the list sorted by its first column.
    bool ExecuteOperation(long eOperation, long eOperationScope,
                          const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                          const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                          bool bHideWindowWhenFinished, const std::string& sSearchedString, bool bWholeWord,
                          bool bTreatUnderscoreAsWordSeparator, bool bMatchCase, bool bPatternSearch,
                          bool bExcludeComments) override;
    std::shared_ptr<host::Window> objGetResultsWindow() override { return m_objResultsWindow.objWindow(); }

    // Nothing before the first run.
    results::StatisticsDocument* udResults() const { return m_objResultsWindow.Statistics(); }

private:
    void BeforeExecuteOperation(long eOperationScope, bool& r_bResult) override;
    void BeforeExecuteOperationInProject(long eOperationScope, const std::shared_ptr<host::VBProject>& objVBProject,
                                         bool& r_bResult) override;
    void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     bool& r_bResult) override;
    void AfterExecuteOperationInProject(long eOperationScope,
                                        const std::shared_ptr<host::VBProject>& objVBProject) override;
    void AfterExecuteOperation(long eOperationScope) override;

    OperationContext m_ctx;
    ResultsWindow m_objResultsWindow;
    Operation m_objOperation;
    results::StatisticsCounts m_objProjectTotals;
    results::StatisticsCounts m_objGroupTotals;
};

}  // namespace vantix::operations
