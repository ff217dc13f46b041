#pragma once
// Operation kinds, scopes and component filters. The kind and scope numbers are fixed: the main
// object stores a kind, and the command table passes kinds and scopes as numbers.

namespace vantix::operations {

enum class OperationKind : long {
    Search = 1,
    ProcedureCallers = 2,
    Statistics = 5,
    AddLineNumbers = 8,
    RemoveLineNumbers = 9,
    SplitLines = 10,
    CombineLines = 11,
    ReviewSourceCode = 12,
    XMLDocumentation = 13,
};

enum class OperationScope : long {
    Selection = 1,
    CurrentProcedure = 2,
    Component = 3,
    Project = 4,
    ProjectGroup = 5,
};

// Which components of a project a walk visits, by component type.
enum class ComponentFilter {
    All,
    FormsAndDocuments,
    ClassModules,
    WithCode,
};

// The number a kind or scope is stored and passed as.
constexpr long NumberOf(OperationKind kind) { return static_cast<long>(kind); }
constexpr long NumberOf(OperationScope scope) { return static_cast<long>(scope); }

}  // namespace vantix::operations
