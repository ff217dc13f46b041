#include "operations/scope_operations.h"

#include "operations/operation_types.h"

namespace vantix::operations {

namespace {

struct RecalledWindow {
    long eOperation;
    eOperationObject eObject;
};

// Statistics and the progress-only operations are not recalled.
constexpr std::array<RecalledWindow, 3> kRecalledWindows{{
    {eOperationReviewSourceCode, eOperationObject::ReviewSourceCode},
    {eOperationProcedureCallers, eOperationObject::ProcedureCallers},
    {eOperationSearch, eOperationObject::Find},
}};

}  // namespace

void ScopeOperations::Create(const OperationFactories& colFactories)
{
    Clear();
    for (std::size_t i = 0; i < kOperationObjectCount; ++i) {
        if (colFactories[i])
            m_colOperations[i] = colFactories[i]();
    }
}

void ScopeOperations::Clear()
{
    for (auto& objOperation : m_colOperations)
        objOperation.reset();
}

std::shared_ptr<IOperation> ScopeOperations::objGetOperation(eOperationObject eObject) const
{
    return m_colOperations[static_cast<std::size_t>(eObject)];
}

void ScopeOperations::ShowLastResultsWindow() const
{
    for (const RecalledWindow& recalled : kRecalledWindows) {
        if (recalled.eOperation != m_eLastResultsWindowType)
            continue;
        auto objOperation = objGetOperation(recalled.eObject);
        std::shared_ptr<host::Window> objWindow = objOperation ? objOperation->objGetResultsWindow() : nullptr;
        if (!objWindow)
            return;
        try {
            objWindow->SetVisible(true);
        } catch (const host::HostError&) {
        }
        try {
            objWindow->SetFocus();
        } catch (const host::HostError&) {
        }
        return;
    }
}

bool RunScopeOperation(IOperation& objOperation, long eOperation, long eOperationScope,
                       const std::shared_ptr<host::VBProject>& objVBProject,
                       const std::shared_ptr<host::VBComponent>& objVBComponent, bool bHideWindowWhenFinished,
                       const std::string& sSearchedString, bool bWholeWord, bool bTreatUnderscoreAsWordSeparator,
                       bool bMatchCase, bool bPatternSearch, bool bExcludeComments)
{
    return objOperation.ExecuteOperation(eOperation, eOperationScope, objVBProject, objVBComponent,
                                         bHideWindowWhenFinished, sSearchedString, bWholeWord,
                                         bTreatUnderscoreAsWordSeparator, bMatchCase, bPatternSearch, bExcludeComments);
}

}  // namespace vantix::operations
