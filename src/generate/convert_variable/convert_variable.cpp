#include "generate/convert_variable/convert_variable.h"

#include "code/code_location.h"
#include "code/line_rules.h"
#include "generate/active_place.h"

namespace vantix::generate {

void ConvertPublicVariableToProperty(const GenerateContext& ctx, FormAddProcedure& form) {
    if (!code::bCheckActiveCodePane(ctx.code())) return;
    const ActivePlace place = GetActivePlace(ctx);
    long line = 0;
    long column = 0;
    if (!place || !bGetCursor(place, line, column)) return;
    const auto variable = ReadPublicVariable(code::sReadLine(*place.module, line));
    if (!variable) {
        code::ShowMessage(ctx.code(), 927, {}, platform::vbOKOnly | platform::vbCritical);
        return;
    }
    form.ShowWindowToConvert(line, *variable);
}

}  // namespace vantix::generate
