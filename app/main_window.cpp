/*
 * Builds the editor's main window over an EditorSession and keeps it in step with the in-memory
 * model. Each user action changes the model first and then calls RefreshFromModel, which renders
 * the command bars, code tabs, designers, tool windows and explorer selection again. The actions
 * are a command bar control, a tab close, an explorer request, a hot key or a file changed on
 * disk. Code tabs live in m_codeWindows, keyed by code pane, and m_refreshing stops the tab and
 * editor activation signals that a refresh raises from writing back into the model. The
 * constructor registers callbacks on the session and platform, and the destructor removes them
 * before the window's children go away.
 */
#include "app/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include <Qsci/qsciscintilla.h>

#include "app/code_window.h"
#include "app/command_bar_renderer.h"
#include "app/designer_window.h"
#include "app/editor_session.h"
#include "app/forms/form_error_view.h"
#include "app/forms/progress_view.h"
#include "app/forms/qt_form_host.h"
#include "app/platform/qt_hot_keys.h"
#include "app/platform/qt_platform.h"
#include "app/project_explorer.h"
#include "app/recent_folders.h"
#include "app/text_bridge.h"
#include "app/tool_windows.h"
#include "code/line_rules.h"
#include "host/files/project_folder.h"
#include "platform/text_case.h"
#include "platform/user_interface.h"
#include "shell/command_registry.h"
#include "shell/vantix.h"

namespace vantix::app {
namespace {

// Built-in commands that the window runs itself after the control's Click, since they act on
// what only the window holds: the files on disk, the code window's undo history.
constexpr long kSaveId = 3;
constexpr long kUndoId = 128;
constexpr long kRedoId = 129;
constexpr long kSelectAllId = 2550;
// The command bar control whose menu gets Open Project Folder and Recent Project Folders placed in
// front of its own entries, through SetLeadingActions.
constexpr long kFileMenuId = 30002;
// Used as the window title and as the title of every message box this window raises, including
// those shown through the platform's MsgBox.
const QString kTitle = QStringLiteral("Vantix Editor");

}  // namespace

MainWindow::MainWindow(EditorSession& session, QWidget* parent)
    : QMainWindow(parent),
      m_session(session),
      m_renderer(new CommandBarRenderer(
          session.VBE().CommandBars(), [this](const auto& control) { RunControl(control); }, this)),
      m_explorer(new ProjectExplorer(session.VBE(), this)),
      m_tabs(new QTabWidget(this)) {
    setWindowTitle(kTitle);
    // Read once from the store; each CodeWindow made later in SyncCodeWindows takes this value.
    m_tabWidth = static_cast<int>(code::lGetTabWidth(session.Platform().store.get()));
    // Gives the platform this window to parent its dialogs; the destructor attaches nullptr again.
    AttachMainWindow(session.Platform(), this);
    // The QPointer turns the callback into a no-op if the window is gone before a modeless form's
    // click arrives; the destructor also clears it.
    if (auto* forms = dynamic_cast<QtFormHost*>(session.Platform().forms.get()))
        forms->SetAfterModelessClick([window = QPointer<MainWindow>(this)] {
            if (window) window->RefreshFromModel();
        });
    // What a hot key's command or code template changed shows at once, as after a menu entry.
    if (auto* hotKeys = dynamic_cast<QtHotKeys*>(session.Platform().hotKeys.get()))
        connect(hotKeys, &QtHotKeys::handled, this, [this] { RefreshFromModel(); });
    m_progress = std::make_unique<ProgressView>(this);
    // The session holds only a raw pointer to the view, which m_progress owns; the destructor
    // clears it before the member is destroyed.
    session.SetProgressView(m_progress.get());
    session.SetErrorReporter(FormErrorView::Runner(this));

    m_tabs->setObjectName(QStringLiteral("codeTabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->setTabsClosable(true);
    m_tabs->setMovable(true);
    setCentralWidget(m_tabs);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, &MainWindow::CloseTab);
    m_designers = new DesignerWindows(session.VBE(), *m_tabs, [this] { RefreshFromModel(); });
    // A tab switch by the user makes that pane the model's active one and selects its component.
    // It is skipped during a refresh, because addTab and setCurrentWidget in SyncCodeWindows also
    // emit currentChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int) {
        if (m_refreshing) return;
        if (CodeWindow* window = ActiveCodeWindow()) {
            m_session.VBE().SetActiveCodePane(window->Pane());
            m_explorer->ShowSelected(m_session.VBE().SelectedVBComponent());
        }
    });

