/*
 * Counts lines, procedures and controls per component and keeps running totals for each project
 * and the group while a walk adds rows to the statistics list. The hooks depend on their order:
 * BeforeExecuteOperation sets up the group row, each project's Before hook clears projectTotals
 * and adds its row, each component adds its row and its counts, and the project's After hook
 * writes the totals back; AfterExecuteOperation sorts the list.
 */
#include "operations/statistics.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "code/line_rules.h"
#include "platform/text_case.h"

namespace vantix::operations {

namespace {

// The list ends sorted by its first column, ascending, with the sort arrow shown.
constexpr long kSortColumn = 1;
constexpr bool kShowSortArrow = true;

// Sums in 64 bits and clamps to the 32-bit range, so the largest 32-bit value plus 1 stays that
// value instead of wrapping.
std::int32_t AddWithin32Bits(std::int32_t a, std::int32_t b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

// Counts one line of the module text.
void CountLine(std::string_view line, results::StatisticsCounts& counts) {
    // Only blanks are skipped as indentation; a line of nothing but blanks is counted in no total.
    std::size_t first = 0;
    while (first < line.size() && line[first] == ' ') ++first;
    if (first == line.size()) return;
    ++counts.lTotalLines;
    // The comment test only looks at the start of the trimmed text: "'" or "Rem " (read in place,
    // as code::bIsCommentLine reads it).
    const std::string_view head = line.substr(first, 4);
    // head holds up to four characters from the first non-blank one and is never empty here. "Rem"
    // counts as a comment only when a fourth character follows and code::bIsBlank accepts it.
    if (head.front() == '\'' ||
        (head.size() > 3 && platform::bStartsWithIgnoreCase1252(head, "Rem") && code::bIsBlank(head[3])))
        ++counts.lCommentLines;
    else
        ++counts.lCodeLines;
}

std::int32_t CountControls(const std::shared_ptr<host::VBComponent>& component) {
    return code::GuardedRead(
        [&] {
            const auto designer = component->Designer();
            // A component without a designer, or one whose designer cannot be read, has 0
            // controls.
            return designer ? static_cast<std::int32_t>(designer->Count()) : std::int32_t{0};
        },
        std::int32_t{0});
}

}  // namespace

results::StatisticsCounts CountComponentStatistics(const std::shared_ptr<host::VBComponent>& component,
                                                   bool commandsEnabled) {
    results::StatisticsCounts counts;
    if (!component) return counts;
    const auto module = code::GuardedRead([&] { return component->CodeModule(); }, std::shared_ptr<host::CodeModule>());
    if (module) {
        const long lineCount = code::GuardedRead([&] { return module->CountOfLines(); }, 0L);
        // The whole text is read in one call and split on CRLF; an empty module or a failed read
        // yields no lines.
        const std::string text = lineCount > 0
                                     ? code::GuardedRead([&] { return module->Lines(1, lineCount); }, std::string())
                                     : std::string();
        std::size_t start = 0;
        // Text ending in CRLF gives one last empty piece, which CountLine ignores; start then
        // passes the end and the loop stops.
        while (start <= text.size() && !text.empty()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            CountLine(std::string_view(text).substr(start, end - start), counts);
            start = end + 2;
        }
        counts.lProcedures = static_cast<std::int32_t>(code::colGetProcedures(*module).size());
    }
    if (commandsEnabled && code::bIsDocumentOrForm(component)) counts.lControls = CountControls(component);
    return counts;
}

void AddStatisticsCounts(results::StatisticsCounts& totals, const results::StatisticsCounts& counts) {
    totals.lCodeLines = AddWithin32Bits(totals.lCodeLines, counts.lCodeLines);
    totals.lCommentLines = AddWithin32Bits(totals.lCommentLines, counts.lCommentLines);
    totals.lTotalLines = AddWithin32Bits(totals.lTotalLines, counts.lTotalLines);
    totals.lProcedures = AddWithin32Bits(totals.lProcedures, counts.lProcedures);
    totals.lControls = AddWithin32Bits(totals.lControls, counts.lControls);
}

StatisticsOperation::StatisticsOperation(OperationContext context) : ResultsOperation(std::move(context)) {}

bool StatisticsOperation::ExecuteOperation(const OperationRequest& request) {
    if (!resultsWindow.bPrepare(OperationKind::Statistics,
                                sGetResultsWindowCaption(context.results.code.Texts(), OperationKind::Statistics, "")))
        return false;
    return walker.RunOperation(request, ComponentFilter::WithCode,
                               {resultsWindow.udResults(), resultsWindow.objWindow(), false});
}

void StatisticsOperation::BeforeExecuteOperation(OperationScope, bool& result) {
    const auto& vbe = context.results.code.vbe;
    const long projectCount = vbe ? code::GuardedRead([&] { return vbe->VBProjects()->Count(); }, 0L) : 0L;
    // With no project open there is no group row, and result and groupTotals are left as they are.
    if (projectCount < 1) return;
    groupTotals = {};
    // The row starts at zero and is filled in by UpdateProjectGroupRow after each project.
    result = udResults()->AddProjectGroupRow(groupTotals);
}

void StatisticsOperation::BeforeExecuteOperationInProject(OperationScope scope,
                                                          const std::shared_ptr<host::VBProject>& project,
                                                          bool& result) {
    // Resetting here keeps each project's totals from carrying over into the next.
    projectTotals = {};
    result = udResults()->AddProjectRow(project, NumberOf(scope), projectTotals);
}

void StatisticsOperation::ExecuteOperationInComponent(const WalkStep& step, bool& result) {
    const results::StatisticsCounts counts = CountComponentStatistics(step.component, walker.bCommandsEnabled());
    result = udResults()->AddComponentRow(step.project, step.component, NumberOf(step.scope), counts);
    AddStatisticsCounts(projectTotals, counts);
}

void StatisticsOperation::AfterExecuteOperationInProject(OperationScope scope,
                                                         const std::shared_ptr<host::VBProject>& project) {
    results::StatisticsDocument* document = udResults();
    document->UpdateProjectRow(project, projectTotals);
    // Only a project-group walk adds into the group totals, and the group row is refreshed after
    // every project so it stays current as the walk goes on.
    if (scope != OperationScope::ProjectGroup) return;
    AddStatisticsCounts(groupTotals, projectTotals);
    document->UpdateProjectGroupRow(groupTotals);
}

void StatisticsOperation::AfterExecuteOperation(OperationScope) {
    udResults()->Sort(kSortColumn, results::SortAction::Ascending, kShowSortArrow);
}

}  // namespace vantix::operations
