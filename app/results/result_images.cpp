#include "app/results/result_images.h"

#include <QBitmap>
#include <QDir>
#include <QPixmap>

namespace vantix::app {

QIcon ResultImages::Icon(long image) const {
    if (m_folder.isEmpty() || image <= 0) return {};
    if (auto it = m_loaded.find(image); it != m_loaded.end()) return it->second;
    QIcon icon;
    QPixmap picture(QDir(m_folder).filePath(QStringLiteral("%1.bmp").arg(image, 2, 10, QLatin1Char('0'))));
    if (!picture.isNull()) {
        picture.setMask(picture.createMaskFromColor(QColor(255, 0, 255)));
        icon = QIcon(picture);
    }
    m_loaded.emplace(image, icon);
    return icon;
}

}  // namespace vantix::app
