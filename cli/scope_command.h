#pragma once
// What the commands that run a scope operation share: the scope the folders and --component
// choose, the operation context over the session or the add-in's main object, and progress on
// stderr while a long run goes on.

#include <memory>

#include "cli/session.h"
#include "operations/form_progress.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "shell/vantix.h"

namespace vantix::cli {

// One folder is the project scope, several the project group; --component narrows to the first
// component of that name (UsageError when no loaded project has it).
struct ScopeTarget {
    long eOperationScope = 0;
    std::shared_ptr<host::VBProject> objProject;
    std::shared_ptr<host::VBComponent> objComponent;
};
ScopeTarget ResolveScope(Session& session);

// The progress form drawn as one line on stderr, only when stderr is a terminal.
class StderrProgressView : public operations::FormProgressView {
public:
    explicit StderrProgressView(Session& session) : m_session(session) {}
    bool Show(operations::FormProgress& form) override;
    void Refresh(operations::FormProgress& form) override;
    void Unload(operations::FormProgress& form) override;

private:
    Session& m_session;
    bool m_bDrawn = false;
};

// The editor, user interface, texts and error report of the session, for commands that need no
// settings; progress goes to view.
operations::OperationContext MakeOperationContext(Session& session, operations::FormProgressView* view);

// The add-in's editor-state switch as the operation framework sees it.
class AddInIdeState : public operations::IdeStateControl {
public:
    explicit AddInIdeState(shell::Vantix& objVantix) : m_objVantix(objVantix) {}
    void SetIDEState(bool bEnabled) override;
    bool bCommandsEnabled() override;

private:
    shell::Vantix& m_objVantix;
};

// The context of the add-in's main object: its editor, texts, error report and editor state.
operations::OperationContext MakeAddInOperationContext(shell::Vantix& objVantix, AddInIdeState& objIdeState,
                                                       operations::FormProgressView* view);

// Runs the operation over the resolved scope through the framework's single entry and returns
// RunScopeOperation's result.
bool RunOperationOverScope(Session& session, operations::IOperation& objOperation, long eOperation);

}  // namespace vantix::cli
