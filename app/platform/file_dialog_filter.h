#pragma once
// The add-in writes file-dialog filters as "Description (*.ext)|*.ext|..."; Qt takes
// "Description (*.ext);;...". "*.*" means every file.

#include <QString>
#include <string>

namespace vantix::app {

QString FileDialogFilter(const std::string& filter);
// The extension of the filter's first pattern ("txt" for "*.txt"); empty when it has none.
QString DefaultSuffix(const std::string& filter);

}  // namespace vantix::app
