#include "platform/timers.h"

#include <algorithm>

namespace vantix::platform {

int HeadlessTimers::SetTimer(int intervalMilliseconds, std::function<void()> callback) {
    if (!callback) return 0;
    // The system raises a zero or negative interval to its minimum.
    const long long interval = std::max(intervalMilliseconds, 1);
    const int id = m_lNextId++;
    m_colTimers[id] = {interval, m_llNow + interval, std::move(callback)};
    return id;
}

bool HeadlessTimers::KillTimer(int timerId) { return m_colTimers.erase(timerId) != 0; }

bool HeadlessTimers::Fire(int timerId) {
    auto it = m_colTimers.find(timerId);
    if (it == m_colTimers.end()) return false;
    // A copy, because the callback may kill the timer and so destroy the stored function.
    std::function<void()> callback = it->second.callback;
    callback();
    return true;
}

void HeadlessTimers::Advance(long long milliseconds) {
    const long long target = m_llNow + std::max(milliseconds, 0LL);
    for (;;) {
        auto next = std::min_element(m_colTimers.begin(), m_colTimers.end(),
                                     [](const auto& a, const auto& b) { return a.second.due < b.second.due; });
        if (next == m_colTimers.end() || next->second.due > target) break;
        m_llNow = next->second.due;
        next->second.due += next->second.interval;
        Fire(next->first);
    }
    m_llNow = target;
}

}  // namespace vantix::platform
