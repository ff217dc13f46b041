#pragma once
// The one walk over a module's procedures that every feature uses.

#include <vector>

#include "host/code_module.h"

namespace vantix::code {

// Each procedure of the module once, in line order, as the editor tiles the module after its
// declarations section. The walk steps from the line it stands on by that procedure's own line
// count, and always at least one line, so it ends on any module, also one where two procedures
// share a name and kind (the two branches of an #If). Failed calls end the list; so does a line
// count of 0 or less.
std::vector<host::ProcedureSpan> WalkProcedures(host::CodeModule& module);

}  // namespace vantix::code
