#pragma once
// The seven scope operation objects the main object creates at start-up and keeps until
// shut-down, the single entry through which it runs one, and the "last results window used".

#include <array>
#include <functional>
#include <memory>

#include "operations/i_operation.h"

namespace vantix::operations {

// The operation objects, in the order start-up creates them.
enum class eOperationObject {
    XMLDocumentation,
    ProcedureCallers,
    SplitCombineLines,
    LineNumbering,
    Statistics,
    ReviewSourceCode,
    Find,
};
inline constexpr std::size_t kOperationObjectCount = 7;

using OperationFactory = std::function<std::shared_ptr<IOperation>()>;
// One factory per object, indexed by eOperationObject; an empty factory leaves its slot empty.
using OperationFactories = std::array<OperationFactory, kOperationObjectCount>;

class ScopeOperations {
public:
    // Creates the objects in start-up order. Objects created earlier are dropped first.
    void Create(const OperationFactories& colFactories);
    // Drops every object (shut-down).
    void Clear();
    // Nothing when the slot is empty.
    std::shared_ptr<IOperation> objGetOperation(eOperationObject eObject) const;

    // Recorded each time a results window becomes the active window.
    void SetLastResultsWindowType(long eOperation) { m_eLastResultsWindowType = eOperation; }
    long lGetLastResultsWindowType() const { return m_eLastResultsWindowType; }
    // Makes the last used results window visible again and gives it the focus (failures
    // ignored): search, procedure callers and review only, and only when that window exists.
    void ShowLastResultsWindow() const;

private:
    std::array<std::shared_ptr<IOperation>, kOperationObjectCount> m_colOperations;
    long m_eLastResultsWindowType = 0;
};

// Runs one scope operation: calls ExecuteOperation on it with the eleven arguments and returns its
// result.
bool RunScopeOperation(IOperation& objOperation, long eOperation, long eOperationScope,
                       const std::shared_ptr<host::VBProject>& objVBProject,
                       const std::shared_ptr<host::VBComponent>& objVBComponent, bool bHideWindowWhenFinished,
                       const std::string& sSearchedString, bool bWholeWord, bool bTreatUnderscoreAsWordSeparator,
                       bool bMatchCase, bool bPatternSearch, bool bExcludeComments);

}  // namespace vantix::operations
