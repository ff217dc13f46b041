#pragma once
// ProcedureCallersOperation (OperationKind::ProcedureCallers): lists every line that calls the
// procedure at the cursor. It searches only where the procedure can be reached from, finds the name with the line
// search (whole word, comments excluded) and keeps the occurrences that are calls: not the
// declaration, strings, named arguments or assignments to a function's result, and, for members of
// classes and forms, only calls through the module itself or through an object of that class.

#include <memory>
#include <optional>
#include <string>

#include "code/type_names.h"
#include "host/vbe.h"
#include "operations/find/find_line_search.h"
#include "operations/operation_types.h"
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
    // Nothing when the procedure cannot be reached from anywhere (a Friend procedure of a module).
    std::optional<OperationScope> eSearchScope;
    std::shared_ptr<host::VBProject> objProject;  // the project to search
    std::shared_ptr<host::VBComponent> objComponent;
    std::string sProjectDisplayName;
    // A Function or Property Get: inside itself its name without arguments is its return value.
    bool bHasReturnValue = false;
};

// The search scope by component type and procedure scope; nothing when none reaches it.
std::optional<OperationScope> lGetCallersSearchScope(host::vbext_ComponentType type, eProcedureScope scope);
// The scope keyword that starts a trimmed header line.
eProcedureScope eGetProcedureScope(const std::string& headerLine);

class ProcedureCallersOperation : public ResultsOperation {
public:
    // types resolves the expressions before a dot; its code context should be context's.
    ProcedureCallersOperation(OperationContext context, code::TypeContext types);

    // Takes the procedure at the cursor as the target (messages NoActiveCodeWindow,
    // LineNotInProcedure), creates the results window on first use and walks the scope the
    // target can be reached from. The request's scope and target are replaced by the target's.
    // True when nothing was found.
    bool ExecuteOperation(const OperationRequest& request) override;

    // Nothing before the first run.
    results::TreeResultsDocument* udResults() const { return resultsWindow.TreeResults(); }
    const CallersTarget& Target() const { return target; }

private:
    void ExecuteOperationInComponent(const WalkStep& step, bool& result) override;
    bool PrepareTarget();

    code::TypeContext types;
    CallersTarget target;
};

}  // namespace vantix::operations
