#pragma once
// ProcedureCallersOperation (operation kind 2): lists every line that calls the procedure at the
// cursor. It searches only where the procedure can be reached from, finds the name with the line
// search (whole word, comments excluded) and keeps the occurrences that are calls: not the
// declaration, strings, named arguments or assignments to a function's result, and, for members of
// classes and forms, only calls through the module itself or through an object of that class.

#include <memory>
#include <string>

#include "code/type_names.h"
#include "host/vbe.h"
#include "operations/find_line_search.h"
#include "operations/i_operation.h"
#include "operations/operation.h"
#include "operations/results_window.h"

namespace vantix::operations {

enum class eProcedureScope { Public, Private, Friend };

// The procedure whose callers are listed, kept from one run to the next.
struct CallersTarget {
    std::string sName;
    host::vbext_ProcKind eKind = host::vbext_pk_Proc;
    eProcedureScope eScope = eProcedureScope::Public;
    std::string sComponentName;
    std::string sProjectName;
    // The component's name when calls from outside it must be qualified, else "".
    std::string sQualifier;
    // 0 when the procedure cannot be reached from anywhere (a Friend procedure of a module).
    long eSearchScope = 0;
    std::shared_ptr<host::VBProject> objProject;  // the project to search
    std::shared_ptr<host::VBComponent> objComponent;
    std::string sProjectDisplayName;
};

// The search scope by component type and procedure scope; 0 for none.
long lGetCallersSearchScope(host::vbext_ComponentType eType, eProcedureScope eScope);
// The scope keyword that starts a trimmed header line.
eProcedureScope eGetProcedureScope(const std::string& sHeaderLine);

class ProcedureCallersOperation : public IOperation, private OperationEvents {
public:
    // objTypes resolves the expressions before a dot; its code context should be ctx's.
    ProcedureCallersOperation(OperationContext ctx, code::TypeContext objTypes);

    // Takes the procedure at the cursor as the target (messages 901, 903), creates the results
    // window on first use and walks the scope the target can be reached from. The scope and the
    // component passed in are replaced by the target's. True when nothing was found.
    bool ExecuteOperation(long eOperation, long eOperationScope,
                          const std::shared_ptr<host::VBProject>& objSelectedVBProject,
                          const std::shared_ptr<host::VBComponent>& objSelectedVBComponent,
                          bool bHideWindowWhenFinished, const std::string& sSearchedString, bool bWholeWord,
                          bool bTreatUnderscoreAsWordSeparator, bool bMatchCase, bool bPatternSearch,
                          bool bExcludeComments) override;
    std::shared_ptr<host::Window> objGetResultsWindow() override { return m_objResultsWindow.objWindow(); }

    results::TreeResultsDocument* udResults() const { return m_objResultsWindow.TreeResults(); }
    const CallersTarget& Target() const { return m_objTarget; }

private:
    void ExecuteOperationInComponent(long eOperation, long eOperationScope,
                                     const std::shared_ptr<host::VBProject>& objVBProject,
                                     const std::shared_ptr<host::VBComponent>& objVBComponent,
                                     bool& r_bResult) override;
    bool bPrepareTarget();

    OperationContext m_ctx;
    code::TypeContext m_objTypes;
    ResultsWindow m_objResultsWindow;
    Operation m_objOperation;
    CallersTarget m_objTarget;
};

}  // namespace vantix::operations
