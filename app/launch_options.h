#pragma once
// The editor's command line: vantix-editor [--screenshot FILE [--size WxH]]
// [--open COMPONENT[:LINE[:COLUMN]]] [--action CODE]... PROJECT_DIR...

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace vantix::app {

struct LaunchOptions {
    QString screenshot;  // a PNG to draw the window into, then exit
    QSize size{1200, 800};
    QString open;   // a component whose code window opens
    long line = 0;  // where its cursor stands, 1-based; 0: where the model has it
    long column = 1;
    QList<long> actions;  // the add-in's action codes to run, in order, before the window shows
    bool help = false;
    QStringList folders;
};

// False with a message naming the fault when the arguments (without the program) are malformed.
bool ParseLaunchOptions(const QStringList& arguments, LaunchOptions& options, QString& error);

// What --help prints.
QString LaunchUsage();

// Draws the window as it stands, with the dialogs open over it, into a PNG file; false when it cannot be written.
bool SaveScreenshot(QWidget& window, const QString& file);

}  // namespace vantix::app
