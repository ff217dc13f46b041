#pragma once
// Shortcut texts ("Ctrl+Shift+F12"): parsing them into a key and modifiers, and the list of
// combinations the shortcut lists offer.

#include <string>
#include <vector>

namespace vantix::shell {

struct ParsedShortcut {
    int key = 0;          // virtual key: 'A'..'Z', '0'..'9', 112..123 for F1..F12; 0 for anything else
    std::string keyText;  // the key part as written
    bool ctrl = false, shift = false, alt = false;
    // As the platform's hot keys take them: Alt 1, Ctrl 2, Shift 4.
    int Modifiers() const { return (alt ? 1 : 0) | (ctrl ? 2 : 0) | (shift ? 4 : 0); }
};

// Parts joined by "+", each trimmed; "Ctrl", "Shift" and "Alt" (exact case) set their flags and any
// other part is the key.
ParsedShortcut ParseShortcut(const std::string& sShortcutText);

// Every combination the lists offer, in their order, without "Ctrl+D" (the editor's own); the
// "None" text first when sNone is given.
std::vector<std::string> OfferedShortcuts(const std::string* sNone = nullptr);

}  // namespace vantix::shell
