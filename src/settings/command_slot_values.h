#pragma once
// The settings kept per command slot: a shortcut text and a toolbar button's visibility.

#include <array>
#include <string>

#include "settings/command_keys.h"

namespace vantix::settings {

// Slots 1..76; the reserved slot always reads its fixed shortcut and keeps nothing, other
// numbers read "" and keep nothing.
class CommandShortcuts {
public:
    std::string Of(int slot) const;
    void Set(int slot, std::string text);

    bool operator==(const CommandShortcuts&) const = default;

private:
    std::array<std::string, kLastCommandSlot + 1> m_texts{};
};

// Slots 1..76, each visible until hidden; other numbers read visible and keep nothing.
class ToolbarButtonVisibility {
public:
    ToolbarButtonVisibility() { m_visible.fill(true); }
    bool IsVisible(int slot) const;
    void SetVisible(int slot, bool visible);

    bool operator==(const ToolbarButtonVisibility&) const = default;

private:
    std::array<bool, kLastCommandSlot + 1> m_visible{};
};

// True for the numbers 1..76.
bool bIsCommandSlot(int slot);

}  // namespace vantix::settings
