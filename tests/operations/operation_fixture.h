/*
 * Provides test doubles for operations. RecordingIdeState records each enable or disable call and
 * reports commands as enabled only when its last state and bCommandsAvailable are both true.
 * Request builds an OperationRequest with default arguments. RecordingEvents appends one text
 * entry per event of an operation's walk. It can also refuse projects or components by name, or
 * fail the before step, so tests can check how a walk reacts.
 */
#pragma once
// The main object's editor state and an event sink that logs every event of a walk.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "operations/operation.h"
#include "operations/operation_request.h"
#include "results/results_fixture.h"

namespace vantix::operations::testing {

using results::testing::ComponentPlan;
using results::testing::Editor;

// The main object's editor state: commands count as enabled until the editor is disabled.
class RecordingIdeState : public IdeStateControl {
public:
    // Every call is kept in order, repeats included.
    void SetIDEState(bool bEnabled) override {
        calls.push_back(bEnabled);
        m_bEnabled = bEnabled;
    }
    // m_bEnabled starts true, so commands stay enabled until SetIDEState(false) is called or a
    // test clears bCommandsAvailable.
    bool bCommandsEnabled() override { return m_bEnabled && bCommandsAvailable; }

    std::vector<bool> calls;
    bool bCommandsAvailable = true;

private:
    bool m_bEnabled = true;
};

// A request as the tests build it: the search options are passed to every kind, which ignore them.
inline OperationRequest Request(OperationKind kind, OperationScope scope,
                                std::shared_ptr<host::VBProject> project = nullptr,
                                std::shared_ptr<host::VBComponent> component = nullptr,
                                bool hideWindowWhenFinished = false, LineSearchOptions search = {}) {
    OperationRequest request;
    request.kind = kind;
    request.scope = scope;
    request.project = std::move(project);
    request.component = std::move(component);
    request.hideWindowWhenFinished = hideWindowWhenFinished;
    request.search = std::move(search);
    return request;
}

// Numeric codes from NumberOf keep log entries short and easy to compare.
inline std::string Number(OperationKind kind) { return std::to_string(NumberOf(kind)); }
inline std::string Number(OperationScope scope) { return std::to_string(NumberOf(scope)); }

class RecordingEvents : public OperationEvents {
public:
    // The entry names the kind, the scope and project.component. When op is set and has a progress
    // form, the status bar text at that moment is recorded as well. onComponent runs before the
    // refusal check. A refused name sets result to false; otherwise result is left as the caller
    // passed it.
    void ExecuteOperationInComponent(const WalkStep& step, bool& result) override {
        log.push_back("Component(" + Number(step.kind) + ", " + Number(step.scope) + ", " + step.project->Name() + "." +
                      step.component->Name() + ")");
        if (op && op->ProgressForm()) statusTexts.push_back(op->ProgressForm()->StatusBarProgressText());
        if (onComponent) onComponent(step.component);
        if (refusedComponents.count(step.component->Name())) result = false;
    }
    // Logs the procedure's name, its kind, and the start and end line and column of its span.
    void ExecuteOperationInProcedure(const WalkStep& step, const ProcedureSpan& procedure) override {
        const SelectionSpan& lines = procedure.lines;
        log.push_back("Procedure(" + Number(step.kind) + ", " + Number(step.scope) + ", '" + procedure.name + "', " +
                      std::to_string(procedure.kind) + ", " + std::to_string(lines.startLine) + ", " +
                      std::to_string(lines.startColumn) + ", " + std::to_string(lines.endLine) + ", " +
                      std::to_string(lines.endColumn) + ")");
    }
    void ExecuteOperationInSelection(const WalkStep& step, const SelectionSpan& selection) override {
        log.push_back("Selection(" + Number(step.kind) + ", " + Number(step.scope) + ", " +
                      std::to_string(selection.startLine) + ", " + std::to_string(selection.startColumn) + ", " +
                      std::to_string(selection.endLine) + ", " + std::to_string(selection.endColumn) + ")");
    }
    void CancelOperation(OperationScope scope) override { log.push_back("Cancel(" + Number(scope) + ")"); }
    void AfterExecuteOperation(OperationScope scope) override { log.push_back("After(" + Number(scope) + ")"); }
    // Always overwrites result with bBeforeResult, which defaults to true.
    void BeforeExecuteOperation(OperationScope scope, bool& result) override {
        log.push_back("Before(" + Number(scope) + ")");
        result = bBeforeResult;
    }
    void AfterExecuteOperationInProject(OperationScope scope,
                                        const std::shared_ptr<host::VBProject>& project) override {
        log.push_back("AfterProject(" + Number(scope) + ", " + project->Name() + ")");
    }
    // Refuses by project name; otherwise result is left untouched.
    void BeforeExecuteOperationInProject(OperationScope scope, const std::shared_ptr<host::VBProject>& project,
                                         bool& result) override {
        log.push_back("BeforeProject(" + Number(scope) + ", " + project->Name() + ")");
        if (refusedProjects.count(project->Name())) result = false;
    }

    // Optional and not owned. When set, each component event also records the progress form's
    // status text.
    Operation* op = nullptr;
    std::vector<std::string> log;
    std::vector<std::string> statusTexts;
    std::set<std::string> refusedComponents;
    std::set<std::string> refusedProjects;
    bool bBeforeResult = true;
    // Called with each component before its refusal is checked.
    std::function<void(const std::shared_ptr<host::VBComponent>&)> onComponent;
};

}  // namespace vantix::operations::testing