    m_explorerDock = new QDockWidget(this);
    auto* explorerDock = m_explorerDock;
    explorerDock->setObjectName(QStringLiteral("projectDock"));
    explorerDock->setWidget(MakeExplorerPanel());
    addDockWidget(Qt::LeftDockWidgetArea, explorerDock);
    m_explorer->setContextMenuPolicy(Qt::CustomContextMenu);
    // Context menu for the explorer comes from the "Project Window" command bar; the click point
    // is in viewport coordinates, so it is mapped to global ones.
    connect(m_explorer, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ShowContextMenu("Project Window", m_explorer->viewport()->mapToGlobal(at)); });
    connect(m_explorer, &ProjectExplorer::openCodeRequested, this, [this](const auto& component) {
        // A component that DesignerWindows opens gets its designer; only when Open returns false
        // is its code window opened.
        if (!m_designers->Open(component)) OpenCodeWindow(component);
    });

    auto* openFolder = new QAction(QStringLiteral("&Open Project Folder..."), this);
    openFolder->setObjectName(QStringLiteral("openProjectFolder"));
    connect(openFolder, &QAction::triggered, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Open Project Folder"));
        // The dialog returns an empty string on cancel, so nothing is opened then.
        if (!folder.isEmpty()) OpenProjectFolder(folder);
    });
    auto* recentMenu = new QMenu(QStringLiteral("&Recent Project Folders"), this);
    recentMenu->setObjectName(QStringLiteral("recentProjectFolders"));
    // The list is rebuilt from the store each time the menu opens, so folders added since the last
    // showing appear; an empty list shows a disabled "(none)" entry.
    connect(recentMenu, &QMenu::aboutToShow, this, [this, recentMenu] {
        recentMenu->clear();
        for (const std::string& folder : RecentFolders(m_session.Platform().store.get()).List()) {
            const QString path = QString::fromStdString(folder);
            connect(recentMenu->addAction(path), &QAction::triggered, this, [this, path] { OpenProjectFolder(path); });
        }
        if (recentMenu->isEmpty()) recentMenu->addAction(QStringLiteral("(none)"))->setEnabled(false);
    });
    m_renderer->SetLeadingActions(kFileMenuId, {openFolder, recentMenu->menuAction()});
    // Folders the session opened at startup are recorded as recent too, as a folder opened from
    // the menu is.
    for (const std::string& folder : session.ProjectFolders())
        RecentFolders(session.Platform().store.get()).Add(folder);
    // With no system service the add-in folder is empty, so the icon path becomes the relative
    // "icons"; with "/x/addin/" it is "/x/addin/icons".
    const std::string addInFolder = session.Platform().system ? session.Platform().system->AddInFolder() : "";
    m_toolWindows = new ToolWindows(*this, session.VBE(), QString::fromStdString(addInFolder + "icons"),
                                    session.Platform().forms.get(), [this] { RefreshFromModel(); });
    // The standard save key saves whatever the command bars hold.
    auto* save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] { SaveProjects(); });
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &MainWindow::FileChanged);
    WatchFiles();

    // First render, after every piece that RefreshFromModel touches has been made.
    RefreshFromModel();
    resize(1200, 800);
}

MainWindow::~MainWindow() {
    // Done in the reverse order of the constructor, so the session and platform keep no pointers
    // into this window or its children.
    m_session.SetErrorReporter(nullptr);
    m_session.SetProgressView(nullptr);
    AttachMainWindow(m_session.Platform(), nullptr);
    if (auto* forms = dynamic_cast<QtFormHost*>(m_session.Platform().forms.get()))
        forms->SetAfterModelessClick(nullptr);
}

// Null when there is no tab or the current tab is not a CodeWindow.
CodeWindow* MainWindow::ActiveCodeWindow() const { return qobject_cast<CodeWindow*>(m_tabs->currentWidget()); }

bool MainWindow::OpenCodeWindow(const std::string& componentName) {
    for (const auto& project : m_session.VBE().Projects()) {
        for (const auto& component : project->Components()) {
            // The name comparison ignores case as Windows-1252 does; a component without code is
            // passed over, so the first matching one with code, in project order, wins.
            if (!platform::bEqualsIgnoreCase1252(component->Name(), componentName) || !component->Code()) continue;
            OpenCodeWindow(component);
            return true;
        }
    }
    return false;
}

