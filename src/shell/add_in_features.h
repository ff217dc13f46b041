#pragma once
// The features the add-in has built, bound for one connection: the seven scope operation objects
// and the commands that run them. Everything not built yet keeps PendingFeatures' behaviour.

#include <memory>

#include "operations/form_find.h"
#include "operations/operation.h"
#include "operations/scope_operations.h"
#include "shell/features.h"

namespace vantix::shell {

class Vantix;

class AddInFeatures : public PendingFeatures {
public:
    void Attach(Vantix& objVantix) override { m_objVantix = &objVantix; }
    // True for the targets whose entry points this class overrides below.
    bool bBuilt(ActionTarget eTarget) const override;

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
