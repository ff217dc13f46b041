/*
 * Answers questions about the stored command keys by linear search of the two slot lists: whether
 * a slot takes a shortcut, what its action name is, and the toolbar's slot order.
 */
#include "settings/command_keys.h"

#include <algorithm>

namespace vantix::settings {

namespace {

const CommandKey* FindKey(const std::vector<CommandKey>& keys, int slot) {
    auto it = std::find_if(keys.begin(), keys.end(), [slot](const CommandKey& key) { return key.slot == slot; });
    return it == keys.end() ? nullptr : &*it;
}

}  // namespace

bool CommandKeys::bAcceptsShortcut(int slot) const { return FindKey(shortcuts, slot) != nullptr; }

std::string CommandKeys::sActionName(int slot) const {
    // A slot in both lists gets its shortcut entry's name, and a slot in neither list gets "".
    if (const CommandKey* key = FindKey(shortcuts, slot)) return key->actionName;
    if (const CommandKey* key = FindKey(toolbarButtons, slot)) return key->actionName;
    return "";
}

std::vector<int> CommandKeys::ToolbarSlots() const {
    std::vector<int> slots;
    for (const CommandKey& key : toolbarButtons) slots.push_back(key.slot);
    return slots;
}

}  // namespace vantix::settings
