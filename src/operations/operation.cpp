#include "operations/operation.h"

#include <array>
#include <vector>

#include "code/code_location.h"
#include "code/line_rules.h"
#include "localization/resources.h"
#include "results/mouse_pointer_guard.h"

namespace vantix::operations {

namespace {

struct FilterTypes {
    eComponentFilter eFilter;
    std::vector<host::vbext_ComponentType> colTypes;
};

const std::array<FilterTypes, 3>& colFilterTypes()
{
    static const std::array<FilterTypes, 3> kFilters{{
        {eComponentFilterFormsAndDocuments, {host::vbext_ct_MSForm, host::vbext_ct_Document}},
        {eComponentFilterClassModules, {host::vbext_ct_ClassModule}},
        {eComponentFilterWithCode,
         {host::vbext_ct_StdModule, host::vbext_ct_ClassModule, host::vbext_ct_MSForm, host::vbext_ct_ActiveXDesigner,
          host::vbext_ct_Document}},
    }};
    return kFilters;
}

template <class F>
void IgnoreFailure(F&& step)
{
    try {
        step();
    } catch (const host::HostError&) {
    }
}

// Leaves the busy state on every way out of a walk.
class IdeStateGuard {
public:
    explicit IdeStateGuard(IdeStateControl* ideState) : m_ideState(ideState)
    {
        if (m_ideState)
            m_ideState->SetIDEState(false);
    }
    ~IdeStateGuard() { Release(); }
    IdeStateGuard(const IdeStateGuard&) = delete;
    IdeStateGuard& operator=(const IdeStateGuard&) = delete;
    void Release()
    {
        if (m_ideState)
            m_ideState->SetIDEState(true);
        m_ideState = nullptr;
    }

private:
    IdeStateControl* m_ideState;
};

}  // namespace

Operation::Operation(OperationContext ctx, OperationEvents& objEvents) : m_ctx(std::move(ctx)), m_objEvents(objEvents) {}

bool Operation::bPassesFilter(host::vbext_ComponentType eType, eComponentFilter eFilter)
{
    if (eFilter == eComponentFilterAll)
        return true;
    for (const FilterTypes& filter : colFilterTypes()) {
        if (filter.eFilter != eFilter)
            continue;
        for (host::vbext_ComponentType eAccepted : filter.colTypes) {
            if (eAccepted == eType)
                return true;
        }
    }
    return false;
}

void Operation::DoEvents()
{
    if (m_ctx.results.code.ui)
        m_ctx.results.code.ui->DoEvents();
}

results::ProgressDisplay* Operation::objDisplay() const
{
    if (m_udResults)
        return m_udResults;
    return m_bProgressShown ? m_objProgressForm.get() : nullptr;
}

void Operation::ShowProgressText(const std::string& sText)
{
    if (results::ProgressDisplay* display = objDisplay())
        display->ShowProgressText(sText);
}

void Operation::ShowProgress(long lDone, long lTotal)
{
    results::ProgressDisplay* display = objDisplay();
    if (!display)
        return;
    long long lPercent = lTotal <= 0 ? 100 : static_cast<long long>(lDone) * 100 / lTotal;
    display->ShowProgress(static_cast<long>(lPercent < 0 ? 0 : (lPercent > 100 ? 100 : lPercent)));
}

long Operation::lCountComponents(const std::shared_ptr<host::VBProject>& objVBProject, eComponentFilter eFilter)
{
    auto colComponents = code::colGetComponents(objVBProject);
    if (!colComponents)
        return 0;
    long lCount = 0;
    try {
        for (long i = 1; i <= colComponents->Count(); ++i) {
            if (bPassesFilter(colComponents->Item(i)->Type(), eFilter))
                ++lCount;
        }
    } catch (const host::HostError&) {
    }
    return lCount;
}

bool Operation::RunOperation(long eOperation, long eOperationScope, eComponentFilter eFilter,
                             results::ResultsDocument* udResults, const std::shared_ptr<host::Window>& objWindow,
                             bool bShowResultsWindow, std::shared_ptr<host::VBProject> objVBProject,
                             const std::shared_ptr<host::VBComponent>& objVBComponent, bool bHideWindowWhenFinished)
{
    const code::CodeContext& ctx = m_ctx.results.code;
    if (eOperationScope == eScopeProjectGroup && ctx.vbe) {
        IgnoreFailure([&] {
            auto colProjects = ctx.vbe->VBProjects();
            if (colProjects->Count() == 1) {
                objVBProject = colProjects->Item(1);
                eOperationScope = eScopeProject;
            }
        });
    }

    m_eOperation = eOperation;
    m_eOperationScope = eOperationScope;
    m_udResults = udResults;
    m_bProgressShown = false;
    m_objProgressForm.reset();
    // Read before the editor is disabled: disabling it also disables the add-in's own entries.
    m_bCommandsEnabled = m_ctx.ideState ? m_ctx.ideState->bCommandsEnabled() : true;

    results::MousePointerGuard pointer(ctx.ui);
    IdeStateGuard ideState(m_ctx.ideState);
    struct EndOfWalk {
        Operation& op;
        bool bDone = false;
        ~EndOfWalk()
        {
            if (!bDone)
                op.EndWalk();
        }
    } endOfWalk{*this};

    if (!m_udResults) {
        m_objProgressForm = std::make_unique<FormProgress>(ctx.ui, m_ctx.progressView);
        m_bProgressShown = m_objProgressForm->ShowProgressWindow(localization::sLoadString(820));
    }

    bool bCancel = false;
    bool bResult = RunScope(objVBProject, objVBComponent, eFilter, bCancel);

    endOfWalk.bDone = true;
    EndWalk();

    if (bCancel)
        m_objEvents.CancelOperation(m_eOperationScope);
    else
        m_objEvents.AfterExecuteOperation(m_eOperationScope);

    bool bHidden = false;
    if (bShowResultsWindow) {
        bool bFoundSomething = udResults && udResults->ItemCount() >= 1;
        bResult = !bFoundSomething;
        if (!bFoundSomething && bHideWindowWhenFinished && objWindow && ctx.vbe) {
            IgnoreFailure([&] {
                auto objActiveProject = ctx.vbe->ActiveVBProject();
                objWindow->SetVisible(false);
                bHidden = true;
                ctx.vbe->SetActiveVBProject(objActiveProject);
            });
        }
    }

    ideState.Release();
    if (objWindow && !bHidden)
        IgnoreFailure([&] { objWindow->SetFocus(); });
    m_udResults = nullptr;
    return bResult;
}

void Operation::EndWalk()
{
    if (m_udResults) {
        m_udResults->EndRun();
    } else if (m_objProgressForm) {
        m_objProgressForm->Unload();
        m_bProgressShown = false;
    }
}

bool Operation::RunScope(const std::shared_ptr<host::VBProject>& objVBProject,
                         const std::shared_ptr<host::VBComponent>& objVBComponent, eComponentFilter eFilter,
                         bool& r_bCancel)
{
    switch (m_eOperationScope) {
    case eScopeSelection:
        return RunInSelection(objVBProject, objVBComponent);
    case eScopeCurrentProcedure:
        return RunInProcedure(objVBProject, objVBComponent);
    case eScopeComponent: {
        bool bResult = RunOperationInComponent(objVBProject, objVBComponent, 1, 1);
        ShowProgress(1, 1);
        return bResult;
    }
    case eScopeProject: {
        ShowProgressText(localization::sLoadString(802));
        ShowProgress(0, 1);
        long lCount = lCountComponents(objVBProject, eFilter);
        long lIndex = 0;
        RunOperationInProject(objVBProject, true, eFilter, lIndex, lCount, r_bCancel);
        ShowProgress(1, 1);
        return true;
    }
    case eScopeProjectGroup: {
        ShowProgressText(localization::sLoadString(802));
        ShowProgress(0, 1);
        std::vector<std::shared_ptr<host::VBProject>> colProjects;
        IgnoreFailure([&] {
            auto objProjects = m_ctx.results.code.vbe->VBProjects();
            for (long i = 1; i <= objProjects->Count(); ++i)
                colProjects.push_back(objProjects->Item(i));
        });
        long lCount = 0;
        for (const auto& objProject : colProjects)
            lCount += lCountComponents(objProject, eFilter);
        long lIndex = 0;
        bool bResult = true;
        m_objEvents.BeforeExecuteOperation(m_eOperationScope, bResult);
        if (!bResult) {
            r_bCancel = true;
            return false;
        }
        for (const auto& objProject : colProjects) {
            RunOperationInProject(objProject, false, eFilter, lIndex, lCount, r_bCancel);
            if (r_bCancel)
                break;
        }
        ShowProgress(1, 1);
        return bResult;
    }
    default:
        return false;
    }
}

bool Operation::RunInSelection(const std::shared_ptr<host::VBProject>& objVBProject,
                               const std::shared_ptr<host::VBComponent>& objVBComponent)
{
    const code::CodeContext& ctx = m_ctx.results.code;
    if (!code::bCheckActiveCodePane(ctx))
        return false;
    long lStartLine = 0, lStartColumn = 0, lEndLine = 0, lEndColumn = 0;
    try {
        ctx.vbe->ActiveCodePane()->GetSelection(lStartLine, lStartColumn, lEndLine, lEndColumn);
    } catch (const host::HostError&) {
        lStartLine = lStartColumn = lEndLine = lEndColumn = 0;
    }
    m_objEvents.ExecuteOperationInSelection(m_eOperation, m_eOperationScope, objVBProject, objVBComponent, lStartLine,
                                            lStartColumn, lEndLine, lEndColumn);
    return true;
}

bool Operation::RunInProcedure(const std::shared_ptr<host::VBProject>& objVBProject,
                               const std::shared_ptr<host::VBComponent>& objVBComponent)
{
    const code::CodeContext& ctx = m_ctx.results.code;
    if (!code::bCheckActiveCodePane(ctx))
        return false;
    std::string sProcName;
    host::vbext_ProcKind eProcKind = host::vbext_pk_Proc;
    code::bGetCurrentProcedure(ctx, false, sProcName, eProcKind);
    std::shared_ptr<host::CodeModule> objModule;
    IgnoreFailure([&] { objModule = ctx.vbe->ActiveCodePane()->CodeModule(); });
    if (!objModule)
        return false;

    long lStartLine = 1;
    long lEndLine = 0;
    if (sProcName.empty()) {
        IgnoreFailure([&] { lEndLine = objModule->CountOfDeclarationLines(); });
    } else {
        long lDeclarationFirstLine = 0, lDeclarationLastLine = 0;
        if (!code::bGetProcedureLines(*objModule, sProcName, eProcKind, lStartLine, lDeclarationFirstLine,
                                      lDeclarationLastLine, lEndLine))
            return false;
    }
    m_objEvents.ExecuteOperationInProcedure(m_eOperation, m_eOperationScope, objVBProject, objVBComponent, sProcName,
                                            eProcKind, lStartLine, 1, lEndLine, 9999);
    return true;
}

void Operation::RunOperationInProject(const std::shared_ptr<host::VBProject>& objVBProject, bool bShowLockedMessage,
                                      eComponentFilter eFilter, long& r_lComponentIndex, long lComponentCount,
                                      bool& r_bCancel)
{
    const code::CodeContext& ctx = m_ctx.results.code;
    if (!objVBProject || code::bIsProjectLocked(ctx, objVBProject, bShowLockedMessage))
        return;
    auto colComponents = code::colGetComponents(objVBProject);
    if (!colComponents)
        return;

    bool bResult = true;
    m_objEvents.BeforeExecuteOperationInProject(m_eOperationScope, objVBProject, bResult);
    if (!bResult) {
        r_bCancel = true;
        return;
    }

    long lCount = 0;
    IgnoreFailure([&] { lCount = colComponents->Count(); });
    for (long i = 1; i <= lCount && !r_bCancel; ++i) {
        std::shared_ptr<host::VBComponent> objComponent;
        host::vbext_ComponentType eType = host::vbext_ct_StdModule;
        try {
            objComponent = colComponents->Item(i);
            eType = objComponent->Type();
        } catch (const host::HostError&) {
            continue;
        }
        if (!bPassesFilter(eType, eFilter))
            continue;
        ++r_lComponentIndex;
        if (!RunOperationInComponent(objVBProject, objComponent, r_lComponentIndex, lComponentCount)) {
            r_bCancel = true;
        } else {
            DoEvents();
            results::ProgressDisplay* display = objDisplay();
            if (display && display->Cancelled())
                r_bCancel = true;
        }
    }

    if (!r_bCancel)
        m_objEvents.AfterExecuteOperationInProject(m_eOperationScope, objVBProject);
}

bool Operation::RunOperationInComponent(const std::shared_ptr<host::VBProject>& objVBProject,
                                        const std::shared_ptr<host::VBComponent>& objVBComponent,
                                        long lComponentIndex, long lComponentCount)
{
    if (!objVBComponent)
        return true;
    ShowProgressText(localization::sReplaceStringParameters(
        localization::sLoadString(803),
        {results::sFormatWholeNumber(lComponentIndex), results::sFormatWholeNumber(lComponentCount),
         code::sGetComponentName(objVBComponent)}));
    ShowProgress(lComponentIndex - 1, lComponentCount);

    // Handlers may open designers to read controls; the run leaves the editor's windows as they were.
    bool bWatchDesigner = false;
    bool bDesignerWasOpen = true;
    if (m_bCommandsEnabled && code::bIsDocumentOrForm(objVBComponent)) {
        IgnoreFailure([&] {
            bDesignerWasOpen = objVBComponent->HasOpenDesigner();
            bWatchDesigner = true;
        });
    }

    bool bResult = true;
    m_objEvents.ExecuteOperationInComponent(m_eOperation, m_eOperationScope, objVBProject, objVBComponent, bResult);

    if (bWatchDesigner && !bDesignerWasOpen) {
        IgnoreFailure([&] {
            if (objVBComponent->HasOpenDesigner())
                objVBComponent->DesignerWindow()->Close();
        });
    }
    DoEvents();
    return bResult;
}

}  // namespace vantix::operations
