/*
 * Runs an editor control's Execute only after a guarded Enabled check succeeds, and turns any
 * editor error into false.
 */
#include "shell/builtin_control_action.h"

#include "code/guarded.h"

namespace vantix::shell {

bool bExecuteCommandBarButtonAction(const std::shared_ptr<host::CommandBarControl>& objButton) {
    if (!objButton) return false;
    if (!code::GuardedRead([&] { return objButton->Enabled(); }, false)) return false;
    return code::GuardedCall([&] { objButton->Execute(); });
}

}  // namespace vantix::shell
