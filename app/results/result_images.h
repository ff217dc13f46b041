#pragma once
// The pictures of the results window's image numbers: share/icons/NN.bmp, magenta drawn
// transparent. A number without a file has a blank picture of the same size, so that every row
// keeps its indent.

#include <QIcon>
#include <QString>
#include <map>

namespace vantix::app {

class ResultImages {
public:
    // An empty folder gives blank pictures.
    explicit ResultImages(QString folder = {}) : m_folder(std::move(folder)) {}

    QIcon Icon(long image) const;

private:
    QString m_folder;
    mutable std::map<long, QIcon> m_loaded;
};

}  // namespace vantix::app
