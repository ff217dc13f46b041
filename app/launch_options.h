#pragma once
// The editor's command line: vantix-editor [--screenshot FILE [--size WxH]] [--open COMPONENT]
// PROJECT_DIR...

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace vantix::app {

struct LaunchOptions {
    QString screenshot;  // a PNG to draw the window into, then exit
    QSize size{1200, 800};
    QString open;  // a component whose code window opens
    QStringList folders;
};

// False with a message naming the fault when the arguments (without the program) are malformed.
bool ParseLaunchOptions(const QStringList& arguments, LaunchOptions& options, QString& error);

// Draws the window as it stands into a PNG file; false when it cannot be written.
bool SaveScreenshot(QWidget& window, const QString& file);

}  // namespace vantix::app
