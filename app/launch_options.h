#pragma once
// The editor's command line: vantix-editor [--screenshot FILE [--size WxH] [--answers FILE]]
// [--open COMPONENT[:LINE[:COLUMN]]] [--action COMMAND]... [--version] PROJECT_DIR...

#include <QList>
#include <QPixmap>
#include <QPoint>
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
    QStringList actions;  // the add-in's commands (names or action codes) to run, in order
    QString answers;      // with --screenshot: the answers file of `vantix exec`
    bool help = false;
    bool version = false;
    QStringList folders;
};

// False with a message naming the fault when the arguments (without the program) are malformed.
bool ParseLaunchOptions(const QStringList& arguments, LaunchOptions& options, QString& error);

// What --help prints.
QString LaunchUsage();

// A window drawn for the picture, where it stood on the screen.
struct DrawnWindow {
    QPixmap picture;
    QPoint at;  // global top left
    QString title;
};

// Draws the window as it stands, with the dialogs open over it and the modal windows drawn earlier
// (in order, later ones on top), into a PNG file; false when it cannot be written.
bool SaveScreenshot(QWidget& window, const QString& file, const QList<DrawnWindow>& modals = {});

}  // namespace vantix::app
