#pragma once
// StatisticsOperation (OperationKind::Statistics): counts code, comment and total lines, procedures
// and controls for each component of a component, project or project-group scope, adds them up per
// project and for the group, and lists them in its results window's statistics list.

#include <memory>

#include "host/vbe.h"
#include "operations/results_window.h"
#include "results/statistics_results.h"

namespace vantix::operations {

// The counts of one component, reading each line of its code module once. Total lines are the
// lines that are not blank after trimming; comment lines those of them that are comment lines;
// code lines the others. Controls are counted only with commandsEnabled, for UserForms and
// documents whose designer can be reached.
results::StatisticsCounts CountComponentStatistics(const std::shared_ptr<host::VBComponent>& component,
                                                   bool commandsEnabled);

// Adds counts to totals (each of the five numbers), staying within 32 bits.
void AddStatisticsCounts(results::StatisticsCounts& totals, const results::StatisticsCounts& counts);

class StatisticsOperation : public ResultsOperation {
public:
    explicit StatisticsOperation(OperationContext context);

    // Creates the results window on first use (false, after an error report, when it cannot be
    // created), clears it and walks the scope; ends with the list sorted by its first column.
    bool ExecuteOperation(const OperationRequest& request) override;
    // Nothing before the first run.
    results::StatisticsDocument* udResults() const { return resultsWindow.Statistics(); }

private:
    void BeforeExecuteOperation(OperationScope scope, bool& result) override;
    void BeforeExecuteOperationInProject(OperationScope scope, const std::shared_ptr<host::VBProject>& project,
                                         bool& result) override;
    void ExecuteOperationInComponent(const WalkStep& step, bool& result) override;
    void AfterExecuteOperationInProject(OperationScope scope, const std::shared_ptr<host::VBProject>& project) override;
    void AfterExecuteOperation(OperationScope scope) override;

    results::StatisticsCounts projectTotals;
    results::StatisticsCounts groupTotals;
};

}  // namespace vantix::operations
