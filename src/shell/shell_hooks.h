#pragma once
// What start-up, shut-down and the external utilities ask of the shell's features that are not
// built yet: hot keys, the main window's subclassing, the help window, modeless forms and template
// variables. Each entry point keeps the behaviour of a feature not built: it changes nothing,
// registering hot keys succeeds, and an argument passes through as written.

#include <functional>
#include <memory>
#include <string>
#include <utility>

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
    // Template variables inside one external-utility argument: the expander attached, else the
    // argument as written.
    using ArgumentExpander = std::function<std::string(
        const std::string& sArgument, const std::shared_ptr<host::VBProject>& objProject,
        const std::shared_ptr<host::VBComponent>& objComponent, const std::string& sProcedureName, int iProcedureType)>;
    void AttachArgumentExpander(ArgumentExpander expander) { m_expandArgument = std::move(expander); }
    virtual std::string sExpandUtilityArgument(const std::string& sArgument,
                                               const std::shared_ptr<host::VBProject>& objProject,
                                               const std::shared_ptr<host::VBComponent>& objComponent,
                                               const std::string& sProcedureName, int iProcedureType) {
        return m_expandArgument ? m_expandArgument(sArgument, objProject, objComponent, sProcedureName, iProcedureType)
                                : sArgument;
    }

private:
    ArgumentExpander m_expandArgument;
};

}  // namespace vantix::shell
