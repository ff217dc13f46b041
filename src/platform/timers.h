#pragma once
// Timers that call back on the user-interface thread, repeatedly, every interval until killed.

#include <functional>
#include <map>

namespace vantix::platform {

class Timers {
public:
    virtual ~Timers() = default;
    // Returns the timer's identifier (never 0); 0 when no timer could be made.
    virtual int SetTimer(int intervalMilliseconds, std::function<void()> callback) = 0;
    // False for an identifier that names no running timer.
    virtual bool KillTimer(int timerId) = 0;
};

// Timers whose clock only moves when a test advances it. A callback may set or kill timers,
// including its own.
class HeadlessTimers : public Timers {
public:
    int SetTimer(int intervalMilliseconds, std::function<void()> callback) override;
    bool KillTimer(int timerId) override;

    // Moves the clock on, firing each timer once per interval that elapses, in time order.
    void Advance(long long milliseconds);
    // Fires one timer now, as if its interval had elapsed; false when it does not exist.
    bool Fire(int timerId);
    long long Now() const { return m_llNow; }
    std::size_t RunningCount() const { return m_colTimers.size(); }

private:
    struct Timer {
        long long interval;
        long long due;
        std::function<void()> callback;
    };
    std::map<int, Timer> m_colTimers;
    long long m_llNow = 0;
    int m_lNextId = 1;
};

}  // namespace vantix::platform
