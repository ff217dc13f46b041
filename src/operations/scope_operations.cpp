#include "operations/scope_operations.h"

#include "operations/operation_types.h"

namespace vantix::operations {

namespace {

struct RecalledWindow {
    OperationKind kind;
    eOperationObject object;
};

// Statistics and the progress-only operations are not recalled.
constexpr std::array<RecalledWindow, 3> kRecalledWindows{{
    {OperationKind::ReviewSourceCode, eOperationObject::ReviewSourceCode},
    {OperationKind::ProcedureCallers, eOperationObject::ProcedureCallers},
    {OperationKind::Search, eOperationObject::Find},
}};

}  // namespace

void ScopeOperations::Create(const OperationFactories& factories) {
    Clear();
    for (std::size_t i = 0; i < kOperationObjectCount; ++i) {
        if (factories[i]) operations[i] = factories[i]();
    }
}

void ScopeOperations::Clear() {
    for (auto& operation : operations) operation.reset();
}

std::shared_ptr<IOperation> ScopeOperations::objGetOperation(eOperationObject object) const {
    return operations[static_cast<std::size_t>(object)];
}

void ScopeOperations::ShowLastResultsWindow() const {
    for (const RecalledWindow& recalled : kRecalledWindows) {
        if (recalled.kind != lastResultsWindowType) continue;
        auto operation = objGetOperation(recalled.object);
        std::shared_ptr<host::Window> window = operation ? operation->objGetResultsWindow() : nullptr;
        if (!window) return;
        try {
            window->SetVisible(true);
        } catch (const host::HostError&) {}
        try {
            window->SetFocus();
        } catch (const host::HostError&) {}
        return;
    }
}

bool RunScopeOperation(IOperation& operation, const OperationRequest& request) {
    return operation.ExecuteOperation(request);
}

}  // namespace vantix::operations
