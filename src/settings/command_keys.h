#pragma once
// The commands that have keys in the settings file: those that accept a shortcut (section
// SHORTCUTS, in slot order) and those with a button directly on the add-in's toolbar (section
// TOOLBAR_BUTTONS_VISIBILITY, in the order the toolbar creates them). Slots are command-table
// slots, 1 to 76.

#include <span>
#include <string>

namespace vantix::settings {

inline constexpr int kFirstCommandSlot = 1;
inline constexpr int kLastCommandSlot = 76;
// The slot that belongs to no command: its shortcut is always "Ctrl+D" and never stored.
inline constexpr int kReservedShortcutSlot = 67;
inline constexpr const char* kReservedShortcutText = "Ctrl+D";

struct CommandKey {
    int slot;
    const char* actionName;
};

std::span<const CommandKey> ShortcutCommands();
std::span<const CommandKey> ToolbarButtonCommands();

bool bCommandAcceptsShortcut(int slot);
// The action name of a slot that has a settings key, "" otherwise.
std::string sCommandActionName(int slot);

}  // namespace vantix::settings
