/*
 * Keeps one process-wide list of key combinations claimed by (owner, id) pairs. It is found again
 * by object name as a direct child of the QCoreApplication, so every caller reaches the same
 * instance. Claim refuses a combination held by any other pair and otherwise replaces the pair's
 * earlier claim; Release and ReleaseAll drop one pair's claim or all of an owner's.
 */
#include "app/platform/hot_key_relay.h"

#include <QCoreApplication>
#include <algorithm>

namespace vantix::app {

namespace {

const char* const kRelayName = "vantix-hot-key-relay";

}  // namespace

// The first call makes the relay, parented to the application so it is destroyed with it; later
// calls find it by name.
HotKeyRelay& HotKeyRelay::Instance() {
    QCoreApplication* application = QCoreApplication::instance();
    if (auto* relay = application->findChild<HotKeyRelay*>(QLatin1String(kRelayName), Qt::FindDirectChildrenOnly))
        return *relay;
    auto* relay = new HotKeyRelay(application);
    relay->setObjectName(QLatin1String(kRelayName));
    return *relay;
}

// Owner A with id 1 holding Ctrl+K: A with id 2 asking for Ctrl+K gets false, while A with id 1
// asking for Ctrl+J gets true and frees Ctrl+K through Release.
bool HotKeyRelay::Claim(const void* owner, int id, const QKeySequence& keys) {
    for (const Claimed& claimed : m_claimed)
        if (claimed.keys == keys && !(claimed.owner == owner && claimed.id == id)) return false;
    Release(owner, id);
    m_claimed.push_back({owner, id, keys});
    return true;
}

void HotKeyRelay::Release(const void* owner, int id) {
    m_claimed.erase(std::remove_if(m_claimed.begin(), m_claimed.end(),
                                   [&](const Claimed& claimed) { return claimed.owner == owner && claimed.id == id; }),
                    m_claimed.end());
}

void HotKeyRelay::ReleaseAll(const void* owner) {
    m_claimed.erase(std::remove_if(m_claimed.begin(), m_claimed.end(),
                                   [&](const Claimed& claimed) { return claimed.owner == owner; }),
                    m_claimed.end());
}

}  // namespace vantix::app
