#pragma once
// System-wide hot keys owned by one editor window. A combination belongs to one owner at a time;
// the owner is told when its hot keys are pressed, when its editor gains or loses activation,
// and when another instance asks it to release its hot keys.

#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace vantix::platform {

enum HotKeyModifier : int { HotKeyAlt = 1, HotKeyCtrl = 2, HotKeyShift = 4 };

struct HotKeyHandlers {
    std::function<void(int hotKeyId)> pressed;
    std::function<void(bool bActive)> activation;
    std::function<void()> releaseRequested;
};

class HotKeys {
public:
    virtual ~HotKeys() = default;
    virtual void SetHandlers(HotKeyHandlers handlers) = 0;
    // False when the combination is taken (by another owner or another program) or invalid.
    // Registering an identifier again replaces its earlier combination.
    virtual bool Register(int hotKeyId, int modifiers, int virtualKey) = 0;
    // False when the identifier is not registered by this owner.
    virtual bool Unregister(int hotKeyId) = 0;
    // Asks every other instance of the same user to release its hot keys.
    virtual void RequestOthersRelease() = 0;
};

class HeadlessHotKeys;

// The hot-key table of one simulated desktop, shared by the editors of one process.
class HotKeySystem {
public:
    // A combination held by another program: registering it fails.
    void Occupy(int modifiers, int virtualKey) { m_colOccupied.insert({modifiers, virtualKey}); }
    // Delivers a key press to the owner of the combination; false when nobody owns it.
    bool Press(int modifiers, int virtualKey);
    // Makes owner's editor the active one: the previously active owner is told first.
    void Activate(HeadlessHotKeys* owner);
    void DeactivateAll();
    // The owner of a combination and its identifier; {nullptr, 0} when free.
    std::pair<HeadlessHotKeys*, int> OwnerOf(int modifiers, int virtualKey) const;

private:
    friend class HeadlessHotKeys;
    struct Registration {
        HeadlessHotKeys* owner;
        int id;
        int modifiers;
        int key;
    };
    std::vector<Registration> m_colRegistrations;
    std::set<std::pair<int, int>> m_colOccupied;
    std::vector<HeadlessHotKeys*> m_colOwners;
    HeadlessHotKeys* m_objActive = nullptr;
};

class HeadlessHotKeys : public HotKeys {
public:
    explicit HeadlessHotKeys(std::shared_ptr<HotKeySystem> system);
    ~HeadlessHotKeys() override;
    HeadlessHotKeys(const HeadlessHotKeys&) = delete;
    HeadlessHotKeys& operator=(const HeadlessHotKeys&) = delete;

    void SetHandlers(HotKeyHandlers handlers) override { m_objHandlers = std::move(handlers); }
    bool Register(int hotKeyId, int modifiers, int virtualKey) override;
    bool Unregister(int hotKeyId) override;
    void RequestOthersRelease() override;

    // Identifiers registered by this owner, ascending.
    std::vector<int> RegisteredIds() const;
    const std::shared_ptr<HotKeySystem>& System() const { return m_objSystem; }

private:
    friend class HotKeySystem;
    std::shared_ptr<HotKeySystem> m_objSystem;
    HotKeyHandlers m_objHandlers;
};

}  // namespace vantix::platform
