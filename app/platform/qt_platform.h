#pragma once
// The system services of the desktop editor: message boxes, file dialogs, the pointer, the
// message pump, the clipboard, timers and hot keys through Qt, owned by mainWindow's application;
// the per-user store, the system facts and the shell are the same as the command line's.

#include <QWidget>

#include "platform/headless_platform.h"
#include "platform/platform.h"

namespace vantix::app {

// Starts real programs; the store as the headless set keeps it by default.
platform::Platform MakeQtPlatform(QWidget* mainWindow);
// options choose the store's file, the shell and the add-in's folder as for the headless set.
platform::Platform MakeQtPlatform(QWidget* mainWindow, const platform::HeadlessPlatformOptions& options);

// Gives services made before the main window (mainWindow nullptr) their window: the parent of
// their dialogs and the owner of the hot keys.
void AttachMainWindow(platform::Platform& services, QWidget* mainWindow);

}  // namespace vantix::app
