#pragma once
// The editor's tool windows as docks of the main window, following the in-memory editor's windows:
// the Immediate pane, the Locals and Watch lists (empty: no code runs here), and every window the
// add-in creates with CreateToolWindow, named by its GUID, its document drawn by the view registered
// for its type. The model's Visible is the dock's; closing a dock hides the model's window.

#include <QObject>
#include <functional>
#include <map>
#include <memory>

#include "app/tool_window_views.h"
#include "host/memory/memory_vbe.h"
#include "platform/form_surface.h"

class QPlainTextEdit;

class QDockWidget;
class QMainWindow;
class QWidget;

namespace vantix::host {
class Window;
}  // namespace vantix::host

namespace vantix::app {

// Adds a dock at the window's foot as a tab beside the docks there, if any.
void TabifyAtFoot(QMainWindow& window, QDockWidget* dock);

class ToolWindows : public QObject {
    Q_OBJECT
public:
    // changed: called after the user acted in a tool window, so that the editor redraws the model.
    ToolWindows(QMainWindow& window, host::memory::MemoryVBE& vbe, QString iconsFolder, platform::FormHost* forms,
                std::function<void()> changed);

    // Makes a dock for each tool window of the model that has none yet and shows, hides and
    // captions every dock as the model says.
    void Sync();
    // The dock drawn for a model window; nullptr when it has none.
    QDockWidget* DockOf(const host::Window& window) const;

private:
    QDockWidget* MakeDock(const std::shared_ptr<host::Window>& window);
    QWidget* MakeContent(const std::shared_ptr<host::Window>& window, QWidget* parent);

    QMainWindow& m_mainWindow;
    host::memory::MemoryVBE& m_vbe;
    QPlainTextEdit* m_immediate = nullptr;
    ToolWindowViews m_views;
    std::function<void()> m_changed;
    std::map<const host::Window*, QDockWidget*> m_docks;
    bool m_syncing = false;
};

}  // namespace vantix::app
