/*
 * Runs the string search. ExecuteOperation stores the options, checks the active pane, prepares
 * the results window, hands it the replace rules and passes the walk to Operation, which calls
 * back through the OperationEvents overrides for each component, procedure or selection. Every
 * callback funnels into bSearchModule, which runs bSearchLines and adds one result node per match.
 * The callbacks read m_objOptions, so it must be set before RunOperation starts.
 */
#include "operations/find_operation.h"

#include "code/code_location.h"
#include "code/guarded.h"
#include "code/line_rules.h"

namespace vantix::operations {

// Members initialise in declaration order (m_ctx, then the results window, then the operation), so
// m_ctx already holds the moved context when the other two read it. Reordering the header's fields
// would hand them a moved-from context.
FindOperation::FindOperation(OperationContext ctx)
    : m_ctx(std::move(ctx)), m_objResultsWindow(m_ctx.results), m_objOperation(m_ctx, *this)
{
}

bool FindOperation::ExecuteOperation(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                                     const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                                     bool bHideWindowWhenFinished, const std::string& sSearchedString,
                                     bool bWholeWord, bool bTreatUnderscoreAsWordSeparator, bool bMatchCase,
                                     bool bPatternSearch, bool bExcludeComments)
{
    // Stored first, so the callbacks during RunOperation see these options. It also happens on the
    // early false returns below.
    m_objOptions = {sSearchedString, bWholeWord, bTreatUnderscoreAsWordSeparator,
                    bMatchCase,      bPatternSearch, bExcludeComments};
    const std::string sCaption = sGetResultsWindowCaption(eOperationSearch, sSearchedString);
    // Selection and current-procedure scopes need an active code pane. This returns before the
    // results window is prepared, so no window is created for them.
    if ((eOperationScope == eScopeSelection || eOperationScope == eScopeCurrentProcedure) &&
        !code::bCheckActiveCodePane(m_ctx.results.code))
        return false;
    if (!m_objResultsWindow.bPrepare(eOperationSearch, sCaption))
        return false;
    // Runs only after bPrepare succeeded, because udResults is empty before the first run. The
    // rules are installed before the walk, so the window's replace uses the same tests as this
    // search.
    udResults()->SetReplaceRules(m_objOptions.Rules());
    // The walk's result becomes the result of ExecuteOperation.
    return m_objOperation.RunOperation(eOperation, eOperationScope, eComponentFilterWithCode,
                                       m_objResultsWindow.udResults(), m_objResultsWindow.objWindow(), true,
                                       objSelectedVBProject, objSelectedVBComponent, bHideWindowWhenFinished);
}

bool FindOperation::bSearchModule(const std::shared_ptr<host::VBProject>& objProject,
                                  const std::shared_ptr<host::VBComponent>& objComponent,
                                  host::CodeModule& objModule, const LineSearchRange& objRange)
{
    results::TreeResultsDocument* ud = udResults();
    // Called once per FoundMatch. When AddResultNode refuses a node, the Stop verdict ends the
    // search.
    return bSearchLines(objModule, objRange, m_objOptions, [&](const FoundMatch& objMatch) {
        // Starts as vbext_pk_Proc and is the kind stored in the node. If reading the procedure
        // fails, the name is left empty.
        auto eProcKind = host::vbext_pk_Proc;
        const std::string sProcName =
            code::GuardedRead([&] { return objModule.ProcOfLine(objMatch.lLine, eProcKind); }, std::string());
        // The same trimmed line fills both text fields of the node.
        const std::string sText = code::sTrim(objMatch.sLine);
        const bool bAdded = ud->AddResultNode({objProject, objComponent, sProcName, eProcKind, objMatch.lLine,
                                               objMatch.lStartColumn, sText, sText, m_objOptions.sSearchedString,
                                               {m_objOptions.bWholeWord, m_objOptions.bMatchCase,
                                                m_objOptions.bPatternSearch}});
        return bAdded ? eMatchVerdict::Recorded : eMatchVerdict::Stop;
    });
}

bool FindOperation::bSearchActivePane(const LineSearchRange& objRange)
{
    const auto& vbe = m_ctx.results.code.vbe;
    const auto objModule = code::GuardedRead([&] { return vbe->ActiveCodePane()->CodeModule(); },
                                                 std::shared_ptr<host::CodeModule>());
    // With no active module there is nothing to search, and true is returned without a walk.
    if (!objModule)
        return true;
    const auto objComponent =
        code::GuardedRead([&] { return objModule->Parent(); }, std::shared_ptr<host::VBComponent>());
    const auto objProject = code::GuardedRead([&] { return objComponent->Collection()->Parent(); },
                                                  std::shared_ptr<host::VBProject>());
    if (!objComponent || !objProject)
        return true;
    return bSearchModule(objProject, objComponent, *objModule, objRange);
}

// r_bResult keeps its incoming value when the component has no module or bGetModuleRange fails.
void FindOperation::ExecuteOperationInComponent(long, long, const std::shared_ptr<host::VBProject>& objVBProject,
                                                const std::shared_ptr<host::VBComponent>& objVBComponent,
                                                bool& r_bResult)
{
    const auto objModule = code::GuardedRead([&] { return objVBComponent->CodeModule(); },
                                                 std::shared_ptr<host::CodeModule>());
    LineSearchRange objRange;
    if (!objModule || !bGetModuleRange(*objModule, objRange))
        return;
    r_bResult = bSearchModule(objVBProject, objVBComponent, *objModule, objRange);
}

// Ignores the passed project and component and applies the range to the active pane's module. The
// result of the search is dropped.
void FindOperation::ExecuteOperationInProcedure(long, long, const std::shared_ptr<host::VBProject>&,
                                                const std::shared_ptr<host::VBComponent>&, const std::string&, long,
                                                long lStartLine, long lStartColumn, long lEndLine, long lEndColumn)
{
    bSearchActivePane({lStartLine, lStartColumn, lEndLine, lEndColumn});
}

void FindOperation::ExecuteOperationInSelection(long, long, const std::shared_ptr<host::VBProject>&,
                                                const std::shared_ptr<host::VBComponent>&, long lStartLine,
                                                long lStartColumn, long lEndLine, long lEndColumn)
{
    bSearchActivePane({lStartLine, lStartColumn, lEndLine, lEndColumn});
}

}  // namespace vantix::operations
