/*
 * Maps the add-in's hot keys to application-wide QShortcut objects on one main window, each kept
 * in m_shortcuts under its id. A process-wide HotKeyRelay settles which editor holds a
 * combination: Register claims the sequence there, and Unregister and the destructor release it.
 * RequestOthersRelease broadcasts a request that each other instance passes to its owner's
 * releaseRequested handler. An event filter on the window reports its activation changes, so
 * SetMainWindow must move that filter whenever the window changes.
 */
#include "app/platform/qt_hot_keys.h"

#include <QAction>
#include <QEvent>

#include "app/platform/hot_key_relay.h"
#include "app/platform/virtual_keys.h"

namespace vantix::app {

namespace {

// Any modifier bit outside these three makes SequenceOf return an empty sequence, so Register
// fails.
constexpr int kModifierMask = platform::HotKeyAlt | platform::HotKeyCtrl | platform::HotKeyShift;

}  // namespace

QtHotKeys::QtHotKeys(QWidget* mainWindow) {
    SetMainWindow(mainWindow);
    connect(&HotKeyRelay::Instance(), &HotKeyRelay::releaseRequested, this, [this](const void* from) {
        // The relay's signal reaches every instance, the asking one included; only the others pass
        // it on.
        if (from == this) return;
        // A copy: the handler may replace the handlers.
        auto release = m_handlers.releaseRequested;
        if (release) release();
    });
}

void QtHotKeys::SetMainWindow(QWidget* mainWindow) {
    // The old window's filter goes first, so its activation changes stop reaching this object.
    if (m_window) m_window->removeEventFilter(this);
    m_window = mainWindow;
    if (m_window) m_window->installEventFilter(this);
}

QtHotKeys::~QtHotKeys() {
    // Released in the relay before the shortcuts go; a QPointer already cleared by Qt yields null,
    // and deleting null does nothing.
    HotKeyRelay::Instance().ReleaseAll(this);
    for (auto& [id, shortcut] : m_shortcuts) delete shortcut.data();
}

QKeySequence QtHotKeys::SequenceOf(int modifiers, int virtualKey) {
    const int key = QtKeyOf(virtualKey);
    // For example HotKeyCtrl with virtual key 116 gives Key_F5, and so the sequence Ctrl+F5.
    if (key == 0 || (modifiers & ~kModifierMask) != 0) return {};
    Qt::KeyboardModifiers keyModifiers;
    if (modifiers & platform::HotKeyAlt) keyModifiers |= Qt::AltModifier;
    if (modifiers & platform::HotKeyCtrl) keyModifiers |= Qt::ControlModifier;
    if (modifiers & platform::HotKeyShift) keyModifiers |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination(keyModifiers, static_cast<Qt::Key>(key)));
}

bool QtHotKeys::UsedByWindow(const QKeySequence& keys) const {
    for (const QAction* action : m_window->findChildren<QAction*>())
        if (action->shortcuts().contains(keys)) return true;
    return false;
}

bool QtHotKeys::Register(int hotKeyId, int modifiers, int virtualKey) {
    const QKeySequence keys = SequenceOf(modifiers, virtualKey);
    // The order matters: UsedByWindow reads m_window, so it runs only once the window is known to
    // be non-null.
    if (!m_window || keys.isEmpty() || UsedByWindow(keys)) return false;
    if (!HotKeyRelay::Instance().Claim(this, hotKeyId, keys)) return false;
    // Registering an id again replaces its old shortcut.
    if (auto it = m_shortcuts.find(hotKeyId); it != m_shortcuts.end()) {
        delete it->second.data();
        m_shortcuts.erase(it);
    }
    // ApplicationShortcut fires while any window of the application is active, not only the main
    // window.
    auto* shortcut = new QShortcut(keys, m_window, nullptr, nullptr, Qt::ApplicationShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, hotKeyId] {
        // A copy: the handler may unregister this very key.
        auto pressed = m_handlers.pressed;
        if (!pressed) return;
        pressed(hotKeyId);
        // Emitted only when a handler is set, and only after it has returned.
        emit handled();
    });
    m_shortcuts.emplace(hotKeyId, shortcut);
    return true;
}

bool QtHotKeys::Unregister(int hotKeyId) {
    auto it = m_shortcuts.find(hotKeyId);
    if (it == m_shortcuts.end()) return false;
    // Deleted later: the key may be unregistered from its own handler.
    if (it->second) {
        // Disabled at once, so it cannot fire again before the deferred deletion.
        it->second->setEnabled(false);
        it->second->deleteLater();
    }
    m_shortcuts.erase(it);
    HotKeyRelay::Instance().Release(this, hotKeyId);
    return true;
}

void QtHotKeys::RequestOthersRelease() { emit HotKeyRelay::Instance().releaseRequested(this); }

bool QtHotKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::ActivationChange) {
        auto activation = m_handlers.activation;
        if (activation) activation(m_window->isActiveWindow());
    }
    // The event is passed on unchanged; the filter only observes activation.
    return QObject::eventFilter(watched, event);
}

}  // namespace vantix::app
