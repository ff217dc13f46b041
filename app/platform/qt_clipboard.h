#pragma once
// The desktop's clipboard. Plain text crosses as Unicode text (the add-in's is Windows-1252), a
// picture also as an image other programs can paste; every other format as its bytes.

#include <QClipboard>
#include <QPointer>

#include "platform/clipboard.h"

namespace vantix::app {

class QtClipboard : public platform::Clipboard {
public:
    // The application's clipboard when none is given.
    explicit QtClipboard(QClipboard* clipboard = nullptr);

    bool Clear() override;
    bool Set(const std::string& format, const std::string& data) override;
    std::optional<std::string> Get(const std::string& format) override;
    bool Has(const std::string& format) override;

private:
    QPointer<QClipboard> m_clipboard;
};

}  // namespace vantix::app
