#pragma once
// The error handler from the settings' text, wrapped around the body of a procedure: the head goes
// below the declarations at the top of the body, the tail above the procedure's end.

#include <string>

#include "generate/generate_context.h"
#include "host/types.h"

namespace vantix::generate {

struct ErrorHandlerParts {
    std::string head;
    std::string tail;
};

// Splits an expanded handler text at the {PROCEDURE_BODY} line (which belongs to neither part; on
// the first line the head is empty), else after the line holding "On Error GoTo " (any letter
// case), else the whole text is the head.
ErrorHandlerParts SplitErrorHandler(const std::string& sText);

// The handler of the procedure at the cursor (messages 901, 903).
void AddErrorHandler(const GenerateContext& ctx);

// The handler of a named procedure of the active module. True also when the handler text is
// empty; false when the procedure is not found or an insertion failed, in which case nothing of
// the handler stays in the module.
bool bAddErrorHandlerTo(const GenerateContext& ctx, const std::string& sProcName, host::vbext_ProcKind eProcKind);

// The procedure header, then, when it went in, the error handler.
void AddProcedureHeaderAndErrorHandler(const GenerateContext& ctx);

}  // namespace vantix::generate
