#pragma once
// The editor's main window: menus and toolbars rendered from the model's command bars, the project
// explorer, and a tab per open code pane. After every action it renders what the model now holds.

#include <QMainWindow>
#include <map>
#include <memory>

#include "host/memory/memory_vbe.h"

class QDockWidget;
class QPlainTextEdit;
class QFileSystemWatcher;
class QTabWidget;

namespace vantix::app {

class EditorSession;
class CommandBarRenderer;
class ProjectExplorer;
class CodeWindow;
class ToolWindows;
class ProgressView;
class DesignerWindows;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(EditorSession& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Opens the component's code window as the add-in would: through its code pane. False when no
    // component of a loaded project has that name or it has no code.
    bool OpenCodeWindow(const std::string& componentName);
    void OpenCodeWindow(const std::shared_ptr<host::memory::MemoryComponent>& component);
    // Fires the control's Click as the editor does, then runs the commands the editor itself owns.
    void RunControl(const std::shared_ptr<host::CommandBarControl>& control);
    // Renders what the model holds now: command bars, open code panes, their text and cursor.
    void RefreshFromModel();
    // Writes the changed modules; false (after telling the user) when some file was not written.
    bool SaveProjects();
    void OpenProjectFolder(const QString& folder);
    // Adds lines to the Messages panel at the window's foot and shows it: what a load skipped,
    // read in part or refused, so that it is seen without a terminal.
    void ShowMessages(const QStringList& lines);

    CodeWindow* ActiveCodeWindow() const;
    ProjectExplorer& Explorer() { return *m_explorer; }
    ToolWindows& Tools() { return *m_toolWindows; }
    ProgressView& Progress() { return *m_progress; }
    DesignerWindows& Designers() { return *m_designers; }
    QTabWidget& CodeTabs() { return *m_tabs; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void RunWindowCommand(long id);
    void SyncCodeWindows();
    void CloseTab(int index);
    void ShowContextMenu(const std::string& barName, const QPoint& at);
    void ShowError(const QString& text);
    QWidget* MakeExplorerPanel();
    void WatchFiles();
    void FileChanged(const QString& path);

    EditorSession& m_session;
    CommandBarRenderer* m_renderer;
    ProjectExplorer* m_explorer;
    QDockWidget* m_explorerDock = nullptr;
    QDockWidget* m_messagesDock = nullptr;
    QPlainTextEdit* m_messages = nullptr;
    ToolWindows* m_toolWindows = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    std::unique_ptr<ProgressView> m_progress;
    DesignerWindows* m_designers = nullptr;
    QTabWidget* m_tabs;
    std::map<host::CodePane*, CodeWindow*> m_codeWindows;
    int m_tabWidth = 4;
    bool m_refreshing = false;
};

}  // namespace vantix::app
