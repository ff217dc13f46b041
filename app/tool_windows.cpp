/*
 * Keeps the main window's bottom docks in step with the in-memory editor's window list. Sync walks
 * the model's windows, makes a dock the first time a tool window is visible, and shows, hides,
 * captions and raises each dock as the model says. MakeDock picks the content by window type: the
 * built-in Immediate, Locals and Watch panes, or a view from the factory registered in the
 * constructor. The m_syncing flag, set only while Sync runs, keeps the docks' own signals from
 * writing back to the model; outside Sync, edits to the Immediate text and closing a dock flow
 * back into the model.
 */
#include "app/tool_windows.h"

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QTreeWidget>

#include "app/results/results_view.h"
#include "app/text_bridge.h"
#include "host/host_error.h"
#include "host/memory/memory_objects.h"
#include "results/results_document.h"
#include "results/user_document_results.h"

namespace vantix::app {
namespace {

// Only these four types get docks; Sync skips every other window of the model.
bool IsToolWindow(host::vbext_WindowType type) {
    return type == host::vbext_wt_ToolWindow || type == host::vbext_wt_Immediate || type == host::vbext_wt_Locals ||
           type == host::vbext_wt_Watch;
}

// A flat list holding no rows: with root decoration off, rows have no expand control or indent.
QTreeWidget* EmptyList(const QStringList& columns, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    return list;
}

}  // namespace

void TabifyAtFoot(QMainWindow& window, QDockWidget* dock) {
    // The dock joins the first other dock that is docked (not floating) at the bottom; if there is
    // none, it stays where addDockWidget put it.
    for (QDockWidget* other : window.findChildren<QDockWidget*>()) {
        if (other == dock || other->isFloating() || window.dockWidgetArea(other) != Qt::BottomDockWidgetArea) continue;
        window.tabifyDockWidget(other, dock);
        return;
    }
}

ToolWindows::ToolWindows(QMainWindow& window, host::memory::MemoryVBE& vbe, QString iconsFolder,
                         platform::FormHost* forms, std::function<void()> changed)
    : QObject(&window), m_mainWindow(window), m_vbe(vbe), m_changed(std::move(changed)) {
    // The one factory draws UserDocumentResults documents; a document of any other type gets the
    // fallback label in MakeContent.
    m_views.Add<results::UserDocumentResults>(
        [this, iconsFolder = std::move(iconsFolder), forms](const std::shared_ptr<results::UserDocumentResults>& form,
                                                            QWidget* parent) {
            auto* view = new ResultsView(form, ResultImages(iconsFolder), parent);
            view->SetFormHost(forms);
            // Going to a result moves the model's cursor; the code windows follow it.
            connect(view->View(), &QAbstractItemView::doubleClicked, this, [this] {
                // The callback is called only when one was given.
                if (m_changed) m_changed();
            });
            return view;
        });
}

QWidget* ToolWindows::MakeContent(const std::shared_ptr<host::Window>& window, QWidget* parent) {
    switch (window->Type()) {
    case host::vbext_wt_Immediate: {
        auto* text = new QPlainTextEdit(parent);
        text->setObjectName(QStringLiteral("immediate"));
        // The model holds the window's text, so that the add-in can clear it.
        text->setPlainText(ToQt(m_vbe.ImmediateText()));
        // While Sync writes the model's text into the pane, the handler is skipped so that the
        // text is not written back.
        connect(text, &QPlainTextEdit::textChanged, this, [this, text] {
            if (!m_syncing) m_vbe.SetImmediateText(FromQt(text->toPlainText()));
        });
        // Sync refreshes only the pane kept here, the last Immediate pane made.
        m_immediate = text;
        return text;
    }
    case host::vbext_wt_Locals:
        return EmptyList({QStringLiteral("Expression"), QStringLiteral("Value"), QStringLiteral("Type")}, parent);
    case host::vbext_wt_Watch:
        return EmptyList(
            {QStringLiteral("Expression"), QStringLiteral("Value"), QStringLiteral("Type"), QStringLiteral("Context")},
            parent);
    default: break;
    }
    // Any other window, such as one the add-in created, is looked up by the exact dynamic type of
    // its document; a null document or an unregistered type gets the label below.
    if (QWidget* view = m_views.Make(window->DocObject(), parent)) return view;
    return new QLabel(QStringLiteral("This window's document has no view."), parent);
}

QDockWidget* ToolWindows::MakeDock(const std::shared_ptr<host::Window>& window) {
    auto* dock = new QDockWidget(&m_mainWindow);
    // The object name is the tool window's GUID when the window is an in-memory one that has one;
    // otherwise it is the caption, so a window with no GUID captioned "Results" gets the name
    // "Results".
    auto memoryWindow = std::dynamic_pointer_cast<host::memory::WindowImpl>(window);
    const std::string guid = memoryWindow ? memoryWindow->ToolWindowGuid() : std::string();
    dock->setObjectName(guid.empty() ? ToQt(window->Caption()) : QString::fromStdString(guid));
    dock->setWidget(MakeContent(window, dock));
    // A run started from a dialog (Find Next) renames its results window without the main window
    // refreshing: the dock follows its view's title.
    if (auto* view = qobject_cast<ResultsView*>(dock->widget()))
        connect(view, &QWidget::windowTitleChanged, dock, [dock](const QString& title) {
            dock->setWindowTitle(title);
            dock->raise();
        });
    m_mainWindow.addDockWidget(Qt::BottomDockWidgetArea, dock);
    // Tool windows share the window's foot as tabs, so that each has its whole width (the
    // statistics list needs it for its seven columns).
    TabifyAtFoot(m_mainWindow, dock);
    // The user closing the dock hides the model's window.
    std::weak_ptr<host::Window> weak = window;
    // The lambda holds only a weak pointer, so the connection does not keep the model's window
    // alive; once that window is gone, closing the dock does nothing.
    connect(dock, &QDockWidget::visibilityChanged, this, [this, dock, weak](bool visible) {
        // Returns early while syncing, on a show, or while the dock still counts as visible, so
        // that only a dock the user really hid hides the model's window.
        if (m_syncing || visible || dock->isVisible()) return;
        if (auto model = weak.lock()) {
            // A HostError from the model is swallowed: the dock stays closed either way.
            try {
                model->SetVisible(false);
            } catch (const host::HostError&) {}
        }
    });
    return dock;
}

void ToolWindows::Sync() {
    // Covers the whole pass: the docks shown and hidden and the Immediate text set here must not
    // echo back into the model.
    m_syncing = true;
    auto windows = m_vbe.Windows();
    // The model's collection is 1-based, so Count is included.
    for (long i = 1; i <= windows->Count(); ++i) {
        auto window = windows->Item(i);
        if (!IsToolWindow(window->Type())) continue;
        // operator[] inserts a null entry for a window seen for the first time; entries are keyed
        // by the model window's address.
        QDockWidget*& dock = m_docks[window.get()];
        if (!window->Visible()) {
            // A window that is hidden before it ever had a dock keeps a null entry and gets no
            // dock.
            if (dock) dock->hide();
            continue;
        }
        const bool made = !dock;
        if (!dock) dock = MakeDock(window);
        const QString caption = ToQt(window->Caption());
        // A window that opens or shows a new run comes to the front of its tabs.
        const bool news = made || !dock->isVisible() || dock->windowTitle() != caption;
        dock->setWindowTitle(caption);
        dock->show();
        if (news) dock->raise();
    }
    // The texts are compared in the model's encoding, and the pane is reset only when they differ,
    // so an unchanged pane keeps its cursor and undo history.
    if (m_immediate && FromQt(m_immediate->toPlainText()) != m_vbe.ImmediateText())
        m_immediate->setPlainText(ToQt(m_vbe.ImmediateText()));
    m_syncing = false;
}

QDockWidget* ToolWindows::DockOf(const host::Window& window) const {
    // find, unlike operator[], adds no entry; a window Sync saw only while it was hidden has a
    // null entry, so it also gives nullptr.
    auto found = m_docks.find(&window);
    return found == m_docks.end() ? nullptr : found->second;
}

}  // namespace vantix::app