void MainWindow::OpenCodeWindow(const std::shared_ptr<host::memory::MemoryComponent>& component) {
    try {
        // The pane is shown through the model, not by adding a tab; the refresh below makes the
        // tab from the model's state, and a failure is reported but the refresh still runs.
        component->CodeModule()->CodePane()->Show();
    } catch (const host::HostError& e) {
        ShowError(ToQt(e.Description()));
    }
    RefreshFromModel();
    // Focus goes to the editor only if the current tab after the refresh is a code window.
    if (CodeWindow* window = ActiveCodeWindow()) window->Editor().setFocus();
}

void MainWindow::RunControl(const std::shared_ptr<host::CommandBarControl>& control) {
    // An entry of the add-in whose feature is not built yet would do nothing: it says so instead.
    if (shell::Vantix* addIn = m_session.AddIn()) {
        for (const auto& button : addIn->CommandButtons()) {
            if (button->Control() != control || addIn->Registry().bBuilt(button->lAction())) continue;
            std::string caption;
            try {
                caption = control->Caption();
            } catch (const host::HostError&) {}
            // Accelerator marks are dropped, so "&Export" reads "Export: this command is not built
            // yet."
            caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
            m_session.Platform().ui->MsgBox(caption + ": this command is not built yet.", platform::vbInformation,
                                            kTitle.toStdString());
            return;
        }
    }
    try {
        control->Execute();
        // Runs after Execute, so the control's Click handlers act first; if Execute throws, the
        // window's own command is skipped.
        RunWindowCommand(control->Id());
    } catch (const host::HostError& e) {
        ShowError(ToQt(e.Description()));
    }
    // Runs on success and on error alike, since a failed command may still have changed the model.
    RefreshFromModel();
}

void MainWindow::RunWindowCommand(long id) {
    // Save needs no code window; undo, redo and select all act only on the active code window's
    // editor.
    if (id == kSaveId) {
        SaveProjects();
        return;
    }
    CodeWindow* window = ActiveCodeWindow();
    if (!window) return;
    if (id == kUndoId) window->Editor().undo();
    if (id == kRedoId) window->Editor().redo();
    if (id == kSelectAllId) window->Editor().selectAll();
}

void MainWindow::RefreshFromModel() {
    // Re-entry from a callback raised during rendering returns at once, and the flag tells the
    // activation handlers that tab changes are the refresh's own.
    if (m_refreshing) return;
    m_refreshing = true;
    m_renderer->RenderMenuBar(*menuBar());
    m_renderer->RenderToolBars(*this);
    SyncCodeWindows();
    m_designers->Sync();
    m_toolWindows->Sync();
    m_explorer->ShowSelected(m_session.VBE().SelectedVBComponent());
    // The add-in collapsed the project tree: every item closes and the first project shows.
    if (long collapses = m_session.VBE().ProjectTreeCollapses(); collapses != m_treeCollapses) {
        // ProjectTreeCollapses counts the add-in's requests; the tree collapses once each time the
        // count differs from the one last seen, for example 3 against a stored 2.
        m_treeCollapses = collapses;
        m_explorer->collapseAll();
        if (m_explorer->topLevelItemCount() > 0) {
            m_explorer->setCurrentItem(m_explorer->topLevelItem(0));
            m_explorer->scrollToItem(m_explorer->topLevelItem(0));
        }
    }
    auto project = m_session.VBE().ActiveVBProject();
    // With no active project the dock reads "Project - VBAProject".
    m_explorerDock->setWindowTitle(QStringLiteral("Project - ") +
                                   (project ? ToQt(project->Name()) : QStringLiteral("VBAProject")));
    m_refreshing = false;
}

