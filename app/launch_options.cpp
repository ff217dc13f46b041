/*
 * Turns the editor's arguments into LaunchOptions, gives the usage text, and draws the screenshot
 * picture. ParseLaunchOptions walks the arguments once, consuming the next argument for each
 * option that takes a value and keeping every other argument that does not start with two dashes
 * as a project folder; the first malformed argument stops it with a message. SaveScreenshot grabs
 * the main window, then paints over it each visible dialog that is a top-level window of its own
 * and afterwards each modal picture drawn earlier, every one under a painted title bar and kept
 * inside the picture.
 */
#include "app/launch_options.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>

namespace vantix::app {

bool ParseLaunchOptions(const QStringList& arguments, LaunchOptions& options, QString& error) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Checked once for every value option, so a trailing --size, say, fails here instead of
        // its branch reading past the end.
        const bool takesValue = argument == QLatin1String("--screenshot") || argument == QLatin1String("--size") ||
                                argument == QLatin1String("--open") || argument == QLatin1String("--action") ||
                                argument == QLatin1String("--answers");
        if (takesValue && i + 1 >= arguments.size()) {
            error = argument + QStringLiteral(" needs a value");
            return false;
        }
        if (argument == QLatin1String("--screenshot")) {
            options.screenshot = arguments[++i];
        } else if (argument == QLatin1String("--open")) {
            const QStringList parts = arguments[++i].split(QLatin1Char(':'));
            bool lineOk = true, columnOk = true;
            options.open = parts[0];
            // A part that is not a number clears its flag, which the check below turns into an
            // error.
            if (parts.size() > 1) options.line = parts[1].toLong(&lineOk);
            if (parts.size() > 2) options.column = parts[2].toLong(&columnOk);
            if (parts.size() > 3 || parts[0].isEmpty() || !lineOk || !columnOk || options.line < 0 ||
                options.column < 1) {
                error = QStringLiteral("--open takes COMPONENT[:LINE[:COLUMN]], not ") + arguments[i];
                return false;
            }
        } else if (argument == QLatin1String("--action")) {
            // Names and codes are checked against the command table once the add-in is connected.
            options.actions << arguments[++i];
        } else if (argument == QLatin1String("--answers")) {
            options.answers = arguments[++i];
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            options.help = true;
        } else if (argument == QLatin1String("--version")) {
            options.version = true;
        } else if (argument == QLatin1String("--size")) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("^(\\d{2,5})x(\\d{2,5})$")).match(arguments[++i]);
            if (!match.hasMatch()) {
                error = QStringLiteral("--size takes WIDTHxHEIGHT, e.g. 1200x800, not ") + arguments[i];
                return false;
            }
            options.size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
        } else if (argument.startsWith(QLatin1String("--"))) {
            error = QStringLiteral("unknown option ") + argument;
            return false;
        } else {
            options.folders << argument;
        }
    }
    // Checked after the loop, so --answers may come before --screenshot.
    if (!options.answers.isEmpty() && options.screenshot.isEmpty()) {
        error = QStringLiteral("--answers only applies with --screenshot (the user answers otherwise)");
        return false;
    }
    return true;
}

QString LaunchUsage() {
    return QStringLiteral(
        "Usage: vantix-editor [options] PROJECT_DIR...\n"
        "Opens the exported VBA projects in the folders with the Vantix add-in connected.\n\n"
        "  --open COMPONENT[:LINE[:COLUMN]]  open the component's code window, cursor there\n"
        "  --action COMMAND                  run a command of the add-in, by name or action code\n"
        "                                    (vantix exec --list), repeatable\n"
        "  --screenshot FILE                 draw the window into a PNG file and exit; every message box,\n"
        "                                    file dialog and dialog is drawn into it and answered as\n"
        "                                    vantix exec answers it\n"
        "  --answers FILE                    with --screenshot: the answers file of vantix exec\n"
        "  --size WIDTHxHEIGHT               the window's size for --screenshot (1200x800)\n"
        "  --version                         print the version and exit\n"
        "  --help                            print this and exit\n");
}

bool SaveScreenshot(QWidget& window, const QString& file, const QList<DrawnWindow>& modals) {
    QPixmap picture = window.grab();
    // Dialogs are windows of their own; they are drawn where they stand over the main window.
    QPainter painter(&picture);
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &window || !top->isVisible() || !qobject_cast<QDialog*>(top)) continue;
        // Positions are taken relative to the main window: a dialog at global (300, 200) over a
        // window at (100, 100) lands at (200, 100), then is pulled back so its whole width and
        // height fit where the picture allows, else to 0.
        QPoint at = top->geometry().topLeft() - window.geometry().topLeft();
        at.setX(std::clamp(at.x(), 0, std::max(0, picture.width() - top->width())));
        at.setY(std::clamp(at.y(), 0, std::max(0, picture.height() - top->height())));
        // Offscreen windows have no frame: a title bar is drawn above the dialog's contents.
        const int titleHeight = top->fontMetrics().height() + 8;
        // Near the top the bar starts at 0 and the contents are drawn below it, pushed down
        // instead of covered.
        const QRect title(at.x(), std::max(0, at.y() - titleHeight), top->width(), titleHeight);
        painter.fillRect(title, top->palette().color(QPalette::Highlight));
        painter.setPen(top->palette().color(QPalette::HighlightedText));
        painter.drawText(title.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, top->windowTitle());
        painter.drawPixmap(at.x(), title.bottom() + 1, top->grab());
        painter.setPen(top->palette().color(QPalette::Dark));
        // The frame encloses bar and contents together, one pixel in from their outer edge.
        painter.drawRect(QRect(title.topLeft(), QSize(top->width() - 1, titleHeight + top->height() - 1)));
    }
    for (const DrawnWindow& modal : modals) {
        QPoint at = modal.at - window.geometry().topLeft();
        at.setX(std::clamp(at.x(), 0, std::max(0, picture.width() - modal.picture.width())));
        const int titleHeight = window.fontMetrics().height() + 8;
        // A modal picture's top is kept at least a title height down, so its bar always lies
        // inside the picture and the contents stay exactly where they were clamped.
        at.setY(std::clamp(at.y(), titleHeight, std::max(titleHeight, picture.height() - modal.picture.height())));
        const QRect title(at.x(), at.y() - titleHeight, modal.picture.width(), titleHeight);
        painter.fillRect(title, window.palette().color(QPalette::Highlight));
        painter.setPen(window.palette().color(QPalette::HighlightedText));
        painter.drawText(title.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, modal.title);
        // Drawn in list order, so later modals cover earlier ones and every dialog drawn above.
        painter.drawPixmap(at, modal.picture);
        painter.setPen(window.palette().color(QPalette::Dark));
        painter.drawRect(
            QRect(title.topLeft(), QSize(modal.picture.width() - 1, titleHeight + modal.picture.height() - 1)));
    }
    // The painter is ended before saving, so the picture is no longer being painted on when it is
    // written.
    painter.end();
    return picture.save(file, "PNG");
}

}  // namespace vantix::app
