/*
 * Turns the loaded folders and --component into an operation scope and runs the add-in's operation
 * of a given kind over it. ResolveScope reads the session's loaded projects, so LoadProjects must
 * come first. RunOperationOverScope builds an OperationRequest from the scope and the search
 * options, hands it to RunScopeOperation and returns the operation object so the caller can read
 * its results.
 */
#include "cli/scope_command.h"

#include <ostream>

#include "localization/resources.h"
#include "operations/scope_operations.h"
#include "platform/text_case.h"

namespace vantix::cli {

ScopeTarget ResolveScope(Session& session) {
    ScopeTarget target;
    const auto& colProjects = session.Loaded().projects;
    const std::string& sComponent = session.Options().component;
    if (!sComponent.empty()) {
        for (const auto& folder : colProjects) {
            for (const auto& objComponent : folder.memoryComponents) {
                // Names are compared without regard to case in Windows-1252, and projects and
                // components are searched in load order, so the first match wins; Module1 matches
                // --component MODULE1.
                if (platform::bEqualsIgnoreCase1252(objComponent->Name(), sComponent)) {
                    target.scope = operations::OperationScope::Component;
                    target.project = folder.project;
                    target.component = objComponent;
                    return target;
                }
            }
        }
        throw UsageError("--component " + sComponent + ": no such component in the projects given");
    }
    if (colProjects.size() == 1) {
        target.scope = operations::OperationScope::Project;
        target.project = colProjects.front().project;
    } else {
        target.scope = operations::OperationScope::ProjectGroup;
    }
    return target;
}

std::shared_ptr<operations::IOperation> RunOperationOverScope(Session& session, operations::OperationKind kind,
                                                              std::optional<operations::LineSearchOptions> search) {
    return RunOperationOverScope(session, kind, ResolveScope(session), std::move(search));
}

std::shared_ptr<operations::IOperation> RunOperationOverScope(Session& session, operations::OperationKind kind,
                                                              const ScopeTarget& target,
                                                              std::optional<operations::LineSearchOptions> search) {
    std::shared_ptr<operations::IOperation> operation = session.Operation(kind);
    operations::OperationRequest request;
    request.kind = kind;
    request.scope = target.scope;
    request.project = target.project;
    request.component = target.component;
    request.search = std::move(search);
    operations::RunScopeOperation(*operation, request);
    return operation;
}

}  // namespace vantix::cli
