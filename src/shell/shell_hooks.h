#pragma once
// What start-up, shut-down and the external utilities ask of the shell's features that are not
// built yet: hot keys, the main window's subclassing, the help window, modeless forms and template
// variables. Each entry point keeps the behaviour of a feature not built: it changes nothing,
// registering hot keys succeeds, and an argument passes through as written.

#include <memory>
#include <string>

#include "host/vbe.h"

namespace vantix::shell {

class ShellHooks {
public:
    virtual ~ShellHooks() = default;

    virtual bool bRegisterHotKeys(bool bShowErrors) {
        (void)bShowErrors;
        return true;
    }
    virtual void UnregisterHotKeys() {}
    virtual void SubclassMainWindow(host::HWND hWnd) { (void)hWnd; }
    virtual void UnsubclassMainWindow(host::HWND hWnd) { (void)hWnd; }
    // Closes the help viewer window if it still exists.
    virtual void CloseHelpWindow(host::HWND hWnd) { (void)hWnd; }
    virtual void UnloadModelessForms() {}
    // Template variables inside one external-utility argument.
    virtual std::string sExpandUtilityArgument(const std::string& sArgument,
                                               const std::shared_ptr<host::VBProject>& objProject,
                                               const std::shared_ptr<host::VBComponent>& objComponent,
                                               const std::string& sProcedureName, int iProcedureType) {
        (void)objProject;
        (void)objComponent;
        (void)sProcedureName;
        (void)iProcedureType;
        return sArgument;
    }
};

}  // namespace vantix::shell
