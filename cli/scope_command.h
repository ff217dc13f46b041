#pragma once
// What the commands that run a scope operation share: the scope the folders and --component
// choose, and the run through the add-in's own operation object.

#include <memory>
#include <string>

#include "cli/session.h"
#include "operations/operation.h"

namespace vantix::cli {

// One folder is the project scope, several the project group; --component narrows to the first
// component of that name (UsageError when no loaded project has it).
struct ScopeTarget {
    long eOperationScope = 0;
    std::shared_ptr<host::VBProject> objProject;
    std::shared_ptr<host::VBComponent> objComponent;
};
ScopeTarget ResolveScope(Session& session);

// The options only the string search uses.
struct SearchArguments {
    std::string sSearchedString;
    bool bWholeWord = false;
    bool bTreatUnderscoreAsWordSeparator = false;
    bool bMatchCase = false;
    bool bPatternSearch = false;
    bool bExcludeComments = false;
};

// Runs the add-in's operation object of that kind over the resolved scope (or the given one)
// through the framework's single entry; returns that object.
std::shared_ptr<operations::IOperation> RunOperationOverScope(Session& session, long eOperation,
                                                              const SearchArguments& search = {});
std::shared_ptr<operations::IOperation> RunOperationOverScope(Session& session, long eOperation,
                                                              const ScopeTarget& target,
                                                              const SearchArguments& search = {});

}  // namespace vantix::cli
