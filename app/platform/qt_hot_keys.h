#pragma once
// Hot keys as application-wide shortcuts of one main window. A combination the window's own
// actions use, or another editor of the process holds, cannot be registered. The owner is told
// when the window gains or loses activation, and when another editor asks for the keys.

#include <QObject>
#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <map>

#include "platform/hot_keys.h"

namespace vantix::app {

class QtHotKeys : public QObject, public platform::HotKeys {
    Q_OBJECT
public:
    explicit QtHotKeys(QWidget* mainWindow);
    ~QtHotKeys() override;
    // The window whose shortcuts these are, when it is made after the services.
    void SetMainWindow(QWidget* mainWindow);

    void SetHandlers(platform::HotKeyHandlers handlers) override { m_handlers = std::move(handlers); }
    bool Register(int hotKeyId, int modifiers, int virtualKey) override;
    bool Unregister(int hotKeyId) override;
    void RequestOthersRelease() override;

    // The key sequence of a combination; empty when the key or the modifiers are not valid.
    static QKeySequence SequenceOf(int modifiers, int virtualKey);

signals:
    // A hot key was pressed and its handler has run: what it changed can be shown.
    void handled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool UsedByWindow(const QKeySequence& keys) const;

    QPointer<QWidget> m_window;
    platform::HotKeyHandlers m_handlers;
    std::map<int, QPointer<QShortcut>> m_shortcuts;
};

}  // namespace vantix::app
