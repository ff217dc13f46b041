#pragma once
// Shows the hourglass pointer for the guard's lifetime; the default pointer comes back on every
// way out.

#include "platform/user_interface.h"

namespace vantix::results {

class MousePointerGuard {
public:
    explicit MousePointerGuard(platform::UserInterface* ui) : m_ui(ui) {
        if (m_ui) m_ui->SetMousePointer(platform::MousePointer::Hourglass);
    }
    ~MousePointerGuard() {
        if (m_ui) m_ui->SetMousePointer(platform::MousePointer::Default);
    }
    MousePointerGuard(const MousePointerGuard&) = delete;
    MousePointerGuard& operator=(const MousePointerGuard&) = delete;

private:
    platform::UserInterface* m_ui;
};

}  // namespace vantix::results
