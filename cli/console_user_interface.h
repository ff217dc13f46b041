#pragma once
// The command line's user interface: every message box the add-in shows is printed on stderr
// (UTF-8) and answered by the answer a command queued for it, else No to a question and the
// default button otherwise.

#include <functional>
#include <iosfwd>

#include "platform/headless_user_interface.h"

namespace vantix::cli {

class ConsoleUserInterface : public platform::HeadlessUserInterface {
public:
    explicit ConsoleUserInterface(std::ostream& err) : m_err(err) {}
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;

    // Who answers every message box from now on, printing it as it likes, instead of the rule above.
    using Answerer = std::function<int(const std::string& prompt, int buttons, const std::string& title)>;
    void SetAnswerer(Answerer answerer) { m_answerer = std::move(answerer); }

private:
    std::ostream& m_err;
    Answerer m_answerer;
};

}  // namespace vantix::cli
