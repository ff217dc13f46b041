#pragma once
// Operation: the engine every scope operation shares. It walks a scope (selection, current
// procedure, component, project, project group), raises an event at each step (OperationEvents),
// shows progress in the operation's results document or else in a FormProgress, lets pending
// window messages run after each component so that Cancel can be clicked, skips locked projects,
// and keeps the editor disabled for the whole run (IdeStateControl::SetIDEState).
//
// Cancel takes effect between components, never inside one. Exceptions raised by handlers pass
// through RunOperation after the editor, the pointer and the progress form were restored.
//
// A scope operation implements IOperation and OperationEvents and holds its walker:
//     class MyOperation : public IOperation, private OperationEvents {
//         Operation walker{context, *this};   // events come back to this object
//         bool ExecuteOperation(const OperationRequest& request) override   // reset totals, then walker.RunOperation
//         void ExecuteOperationInComponent(const WalkStep& step, bool& result) override;   // the work, per component
//     };
// Operations that list results keep a ResultsWindow (results_window.h), call its bPrepare before
// the walk and pass its document and window to RunOperation.

#include <memory>
#include <string>

#include "host/vbe.h"
#include "operations/form_progress.h"
#include "operations/ide_state_control.h"
#include "operations/operation_events.h"
#include "operations/operation_request.h"
#include "operations/operation_types.h"
#include "results/results_context.h"
#include "results/results_document.h"

namespace vantix::operations {

struct OperationContext {
    // Editor, user interface, localized texts, clipboard and error report.
    results::ResultsContext results;
    // The main object; without it the editor is not disabled and commands count as enabled.
    IdeStateControl* ideState = nullptr;
    // The front end's progress window; none shows the progress form headless.
    FormProgressView* progressView = nullptr;
};

// Where a walk shows its progress and results: the operation's results document and tool window,
// or none (the progress form is used then).
struct WalkDisplay {
    results::ResultsDocument* document = nullptr;
    std::shared_ptr<host::Window> window;
    // The run ends with its results window in front, and RunOperation tells whether nothing was found.
    bool showResultsWindow = false;
};

class Operation {
public:
    // The events go to events, which must outlive the Operation.
    Operation(OperationContext context, OperationEvents& events);

    // The walk over the request's scope. With display.showResultsWindow the result tells whether
    // nothing was found (true) or something (false), and with request.hideWindowWhenFinished a run
    // that found nothing hides the window. Otherwise the result is that of the walk: false when
    // there was no code pane (Selection, CurrentProcedure), the component handler's result
    // (Component), true (Project), false when BeforeExecuteOperation refused (ProjectGroup).
    bool RunOperation(const OperationRequest& request, ComponentFilter filter, const WalkDisplay& display = {});

    // Visits the components of one project that pass the filter; componentIndex counts on across
    // projects. A locked project is skipped (message ProjectLocked with showLockedMessage).
    void RunOperationInProject(const std::shared_ptr<host::VBProject>& project, bool showLockedMessage,
                               ComponentFilter filter, long& componentIndex, long componentCount, bool& cancel);
    // Raises ExecuteOperationInComponent for one component and returns the handler's result.
    bool RunOperationInComponent(const std::shared_ptr<host::VBProject>& project,
                                 const std::shared_ptr<host::VBComponent>& component, long componentIndex,
                                 long componentCount);

    // To the results document if there is one, else to the progress form if it was shown.
    void ShowProgressText(const std::string& text);
    // done * 100 / total; a total of 0 or less shows 100.
    void ShowProgress(long done, long total);

    // Whether the add-in's commands were enabled when the run began, before the editor was
    // disabled for it. Handlers read this instead of asking the main object during the walk.
    bool bCommandsEnabled() const { return commandsEnabled; }
    OperationKind eOperation() const { return kind; }
    OperationScope eOperationScope() const { return scope; }
    // The progress form of the current (or last) run; nothing for runs with a results document.
    FormProgress* ProgressForm() const { return progressForm.get(); }
    const OperationContext& Context() const { return context; }

    static bool bPassesFilter(host::vbext_ComponentType type, ComponentFilter filter);

private:
    bool RunScope(const std::shared_ptr<host::VBProject>& project, const std::shared_ptr<host::VBComponent>& component,
                  ComponentFilter filter, bool& cancel);
    bool RunInSelection(const WalkStep& step);
    bool RunInProcedure(const WalkStep& step);
    long CountComponents(const std::shared_ptr<host::VBProject>& project, ComponentFilter filter);
    results::ProgressDisplay* Display() const;
    void EndWalk();
    void DoEvents();

    OperationContext context;
    OperationEvents& events;
    OperationKind kind = OperationKind::Search;
    OperationScope scope = OperationScope::Component;
    bool commandsEnabled = true;
    results::ResultsDocument* document = nullptr;
    std::unique_ptr<FormProgress> progressForm;
    bool progressShown = false;
};

}  // namespace vantix::operations
