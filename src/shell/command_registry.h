#pragma once
// The add-in's commands as data, each registered by the feature that runs it. The action-code
// routes, the command table, the entries of every bar, the settings keys and whether a command is
// built are all read from here.
//
// Adding a command: in the feature's register_commands.cpp, call registry.Register({...}) with
// its name, slot, texts, picture, hot key, placements and handler, and call that registration
// function once from RegisterAddInCommands (shell/register_commands.cpp). A command registered
// under a placeholder's name (pending_commands.cpp) replaces the placeholder; its slot must stay
// the placeholder's, because settings files and scripts store it. Delete the placeholder row then.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/vbe.h"
#include "operations/operation_types.h"
#include "settings/code_template.h"
#include "settings/command_keys.h"
#include "shell/command_bar_layout.h"

namespace vantix::shell {

// Where a scope run takes its project and component from.
enum class ScopeRule {
    None,
    ProjectGroup,            // the project group, no project, no component
    ProjectWindowSelection,  // the selected component, else its project
    SelectedComponent,       // the selected component of the active project
    CurrentProcedure,        // the procedure at the cursor: no scope in the request
};

// What a command's handler receives.
struct ActionRequest {
    long lAction = 0;
    long lArgument = 0;                               // the command's argument
    std::optional<operations::OperationScope> scope;  // the scope rule's choice; nothing without one
    std::shared_ptr<host::VBProject> objProject;
    std::shared_ptr<host::VBComponent> objComponent;
};

using ActionHandler = std::function<void(const ActionRequest&)>;

// One entry of a command on a bar: entries of a bar are shown in ascending position.
struct CommandPlacement {
    BarId bar = BarId::Toolbar;
    int position = 0;
    long action = 0;  // the code a click sends
    bool beginGroup = false;
    ScopeRule scope = ScopeRule::None;
};

struct CommandDefinition {
    std::string name{};  // the settings keys' stem and exec's name
    int slot = 0;        // 1..76, stored
    long captionId = 0;
    long descriptionId = 0;  // 0: the caption
    settings::CaptionRule captionRule = settings::CaptionRule::Text;
    int clipboardDigit = 0;  // 1..9 with ClipboardDigit
    int icon = 0;            // 1-based picture number; 0 = none
    long hotKeyAction = 0;   // 0: no hot key
    bool shortcutAllowed = false;
    bool toolbarButton = false;        // a key in TOOLBAR_BUTTONS_VISIBILITY
    bool needsCommandsEnabled = true;  // refused while the editor refuses commands
    long argument = 0;                 // operation number, case, editor control Id, clipboard
    std::vector<CommandPlacement> placements{};
    ActionHandler handler{};  // empty: a placeholder for a command not built yet
    // The operation whose results window the command fills, as front ends print it; empty: none.
    std::function<std::optional<operations::OperationKind>()> resultsWindow{};

    bool bBuilt() const { return static_cast<bool>(handler); }
};

// What one action code runs.
struct ActionRoute {
    long lAction;
    const CommandDefinition* command;  // owned by the registry
    ScopeRule eScope;
    bool bNeedsCommandsEnabled;
    long lArgument;
};

class CommandRegistry {
public:
    // Adds a command, or replaces the one registered under the same name. Throws std::logic_error
    // for a slot outside 1..76 or taken by another command, a changed slot, or an action code that
    // another command already answers or that two of its entries give different scopes.
    void Register(CommandDefinition command);
    // Called in registration order where the shell starts its features, and in reverse order
    // where it drops them.
    void OnStartUp(std::function<void()> fn) { m_startUp.push_back(std::move(fn)); }
    void OnShutDown(std::function<void()> fn) { m_shutDown.push_back(std::move(fn)); }
    void StartUp() const;
    void ShutDown() const;

    // The insertion of a code template, given by the feature that inserts templates; a template's
    // hot key runs it. Without one a template's hot key does nothing, and bInsertTemplate is false.
    void SetTemplateInsertion(std::function<void(const settings::CodeTemplate&)> fn) {
        m_templateInsertion = std::move(fn);
    }
    bool bInsertTemplate(const settings::CodeTemplate& codeTemplate) const;

    // Every command in slot order.
    std::span<const CommandDefinition> Commands() const { return m_commands; }
    const CommandDefinition* objFind(std::string_view name) const;
    const CommandDefinition* objFindSlot(int slot) const;
    // The route of an action code: the codes of a command's placements and its hot key.
    std::optional<ActionRoute> objFindRoute(long action) const;
    // Whether the command of an action code is built; false for a code no command answers.
    bool bBuilt(long action) const;
    // The action codes of a command, ascending.
    std::vector<long> ActionCodes(const CommandDefinition& command) const;

    // The entries of one bar in order: the commands placed on it and the bar's own popups and
    // external-utility place (command_bar_layout.h).
    std::vector<EntryLayout> EntriesOf(BarId bar) const;

    // The settings keys, in slot order: commands that take a shortcut, and toolbar buttons.
    settings::CommandKeys Keys() const;

private:
    void Reindex();

    std::vector<CommandDefinition> m_commands;
    std::map<long, ActionRoute> m_routes;
    std::vector<std::function<void()>> m_startUp;
    std::vector<std::function<void()>> m_shutDown;
    std::function<void(const settings::CodeTemplate&)> m_templateInsertion;
};

}  // namespace vantix::shell
