#pragma once
// The features the add-in has built, bound for one connection: the seven scope operation objects
// and the commands that run them. Everything not built yet keeps PendingFeatures' behaviour.

#include <memory>

#include "operations/operation.h"
#include "operations/scope_operations.h"
#include "shell/features.h"

namespace vantix::shell {

class Vantix;

class AddInFeatures : public PendingFeatures {
public:
    void Attach(Vantix& objVantix) override { m_objVantix = &objVantix; }

    void RunScopeOperation(long lOperation, long lScope, const std::shared_ptr<host::VBProject>& objProject,
                           const std::shared_ptr<host::VBComponent>& objComponent) override;
    void RunOperationOnCurrentProcedure(long lOperation) override;
    void ShowResultsWindowAgain(long lOperation) override;
    void CreateOperations() override;
    void DropOperations() override;

    // The operation objects, for front ends that pass options the menus do not (the command line).
    operations::ScopeOperations& Operations() { return m_objOperations; }
    // The object that runs an operation kind; nothing when it was not created.
    std::shared_ptr<operations::IOperation> objOperationOfKind(long lOperation) const;
    // The context every operation object of this connection is created with.
    operations::OperationContext objOperationContext();

private:
    Vantix* m_objVantix = nullptr;
    operations::ScopeOperations m_objOperations;
};

}  // namespace vantix::shell
