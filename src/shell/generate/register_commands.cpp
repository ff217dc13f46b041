// The code generation commands: headers, the error handler, Add Procedure, code templates, the
// two assistants and the conversion of a Public variable into a property.

#include <memory>

#include "code/typelib.h"
#include "generate/generate_commands.h"
#include "shell/register_commands.h"
#include "shell/shell_hooks.h"
#include "shell/vantix.h"

namespace vantix::shell {

namespace {

using enum BarId;
// Passed as the fourth value of a placement; placements written with three values leave it out.
constexpr bool G = true;  // the entry begins a group

// What the generators read of the connection now: the settings are replaced when the options are
// saved, so each command takes them afresh.
generate::GenerateContext GenerateContextOf(Vantix& vantix,
                                            const std::shared_ptr<const code::TypeLibraryCatalog>& libraries) {
    // Called through the factory built in RegisterGenerateCommands each time the generators need a
    // context, so each command sees the settings and platform objects of that moment.
    generate::GenerateContext ctx;
    ctx.types.code = vantix.CodeContext();
    ctx.types.libraries = libraries;
    // These callbacks capture vantix by reference and read it only when called, so the context
    // must not be used after vantix is gone.
    ctx.types.bCommandsEnabled = [&vantix] { return vantix.bCommandsEnabled(); };
    ctx.settings = vantix.Settings();
    platform::Platform& platform = vantix.Platform();
    // Raw pointers borrowed from the platform's shared pointers; the platform keeps ownership of
    // them.
    ctx.system = platform.system.get();
    ctx.clipboard = platform.clipboard.get();
    ctx.forms = platform.forms.get();
    ctx.sAddInRegistryKey = vantix.sAddInRegistryKey();
    ctx.ShowErrorReport = [&vantix](const std::string& sNumber, const std::string& sDescription,
                                    const std::string& sProcedure, const std::string& sLine) {
        vantix.ErrorReport().ShowErrorReport(sNumber, sDescription, sProcedure, sLine);
    };
    return ctx;
}

}  // namespace

// Builds one shared type library catalog and one GenerateCommands object, ties shut-down, argument
// expansion and template insertion to that object, then registers each generation command with its
// placements.
void RegisterGenerateCommands(CommandRegistry& registry, Vantix& vantix) {
    // With no system service the folder is an empty string and the catalog is built over it; with
    // an add-in folder F the path is F/typelibs.
    const std::string typelibs =
        vantix.Platform().system ? vantix.Platform().system->AddInFolder() + "/typelibs" : std::string();
    auto libraries = std::make_shared<const code::TypeLibraryCatalog>(typelibs);
    // The factory copies the libraries pointer, so every context it makes shares one catalog,
    // while vantix is captured by reference.
    auto commands = std::make_shared<generate::GenerateCommands>(
        [&vantix, libraries] { return GenerateContextOf(vantix, libraries); });
    // The registry keeps the commands (and the dialogs they keep) until shut-down unloads them.
    registry.OnShutDown([commands] { commands->UnloadForms(); });
    // External utilities' arguments are expanded with the template variables while the commands
    // live; after that an argument passes through as written.
    if (const std::shared_ptr<ShellHooks>& hooks = vantix.Services().hooks)
        hooks->AttachArgumentExpander([weak = std::weak_ptr<generate::GenerateCommands>(commands)](
                                          const std::string& sArgument,
                                          const std::shared_ptr<host::VBProject>& objProject,
                                          const std::shared_ptr<host::VBComponent>& objComponent,
                                          const std::string& sProcedureName, int iProcedureType) {
            // The hook holds only a weak pointer, so it does not keep the commands alive; once
            // they are gone, lock gives null and the argument comes back unchanged.
            const std::shared_ptr<generate::GenerateCommands> live = weak.lock();
            return live ? live->sExpandUtilityArgument(sArgument, objProject, objComponent, sProcedureName,
                                                       iProcedureType)
                        : sArgument;
        });
    registry.SetTemplateInsertion([commands](const settings::CodeTemplate& codeTemplate) {
        // Insertion by shortcut goes through the same commands object, which this lambda's copy of
        // the shared pointer keeps alive.
        commands->InsertCodeTemplateOfShortcut(codeTemplate.ShortcutID);
    });
    // Wraps a member function of type void() in a handler that ignores the request and calls that
    // member on the shared commands; each handler keeps its own copy of the pointer.
    auto handler = [commands](void (generate::GenerateCommands::*entry)()) {
        return [commands, entry](const ActionRequest&) { ((*commands).*entry)(); };
    };
    // clang-format off
    registry.Register({.name = "AddProcedure", .slot = 6, .captionId = 11, .icon = 4, .hotKeyAction = 14, .shortcutAllowed = true, .toolbarButton = true,
                       .placements = {{MainPopup, 50, 12, G}, {CodeWindowPopup, 30, 13, G}, {Toolbar, 50, 14, G}},
                       .handler = handler(&generate::GenerateCommands::ShowAddProcedure)});
    // As in every entry here, the third value of the toolbar placement equals hotKeyAction (94
    // here, 14 above).
    registry.Register({.name = "AddCodeTemplate", .slot = 7, .captionId = 37, .icon = 5, .hotKeyAction = 94, .shortcutAllowed = true, .toolbarButton = true,
                       .placements = {{MainPopup, 60, 92}, {CodeWindowPopup, 40, 93}, {Toolbar, 60, 94}},
                       .handler = handler(&generate::GenerateCommands::AddCodeTemplate)});
    registry.Register({.name = "AddModuleHeader", .slot = 8, .captionId = 29, .icon = 7, .hotKeyAction = 5, .shortcutAllowed = true, .toolbarButton = true,
                       .placements = {{MainPopup, 70, 3, G}, {CodeWindowPopup, 50, 4, G}, {Toolbar, 70, 5, G}},
                       .handler = handler(&generate::GenerateCommands::AddModuleHeader)});
    // Written out rather than built with handler, which accepts only members of type void(); any
    // result AddProcedureHeader returns is dropped.
    registry.Register({.name = "AddProcedureHeader", .slot = 9, .captionId = 20, .icon = 8, .hotKeyAction = 8, .shortcutAllowed = true, .toolbarButton = true,
                       .placements = {{MainPopup, 80, 6}, {CodeWindowPopup, 60, 7}, {Toolbar, 80, 8}},
                       .handler = [commands](const ActionRequest&) { commands->AddProcedureHeader(); }});
    registry.Register({.name = "AddErrorHandler", .slot = 10, .captionId = 21, .icon = 9, .hotKeyAction = 2, .shortcutAllowed = true, .toolbarButton = true,
                       .placements = {{MainPopup, 90, 0}, {CodeWindowPopup, 70, 1}, {Toolbar, 90, 2}},
                       .handler = handler(&generate::GenerateCommands::AddErrorHandler)});
    registry.Register({.name = "AddProcedureHeaderAndErrorHandler", .slot = 11, .captionId = 22, .icon = 10, .hotKeyAction = 11, .shortcutAllowed = true, .toolbarButton = true,
                       .placements = {{MainPopup, 100, 9}, {CodeWindowPopup, 80, 10}, {Toolbar, 100, 11}},
                       .handler = handler(&generate::GenerateCommands::AddProcedureHeaderAndErrorHandler)});
    // G starts a new group in each of its three placements, as for AddProcedure and
    // AddModuleHeader.
    registry.Register({.name = "SelectCaseAssistant", .slot = 18, .captionId = 38, .icon = 6, .hotKeyAction = 98, .shortcutAllowed = true, .toolbarButton = true,
                       .placements = {{MainPopup, 170, 96, G}, {CodeWindowPopup, 150, 97, G}, {Toolbar, 170, 98, G}},
                       .handler = handler(&generate::GenerateCommands::SelectCaseAssistant)});
    // This entry and the next leave toolbarButton unset and sit on the other-utilities bars rather
    // than the main popup and toolbar, though each keeps a code window popup placement.
    registry.Register({.name = "ConvertPublicVariableToProperty", .slot = 50, .captionId = 70, .icon = 28, .hotKeyAction = 110, .shortcutAllowed = true,
                       .placements = {{OtherUtilitiesMain, 50, 108, G}, {CodeWindowPopup, 200, 109, G}, {OtherUtilitiesToolbar, 50, 110, G}},
                       .handler = handler(&generate::GenerateCommands::ConvertPublicVariableToProperty)});
    registry.Register({.name = "MsgBoxAssistant", .slot = 58, .captionId = 65, .icon = 45, .hotKeyAction = 140, .shortcutAllowed = true,
                       .placements = {{OtherUtilitiesMain, 100, 138, G}, {CodeWindowPopup, 230, 139, G}, {OtherUtilitiesToolbar, 100, 140, G}},
                       .handler = handler(&generate::GenerateCommands::ShowMsgBoxAssistant)});
    // clang-format on
}

}  // namespace vantix::shell
