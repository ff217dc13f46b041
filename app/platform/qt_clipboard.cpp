/*
 * Implements the platform clipboard over a QClipboard, keyed by format name. The Text format goes
 * through Qt's text, converted by ToQt and FromQt, and the Picture format is BMP bytes also
 * offered as an image. Any other format is kept as raw bytes under its own name as a MIME type.
 * Set rebuilds the whole MIME data, copying what is already there, because QClipboard takes its
 * contents as one object. Each operation reports failure or absence when there is no clipboard.
 */
#include "app/platform/qt_clipboard.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "app/text_bridge.h"

namespace vantix::app {

namespace {

using platform::clipboard_format::Picture;
using platform::clipboard_format::Text;

// The MIME type Qt uses for image data; it is skipped when copying formats because the image is
// carried over through setImageData instead.
constexpr const char* kQtImageFormat = "application/x-qt-image";

QByteArray Bytes(const std::string& data) { return QByteArray(data.data(), static_cast<qsizetype>(data.size())); }

// Encodes the image as BMP into an in-memory buffer; an image that cannot be written gives an
// empty string.
std::string BmpOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

}  // namespace

// A null argument takes the application's clipboard.
QtClipboard::QtClipboard(QClipboard* clipboard) : m_clipboard(clipboard ? clipboard : QGuiApplication::clipboard()) {}

bool QtClipboard::Clear() {
    if (!m_clipboard) return false;
    m_clipboard->clear();
    return true;
}

bool QtClipboard::Set(const std::string& format, const std::string& data) {
    if (!m_clipboard) return false;
    auto* mime = new QMimeData;
    // The other formats stay: the clipboard is replaced as a whole.
    if (const QMimeData* current = m_clipboard->mimeData()) {
        for (const QString& kept : current->formats()) {
            // An image is held as an image; its bytes would no longer read as one.
            if (kept != QLatin1String(kQtImageFormat)) mime->setData(kept, current->data(kept));
        }
        if (current->hasImage()) mime->setImageData(current->imageData());
    }
    if (format == Text) {
        // Text replaces only the text part, converted from the add-in's encoding.
        mime->setText(ToQt(data));
    } else {
        mime->setData(QString::fromStdString(format), Bytes(data));
        // Picture is stored twice: its raw bytes under the format name, and as a decoded image so
        // programs reading images see it too.
        if (format == Picture) mime->setImageData(QImage::fromData(Bytes(data), "BMP"));
    }
    // QClipboard takes ownership of the MIME data passed here.
    m_clipboard->setMimeData(mime);
    return true;
}

std::optional<std::string> QtClipboard::Get(const std::string& format) {
    const QMimeData* current = m_clipboard ? m_clipboard->mimeData() : nullptr;
    if (!current) return std::nullopt;
    if (format == Text) return current->hasText() ? std::optional(FromQt(current->text())) : std::nullopt;
    const QString name = QString::fromStdString(format);
    // Bytes stored under the exact format name come first; for Picture the image is encoded as BMP
    // only when no such bytes exist, so a picture another program copied still reads.
    if (current->hasFormat(name)) return current->data(name).toStdString();
    if (format == Picture && current->hasImage()) return BmpOf(qvariant_cast<QImage>(current->imageData()));
    return std::nullopt;
}

bool QtClipboard::Has(const std::string& format) {
    const QMimeData* current = m_clipboard ? m_clipboard->mimeData() : nullptr;
    if (!current) return false;
    if (format == Text) return current->hasText();
    // Has answers as Get would: Picture counts as present when an image is there even without
    // bytes under its name.
    if (format == Picture && current->hasImage()) return true;
    return current->hasFormat(QString::fromStdString(format));
}

}  // namespace vantix::app
