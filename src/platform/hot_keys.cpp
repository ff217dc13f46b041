/*
 * Keeps one shared table of hot-key registrations per HotKeySystem, with HeadlessHotKeys objects
 * as its owners. Each owner adds itself to the system's owner list when constructed. On
 * destruction it removes its registrations, its list entry and any active mark, so the system
 * keeps no pointer to a destroyed owner. Register and Unregister edit the table, while Press,
 * Activate and RequestOthersRelease look owners up and call the handlers given to SetHandlers,
 * copying what a handler could change before calling it.
 */
#include "platform/hot_keys.h"

#include <algorithm>

namespace vantix::platform {

namespace {

// Register refuses any modifier bit outside these three; 0, meaning no modifier, is allowed.
constexpr int kModifierMask = HotKeyAlt | HotKeyCtrl | HotKeyShift;

}  // namespace

bool HotKeySystem::Press(int modifiers, int virtualKey) {
    // Modifiers must match exactly, so a press of Ctrl+Shift+K does not reach a registration of
    // Ctrl+K.
    auto [owner, id] = OwnerOf(modifiers, virtualKey);
    if (!owner) return false;
    // A copy: the handler may unregister and so change the table.
    auto pressed = owner->m_objHandlers.pressed;
    if (pressed) pressed(id);
    return true;
}

void HotKeySystem::Activate(HeadlessHotKeys* owner) {
    // Activating the owner that is already active tells nobody.
    if (m_objActive == owner) return;
    DeactivateAll();
    m_objActive = owner;
    if (owner && owner->m_objHandlers.activation) owner->m_objHandlers.activation(true);
}

void HotKeySystem::DeactivateAll() {
    HeadlessHotKeys* previous = m_objActive;
    // The mark is cleared before the handler runs, so the handler already sees no active owner.
    m_objActive = nullptr;
    if (previous && previous->m_objHandlers.activation) previous->m_objHandlers.activation(false);
}

std::pair<HeadlessHotKeys*, int> HotKeySystem::OwnerOf(int modifiers, int virtualKey) const {
    for (const Registration& registration : m_colRegistrations)
        if (registration.modifiers == modifiers && registration.key == virtualKey)
            return {registration.owner, registration.id};
    return {nullptr, 0};
}

HeadlessHotKeys::HeadlessHotKeys(std::shared_ptr<HotKeySystem> system) : m_objSystem(std::move(system)) {
    // Without a system the owner gets one of its own, shared with nobody, so it can clash only
    // with itself.
    if (!m_objSystem) m_objSystem = std::make_shared<HotKeySystem>();
    m_objSystem->m_colOwners.push_back(this);
}

HeadlessHotKeys::~HeadlessHotKeys() {
    auto& registrations = m_objSystem->m_colRegistrations;
    registrations.erase(std::remove_if(registrations.begin(), registrations.end(),
                                       [this](const auto& registration) { return registration.owner == this; }),
                        registrations.end());
    auto& owners = m_objSystem->m_colOwners;
    owners.erase(std::remove(owners.begin(), owners.end(), this), owners.end());
    // The owner is dropped without its activation(false) handler being called.
    if (m_objSystem->m_objActive == this) m_objSystem->m_objActive = nullptr;
}

bool HeadlessHotKeys::Register(int hotKeyId, int modifiers, int virtualKey) {
    // Keys 1 to 0xFE are accepted; modifiers of 8, or of 1|8, fail on the mask.
    if (virtualKey <= 0 || virtualKey > 0xFE || (modifiers & ~kModifierMask) != 0) return false;
    if (m_objSystem->m_colOccupied.count({modifiers, virtualKey}) != 0) return false;
    auto [owner, id] = m_objSystem->OwnerOf(modifiers, virtualKey);
    // Goes on only if the combination is free or already held by this identifier; another owner,
    // or another identifier of this owner, keeps it.
    if (owner && !(owner == this && id == hotKeyId)) return false;
    // Dropping the identifier's earlier combination keeps one registration per identifier;
    // registering the same combination again moves it to the end of the table.
    Unregister(hotKeyId);
    m_objSystem->m_colRegistrations.push_back({this, hotKeyId, modifiers, virtualKey});
    return true;
}

bool HeadlessHotKeys::Unregister(int hotKeyId) {
    auto& registrations = m_objSystem->m_colRegistrations;
    auto it = std::find_if(registrations.begin(), registrations.end(), [&](const auto& registration) {
        return registration.owner == this && registration.id == hotKeyId;
    });
    if (it == registrations.end()) return false;
    registrations.erase(it);
    return true;
}

void HeadlessHotKeys::RequestOthersRelease() {
    // A copy: a handler may destroy or create owners.
    const std::vector<HeadlessHotKeys*> owners = m_objSystem->m_colOwners;
    for (HeadlessHotKeys* other : owners) {
        if (other == this) continue;
        // Skips owners that an earlier handler in this loop has destroyed.
        if (std::find(m_objSystem->m_colOwners.begin(), m_objSystem->m_colOwners.end(), other) ==
            m_objSystem->m_colOwners.end())
            continue;
        // Copied so that the handler stays alive even if it calls SetHandlers on its own owner.
        auto release = other->m_objHandlers.releaseRequested;
        if (release) release();
    }
}

std::vector<int> HeadlessHotKeys::RegisteredIds() const {
    std::vector<int> ids;
    for (const auto& registration : m_objSystem->m_colRegistrations)
        if (registration.owner == this) ids.push_back(registration.id);
    // The table is kept in registration order, so the identifiers are sorted here.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace vantix::platform
