/*
 * Runs the convert command: it reads the line under the cursor of the active code pane as a Public
 * variable declaration and hands it to the Add Procedure form in conversion mode.
 */
#include "generate/convert_variable/convert_variable.h"

#include "code/code_location.h"
#include "code/line_rules.h"
#include "generate/active_place.h"

namespace vantix::generate {

void ConvertPublicVariableToProperty(const GenerateContext& ctx, FormAddProcedure& form) {
    if (!code::bCheckActiveCodePane(ctx.code())) return;
    const ActivePlace place = GetActivePlace(ctx);
    const std::optional<Cursor> cursor = CursorOf(place);
    // Nothing happens, and no message is shown, when there is no active place or no cursor.
    if (!place || !cursor) return;
    const long line = cursor->line;
    const auto variable = ReadPublicVariable(code::sReadLine(*place.module, line));
    if (!variable) {
        code::ShowMessage(ctx.code(), 927, {}, platform::vbOKOnly | platform::vbCritical);
        return;
    }
    form.ShowWindowToConvert(line, *variable);
}

}  // namespace vantix::generate
