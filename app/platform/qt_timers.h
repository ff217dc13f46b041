#pragma once
// Timers on the Qt event loop. A callback may kill its own timer or set new ones.

#include <QTimer>
#include <functional>
#include <map>
#include <memory>

#include "platform/timers.h"

namespace vantix::app {

class QtTimers : public platform::Timers {
public:
    ~QtTimers() override;

    int SetTimer(int intervalMilliseconds, std::function<void()> callback) override;
    bool KillTimer(int timerId) override;
    std::size_t RunningCount() const { return m_timers.size(); }

private:
    struct Running {
        QTimer* timer;
        std::function<void()> callback;
    };
    void Fire(int timerId);

    std::map<int, Running> m_timers;
    int m_nextId = 1;
};

}  // namespace vantix::app
