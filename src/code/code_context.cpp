/*
 * Loads both the message text and the add-in title through the context's sLoadText binding, then
 * shows them with an OK-only button combined with the caller's icon.
 */
#include "code/code_context.h"

namespace vantix::code {

void ShowMessage(const CodeContext& ctx, long lID, const std::vector<std::string>& vString, int iIcon) {
    if (ctx.ui == nullptr || !ctx.sLoadText) return;
    ctx.ui->MsgBox(ctx.sLoadText(lID, vString), platform::vbOKOnly | iIcon, ctx.sLoadText(text_id::AddInTitle, {}));
}

}  // namespace vantix::code
