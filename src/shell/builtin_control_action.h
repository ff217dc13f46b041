#pragma once
// Runs one of the editor's own controls (Copy, Paste, Comment Block, the bookmarks, a View entry).

#include <memory>

#include "host/command_bars.h"

namespace vantix::shell {

// True when the control exists, is enabled and Execute raised no error.
bool bExecuteCommandBarButtonAction(const std::shared_ptr<host::CommandBarControl>& objButton);

}  // namespace vantix::shell
