#pragma once
// The call test of procedure callers: whether an occurrence of the target's name that the line
// search found is a call of the target. Names are compared without case.

#include <memory>
#include <string>

#include "code/type_names.h"
#include "host/vbe.h"
#include "operations/procedure_callers.h"

namespace vantix::operations {

// An occurrence of the target's name in a line of a searched module.
struct CallerLine {
    host::CodeModule& objModule;
    std::shared_ptr<host::VBProject> objProject;
    std::shared_ptr<host::VBComponent> objComponent;
    // The module is the target's own component.
    bool bOwnComponent = false;
    // The module has a procedure of the target's name, which hides the target there.
    bool bHasLocalProcedure = false;
    long lLine = 0;
    long lMatchColumn = 0;
    const std::string& sLine;
    // The calling procedure ("" outside procedures).
    std::string sProcName;
    host::vbext_ProcKind eProcKind = host::vbext_pk_Proc;
    // The calling procedure has a parameter or local of the target's name.
    bool bNameDeclaredInProcedure = false;
    // The module declares a variable or constant of the target's name at module level.
    bool bNameDeclaredInModule = false;
};

// The column to record for a call (the qualified occurrence's name, else the match), 0 when the
// occurrence is not a call.
long lGetCallColumn(const code::TypeContext& objTypes, const CallersTarget& objTarget, const CallerLine& objLine);

}  // namespace vantix::operations