// One tab per code pane whose window the model shows; the model's active pane is the current tab.
void MainWindow::SyncCodeWindows() {
    host::memory::MemoryVBE& vbe = m_session.VBE();
    // Panes whose window is visible this pass; any tab not listed here is removed at the end.
    std::map<host::CodePane*, bool> shown;
    for (const auto& project : vbe.Projects()) {
        for (const auto& component : project->Components()) {
            auto code = component->Code();
            if (!code) continue;
            auto pane = code->CodePane();
            auto window = pane->Window();
            if (!window->Visible()) continue;
            shown[pane.get()] = true;
            // Taken by reference, so a pane seen for the first time gets a null entry that the new
            // view then fills.
            CodeWindow*& view = m_codeWindows[pane.get()];
            if (!view) {
                view = new CodeWindow(code, QStringLiteral("(Declarations)"), m_tabWidth, m_tabs);
                // The view asks through this callback whether the add-in is running a command.
                view->SetCommandRunning([this] {
                    const shell::Vantix* addIn = m_session.AddIn();
                    return addIn && addIn->bBusy();
                });
                connect(view, &CodeWindow::activated, this, [this, view] {
                    // Editor activation during a refresh is ignored for the same reason as the tab
                    // switch in the constructor.
                    if (m_refreshing) return;
                    m_session.VBE().SetActiveCodePane(view->Pane());
                    m_explorer->ShowSelected(m_session.VBE().SelectedVBComponent());
                });
                connect(view, &CodeWindow::contextMenuRequested, this,
                        [this](const QPoint& at) { ShowContextMenu("Code Window", at); });
                m_tabs->addTab(view, ToQt(window->Caption()));
            }
            // The caption is set on every pass, not only when the tab is made, so a window the
            // model renames shows its new caption.
            m_tabs->setTabText(m_tabs->indexOf(view), ToQt(window->Caption()));
            view->SyncFromModel();
        }
    }
    for (auto it = m_codeWindows.begin(); it != m_codeWindows.end();) {
        // Erasing while iterating: erase returns the next entry, so the iterator is advanced only
        // for kept panes.
        if (shown.count(it->first)) {
            ++it;
            continue;
        }
        m_tabs->removeTab(m_tabs->indexOf(it->second));
        // deleteLater defers destruction to the event loop, so a view whose own signal led to this
        // refresh is not destroyed while still in use.
        it->second->deleteLater();
        it = m_codeWindows.erase(it);
    }
    // The model's active pane decides the current tab, but only when that pane has a tab.
    if (auto active = vbe.ActiveCodePane()) {
        if (auto it = m_codeWindows.find(active.get()); it != m_codeWindows.end()) m_tabs->setCurrentWidget(it->second);
    }
}

void MainWindow::CloseTab(int index) {
    auto* view = qobject_cast<CodeWindow*>(m_tabs->widget(index));
    // Only code tabs close here; other tabs are not closed by this method.
    if (!view) return;
    try {
        // The tab is not removed directly: closing the model's window makes it invisible, and the
        // refresh then drops its tab.
        view->Pane()->Window()->Close();
    } catch (const host::HostError& e) {
        ShowError(ToQt(e.Description()));
    }
    RefreshFromModel();
}

void MainWindow::ShowContextMenu(const std::string& barName, const QPoint& at) {
    QMenu* menu = m_renderer->ContextMenu(barName, this);
    // popup does not block, so the menu deletes itself when closed instead of being deleted here.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(at);
}

void MainWindow::ShowError(const QString& text) { QMessageBox::warning(this, kTitle, text); }

bool MainWindow::SaveProjects() {
    try {
        const std::vector<std::string> written = m_session.Save();
        // The count is the number of files the session wrote, for example "3 file(s) saved", shown
        // for five seconds.
        statusBar()->showMessage(QStringLiteral("%1 file(s) saved").arg(written.size()), 5000);
        return true;
    } catch (const host::files::SaveError& e) {
        QStringList problems;
        // Each problem the save reported becomes one line of the warning; any other exception type
        // is not caught here.
        for (const std::string& problem : e.Problems()) problems << QString::fromStdString(problem);
        ShowError(problems.join(QLatin1Char('\n')));
    }
    return false;
}

void MainWindow::OpenProjectFolder(const QString& folder) {
    // Canonical paths resolve links and "..", so "/p/a/../a" is seen as the already open "/p/a".
    const QString wanted = QFileInfo(folder).canonicalFilePath();
    for (const std::string& open : m_session.ProjectFolders())
        if (QFileInfo(QString::fromStdString(open)).canonicalFilePath() == wanted) {
            statusBar()->showMessage(folder + QStringLiteral(" is open already"), 5000);
            return;
        }
    try {
        const std::vector<std::string> warnings = m_session.OpenProjects({folder.toStdString()});
        // Recorded as recent only when the load did not throw.
        RecentFolders(m_session.Platform().store.get()).Add(folder.toStdString());
        QStringList lines;
        for (const std::string& warning : warnings)
            lines << QStringLiteral("warning: ") + QString::fromStdString(warning);
        if (!lines.isEmpty()) ShowMessages(lines);
    } catch (const host::files::LoadError& e) {
        // A refused folder is reported both in the Messages panel and in a warning box.
        ShowMessages({QStringLiteral("not opened: ") + QString::fromStdString(e.what())});
        ShowError(QString::fromStdString(e.what()));
    }
    // Runs after success and failure alike, since a failed open may have loaded part of a project.
    m_explorer->Rebuild();
    WatchFiles();
    RefreshFromModel();
}

