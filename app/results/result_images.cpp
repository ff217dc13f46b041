#include "app/results/result_images.h"

#include <QBitmap>
#include <QDir>
#include <QPixmap>

namespace vantix::app {

QIcon ResultImages::Icon(long image) const {
    if (auto it = m_loaded.find(image); it != m_loaded.end()) return it->second;
    QPixmap picture;
    if (!m_folder.isEmpty() && image > 0)
        picture.load(QDir(m_folder).filePath(QStringLiteral("%1.bmp").arg(image, 2, 10, QLatin1Char('0'))));
    if (!picture.isNull()) {
        picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255)));
    } else {
        // A row without a picture keeps the place of one, so that its text stands where its
        // siblings' texts stand.
        picture = QPixmap(16, 16);
        picture.fill(Qt::transparent);
    }
    QIcon icon(picture);
    m_loaded.emplace(image, icon);
    return icon;
}

}  // namespace vantix::app
