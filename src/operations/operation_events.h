#pragma once
// The events an Operation raises during a walk, one virtual per event in declaration order; every
// handler is optional (empty by default). r_bResult arrives true; a handler that sets it false
// stops the walk (component and the two Before events), and the run counts as cancelled.

#include <memory>
#include <string>

#include "host/vbe.h"

namespace vantix::operations {

class OperationEvents {
public:
    virtual ~OperationEvents() = default;

    // Once per visited component (scopes 3, 4, 5).
    virtual void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                             const std::shared_ptr<host::VBProject>& objVBProject,
                                             const std::shared_ptr<host::VBComponent>& objVBComponent,
                                             bool& r_bResult)
    {
        (void)eOperation, (void)eOperationScope, (void)objVBProject, (void)objVBComponent, (void)r_bResult;
    }
    // Once (scope 2): the procedure at the cursor, or the declarations section with sProcName "".
    // Lines and columns are 1-based and inclusive; the end column is 9999.
    virtual void ExecuteOperationInProcedure(long eOperation, long eOperationScope,
                                             const std::shared_ptr<host::VBProject>& objVBProject,
                                             const std::shared_ptr<host::VBComponent>& objVBComponent,
                                             const std::string& sProcName, long eProcKind, long lStartLine,
                                             long lStartColumn, long lEndLine, long lEndColumn)
    {
        (void)eOperation, (void)eOperationScope, (void)objVBProject, (void)objVBComponent, (void)sProcName,
            (void)eProcKind, (void)lStartLine, (void)lStartColumn, (void)lEndLine, (void)lEndColumn;
    }
    // Once (scope 1): the active pane's selection as the editor reports it (zeros when unreadable).
    virtual void ExecuteOperationInSelection(long eOperation, long eOperationScope,
                                             const std::shared_ptr<host::VBProject>& objVBProject,
                                             const std::shared_ptr<host::VBComponent>& objVBComponent,
                                             long lStartLine, long lStartColumn, long lEndLine, long lEndColumn)
    {
        (void)eOperation, (void)eOperationScope, (void)objVBProject, (void)objVBComponent, (void)lStartLine,
            (void)lStartColumn, (void)lEndLine, (void)lEndColumn;
    }
    // At the end of a cancelled run.
    virtual void CancelOperation(long eOperationScope) { (void)eOperationScope; }
    // At the end of a run that was not cancelled.
    virtual void AfterExecuteOperation(long eOperationScope) { (void)eOperationScope; }
    // Before the walk, project-group scope only.
    virtual void BeforeExecuteOperation(long eOperationScope, bool& r_bResult)
    {
        (void)eOperationScope, (void)r_bResult;
    }
    // After the last component of a project, unless cancelled.
    virtual void AfterExecuteOperationInProject(long eOperationScope,
                                                const std::shared_ptr<host::VBProject>& objVBProject)
    {
        (void)eOperationScope, (void)objVBProject;
    }
    // Before the first component of each unlocked project (scopes 4, 5).
    virtual void BeforeExecuteOperationInProject(long eOperationScope,
                                                 const std::shared_ptr<host::VBProject>& objVBProject,
                                                 bool& r_bResult)
    {
        (void)eOperationScope, (void)objVBProject, (void)r_bResult;
    }
};

}  // namespace vantix::operations
