#pragma once
// The hot keys of one connection: every command and code template with a shortcut becomes a hot
// key of the editor's main window while the window is watched (subclassed). They follow the active
// editor: activation takes them (and asks the other editors of the same user to release theirs),
// deactivation or another editor's request gives them up. A hot key pressed while a command runs
// is dropped.

#include <functional>
#include <string>

#include "settings/code_template.h"

namespace vantix::shell {

class Vantix;

class ShortcutHotKeys {
public:
    // Inserts a code template (the template-insertion feature's entry point).
    using InsertTemplate = std::function<void(const settings::CodeTemplate&)>;

    ShortcutHotKeys(Vantix& objVantix, InsertTemplate fnInsertTemplate);
    ~ShortcutHotKeys();
    ShortcutHotKeys(const ShortcutHotKeys&) = delete;
    ShortcutHotKeys& operator=(const ShortcutHotKeys&) = delete;

    // Takes the hot keys; false when some failed, listed in message 906 when bShowErrors.
    bool bRegisterHotKeys(bool bShowErrors);
    void UnregisterHotKeys();
    bool bRegistered() const { return m_bRegistered; }
    void ExecuteHotKey(int lHotKeyID);

    // Starts and stops listening to the main window: key presses, activation, release requests.
    void SubclassMainWindow();
    void UnsubclassMainWindow();

private:
    template <class F>
    void ForEachShortcut(F&& fn);

    Vantix& m_objVantix;
    InsertTemplate m_fnInsertTemplate;
    bool m_bRegistered = false;
    bool m_bSubclassed = false;
};

}  // namespace vantix::shell
