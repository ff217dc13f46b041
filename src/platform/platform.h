#pragma once
// The system services the add-in uses, bundled so that one connection carries one set. The
// headless set serves tests and the command line; the desktop editor supplies its own.

#include <memory>

#include "platform/clipboard.h"
#include "platform/form_surface.h"
#include "platform/hot_keys.h"
#include "platform/shell.h"
#include "platform/system.h"
#include "platform/timers.h"
#include "platform/user_interface.h"
#include "platform/user_store.h"

namespace vantix::platform {

class Shell;
class Timers;
class HotKeys;

struct Platform {
    std::shared_ptr<UserInterface> ui;
    std::shared_ptr<UserStore> store;
    std::shared_ptr<platform::Clipboard> clipboard;
    std::shared_ptr<platform::System> system;
    std::shared_ptr<platform::Shell> shell;
    std::shared_ptr<platform::Timers> timers;
    std::shared_ptr<platform::HotKeys> hotKeys;
    std::shared_ptr<FormHost> forms;
};

}  // namespace vantix::platform
