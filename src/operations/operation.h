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
//         Operation m_objOperation{ctx, *this};   // events come back to this object
//         bool ExecuteOperation(...) override     // reset totals, then m_objOperation.RunOperation(...)
//         void ExecuteOperationInComponent(...) override;   // the real work, per component
//     };
// Operations that list results keep a ResultsWindow (results_window.h), call its bPrepare before
// the walk and pass its document and window to RunOperation.

#include <memory>
#include <string>

#include "host/vbe.h"
#include "operations/form_progress.h"
#include "operations/ide_state_control.h"
#include "operations/operation_events.h"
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

class Operation {
public:
    // The events go to objEvents, which must outlive the Operation.
    Operation(OperationContext ctx, OperationEvents& objEvents);

    // The walk. udResults and objWindow are the operation's results document and tool window, or
    // none (the progress form is used then). bShowResultsWindow: the run ends with its results
    // window in front, and the result tells whether nothing was found (true) or something (false);
    // with bHideWindowWhenFinished a run that found nothing hides the window. Otherwise the result
    // is that of the walk: false when there was no code pane (scopes 1, 2), the component handler's
    // result (scope 3), true (scope 4), false when BeforeExecuteOperation refused (scope 5).
    bool RunOperation(long eOperation, long eOperationScope, eComponentFilter eFilter,
                      results::ResultsDocument* udResults, const std::shared_ptr<host::Window>& objWindow,
                      bool bShowResultsWindow, std::shared_ptr<host::VBProject> objVBProject,
                      const std::shared_ptr<host::VBComponent>& objVBComponent, bool bHideWindowWhenFinished);

    // Visits the components of one project that pass the filter; r_lComponentIndex counts on
    // across projects. A locked project is skipped (message 926 with bShowLockedMessage).
    void RunOperationInProject(const std::shared_ptr<host::VBProject>& objVBProject, bool bShowLockedMessage,
                               eComponentFilter eFilter, long& r_lComponentIndex, long lComponentCount,
                               bool& r_bCancel);
    // Raises ExecuteOperationInComponent for one component and returns the handler's result.
    bool RunOperationInComponent(const std::shared_ptr<host::VBProject>& objVBProject,
                                 const std::shared_ptr<host::VBComponent>& objVBComponent, long lComponentIndex,
                                 long lComponentCount);

    // To the results document if there is one, else to the progress form if it was shown.
    void ShowProgressText(const std::string& sText);
    // lDone * 100 / lTotal; a total of 0 or less shows 100.
    void ShowProgress(long lDone, long lTotal);

    // Whether the add-in's commands were enabled when the run began, before the editor was
    // disabled for it. Handlers read this instead of asking the main object during the walk.
    bool bCommandsEnabled() const { return m_bCommandsEnabled; }
    long eOperation() const { return m_eOperation; }
    long eOperationScope() const { return m_eOperationScope; }
    // The progress form of the current (or last) run; nothing for runs with a results document.
    FormProgress* ProgressForm() const { return m_objProgressForm.get(); }
    const OperationContext& Context() const { return m_ctx; }

    static bool bPassesFilter(host::vbext_ComponentType eType, eComponentFilter eFilter);

private:
    bool RunScope(const std::shared_ptr<host::VBProject>& objVBProject,
                  const std::shared_ptr<host::VBComponent>& objVBComponent, eComponentFilter eFilter,
                  bool& r_bCancel);
    bool RunInSelection(const std::shared_ptr<host::VBProject>& objVBProject,
                        const std::shared_ptr<host::VBComponent>& objVBComponent);
    bool RunInProcedure(const std::shared_ptr<host::VBProject>& objVBProject,
                        const std::shared_ptr<host::VBComponent>& objVBComponent);
    long lCountComponents(const std::shared_ptr<host::VBProject>& objVBProject, eComponentFilter eFilter);
    results::ProgressDisplay* objDisplay() const;
    void EndWalk();
    void DoEvents();

    OperationContext m_ctx;
    OperationEvents& m_objEvents;
    long m_eOperation = 0;
    long m_eOperationScope = 0;
    bool m_bCommandsEnabled = true;
    results::ResultsDocument* m_udResults = nullptr;
    std::unique_ptr<FormProgress> m_objProgressForm;
    bool m_bProgressShown = false;
};

}  // namespace vantix::operations
