#pragma once
// The entry points of the scope operations' commands, and the add-in's own implementation: the
// seven operation objects of one connection, the Find dialog and the last results window.

#include <memory>

#include "operations/find/form_find.h"
#include "operations/operation.h"
#include "operations/scope_operations.h"

namespace vantix::shell {

class Vantix;

class OperationCommands {
public:
    virtual ~OperationCommands() = default;

    // Called once by the main object of the connection, before anything else.
    virtual void Attach(Vantix& vantix) { (void)vantix; }
    // A walk over a scope, or the procedure at the cursor alone.
    virtual void RunScopeOperation(operations::OperationKind kind, operations::OperationScope scope,
                                   const std::shared_ptr<host::VBProject>& project,
                                   const std::shared_ptr<host::VBComponent>& component) = 0;
    virtual void RunOperationOnCurrentProcedure(operations::OperationKind kind) = 0;
    virtual void ShowFind() = 0;
    // kind: Search, ProcedureCallers or ReviewSourceCode.
    virtual void ShowResultsWindowAgain(operations::OperationKind kind) = 0;
    virtual void CreateOperations() = 0;
    virtual void DropOperations() = 0;
};

class AddInOperations : public OperationCommands {
public:
    void Attach(Vantix& vantix) override { m_objVantix = &vantix; }
    void RunScopeOperation(operations::OperationKind kind, operations::OperationScope scope,
                           const std::shared_ptr<host::VBProject>& project,
                           const std::shared_ptr<host::VBComponent>& component) override;
    void RunOperationOnCurrentProcedure(operations::OperationKind kind) override;
    void ShowFind() override;
    void ShowResultsWindowAgain(operations::OperationKind kind) override;
    void CreateOperations() override;
    void DropOperations() override;

    // The operation objects, for front ends that pass options the menus do not (the command line).
    operations::ScopeOperations& Operations() { return m_objOperations; }
    // The object that runs an operation kind; nothing when it was not created.
    std::shared_ptr<operations::IOperation> objOperationOfKind(operations::OperationKind kind) const;
    // The context every operation object of this connection is created with.
    operations::OperationContext objOperationContext();

private:
    // Find Next's search, over the editor's active project and selected component.
    void RunFind(const operations::FindRequest& request);

    Vantix* m_objVantix = nullptr;
    operations::ScopeOperations m_objOperations;
    // Created on first use and only hidden between uses, so that its choices last.
    std::unique_ptr<operations::HostedFormFindView> findView;
    std::unique_ptr<operations::FormFind> findForm;
};

}  // namespace vantix::shell
