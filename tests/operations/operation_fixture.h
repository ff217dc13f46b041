#pragma once
// The main object's editor state and an event sink that logs every event of a walk.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "operations/operation.h"
#include "results/results_fixture.h"

namespace vantix::operations::testing {

using results::testing::ComponentSpec;
using results::testing::Editor;

// The main object's editor state: commands count as enabled until the editor is disabled.
class RecordingIdeState : public IdeStateControl {
public:
    void SetIDEState(bool bEnabled) override
    {
        calls.push_back(bEnabled);
        m_bEnabled = bEnabled;
    }
    bool bCommandsEnabled() override { return m_bEnabled && bCommandsAvailable; }

    std::vector<bool> calls;
    bool bCommandsAvailable = true;

private:
    bool m_bEnabled = true;
};

class RecordingEvents : public OperationEvents {
public:
    void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     bool& r_bResult) override
    {
        log.push_back("Component(" + std::to_string(eOperation) + ", " + std::to_string(eOperationScope) + ", " +
                      objVBProject->Name() + "." + objVBComponent->Name() + ")");
        if (op && op->ProgressForm())
            statusTexts.push_back(op->ProgressForm()->StatusBarProgressText());
        if (onComponent)
            onComponent(objVBComponent);
        if (refusedComponents.count(objVBComponent->Name()))
            r_bResult = false;
    }
    void ExecuteOperationInProcedure(long eOperation, long eOperationScope, const std::shared_ptr<host::VBProject>&,
                                     const std::shared_ptr<host::VBComponent>&, const std::string& sProcName,
                                     long eProcKind, long lStartLine, long lStartColumn, long lEndLine,
                                     long lEndColumn) override
    {
        log.push_back("Procedure(" + std::to_string(eOperation) + ", " + std::to_string(eOperationScope) + ", '" +
                      sProcName + "', " + std::to_string(eProcKind) + ", " + std::to_string(lStartLine) + ", " +
                      std::to_string(lStartColumn) + ", " + std::to_string(lEndLine) + ", " +
                      std::to_string(lEndColumn) + ")");
    }
    void ExecuteOperationInSelection(long eOperation, long eOperationScope, const std::shared_ptr<host::VBProject>&,
                                     const std::shared_ptr<host::VBComponent>&, long lStartLine, long lStartColumn,
                                     long lEndLine, long lEndColumn) override
    {
        log.push_back("Selection(" + std::to_string(eOperation) + ", " + std::to_string(eOperationScope) + ", " +
                      std::to_string(lStartLine) + ", " + std::to_string(lStartColumn) + ", " +
                      std::to_string(lEndLine) + ", " + std::to_string(lEndColumn) + ")");
    }
    void CancelOperation(long eOperationScope) override
    {
        log.push_back("Cancel(" + std::to_string(eOperationScope) + ")");
    }
    void AfterExecuteOperation(long eOperationScope) override
    {
        log.push_back("After(" + std::to_string(eOperationScope) + ")");
    }
    void BeforeExecuteOperation(long eOperationScope, bool& r_bResult) override
    {
        log.push_back("Before(" + std::to_string(eOperationScope) + ")");
        r_bResult = bBeforeResult;
    }
    void AfterExecuteOperationInProject(long eOperationScope,
                                        const std::shared_ptr<host::VBProject>& objVBProject) override
    {
        log.push_back("AfterProject(" + std::to_string(eOperationScope) + ", " + objVBProject->Name() + ")");
    }
    void BeforeExecuteOperationInProject(long eOperationScope, const std::shared_ptr<host::VBProject>& objVBProject,
                                         bool& r_bResult) override
    {
        log.push_back("BeforeProject(" + std::to_string(eOperationScope) + ", " + objVBProject->Name() + ")");
        if (refusedProjects.count(objVBProject->Name()))
            r_bResult = false;
    }

    Operation* op = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> statusTexts;
    std::set<std::string> refusedComponents;
    std::set<std::string> refusedProjects;
    bool bBeforeResult = true;
    std::function<void(const std::shared_ptr<host::VBComponent>&)> onComponent;
};

}  // namespace vantix::operations::testing
