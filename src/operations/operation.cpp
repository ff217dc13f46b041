/*
 * Walks one scope of the editor's code for an operation run and raises the events of an
 * OperationEvents object at each step. Progress goes either to the run's results document or to a
 * progress form created for the run. RunOperation resets the per-run state and disables the editor
 * through guards that restore it and the mouse pointer on every exit, then hands the scope to
 * RunScope. The project and group scopes count the filtered components first, so
 * RunOperationInProject can number them across projects in the progress text. Cancellation travels
 * back through a bool reference that the loops check between components.
 */
#include "operations/operation.h"

#include <array>
#include <vector>

#include "code/code_location.h"
#include "code/line_rules.h"
#include "localization/message_ids.h"
#include "results/mouse_pointer_guard.h"

namespace vantix::operations {

namespace {

// One row of the filter table: a filter and the component types it accepts.
struct FilterTypes {
    ComponentFilter filter;
    std::vector<host::vbext_ComponentType> types;
};

// Built once, on first use; ComponentFilter::All has no row because bPassesFilter accepts it
// before looking here.
const std::array<FilterTypes, 3>& FilterTypeTable() {
    static const std::array<FilterTypes, 3> kFilters{{
        {ComponentFilter::FormsAndDocuments, {host::vbext_ct_MSForm, host::vbext_ct_Document}},
        {ComponentFilter::ClassModules, {host::vbext_ct_ClassModule}},
        {ComponentFilter::WithCode,
         {host::vbext_ct_StdModule, host::vbext_ct_ClassModule, host::vbext_ct_MSForm, host::vbext_ct_ActiveXDesigner,
          host::vbext_ct_Document}},
    }};
    return kFilters;
}

// Runs a host call whose failure only means the step is skipped; only HostError is swallowed, so
// any other exception passes through.
template <class F>
void IgnoreFailure(F&& step) {
    try {
        step();
    } catch (const host::HostError&) {}
}

// Leaves the busy state on every way out of a walk.
class IdeStateGuard {
public:
    // A null ideState makes the guard do nothing, which matches OperationContext, where no main
    // object means the editor is not disabled.
    explicit IdeStateGuard(IdeStateControl* ideState) : ideState(ideState) {
        if (ideState) ideState->SetIDEState(false);
    }
    ~IdeStateGuard() { Release(); }
    IdeStateGuard(const IdeStateGuard&) = delete;
    IdeStateGuard& operator=(const IdeStateGuard&) = delete;
    // Clearing the pointer makes Release idempotent, so the early Release in RunOperation and the
    // destructor together re-enable the editor only once.
    void Release() {
        if (ideState) ideState->SetIDEState(true);
        ideState = nullptr;
    }

private:
    IdeStateControl* ideState;
};

}  // namespace

Operation::Operation(OperationContext context, OperationEvents& events) : context(std::move(context)), events(events) {}

// A linear search over the table, and a filter with no row rejects every type; for example, a
// class module passes WithCode and ClassModules but not FormsAndDocuments.
bool Operation::bPassesFilter(host::vbext_ComponentType type, ComponentFilter filter) {
    if (filter == ComponentFilter::All) return true;
    for (const FilterTypes& entry : FilterTypeTable()) {
        if (entry.filter != filter) continue;
        for (host::vbext_ComponentType accepted : entry.types) {
            if (accepted == type) return true;
        }
    }
    return false;
}

void Operation::DoEvents() {
    // Lets pending window messages run; nothing happens when the context has no UI object.
    if (context.results.code.ui) context.results.code.ui->DoEvents();
}

results::ProgressDisplay* Operation::Display() const {
    // The results document takes precedence, and the progress form is used only if
    // ShowProgressWindow reported that it was shown.
    if (document) return document;
    return progressShown ? progressForm.get() : nullptr;
}

void Operation::ShowProgressText(const std::string& text) {
    if (results::ProgressDisplay* display = Display()) display->ShowProgressText(text);
}

void Operation::ShowProgress(long done, long total) {
    results::ProgressDisplay* display = Display();
    if (!display) return;
    // The product is computed in long long so that done * 100 cannot overflow long, and the result
    // is then clamped to 0..100; for example, done 3 and total 8 give 300 / 8 = 37, while done 9
    // and total 8 give 112 and show 100.
    long long percent = total <= 0 ? 100 : static_cast<long long>(done) * 100 / total;
    display->ShowProgress(static_cast<long>(percent < 0 ? 0 : (percent > 100 ? 100 : percent)));
}

long Operation::CountComponents(const std::shared_ptr<host::VBProject>& project, ComponentFilter filter) {
    // A project without a component collection counts 0, and a host failure part way through keeps
    // the count reached so far.
    auto components = code::colGetComponents(project);
    if (!components) return 0;
    long count = 0;
    try {
        for (long i = 1; i <= components->Count(); ++i) {
            if (bPassesFilter(components->Item(i)->Type(), filter)) ++count;
        }
    } catch (const host::HostError&) {}
    return count;
}

bool Operation::RunOperation(const OperationRequest& request, ComponentFilter filter, const WalkDisplay& display) {
    const code::CodeContext& editor = context.results.code;
    std::shared_ptr<host::VBProject> project = request.project;
    OperationScope runScope = request.scope;
    // A group holding a single project runs as that project, so the Project path is taken, with
    // its locked-project message and without BeforeExecuteOperation.
    if (runScope == OperationScope::ProjectGroup && editor.vbe) {
        IgnoreFailure([&] {
            auto projects = editor.vbe->VBProjects();
            if (projects->Count() == 1) {
                project = projects->Item(1);
                runScope = OperationScope::Project;
            }
        });
    }

    // The per-run state is reset here because one Operation serves successive runs.
    kind = request.kind;
    scope = runScope;
    document = display.document;
    progressShown = false;
    progressForm.reset();
    // Read before the editor is disabled: disabling it also disables the add-in's own entries.
    commandsEnabled = context.ideState ? context.ideState->bCommandsEnabled() : true;

    // The guards are destroyed in reverse order: EndOfWalk acts first, then the editor is
    // re-enabled, then the pointer is restored.
    results::MousePointerGuard pointer(editor.ui);
    IdeStateGuard ideState(context.ideState);
    // Ends the walk if RunScope throws; on the normal path done is set and EndWalk is called
    // explicitly instead.
    struct EndOfWalk {
        Operation& operation;
        bool done = false;
        ~EndOfWalk() {
            if (!done) operation.EndWalk();
        }
    } endOfWalk{*this};

    // Without a results document a new progress form is created; progressShown stays false if the
    // window could not be shown, and Display then returns null.
    if (!document) {
        progressForm = std::make_unique<FormProgress>(editor.ui, editor.Texts(), context.progressView);
        progressShown =
            progressForm->ShowProgressWindow(editor.Texts().sLoadString(localization::message::OperationInProgress));
    }

    bool cancel = false;
    bool result = RunScope(project, request.component, filter, cancel);

    // The walk ends before CancelOperation or AfterExecuteOperation is raised, so the progress
    // display is finished when those handlers run.
    endOfWalk.done = true;
    EndWalk();

    if (cancel)
        events.CancelOperation(scope);
    else
        events.AfterExecuteOperation(scope);

    bool hidden = false;
    if (display.showResultsWindow) {
        // With a results window, the walk's own result is discarded and true means the document
        // holds no items; a null document counts as nothing found.
        bool foundSomething = display.document && display.document->ItemCount() >= 1;
        result = !foundSomething;
        // The active project that is read before hiding the window is set again afterwards.
        if (!foundSomething && request.hideWindowWhenFinished && display.window && editor.vbe) {
            IgnoreFailure([&] {
                auto activeProject = editor.vbe->ActiveVBProject();
                display.window->SetVisible(false);
                hidden = true;
                editor.vbe->SetActiveVBProject(activeProject);
            });
        }
    }

    // Re-enables the editor before the window is focused, after which the guard's destructor does
    // nothing.
    ideState.Release();
    // A window that was just hidden is not focused.
    if (display.window && !hidden) IgnoreFailure([&] { display.window->SetFocus(); });
    // Cleared so that progress calls made outside a run do not write into the caller's document.
    document = nullptr;
    return result;
}

// Called exactly once per run, either from EndOfWalk or explicitly; a progress form is unloaded
// but kept, so ProgressForm still returns it.
void Operation::EndWalk() {
    if (document) {
        document->EndRun();
    } else if (progressForm) {
        progressForm->Unload();
        progressShown = false;
    }
}

bool Operation::RunScope(const std::shared_ptr<host::VBProject>& project,
                         const std::shared_ptr<host::VBComponent>& component, ComponentFilter filter, bool& cancel) {
    // Selection and CurrentProcedure raise a single event and ignore both the filter and the
    // cancel flag.
    switch (scope) {
    case OperationScope::Selection: return RunInSelection({kind, scope, project, component});
    case OperationScope::CurrentProcedure: return RunInProcedure({kind, scope, project, component});
    case OperationScope::Component: {
        // A single component is numbered 1 of 1.
        bool result = RunOperationInComponent(project, component, 1, 1);
        ShowProgress(1, 1);
        return result;
    }
    case OperationScope::Project: {
        ShowProgressText(context.results.code.Texts().sLoadString(localization::message::PleaseWait));
        ShowProgress(0, 1);
        long count = CountComponents(project, filter);
        long index = 0;
        // showLockedMessage is true only here, so a locked project is reported when it is the
        // whole scope and skipped silently in a group; the result is true even when the run was
        // cancelled.
        RunOperationInProject(project, true, filter, index, count, cancel);
        ShowProgress(1, 1);
        return true;
    }
    case OperationScope::ProjectGroup: {
        ShowProgressText(context.results.code.Texts().sLoadString(localization::message::PleaseWait));
        ShowProgress(0, 1);
        std::vector<std::shared_ptr<host::VBProject>> projects;
        // A failure while listing the projects keeps the ones read so far.
        IgnoreFailure([&] {
            auto editorProjects = context.results.code.vbe->VBProjects();
            for (long i = 1; i <= editorProjects->Count(); ++i) projects.push_back(editorProjects->Item(i));
        });
        long count = 0;
        for (const auto& each : projects) count += CountComponents(each, filter);
        long index = 0;
        bool result = true;
        // Raised after counting and before any project is visited; a refusal skips every project,
        // and the run ends as cancelled.
        events.BeforeExecuteOperation(scope, result);
        if (!result) {
            cancel = true;
            return false;
        }
        for (const auto& each : projects) {
            RunOperationInProject(each, false, filter, index, count, cancel);
            // Once a project sets cancel (through a refusal, a handler returning false or a Cancel
            // click), the remaining projects are not visited.
            if (cancel) break;
        }
        ShowProgress(1, 1);
        return result;
    }
    default: return false;
    }
}

bool Operation::RunInSelection(const WalkStep& step) {
    const code::CodeContext& editor = context.results.code;
    // Without an active code pane no event is raised, and the run returns false.
    if (!code::bCheckActiveCodePane(editor)) return false;
    SelectionSpan selection;
    try {
        editor.vbe->ActiveCodePane()->GetSelection(selection.startLine, selection.startColumn, selection.endLine,
                                                   selection.endColumn);
    } catch (const host::HostError&) {
        // An unreadable selection is reported as all zeros.
        selection = {};
    }
    events.ExecuteOperationInSelection(step, selection);
    return true;
}

bool Operation::RunInProcedure(const WalkStep& step) {
    const code::CodeContext& editor = context.results.code;
    if (!code::bCheckActiveCodePane(editor)) return false;
    ProcedureSpan procedure;
    // An empty name means the cursor is outside any procedure, and the span then covers the
    // declarations section.
    code::bGetCurrentProcedure(editor, false, procedure.name, procedure.kind);
    std::shared_ptr<host::CodeModule> module;
    IgnoreFailure([&] { module = editor.vbe->ActiveCodePane()->CodeModule(); });
    if (!module) return false;

    procedure.lines = {1, 1, 0, kProcedureEndColumn};
    if (procedure.name.empty()) {
        IgnoreFailure([&] { procedure.lines.endLine = module->CountOfDeclarationLines(); });
    } else {
        long declarationFirstLine = 0, declarationLastLine = 0;
        // Fills the procedure's start and end lines; the header lines are read but not reported,
        // and if the lookup fails no event is raised.
        if (!code::bGetProcedureLines(*module, procedure.name, procedure.kind, procedure.lines.startLine,
                                      declarationFirstLine, declarationLastLine, procedure.lines.endLine))
            return false;
    }
    events.ExecuteOperationInProcedure(step, procedure);
    return true;
}

void Operation::RunOperationInProject(const std::shared_ptr<host::VBProject>& project, bool showLockedMessage,
                                      ComponentFilter filter, long& componentIndex, long componentCount, bool& cancel) {
    const code::CodeContext& editor = context.results.code;
    // A null or locked project is skipped without events and without setting cancel.
    if (!project || code::bIsProjectLocked(editor, project, showLockedMessage)) return;
    auto components = code::colGetComponents(project);
    if (!components) return;

    bool result = true;
    // A refusal here cancels the whole run, not only this project.
    events.BeforeExecuteOperationInProject(scope, project, result);
    if (!result) {
        cancel = true;
        return;
    }

    long count = 0;
    // A failing Count leaves 0, so no component is visited, but AfterExecuteOperationInProject is
    // still raised.
    IgnoreFailure([&] { count = components->Count(); });
    for (long i = 1; i <= count && !cancel; ++i) {
        std::shared_ptr<host::VBComponent> component;
        host::vbext_ComponentType type = host::vbext_ct_StdModule;
        // A component whose item or type cannot be read is skipped and does not advance
        // componentIndex.
        try {
            component = components->Item(i);
            type = component->Type();
        } catch (const host::HostError&) {
            continue;
        }
        if (!bPassesFilter(type, filter)) continue;
        // The index is incremented before the call, so the first visited component shows as 1 of
        // componentCount, with progress 0 / componentCount.
        ++componentIndex;
        // A handler returning false cancels; otherwise messages run and the display's Cancelled
        // flag is read, so cancel takes effect only between components.
        if (!RunOperationInComponent(project, component, componentIndex, componentCount)) {
            cancel = true;
        } else {
            DoEvents();
            results::ProgressDisplay* display = Display();
            if (display && display->Cancelled()) cancel = true;
        }
    }

    // Skipped on cancel, including when this project's last component was the one that cancelled.
    if (!cancel) events.AfterExecuteOperationInProject(scope, project);
}

bool Operation::RunOperationInComponent(const std::shared_ptr<host::VBProject>& project,
                                        const std::shared_ptr<host::VBComponent>& component, long componentIndex,
                                        long componentCount) {
    // A null component counts as success, with no progress and no event.
    if (!component) return true;
    ShowProgressText(context.results.code.Texts().sLoadString(
        localization::message::ProcessingFile,
        {results::sFormatWholeNumber(componentIndex), results::sFormatWholeNumber(componentCount),
         code::sGetComponentName(component)}));
    // Progress counts the components finished before this one; for example, the 2nd of 4 shows (2
    // - 1) * 100 / 4 = 25.
    ShowProgress(componentIndex - 1, componentCount);

    // Handlers may open designers to read controls; the run leaves the editor's windows as they were.
    bool watchDesigner = false;
    // Defaults to true, so a component whose designer state cannot be read is never closed.
    bool designerWasOpen = true;
    // Designers are watched only when the add-in's commands were enabled at the start of the run
    // and the component is a document or form.
    if (commandsEnabled && code::bIsDocumentOrForm(component)) {
        IgnoreFailure([&] {
            designerWasOpen = component->HasOpenDesigner();
            watchDesigner = true;
        });
    }

    bool result = true;
    events.ExecuteOperationInComponent({kind, scope, project, component}, result);

    // Only a designer that was closed before the handler ran and is open after it gets closed
    // again.
    if (watchDesigner && !designerWasOpen) {
        IgnoreFailure([&] {
            if (component->HasOpenDesigner()) component->DesignerWindow()->Close();
        });
    }
    DoEvents();
    return result;
}

}  // namespace vantix::operations
