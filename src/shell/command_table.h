#pragma once
// The command table: the registered commands with their texts in the connection's language and their
// shortcuts, slots 1 to 76. Slots the table does not use
// stay empty (action 0, no texts) and are never shown.

#include <array>
#include <string>

#include "localization/texts.h"
#include "settings/command_keys.h"
#include "shell/command_registry.h"

namespace vantix::shell {

using settings::kFirstCommandSlot;
using settings::kLastCommandSlot;

struct CommandInfo {
    long lHotKeyAction = 0;
    std::string sCaption;
    std::string sDescription;
    bool bShortcutAllowed = false;
    std::string sShortcutText;
    int iIcon = 0;  // 1-based picture number; 0 = none
    std::string sActionName;
};

class CommandTable {
public:
    // slot must lie in 1..76; other numbers give an empty record that writes go nowhere.
    CommandInfo& Slot(int slot);
    const CommandInfo& Slot(int slot) const;
    bool bIsUsed(int slot) const { return !Slot(slot).sActionName.empty(); }

private:
    std::array<CommandInfo, kLastCommandSlot + 1> m_arrSlots{};
    CommandInfo m_objOutOfRange{};
};

// Fills every used slot with its texts in the language of texts; shortcut texts stay empty until
// the settings are loaded.
CommandTable BuildCommandTable(const CommandRegistry& registry, const localization::Texts& texts);

}  // namespace vantix::shell
