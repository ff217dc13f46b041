#pragma once
// The registration functions of every feature, and the one list that calls them.

#include <memory>

#include "shell/command_registry.h"

namespace vantix::shell {

class Vantix;
class OperationCommands;

// Every command of the add-in, in a fixed order: the placeholders first, so that each built
// feature's registration replaces its own.
void RegisterAddInCommands(CommandRegistry& registry, Vantix& vantix);

// The placeholders of the commands not built yet (pending_commands.cpp).
void RegisterPendingCommands(CommandRegistry& registry);
// The commands the main object runs itself: converting the selection's case.
void RegisterShellCommands(CommandRegistry& registry, Vantix& vantix);
// The scope operations, the current procedure's operations, Find and the last results window
// (shell/operations/register_commands.cpp); operations' start-up creates and shut-down drops
// the operation objects.
void RegisterOperationCommands(CommandRegistry& registry, Vantix& vantix,
                               std::shared_ptr<OperationCommands> operations);
// Headers, the error handler, Add Procedure, code templates, the MsgBox and Select Case assistants
// and the conversion of a Public variable (shell/generate/register_commands.cpp).
void RegisterGenerateCommands(CommandRegistry& registry, Vantix& vantix);

// Sort Procedures, the favorite procedures and the options dialog (shell/user_lists).
void RegisterUserListCommands(CommandRegistry& registry, Vantix& vantix);

// The editor's windows, Comment Block and bookmarks, help and About (shell/editor_commands).
void RegisterEditorCommands(CommandRegistry& registry, Vantix& vantix);
// The nine private clipboards (shell/private_clipboards).
void RegisterPrivateClipboardCommands(CommandRegistry& registry, Vantix& vantix);
// Copy and paste of controls with their code (shell/controls_with_code).
void RegisterControlsWithCodeCommands(CommandRegistry& registry, Vantix& vantix);
// The hot keys behind the shell's hooks when they are ShortcutShellHooks (shell/shortcuts).
void RegisterShortcutHooks(CommandRegistry& registry, Vantix& vantix);

}  // namespace vantix::shell
