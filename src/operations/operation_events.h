#pragma once
// The events an Operation raises during a walk, one virtual per event in declaration order; every
// handler is optional (empty by default). A `result` argument arrives true; a handler that sets it
// false stops the walk (component and the two Before events), and the run counts as cancelled.

#include <memory>
#include <string>

#include "host/vbe.h"
#include "operations/operation_types.h"

namespace vantix::operations {

// Where the walk is: the run's kind and scope, and the project and component at hand.
struct WalkStep {
    OperationKind kind;
    OperationScope scope;
    std::shared_ptr<host::VBProject> project;
    std::shared_ptr<host::VBComponent> component;
};

// A range of the active code pane. Lines and columns are 1-based and inclusive.
struct SelectionSpan {
    long startLine = 0;
    long startColumn = 0;
    long endLine = 0;
    long endColumn = 0;
};

// The procedure at the cursor, or the declarations section with an empty name.
struct ProcedureSpan {
    std::string name;
    host::vbext_ProcKind kind = host::vbext_pk_Proc;
    SelectionSpan lines;
};

class OperationEvents {
public:
    virtual ~OperationEvents() = default;

    // Once per visited component (scopes Component, Project and ProjectGroup).
    virtual void ExecuteOperationInComponent(const WalkStep& step, bool& result) { (void)step, (void)result; }
    // Once (scope CurrentProcedure). The procedure's end column is kProcedureEndColumn.
    virtual void ExecuteOperationInProcedure(const WalkStep& step, const ProcedureSpan& procedure) {
        (void)step, (void)procedure;
    }
    // Once (scope Selection): the active pane's selection as the editor reports it (zeros when
    // unreadable).
    virtual void ExecuteOperationInSelection(const WalkStep& step, const SelectionSpan& selection) {
        (void)step, (void)selection;
    }
    // At the end of a cancelled run.
    virtual void CancelOperation(OperationScope scope) { (void)scope; }
    // At the end of a run that was not cancelled.
    virtual void AfterExecuteOperation(OperationScope scope) { (void)scope; }
    // Before the walk, scope ProjectGroup only.
    virtual void BeforeExecuteOperation(OperationScope scope, bool& result) { (void)scope, (void)result; }
    // After the last component of a project, unless cancelled.
    virtual void AfterExecuteOperationInProject(OperationScope scope, const std::shared_ptr<host::VBProject>& project) {
        (void)scope, (void)project;
    }
    // Before the first component of each unlocked project (scopes Project and ProjectGroup).
    virtual void BeforeExecuteOperationInProject(OperationScope scope, const std::shared_ptr<host::VBProject>& project,
                                                 bool& result) {
        (void)scope, (void)project, (void)result;
    }
};

// The end column the current-procedure event reports: past any line's end.
inline constexpr long kProcedureEndColumn = 9999;

}  // namespace vantix::operations
