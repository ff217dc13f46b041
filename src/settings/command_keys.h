#pragma once
// The one table of the add-in's commands, slots 1 to 76: what the settings file keys them by,
// the texts and picture the command table shows, the hot-key action, whether the command takes
// a shortcut (section SHORTCUTS, in slot order) and whether it has a button directly on the
// add-in's toolbar (section TOOLBAR_BUTTONS_VISIBILITY, in slot order, which is the order the
// toolbar creates them). Slots the table does not list belong to no command.

#include <span>
#include <string>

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

struct CommandSlot {
    int slot;
    const char* actionName;
    long captionId;
    long descriptionId;  // 0: the caption
    int icon;            // 1-based picture number; 0 = none
    long hotKeyAction;   // 0: no hot key
    bool shortcutAllowed;
    bool toolbarButton;
    CaptionRule caption;
    int clipboardDigit;  // 1..9 with ClipboardDigit
};

// Every command in slot order.
std::span<const CommandSlot> AllCommandSlots();
// The command of a slot, or nullptr.
const CommandSlot* FindCommandSlot(int slot);

struct CommandKey {
    int slot;
    const char* actionName;
};

// The commands with a key in SHORTCUTS, and those with one in TOOLBAR_BUTTONS_VISIBILITY.
std::span<const CommandKey> ShortcutCommands();
std::span<const CommandKey> ToolbarButtonCommands();

bool bCommandAcceptsShortcut(int slot);
// The action name of a slot that has a settings key, "" otherwise.
std::string sCommandActionName(int slot);

}  // namespace vantix::settings
