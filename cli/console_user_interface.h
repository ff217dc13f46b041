#pragma once
// The command line's user interface: every message box the add-in shows is printed on stderr
// (UTF-8) and answered by the answer a command queued for it, else No to a question and the
// default button otherwise.

#include <iosfwd>

#include "platform/headless_user_interface.h"

namespace vantix::cli {

class ConsoleUserInterface : public platform::HeadlessUserInterface {
public:
    explicit ConsoleUserInterface(std::ostream& err) : m_err(err) {}
    int MsgBox(const std::string& prompt, int buttons, const std::string& title) override;

private:
    std::ostream& m_err;
};

}  // namespace vantix::cli
