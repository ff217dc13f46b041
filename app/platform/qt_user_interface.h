#pragma once
// Message boxes, file dialogs, the mouse pointer and the message pump of the desktop editor. The
// dialogs are modal to the main window given.

#include <QPointer>
#include <QWidget>

#include "platform/user_interface.h"

namespace vantix::app {

class ScreenshotMode;

class QtUserInterface : public platform::UserInterface {
public:
    explicit QtUserInterface(QWidget* mainWindow) : m_mainWindow(mainWindow) {}
    ~QtUserInterface() override;
    // The window the dialogs are modal to, when it is made after the services.
    void SetMainWindow(QWidget* mainWindow) { m_mainWindow = mainWindow; }
    // From now on every message box and file dialog is drawn and answered by mode (null: the user).
    void SetScreenshotMode(ScreenshotMode* mode) { m_screenshot = mode; }

    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::optional<std::string> GetOpenFileName(const platform::FileDialogRequest& request) override;
    std::optional<std::string> GetSaveFileName(const platform::FileDialogRequest& request) override;
    // The hourglass is a state, not a count: Default ends it however often it was set.
    void SetMousePointer(platform::MousePointer pointer) override;
    void DoEvents() override;

private:
    std::optional<std::string> FileDialog(bool save, const platform::FileDialogRequest& request);

    QPointer<QWidget> m_mainWindow;
    bool m_waiting = false;
    ScreenshotMode* m_screenshot = nullptr;
};

}  // namespace vantix::app
