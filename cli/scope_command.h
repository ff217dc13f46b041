#pragma once
// What the commands that run a scope operation share: the scope the folders and --component
// choose, and the run through the add-in's own operation object.

#include <memory>
#include <optional>

#include "cli/session.h"
#include "operations/operation.h"
#include "operations/operation_request.h"

namespace vantix::cli {

// One folder is the project scope, several the project group; --component narrows to the first
// component of that name (UsageError when no loaded project has it).
struct ScopeTarget {
    operations::OperationScope scope = operations::OperationScope::ProjectGroup;
    std::shared_ptr<host::VBProject> project;
    std::shared_ptr<host::VBComponent> component;
};
ScopeTarget ResolveScope(Session& session);

// Runs the add-in's operation object of that kind over the resolved scope (or the given one)
// through the framework's single entry, with the search options for the string search; returns
// that object.
std::shared_ptr<operations::IOperation> RunOperationOverScope(Session& session, operations::OperationKind kind,
                                                              std::optional<operations::LineSearchOptions> search = {});
std::shared_ptr<operations::IOperation> RunOperationOverScope(Session& session, operations::OperationKind kind,
                                                              const ScopeTarget& target,
                                                              std::optional<operations::LineSearchOptions> search = {});

}  // namespace vantix::cli
