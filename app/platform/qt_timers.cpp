#include "app/platform/qt_timers.h"

namespace vantix::app {

QtTimers::~QtTimers() {
    for (auto& [id, running] : m_timers) delete running.timer;
}

int QtTimers::SetTimer(int intervalMilliseconds, std::function<void()> callback) {
    if (!callback || intervalMilliseconds < 0) return 0;
    const int id = m_nextId++;
    auto* timer = new QTimer;
    timer->setInterval(intervalMilliseconds);
    QObject::connect(timer, &QTimer::timeout, timer, [this, id] { Fire(id); });
    m_timers.emplace(id, Running{timer, std::move(callback)});
    timer->start();
    return id;
}

bool QtTimers::KillTimer(int timerId) {
    auto it = m_timers.find(timerId);
    if (it == m_timers.end()) return false;
    it->second.timer->stop();
    // The timer may be the one whose signal is running now.
    it->second.timer->deleteLater();
    m_timers.erase(it);
    return true;
}

void QtTimers::Fire(int timerId) {
    auto it = m_timers.find(timerId);
    if (it == m_timers.end()) return;
    // A copy: the callback may kill its timer, and with it the stored function.
    const std::function<void()> callback = it->second.callback;
    callback();
}

}  // namespace vantix::app
