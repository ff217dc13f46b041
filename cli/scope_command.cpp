#include "cli/scope_command.h"

#include <ostream>

#include "localization/resources.h"
#include "operations/scope_operations.h"

namespace vantix::cli {

ScopeTarget ResolveScope(Session& session)
{
    ScopeTarget target;
    const auto& colProjects = session.Loaded().projects;
    const std::string& sComponent = session.Options().component;
    if (!sComponent.empty()) {
        for (const auto& folder : colProjects) {
            for (const auto& objComponent : folder.memoryComponents) {
                if (objComponent->Name() == sComponent) {
                    target.eOperationScope = operations::eScopeComponent;
                    target.objProject = folder.project;
                    target.objComponent = objComponent;
                    return target;
                }
            }
        }
        throw UsageError("--component " + sComponent + ": no such component in the projects given");
    }
    if (colProjects.size() == 1) {
        target.eOperationScope = operations::eScopeProject;
        target.objProject = colProjects.front().project;
    } else {
        target.eOperationScope = operations::eScopeProjectGroup;
    }
    return target;
}

std::shared_ptr<operations::IOperation> RunOperationOverScope(Session& session, long eOperation,
                                                              const SearchArguments& search)
{
    return RunOperationOverScope(session, eOperation, ResolveScope(session), search);
}

std::shared_ptr<operations::IOperation> RunOperationOverScope(Session& session, long eOperation,
                                                              const ScopeTarget& target, const SearchArguments& search)
{
    std::shared_ptr<operations::IOperation> objOperation = session.Operation(eOperation);
    operations::RunScopeOperation(*objOperation, eOperation, target.eOperationScope, target.objProject,
                                  target.objComponent, false, search.sSearchedString, search.bWholeWord,
                                  search.bTreatUnderscoreAsWordSeparator, search.bMatchCase, search.bPatternSearch,
                                  search.bExcludeComments);
    return objOperation;
}

}  // namespace vantix::cli
