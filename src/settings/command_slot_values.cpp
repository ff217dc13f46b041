/*
 * Stores per-slot shortcut texts and toolbar visibility in arrays indexed directly by slot number,
 * with index 0 unused. Every accessor checks the range first, so out-of-range numbers never index
 * the arrays.
 */
#include "settings/command_slot_values.h"

namespace vantix::settings {

bool bIsCommandSlot(int slot) { return slot >= kFirstCommandSlot && slot <= kLastCommandSlot; }

std::string CommandShortcuts::Of(int slot) const {
    // This check comes before the range check, so slot 67 reads Ctrl+D whatever Set was given.
    if (slot == kReservedShortcutSlot) return kReservedShortcutText;
    return bIsCommandSlot(slot) ? m_texts[static_cast<std::size_t>(slot)] : std::string();
}

void CommandShortcuts::Set(int slot, std::string text) {
    if (slot == kReservedShortcutSlot || !bIsCommandSlot(slot)) return;
    m_texts[static_cast<std::size_t>(slot)] = std::move(text);
}

bool ToolbarButtonVisibility::IsVisible(int slot) const {
    return bIsCommandSlot(slot) ? m_visible[static_cast<std::size_t>(slot)] : true;
}

void ToolbarButtonVisibility::SetVisible(int slot, bool visible) {
    if (bIsCommandSlot(slot)) m_visible[static_cast<std::size_t>(slot)] = visible;
}

}  // namespace vantix::settings
