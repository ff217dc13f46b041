#pragma once
// The command that turns the Public variable on the cursor's line into a property.

#include "generate/add_procedure/form_add_procedure.h"
#include "generate/generate_context.h"

namespace vantix::generate {

// Opens form in conversion mode for the cursor's line; message 901 without a code window, 927 for
// a line that is not one Public variable.
void ConvertPublicVariableToProperty(const GenerateContext& ctx, FormAddProcedure& form);

}  // namespace vantix::generate
