#pragma once
// The results of the statistics run: one row per project group, project and component with its
// line, procedure and control counts, sortable by any column.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/vbe.h"
#include "results/results_document.h"

namespace vantix::results {

// The five numbers of a statistics row.
struct StatisticsCounts {
    std::int32_t lCodeLines = 0;
    std::int32_t lCommentLines = 0;
    std::int32_t lTotalLines = 0;
    std::int32_t lProcedures = 0;
    std::int32_t lControls = 0;
};

// Toggle: ascending on a new column, reversed on the same column.
enum class SortAction { Toggle, Ascending, Descending };

class StatisticsDocument : public ResultsDocument {
public:
    explicit StatisticsDocument(ResultsContext context);

    // Each returns false when the row cannot be added (reported). The scope (project, project
    // group) decides how far a row is indented.
    bool AddProjectGroupRow(const StatisticsCounts& counts);
    bool AddProjectRow(const std::shared_ptr<host::VBProject>& project, long scope, const StatisticsCounts& counts);
    bool AddComponentRow(const std::shared_ptr<host::VBProject>& project,
                         const std::shared_ptr<host::VBComponent>& component, long scope,
                         const StatisticsCounts& counts);
    // Rewrite the numbers of a row added before: the totals are known only after its components.
    bool UpdateProjectGroupRow(const StatisticsCounts& counts);
    bool UpdateProjectRow(const std::shared_ptr<host::VBProject>& project, const StatisticsCounts& counts);
    // The row with this key; false, reported, when there is none.
    bool UpdateRow(const std::string& key, const StatisticsCounts& counts);
    // Column 1..7. Projects keep their order; the components of each project are ordered.
    void Sort(long column, SortAction action, bool showArrow);

    // Tab-separated, a header line first.
    void WriteControlContent(const std::function<void(std::string_view)>& write) const override;
    bool IsEmpty() const override { return list.Items().empty(); }

    ResultList& ListViewResults() { return list; }
    const ResultList& ListViewResults() const { return list; }

protected:
    // Clears the rows and sets the column headers.
    void ClearContent() override;
    void FinishRun() override;

private:
    // Appends a row and fills its other fields before the observer is told; false, reported, when
    // the key is used.
    bool AddRow(const std::string& key, const std::string& text, long rowImage,
                const std::function<void(ResultListItem&)>& fill);
    void SetRowCounts(ResultListItem& item, const StatisticsCounts& counts, bool withShares);

    ResultList list;
    long sortColumn = 0;
    bool sortDescending = false;
};

}  // namespace vantix::results
