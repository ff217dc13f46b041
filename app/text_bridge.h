#pragma once
// The model's text is Windows-1252; Qt's is Unicode. Conversions happen here and nowhere else.

#include <QString>
#include <string>

#include "platform/text_encoding.h"

namespace vantix::app {

inline QString ToQt(const std::string& windows1252) { return QString::fromStdString(platform::ToUtf8(windows1252)); }

// Characters the code page lacks become '?', as the editor stores them.
inline std::string FromQt(const QString& text) { return platform::FromUtf8Lossy(text.toStdString()); }

}  // namespace vantix::app
