/*
 * Root interface of the editor object model. It includes the headers for every part, so one
 * include reaches projects, code modules and panes, windows, command bars and designers. From it a
 * caller gets the project collection, the active project, component, code pane and window, the
 * main window, command bars and the events object, each as a shared_ptr.
 */
#pragma once
// The editor's root object.

#include "host/code_module.h"
#include "host/code_pane.h"
#include "host/command_bars.h"
#include "host/designer.h"
#include "host/host_error.h"
#include "host/project.h"
#include "host/window.h"

namespace vantix::host {

class VBE {
public:
    virtual ~VBE() = default;
    virtual std::shared_ptr<host::VBProjects> VBProjects() = 0;
    virtual std::shared_ptr<VBProject> ActiveVBProject() = 0;
    // The setter pairs with ActiveVBProject, as SetActiveCodePane pairs with ActiveCodePane.
    virtual void SetActiveVBProject(const std::shared_ptr<VBProject>& project) = 0;
    virtual std::shared_ptr<VBComponent> SelectedVBComponent() = 0;
    // Nothing when no code window is active.
    virtual std::shared_ptr<host::CodePane> ActiveCodePane() = 0;
    virtual void SetActiveCodePane(const std::shared_ptr<host::CodePane>& pane) = 0;
    virtual std::shared_ptr<Window> ActiveWindow() = 0;
    virtual std::shared_ptr<Window> MainWindow() = 0;
    virtual std::shared_ptr<host::Windows> Windows() = 0;
    virtual std::shared_ptr<host::CommandBars> CommandBars() = 0;
    virtual std::shared_ptr<host::Events> Events() = 0;
    virtual std::string Version() = 0;
};

}  // namespace vantix::host
