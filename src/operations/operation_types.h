#pragma once
// The numbers that name operation kinds, scopes and component filters. The values are fixed:
// the main object stores a kind, and the command table passes scopes.

namespace vantix::operations {

enum eOperation : long {
    eOperationSearch = 1,
    eOperationProcedureCallers = 2,
    eOperationStatistics = 5,
    eOperationAddLineNumbers = 8,
    eOperationRemoveLineNumbers = 9,
    eOperationSplitLines = 10,
    eOperationCombineLines = 11,
    eOperationReviewSourceCode = 12,
    eOperationXMLDocumentation = 13,
};

enum eOperationScope : long {
    eScopeSelection = 1,
    eScopeCurrentProcedure = 2,
    eScopeComponent = 3,
    eScopeProject = 4,
    eScopeProjectGroup = 5,
};

// Which components of a project a walk visits, by component type.
enum eComponentFilter : int {
    eComponentFilterAll = 0,
    eComponentFilterFormsAndDocuments = 1,
    eComponentFilterClassModules = 2,
    eComponentFilterWithCode = 3,
};

}  // namespace vantix::operations
