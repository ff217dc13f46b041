#include "cli/console_user_interface.h"

#include <ostream>

#include "platform/text_encoding.h"

namespace vantix::cli {

int ConsoleUserInterface::MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    if (m_answerer) {
        QueueMsgBoxAnswer(m_answerer(prompt, buttons, title));
        return HeadlessUserInterface::MsgBox(prompt, buttons, title);
    }
    std::string text;
    text.reserve(prompt.size());
    for (char ch : prompt)
        if (ch != '\r') text += ch;
    m_err << platform::ToUtf8(title) << ": " << platform::ToUtf8(text) << '\n';
    // Nobody is there to answer: a question the command did not answer in advance gets No, so
    // that nothing the user did not ask for (opening a file, say) happens.
    const int style = buttons & 7;
    if (!HasQueuedMsgBoxAnswer() && (style == platform::vbYesNo || style == platform::vbYesNoCancel))
        QueueMsgBoxAnswer(platform::vbNo);
    return HeadlessUserInterface::MsgBox(prompt, buttons, title);
}

}  // namespace vantix::cli
