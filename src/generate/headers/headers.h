#pragma once
// The module header and the procedure header from the settings' texts, put into the active code
// pane's module. An empty text (or an expansion the user cancelled) inserts nothing.

#include <string>

#include "generate/generate_context.h"
#include "host/types.h"

namespace vantix::generate {

// Above line 1 of the active module; the cursor goes to line 1. A refused insertion goes to the
// error report.
void AddModuleHeader(const GenerateContext& ctx);

// The header of the procedure at the cursor; false when there is none (messages 901, 903) or the
// insertion failed.
bool AddProcedureHeader(const GenerateContext& ctx);

// The header of a named procedure of the active module: above its declaration, or below it with
// the "procedure header below declaration" option. True also when the header text is empty; the
// inserted line becomes the pane's top line.
bool bAddProcedureHeaderTo(const GenerateContext& ctx, const std::string& sProcName, host::vbext_ProcKind eProcKind);

}  // namespace vantix::generate
