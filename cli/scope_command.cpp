#include "cli/scope_command.h"

#include <ostream>

#include "localization/resources.h"
#include "operations/scope_operations.h"

namespace vantix::cli {

ScopeTarget ResolveScope(Session& session)
{
    ScopeTarget target;
    const auto& colProjects = session.Loaded().projects;
    const std::string& sComponent = session.Options().component;
    if (!sComponent.empty()) {
        for (const auto& folder : colProjects) {
            for (const auto& objComponent : folder.memoryComponents) {
                if (objComponent->Name() == sComponent) {
                    target.eOperationScope = operations::eScopeComponent;
                    target.objProject = folder.project;
                    target.objComponent = objComponent;
                    return target;
                }
            }
        }
        throw UsageError("--component " + sComponent + ": no such component in the projects given");
    }
    if (colProjects.size() == 1) {
        target.eOperationScope = operations::eScopeProject;
        target.objProject = colProjects.front().project;
    } else {
        target.eOperationScope = operations::eScopeProjectGroup;
    }
    return target;
}

bool StderrProgressView::Show(operations::FormProgress&)
{
    return true;
}

void StderrProgressView::Refresh(operations::FormProgress& form)
{
    if (!m_session.ShowProgress() || form.StatusBarProgressText().empty())
        return;
    m_session.Err() << "\r\x1b[K" << form.ProgressBarResultsValue() << "% " << form.StatusBarProgressText()
                    << std::flush;
    m_bDrawn = true;
}

void StderrProgressView::Unload(operations::FormProgress&)
{
    if (m_bDrawn)
        m_session.Err() << "\r\x1b[K" << std::flush;
    m_bDrawn = false;
}

operations::OperationContext MakeOperationContext(Session& session, operations::FormProgressView* view)
{
    operations::OperationContext ctx;
    platform::Platform& objPlatform = session.Platform();
    ctx.results.code.vbe = session.VBEPtr();
    ctx.results.code.ui = objPlatform.ui.get();
    ctx.results.code.store = objPlatform.store.get();
    ctx.results.code.sLoadText = [](long lID, const std::vector<std::string>& vString) {
        return localization::sReplaceStringParameters(localization::sLoadString(lID), vString);
    };
    ctx.results.clipboard = objPlatform.clipboard.get();
    ctx.results.ShowErrorReport = [&session](const std::string& sNumber, const std::string& sDescription,
                                             const std::string& sProcedure, const std::string& sLine) {
        session.Err() << "vantix: error " << sNumber << " in " << sProcedure << ": " << sDescription << " (" << sLine
                      << ")\n";
    };
    ctx.progressView = view;
    return ctx;
}

void AddInIdeState::SetIDEState(bool bEnabled)
{
    m_objVantix.SetIDEState(bEnabled);
}

bool AddInIdeState::bCommandsEnabled()
{
    return m_objVantix.bCommandsEnabled();
}

operations::OperationContext MakeAddInOperationContext(shell::Vantix& objVantix, AddInIdeState& objIdeState,
                                                       operations::FormProgressView* view)
{
    operations::OperationContext ctx;
    ctx.results.code = objVantix.CodeContext();
    ctx.results.clipboard = objVantix.Platform().clipboard.get();
    ctx.results.ShowErrorReport = [&objVantix](const std::string& sNumber, const std::string& sDescription,
                                               const std::string& sProcedure, const std::string& sLine) {
        objVantix.ErrorReport().ShowErrorReport(sNumber, sDescription, sProcedure, sLine);
    };
    ctx.ideState = &objIdeState;
    ctx.progressView = view;
    return ctx;
}

bool RunOperationOverScope(Session& session, operations::IOperation& objOperation, long eOperation)
{
    const ScopeTarget target = ResolveScope(session);
    const bool bResult = operations::RunScopeOperation(objOperation, eOperation, target.eOperationScope,
                                                       target.objProject, target.objComponent, false, "", false,
                                                       false, false, false, false);
    return bResult;
}

}  // namespace vantix::cli