void MainWindow::ShowMessages(const QStringList& lines) {
    // The dock is made on the first message only; later calls append to the same text.
    if (!m_messagesDock) {
        m_messagesDock = new QDockWidget(QStringLiteral("Messages"), this);
        m_messagesDock->setObjectName(QStringLiteral("messagesDock"));
        m_messages = new QPlainTextEdit(m_messagesDock);
        m_messages->setObjectName(QStringLiteral("messages"));
        m_messages->setReadOnly(true);
        m_messagesDock->setWidget(m_messages);
        addDockWidget(Qt::BottomDockWidgetArea, m_messagesDock);
        TabifyAtFoot(*this, m_messagesDock);
    }
    for (const QString& line : lines) m_messages->appendPlainText(line);
    m_messagesDock->show();
    m_messagesDock->raise();
}

// The explorer with its own buttons above it, as the editor has them.
QWidget* MainWindow::MakeExplorerPanel() {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* buttons = new QToolBar(panel);
    buttons->setObjectName(QStringLiteral("projectExplorerButtons"));
    buttons->setIconSize(QSize(16, 16));
    connect(buttons->addAction(QStringLiteral("View Code")), &QAction::triggered, this, [this] {
        // View Code acts only on a component that has code; View Object leaves the choice to
        // DesignerWindows.
        if (auto component = m_explorer->CurrentComponent(); component && component->Code()) OpenCodeWindow(component);
    });
    connect(buttons->addAction(QStringLiteral("View Object")), &QAction::triggered, this, [this] {
        if (auto component = m_explorer->CurrentComponent()) m_designers->Open(component);
    });
    QAction* folders = buttons->addAction(QStringLiteral("Toggle Folders"));
    folders->setObjectName(QStringLiteral("toggleFolders"));
    // Starts checked; each toggle passes the new state to SetFoldersShown.
    folders->setCheckable(true);
    folders->setChecked(true);
    connect(folders, &QAction::toggled, this, [this](bool shown) { m_explorer->SetFoldersShown(shown); });
    layout->addWidget(buttons);
    // Stretch 1 gives the explorer all the height the button row leaves.
    layout->addWidget(m_explorer, 1);
    return panel;
}

void MainWindow::WatchFiles() {
    QStringList files;
    for (const std::string& file : m_session.ComponentFiles()) files << QString::fromStdString(file);
    // Only files not yet watched are added, so a path is never added twice; files already watched
    // stay watched.
    const QStringList watched = m_watcher->files();
    for (const QString& file : files)
        if (!watched.contains(file)) m_watcher->addPath(file);
}

// Another program changed a module's file: it is read again, after asking when the module has
// edits of its own; our own saves hold what the session last wrote and change nothing.
void MainWindow::FileChanged(const QString& path) {
    const std::string file = path.toStdString();
    using DiskChange = EditorSession::DiskChange;
    try {
        // Without force the session reloads the module only when it has no local edits, and
        // reports Conflict otherwise, so the user decides.
        if (m_session.ReloadFromDisk(file, false) == DiskChange::Conflict) {
            const std::string question = FromQt(path) +
                                         "\r\nwas changed by another program. Read it again and lose the changes "
                                         "made here?";
            const int answer = m_session.Platform().ui->MsgBox(question, platform::vbYesNo | platform::vbQuestion,
                                                               kTitle.toStdString());
            // Any answer but Yes keeps the edits and leaves the file unread.
            if (answer == platform::vbYes) m_session.ReloadFromDisk(file, true);
        }
    } catch (const host::files::LoadError& e) {
        // A file replaced by renaming is briefly missing; it is read when it is back.
        if (QFileInfo::exists(path)) ShowError(QString::fromStdString(e.what()));
    }
    // Replacing a file by renaming drops it from the watch.
    if (QFileInfo::exists(path) && !m_watcher->files().contains(path)) m_watcher->addPath(path);
    // Renders any reload so the code tabs show the new text.
    RefreshFromModel();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The add-in is walking the projects: closing now would pull the editor from under it.
    if (const shell::Vantix* addIn = m_session.AddIn(); addIn && addIn->bBusy()) {
        // The close is refused while the add-in runs, leaving the window open.
        statusBar()->showMessage(QStringLiteral("The add-in is busy: close the editor when it has finished."), 5000);
        event->ignore();
        return;
    }
    if (m_session.HasUnsavedChanges()) {
        const auto answer =
            QMessageBox::question(this, kTitle, QStringLiteral("Save the changes to the projects?"),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Save is the default; Cancel or a save that fails keeps the window open, and Discard
        // closes without writing.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Save && !SaveProjects())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace vantix::app
