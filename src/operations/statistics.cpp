#include "operations/statistics.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "code/code_location.h"
#include "code/declarations.h"
#include "code/guarded.h"
#include "code/line_rules.h"

namespace vantix::operations {

namespace {

std::int32_t lAddWithin32Bits(std::int32_t a, std::int32_t b)
{
    const std::int64_t lSum = static_cast<std::int64_t>(a) + b;
    if (lSum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (lSum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(lSum);
}

// Counts one line of the module text.
void CountLine(std::string_view sLine, results::StatisticsCounts& r_objCounts)
{
    const std::size_t lFirst = sLine.find_first_not_of(' ');
    if (lFirst == std::string_view::npos)
        return;
    ++r_objCounts.lTotalLines;
    // The comment test only looks at the start of the trimmed text: "'" or "Rem ".
    if (code::bIsCommentLine(std::string(sLine.substr(lFirst, 4))))
        ++r_objCounts.lCommentLines;
    else
        ++r_objCounts.lCodeLines;
}

std::int32_t lCountControls(const std::shared_ptr<host::VBComponent>& objComponent)
{
    return code::GuardedRead(
        [&] {
            const auto objDesigner = objComponent->Designer();
            return objDesigner ? static_cast<std::int32_t>(objDesigner->Count()) : std::int32_t{0};
        },
        std::int32_t{0});
}

}  // namespace

results::StatisticsCounts CountComponentStatistics(const std::shared_ptr<host::VBComponent>& objComponent,
                                                   bool bCommandsEnabled)
{
    results::StatisticsCounts objCounts;
    if (!objComponent)
        return objCounts;
    const auto objCodeModule = code::GuardedRead([&] { return objComponent->CodeModule(); },
                                                     std::shared_ptr<host::CodeModule>());
    if (objCodeModule) {
        const long lCountOfLines = code::GuardedRead([&] { return objCodeModule->CountOfLines(); }, 0L);
        const std::string sText =
            lCountOfLines > 0 ? code::GuardedRead([&] { return objCodeModule->Lines(1, lCountOfLines); },
                                                      std::string())
                              : std::string();
        std::size_t lStart = 0;
        while (lStart <= sText.size() && !sText.empty()) {
            std::size_t lEnd = sText.find("\r\n", lStart);
            if (lEnd == std::string::npos)
                lEnd = sText.size();
            CountLine(std::string_view(sText).substr(lStart, lEnd - lStart), objCounts);
            lStart = lEnd + 2;
        }
        objCounts.lProcedures = static_cast<std::int32_t>(code::colGetProcedures(*objCodeModule).size());
    }
    if (bCommandsEnabled && code::bIsDocumentOrForm(objComponent))
        objCounts.lControls = lCountControls(objComponent);
    return objCounts;
}

void AddStatisticsCounts(results::StatisticsCounts& r_objTotals, const results::StatisticsCounts& objCounts)
{
    r_objTotals.lCodeLines = lAddWithin32Bits(r_objTotals.lCodeLines, objCounts.lCodeLines);
    r_objTotals.lCommentLines = lAddWithin32Bits(r_objTotals.lCommentLines, objCounts.lCommentLines);
    r_objTotals.lTotalLines = lAddWithin32Bits(r_objTotals.lTotalLines, objCounts.lTotalLines);
    r_objTotals.lProcedures = lAddWithin32Bits(r_objTotals.lProcedures, objCounts.lProcedures);
    r_objTotals.lControls = lAddWithin32Bits(r_objTotals.lControls, objCounts.lControls);
}

StatisticsOperation::StatisticsOperation(OperationContext ctx)
    : m_ctx(std::move(ctx)), m_objResultsWindow(m_ctx.results), m_objOperation(m_ctx, *this)
{
}

bool StatisticsOperation::ExecuteOperation(long eOperation, long eOperationScope,
                                           const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                                           const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                                           bool bHideWindowWhenFinished, const std::string&, bool, bool, bool, bool,
                                           bool)
{
    if (!m_objResultsWindow.bPrepare(eOperationStatistics, sGetResultsWindowCaption(eOperationStatistics, "")))
        return false;
    return m_objOperation.RunOperation(eOperation, eOperationScope, eComponentFilterWithCode,
                                       m_objResultsWindow.udResults(), m_objResultsWindow.objWindow(), false,
                                       objSelectedVBProject, objSelectedVBComponent, bHideWindowWhenFinished);
}

void StatisticsOperation::BeforeExecuteOperation(long, bool& r_bResult)
{
    const auto& vbe = m_ctx.results.code.vbe;
    const long lProjects = vbe ? code::GuardedRead([&] { return vbe->VBProjects()->Count(); }, 0L) : 0L;
    if (lProjects < 1)
        return;
    m_objGroupTotals = {};
    r_bResult = udResults()->AddProjectGroupRow(m_objGroupTotals);
}

void StatisticsOperation::BeforeExecuteOperationInProject(long eOperationScope,
                                                          const std::shared_ptr<host::VBProject>& objVBProject,
                                                          bool& r_bResult)
{
    m_objProjectTotals = {};
    r_bResult = udResults()->AddProjectRow(objVBProject, eOperationScope, m_objProjectTotals);
}

void StatisticsOperation::ExecuteOperationInComponent(long, long eOperationScope,
                                                      const std::shared_ptr<host::VBProject>& objVBProject,
                                                      const std::shared_ptr<host::VBComponent>& objVBComponent,
                                                      bool& r_bResult)
{
    const results::StatisticsCounts objCounts =
        CountComponentStatistics(objVBComponent, m_objOperation.bCommandsEnabled());
    r_bResult = udResults()->AddComponentRow(objVBProject, objVBComponent, eOperationScope, objCounts);
    AddStatisticsCounts(m_objProjectTotals, objCounts);
}

void StatisticsOperation::AfterExecuteOperationInProject(long eOperationScope,
                                                         const std::shared_ptr<host::VBProject>& objVBProject)
{
    results::StatisticsDocument* ud = udResults();
    ud->UpdateProjectRow(objVBProject, m_objProjectTotals);
    if (eOperationScope != eScopeProjectGroup)
        return;
    AddStatisticsCounts(m_objGroupTotals, m_objProjectTotals);
    ud->UpdateProjectGroupRow(m_objGroupTotals);
}

void StatisticsOperation::AfterExecuteOperation(long)
{
    udResults()->Sort(1, results::SortAction::Ascending, true);
}

}  // namespace vantix::operations
