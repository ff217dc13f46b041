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

bool bIsToolWindow(host::vbext_WindowType type) {
    return type == host::vbext_wt_ToolWindow || type == host::vbext_wt_Immediate || type == host::vbext_wt_Locals ||
           type == host::vbext_wt_Watch;
}

QTreeWidget* EmptyList(const QStringList& columns, QWidget* parent) {
    auto* list = new QTreeWidget(parent);
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    return list;
}

}  // namespace

void TabifyAtFoot(QMainWindow& window, QDockWidget* dock) {
    for (QDockWidget* other : window.findChildren<QDockWidget*>()) {
        if (other == dock || other->isFloating() || window.dockWidgetArea(other) != Qt::BottomDockWidgetArea) continue;
        window.tabifyDockWidget(other, dock);
        return;
    }
}

ToolWindows::ToolWindows(QMainWindow& window, host::memory::MemoryVBE& vbe, QString iconsFolder,
                         platform::FormHost* forms, std::function<void()> changed)
    : QObject(&window),
      mainWindow(window),
      vbe(vbe),
      iconsFolder(std::move(iconsFolder)),
      forms(forms),
      changed(std::move(changed)) {}

QWidget* ToolWindows::MakeContent(const std::shared_ptr<host::Window>& window, QWidget* parent) {
    switch (window->Type()) {
    case host::vbext_wt_Immediate: {
        auto* text = new QPlainTextEdit(parent);
        text->setObjectName(QStringLiteral("immediate"));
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
    auto memoryWindow = std::dynamic_pointer_cast<host::memory::WindowImpl>(window);
    if (memoryWindow && memoryWindow->ToolWindowProgId() == results::kResultsProgId) {
        auto form = std::static_pointer_cast<results::UserDocumentResults>(window->DocObject());
        auto* view = new ResultsView(form, ResultImages(iconsFolder), parent);
        view->SetFormHost(forms);
        // Going to a result moves the model's cursor; the code windows follow it.
        connect(view->View(), &QAbstractItemView::doubleClicked, this, [this] {
            if (changed) changed();
        });
        return view;
    }
    return new QLabel(QStringLiteral("This window's document has no view."), parent);
}

QDockWidget* ToolWindows::MakeDock(const std::shared_ptr<host::Window>& window) {
    auto* dock = new QDockWidget(&mainWindow);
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
    mainWindow.addDockWidget(Qt::BottomDockWidgetArea, dock);
    // Tool windows share the window's foot as tabs, so that each has its whole width (the
    // statistics list needs it for its seven columns).
    TabifyAtFoot(mainWindow, dock);
    // The user closing the dock hides the model's window.
    std::weak_ptr<host::Window> weak = window;
    connect(dock, &QDockWidget::visibilityChanged, this, [this, dock, weak](bool visible) {
        if (syncing || visible || dock->isVisible()) return;
        if (auto model = weak.lock()) {
            try {
                model->SetVisible(false);
            } catch (const host::HostError&) {}
        }
    });
    return dock;
}

void ToolWindows::Sync() {
    syncing = true;
    auto windows = vbe.Windows();
    for (long i = 1; i <= windows->Count(); ++i) {
        auto window = windows->Item(i);
        if (!bIsToolWindow(window->Type())) continue;
        QDockWidget*& dock = docks[window.get()];
        if (!window->Visible()) {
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
    syncing = false;
}

QDockWidget* ToolWindows::DockOf(const host::Window& window) const {
    auto found = docks.find(&window);
    return found == docks.end() ? nullptr : found->second;
}

}  // namespace vantix::app
