#include "cli/console_user_interface.h"

#include <ostream>

#include "platform/text_encoding.h"

namespace vantix::cli {

int ConsoleUserInterface::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    std::string text;
    text.reserve(prompt.size());
    for (char ch : prompt)
        if (ch != '\r') text += ch;
    m_err << platform::ToUtf8(title) << ": " << platform::ToUtf8(text) << '\n';
    return HeadlessUserInterface::MsgBox(prompt, buttons, title);
}

}  // namespace vantix::cli
