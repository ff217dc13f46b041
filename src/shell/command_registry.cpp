/*
 * Keeps the command table sorted by slot and derives from it a map from each action code to its
 * route, which is rebuilt in full after every registration. Register runs all its checks before
 * changing anything, so a refused command leaves both the table and the routes as they were.
 * Routes hold pointers into m_commands, so any insertion, which can move elements, must be
 * followed by Reindex. The entries of a bar merge the fixed structure entries with the commands'
 * placements by position.
 */
#include "shell/command_registry.h"

#include <algorithm>
#include <stdexcept>

namespace vantix::shell {

namespace {

[[noreturn]] void Refuse(const CommandDefinition& command, const std::string& why) {
    throw std::logic_error("command " + command.name + " (slot " + std::to_string(command.slot) + "): " + why);
}

// The scope each action code of a command runs with; a hot key without an entry runs without one.
std::map<long, ScopeRule> ScopesOf(const CommandDefinition& command) {
    std::map<long, ScopeRule> scopes;
    for (const CommandPlacement& placement : command.placements) {
        // emplace keeps the first scope seen for a code. A second placement with the same code and
        // the same scope is accepted; only a different scope is refused.
        auto [it, added] = scopes.emplace(placement.action, placement.scope);
        if (!added && it->second != placement.scope)
            Refuse(command, "action code " + std::to_string(placement.action) + " has two scopes");
    }
    // emplace does not overwrite, so a hot key sharing a placement's code keeps that placement's
    // scope rather than None.
    if (command.hotKeyAction != 0) scopes.emplace(command.hotKeyAction, ScopeRule::None);
    return scopes;
}

}  // namespace

void CommandRegistry::Register(CommandDefinition command) {
    if (command.name.empty()) Refuse(command, "a command needs a name");
    if (command.slot < settings::kFirstCommandSlot || command.slot > settings::kLastCommandSlot ||
        command.slot == settings::kReservedShortcutSlot)
        Refuse(command, "no such slot");
    auto same = std::find_if(m_commands.begin(), m_commands.end(),
                             [&](const CommandDefinition& other) { return other.name == command.name; });
    // A replacement under an existing name must keep its slot, so a command cannot move to another
    // slot by re-registering.
    if (same != m_commands.end() && same->slot != command.slot)
        Refuse(command, "replaces the command of slot " + std::to_string(same->slot));
    for (const CommandDefinition& other : m_commands)
        if (other.name != command.name && other.slot == command.slot)
            Refuse(command, "the slot belongs to " + other.name);
    // Codes already routed to a command of the same name pass, so re-registering a command with
    // its own codes succeeds.
    for (const auto& [action, scope] : ScopesOf(command)) {
        (void)scope;
        auto taken = m_routes.find(action);
        if (taken != m_routes.end() && taken->second.command->name != command.name)
            Refuse(command, "action code " + std::to_string(action) + " belongs to " + taken->second.command->name);
    }
    if (same != m_commands.end()) {
        *same = std::move(command);
    } else {
        // Finds the first command whose slot is not below the new one, keeping the table in slot
        // order. With slots 3 and 7, slot 5 goes between them.
        auto at = std::lower_bound(m_commands.begin(), m_commands.end(), command.slot,
                                   [](const CommandDefinition& other, int slot) { return other.slot < slot; });
        m_commands.insert(at, std::move(command));
    }
    // Rebuilt after every change, because the insert above may reallocate and leave the old route
    // pointers dangling.
    Reindex();
}

void CommandRegistry::Reindex() {
    m_routes.clear();
    for (const CommandDefinition& command : m_commands) {
        for (const auto& [action, scope] : ScopesOf(command))
            m_routes[action] = {action, &command, scope, command.needsCommandsEnabled, command.argument};
    }
}

void CommandRegistry::StartUp() const {
    for (const auto& fn : m_startUp) fn();
}

void CommandRegistry::ShutDown() const {
    // Runs in reverse registration order, so the feature registered last is dropped first.
    for (auto it = m_shutDown.rbegin(); it != m_shutDown.rend(); ++it) (*it)();
}

bool CommandRegistry::bInsertTemplate(const settings::CodeTemplate& codeTemplate) const {
    if (!m_templateInsertion) return false;
    m_templateInsertion(codeTemplate);
    return true;
}

const CommandDefinition* CommandRegistry::objFind(std::string_view name) const {
    for (const CommandDefinition& command : m_commands)
        if (command.name == name) return &command;
    return nullptr;
}

const CommandDefinition* CommandRegistry::objFindSlot(int slot) const {
    for (const CommandDefinition& command : m_commands)
        if (command.slot == slot) return &command;
    return nullptr;
}

std::optional<ActionRoute> CommandRegistry::objFindRoute(long action) const {
    auto it = m_routes.find(action);
    if (it == m_routes.end()) return std::nullopt;
    return it->second;
}

bool CommandRegistry::bBuilt(long action) const {
    auto route = objFindRoute(action);
    // A code that no command answers yields no route, so the result is false.
    return route && route->command->bBuilt();
}

std::vector<long> CommandRegistry::ActionCodes(const CommandDefinition& command) const {
    std::vector<long> codes;
    for (const auto& [action, scope] : ScopesOf(command)) {
        (void)scope;
        codes.push_back(action);
    }
    return codes;
}

std::vector<EntryLayout> CommandRegistry::EntriesOf(BarId bar) const {
    std::vector<std::pair<int, EntryLayout>> entries;
    for (const BarStructureEntry& structure : BarStructureEntries())
        if (structure.eBar == bar) entries.emplace_back(structure.iPosition, structure.entry);
    for (const CommandDefinition& command : m_commands) {
        for (const CommandPlacement& placement : command.placements) {
            if (placement.bar != bar) continue;
            entries.emplace_back(placement.position, EntryLayout{EntryKind::Command, placement.action, command.slot,
                                                                 placement.beginGroup, BarId::Toolbar});
        }
    }
    // The sort is stable, so at an equal position the bar's structure entries stay ahead of
    // command placements, and commands stay in slot order. For example, a popup and a command both
    // at position 2 are kept as popup, then command.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    std::vector<EntryLayout> ordered;
    for (const auto& [position, entry] : entries) ordered.push_back(entry);
    return ordered;
}

settings::CommandKeys CommandRegistry::Keys() const {
    settings::CommandKeys keys;
    // m_commands is sorted by slot, so both key lists come out in slot order without a separate
    // sort.
    for (const CommandDefinition& command : m_commands) {
        if (command.shortcutAllowed) keys.shortcuts.push_back({command.slot, command.name});
        if (command.toolbarButton) keys.toolbarButtons.push_back({command.slot, command.name});
    }
    return keys;
}

}  // namespace vantix::shell
