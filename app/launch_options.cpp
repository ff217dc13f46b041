#include "app/launch_options.h"

#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

namespace vantix::app {

bool ParseLaunchOptions(const QStringList& arguments, LaunchOptions& options, QString& error) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool takesValue = argument == QLatin1String("--screenshot") || argument == QLatin1String("--size") ||
                                argument == QLatin1String("--open");
        if (takesValue && i + 1 >= arguments.size()) {
            error = argument + QStringLiteral(" needs a value");
            return false;
        }
        if (argument == QLatin1String("--screenshot")) {
            options.screenshot = arguments[++i];
        } else if (argument == QLatin1String("--open")) {
            options.open = arguments[++i];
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
    return true;
}

bool SaveScreenshot(QWidget& window, const QString& file) { return window.grab().save(file, "PNG"); }

}  // namespace vantix::app
