#pragma once
// The keys the settings file stores per command: section SHORTCUTS holds a shortcut for every
// command that takes one, section TOOLBAR_BUTTONS_VISIBILITY a flag for every button directly on
// the add-in's toolbar, both in slot order. The commands themselves are registered with the
// shell, which hands their keys to the settings (SettingsEnvironment::commandKeys).

#include <string>
#include <vector>

namespace vantix::settings {

inline constexpr int kFirstCommandSlot = 1;
inline constexpr int kLastCommandSlot = 76;
// The slot that belongs to no command: its shortcut is always "Ctrl+D" and never stored.
inline constexpr int kReservedShortcutSlot = 67;
inline constexpr const char* kReservedShortcutText = "Ctrl+D";

enum class CaptionRule {
    Text,            // the caption text as it stands, with its accelerator
    PlainText,       // the caption text without its accelerator
    ClipboardDigit,  // a numbered private clipboard: "&N (empty)", the description takes the digit
};

struct CommandKey {
    int slot;
    std::string actionName;

    bool operator==(const CommandKey&) const = default;
};

struct CommandKeys {
    std::vector<CommandKey> shortcuts;       // SHORTCUTS, in slot order
    std::vector<CommandKey> toolbarButtons;  // TOOLBAR_BUTTONS_VISIBILITY, in slot order

    bool bAcceptsShortcut(int slot) const;
    // The action name of a slot that has a settings key, "" otherwise.
    std::string sActionName(int slot) const;
    // The slots of the toolbar's buttons in their standard order.
    std::vector<int> ToolbarSlots() const;
};

}  // namespace vantix::settings
