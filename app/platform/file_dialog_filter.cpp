/*
 * Converts the add-in's pipe-separated file filters into Qt file-dialog filter strings and takes a
 * default suffix from the first pattern. Both go through Patterns, which normalises one
 * semicolon-separated pattern list.
 */
#include "app/platform/file_dialog_filter.h"

#include <QRegularExpression>
#include <QStringList>

#include "app/text_bridge.h"

namespace vantix::app {

namespace {

// Splits on ';', trims each pattern and maps "*.*" to "*". For " *.txt; *.*;" this gives ["*.txt",
// "*"], with empty parts dropped.
QStringList Patterns(const QString& patterns) {
    QStringList result;
    for (QString pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        if (pattern == QLatin1String("*.*")) pattern = QStringLiteral("*");
        if (!pattern.isEmpty()) result.push_back(pattern);
    }
    return result;
}

}  // namespace

QString FileDialogFilter(const std::string& filter) {
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList entries;
    // Reads description and pattern in pairs; a trailing description with no pattern part is
    // dropped.
    for (int at = 0; at + 1 < parts.size(); at += 2) {
        QString description = parts[at].trimmed();
        // A description that already names its patterns would show them twice.
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^()]*\\)$")));
        const QStringList patterns = Patterns(parts[at + 1]);
        if (patterns.isEmpty()) continue;
        // "Text (*.txt)|*.txt|All (*.*)|*.*" becomes "Text (*.txt);;All (*)". A pair whose
        // patterns are all empty gives no entry.
        entries.push_back(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return entries.join(QStringLiteral(";;"));
}

QString DefaultSuffix(const std::string& filter) {
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    if (parts.size() < 2) return {};
    const QStringList patterns = Patterns(parts[1]);
    // Only a first pattern of the form "*.x" gives a suffix: "*.bas;*.cls" gives "bas", while "*"
    // or "*.t?t" give an empty string.
    if (patterns.isEmpty() || !patterns.front().startsWith(QLatin1String("*."))) return {};
    const QString suffix = patterns.front().mid(2);
    return suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ? QString() : suffix;
}

}  // namespace vantix::app
