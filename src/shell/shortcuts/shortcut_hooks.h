#pragma once
// Start-up, shut-down and the settings' refresh reach the hot keys through the shell's hooks; the
// connection's hot keys are attached while its main object lives.

#include <memory>
#include <utility>

#include "shell/shell_hooks.h"
#include "shell/shortcuts/shortcut_hot_keys.h"

namespace vantix::shell {

class ShortcutShellHooks : public ShellHooks {
public:
    void Attach(std::unique_ptr<ShortcutHotKeys> objHotKeys) { m_objHotKeys = std::move(objHotKeys); }
    void Detach() { m_objHotKeys.reset(); }
    ShortcutHotKeys* objHotKeys() const { return m_objHotKeys.get(); }

    bool bRegisterHotKeys(bool bShowErrors) override {
        return m_objHotKeys ? m_objHotKeys->bRegisterHotKeys(bShowErrors) : true;
    }
    void UnregisterHotKeys() override {
        if (m_objHotKeys) m_objHotKeys->UnregisterHotKeys();
    }
    void SubclassMainWindow(host::HWND) override {
        if (m_objHotKeys) m_objHotKeys->SubclassMainWindow();
    }
    void UnsubclassMainWindow(host::HWND) override {
        if (m_objHotKeys) m_objHotKeys->UnsubclassMainWindow();
    }

private:
    std::unique_ptr<ShortcutHotKeys> m_objHotKeys;
};

}  // namespace vantix::shell
