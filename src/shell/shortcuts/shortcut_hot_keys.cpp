/*
 * Implements the connection's hot keys on top of the platform's hot-key service. Registration
 * walks the command table and the code templates' shortcuts. The main window's handlers send
 * presses to ExecuteHotKey and turn activation changes into registering or releasing.
 * m_bRegistered and m_bSubclassed make UnregisterHotKeys and UnsubclassMainWindow do nothing when
 * there is nothing to undo, so the destructor and repeated shut-downs can call them freely. A
 * pressed id runs the matching command in use through the main object; otherwise it inserts the
 * first template with that id.
 */
#include "shell/shortcuts/shortcut_hot_keys.h"

#include "localization/message_ids.h"
#include "localization/resources.h"
#include "platform/hot_keys.h"
#include "shell/shortcuts/shortcut_text.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

constexpr long kHotKeysNotRegistered = 906;

}  // namespace

ShortcutHotKeys::ShortcutHotKeys(Vantix& objVantix, InsertTemplate fnInsertTemplate)
    : m_objVantix(objVantix), m_fnInsertTemplate(std::move(fnInsertTemplate)) {}

// The handlers are cleared before the keys are released, so no press or activation reaches this
// object while it is being destroyed.
ShortcutHotKeys::~ShortcutHotKeys() {
    UnsubclassMainWindow();
    UnregisterHotKeys();
}

template <class F>
void ShortcutHotKeys::ForEachShortcut(F&& fn) {
    // Commands are visited first, then the templates of the loaded settings; with no settings only
    // the commands are visited. Registering and unregistering use the same walk, so both see the
    // same ids as long as the settings are unchanged.
    const CommandTable& table = m_objVantix.Commands();
    for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot) {
        const CommandInfo& info = table.Slot(slot);
        // Only commands that take a shortcut: the settings can hold one for another slot (Ctrl+D's).
        if (!info.bShortcutAllowed || info.sShortcutText.empty() || info.lHotKeyAction == 0) continue;
        fn(static_cast<int>(info.lHotKeyAction), info.sShortcutText);
    }
    if (!m_objVantix.Settings()) return;
    for (const settings::CodeTemplate& codeTemplate : m_objVantix.Settings()->codeTemplates.All())
        if (!codeTemplate.ShortcutText.empty()) fn(codeTemplate.ShortcutID, codeTemplate.ShortcutText);
}

bool ShortcutHotKeys::bRegisterHotKeys(bool bShowErrors) {
    platform::HotKeys* hotKeys = m_objVantix.Platform().hotKeys.get();
    if (!hotKeys || m_objVantix.lMainWindowHandle() == 0) return false;
    // This is asked on every call, even when this connection already holds the keys, so the other
    // editors give theirs up on each activation.
    hotKeys->RequestOthersRelease();
    if (m_bRegistered) return true;
    std::string failures;
    ForEachShortcut([&](int id, const std::string& text) {
        // A text whose key part is not a letter, a digit or F1..F12 parses to key 0 and is listed
        // as failed without asking the platform.
        ParsedShortcut parsed = ParseShortcut(text);
        if (parsed.key == 0 || !hotKeys->Register(id, parsed.Modifiers(), parsed.key)) failures += "\r\n   " + text;
    });
    // This is set even when some keys failed, so a later UnregisterHotKeys still walks every id.
    m_bRegistered = true;
    if (failures.empty()) return true;
    if (!bShowErrors) return false;
    m_objVantix.MsgBox(m_objVantix.Texts().sLoadString(kHotKeysNotRegistered, {"\r\n" + failures + "\r\n\r\n"}),
                       platform::vbExclamation);
    return false;
}

void ShortcutHotKeys::UnregisterHotKeys() {
    if (!m_bRegistered) return;
    platform::HotKeys* hotKeys = m_objVantix.Platform().hotKeys.get();
    if (hotKeys) ForEachShortcut([&](int id, const std::string&) { hotKeys->Unregister(id); });
    m_bRegistered = false;
}

void ShortcutHotKeys::ExecuteHotKey(int lHotKeyID) {
    // Presses that arrive while the shell is busy are dropped, not queued.
    if (m_objVantix.bBusy()) return;
    const CommandTable& table = m_objVantix.Commands();
    for (int slot = kFirstCommandSlot; slot <= kLastCommandSlot; ++slot) {
        // A command wins over a template with the same id, but only when its slot is in use.
        if (table.Slot(slot).lHotKeyAction == lHotKeyID && table.bIsUsed(slot)) {
            m_objVantix.ExecuteAction(lHotKeyID);
            return;
        }
    }
    if (!m_objVantix.Settings() || !m_fnInsertTemplate) return;
    for (const settings::CodeTemplate& codeTemplate : m_objVantix.Settings()->codeTemplates.All()) {
        if (codeTemplate.ShortcutID != lHotKeyID) continue;
        // Busy is set around the insertion so that presses during it are dropped; the catch clears
        // it before rethrowing, so an exception cannot leave the shell busy.
        m_objVantix.SetBusy(true);
        try {
            m_fnInsertTemplate(codeTemplate);
        } catch (...) {
            m_objVantix.SetBusy(false);
            throw;
        }
        m_objVantix.SetBusy(false);
        return;
    }
}

void ShortcutHotKeys::SubclassMainWindow() {
    platform::HotKeys* hotKeys = m_objVantix.Platform().hotKeys.get();
    if (!hotKeys || m_objVantix.lMainWindowHandle() == 0) return;
    platform::HotKeyHandlers handlers;
    handlers.pressed = [this](int id) { ExecuteHotKey(id); };
    handlers.activation = [this](bool bActive) {
        if (bActive)
            bRegisterHotKeys(false);
        else
            UnregisterHotKeys();
    };
    handlers.releaseRequested = [this] { UnregisterHotKeys(); };
    hotKeys->SetHandlers(std::move(handlers));
    m_bSubclassed = true;
}

void ShortcutHotKeys::UnsubclassMainWindow() {
    if (!m_bSubclassed) return;
    if (platform::HotKeys* hotKeys = m_objVantix.Platform().hotKeys.get()) hotKeys->SetHandlers({});
    m_bSubclassed = false;
}

}  // namespace vantix::shell
