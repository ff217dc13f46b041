// Hangs the connection's hot keys on the shell's hooks, when the hooks are the add-in's own.

#include <memory>

#include "shell/register_commands.h"
#include "shell/shortcuts/shortcut_hooks.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

// Detaches the hot keys when the registry goes with its main object, also after a start-up that
// stopped early and so never shut its features down: the hot keys must not outlive the object.
struct DetachOnDestruction {
    std::shared_ptr<ShortcutShellHooks> hooks;
    ~DetachOnDestruction() {
        if (hooks) hooks->Detach();
    }
};

}  // namespace

void RegisterShortcutHooks(CommandRegistry& registry, Vantix& vantix) {
    auto hooks = std::dynamic_pointer_cast<ShortcutShellHooks>(vantix.Services().hooks);
    if (!hooks) return;
    // A template's hot key inserts it through whichever feature registered the insertion, read
    // when the key is pressed.
    const CommandRegistry& templates = registry;
    hooks->Attach(std::make_unique<ShortcutHotKeys>(
        vantix, [&templates](const settings::CodeTemplate& codeTemplate) { templates.bInsertTemplate(codeTemplate); }));
    auto guard = std::make_shared<DetachOnDestruction>();
    guard->hooks = hooks;
    registry.OnShutDown([guard] { guard->hooks->Detach(); });
}

}  // namespace vantix::shell
