#pragma once
// The seven scope operation objects the main object creates at start-up and keeps until
// shut-down, the single entry through which it runs one, and the "last results window used".

#include <array>
#include <functional>
#include <memory>
#include <optional>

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
    void Create(const OperationFactories& factories);
    // Drops every object (shut-down).
    void Clear();
    // Nothing when the slot is empty.
    std::shared_ptr<IOperation> objGetOperation(eOperationObject object) const;

    // Recorded each time a results window becomes the active window.
    void SetLastResultsWindowType(OperationKind kind) { lastResultsWindowType = kind; }
    std::optional<OperationKind> lGetLastResultsWindowType() const { return lastResultsWindowType; }
    // Makes the last used results window visible again and gives it the focus (failures
    // ignored): search, procedure callers and review only, and only when that window exists.
    void ShowLastResultsWindow() const;

private:
    std::array<std::shared_ptr<IOperation>, kOperationObjectCount> operations;
    std::optional<OperationKind> lastResultsWindowType;
};

// Runs one scope operation: calls ExecuteOperation on it with the request and returns its result.
bool RunScopeOperation(IOperation& operation, const OperationRequest& request);

}  // namespace vantix::operations
