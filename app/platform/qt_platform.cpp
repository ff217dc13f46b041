/*
 * Builds the editor's service set from the headless one, with the user interface, clipboard,
 * timers and hot keys replaced by Qt implementations. AttachMainWindow later points the Qt
 * services at the main window.
 */
#include "app/platform/qt_platform.h"

#include "app/platform/qt_clipboard.h"
#include "app/platform/qt_hot_keys.h"
#include "app/platform/qt_timers.h"
#include "app/platform/qt_user_interface.h"

namespace vantix::app {

platform::Platform MakeQtPlatform(QWidget* mainWindow) {
    platform::HeadlessPlatformOptions options;
    // The one-argument form starts real programs; every other option keeps the headless default.
    options.bRealShell = true;
    return MakeQtPlatform(mainWindow, options);
}

platform::Platform MakeQtPlatform(QWidget* mainWindow, const platform::HeadlessPlatformOptions& options) {
    platform::Platform services = platform::MakeHeadlessPlatform(options);
    services.ui = std::make_shared<QtUserInterface>(mainWindow);
    services.clipboard = std::make_shared<QtClipboard>();
    services.timers = std::make_shared<QtTimers>();
    services.hotKeys = std::make_shared<QtHotKeys>(mainWindow);
    return services;
}

void AttachMainWindow(platform::Platform& services, QWidget* mainWindow) {
    // dynamic_cast skips a service that is not the Qt implementation, so a service replaced by
    // another implementation is left alone.
    if (auto* ui = dynamic_cast<QtUserInterface*>(services.ui.get())) ui->SetMainWindow(mainWindow);
    if (auto* hotKeys = dynamic_cast<QtHotKeys*>(services.hotKeys.get())) hotKeys->SetMainWindow(mainWindow);
}

}  // namespace vantix::app
