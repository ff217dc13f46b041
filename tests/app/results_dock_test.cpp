// The add-in's results window in the editor: a dock named by the window's GUID that opens when a
// command fills it, and a double-click on a finding that puts the code window's cursor on its line.
#include <Qsci/qsciscintilla.h>

#include <QDockWidget>
#include <QLabel>
#include <QToolBar>
#include <QTreeView>

#include "app/code_window.h"
#include "app/results/results_model.h"
#include "app/results/results_view.h"
#include "app/text_bridge.h"
#include "app/tool_windows.h"
#include "editor_fixture.h"
#include "results/results_document.h"

namespace vantix::app::testing {
namespace {

using ResultsDock = EditorTest;

// The first index below parent, depth first, whose text holds the words.
QModelIndex FindIndex(const QAbstractItemModel& model, const QString& words, const QModelIndex& parent = {}) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.data(index).toString().contains(words)) return index;
        if (QModelIndex below = FindIndex(model, words, index); below.isValid()) return below;
    }
    return {};
}

TEST_F(ResultsDock, ReviewFromTheToolbarOpensTheDockAndADoubleClickGoesToTheFinding) {
    const QString barName = ToQt(m_session->AddIn()->Toolbar()->Name());
    // On the add-in's toolbar, in its Other Utilities popup.
    QAction* review = nullptr;
    for (QToolBar* bar : m_window->findChildren<QToolBar*>())
        if (bar->objectName() == barName)
            for (QAction* action : bar->actions())
                if (action->menu() && !review) review = Entry(*action->menu(), QStringLiteral("Review Source Code"));
    ASSERT_TRUE(review);
    review->trigger();

    ResultsView* view = nullptr;
    for (QDockWidget* dock : m_window->findChildren<QDockWidget*>())
        if (dock->isVisibleTo(m_window.get()) && qobject_cast<ResultsView*>(dock->widget())) {
            view = qobject_cast<ResultsView*>(dock->widget());
            EXPECT_TRUE(dock->objectName().startsWith(QLatin1Char('{'))) << dock->objectName().toStdString();
        }
    ASSERT_TRUE(view);
    const QModelIndex finding = FindIndex(*view->Model(), QStringLiteral("'PadLeft' is not used"));
    ASSERT_TRUE(finding.isValid());

    emit view->View()->doubleClicked(finding);
    CodeWindow* window = m_window->ActiveCodeWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->Module()->Parent()->Name(), "ModFormat");
    int line = 0, column = 0;
    window->Editor().getCursorPosition(&line, &column);
    EXPECT_TRUE(window->Editor().text(line).contains(QStringLiteral("Function PadLeft")))
        << window->Editor().text(line).toStdString();
}

// The editor keeps a tool window after the add-in that made it is unloaded, as the real editor may:
// its results still draw, and read nothing of the gone connection.
TEST_F(ResultsDock, ResultsLeftAfterTheAddInIsUnloadedStillDraw) {
    m_session->AddIn()->ExecuteAction(131);  // review of the module chosen in the explorer
    m_window->RefreshFromModel();
    ResultsView* view = nullptr;
    for (QDockWidget* dock : m_window->findChildren<QDockWidget*>())
        if (dock->isVisibleTo(m_window.get()) && qobject_cast<ResultsView*>(dock->widget()))
            view = qobject_cast<ResultsView*>(dock->widget());
    ASSERT_TRUE(view);
    const int rows = view->Model()->rowCount();

    m_session->DisconnectAddIn();
    m_window->RefreshFromModel();
    QApplication::processEvents();
    view->grab();
    EXPECT_EQ(view->Model()->rowCount(), rows);
}

// A tool window is drawn by the view of its document's type, whatever class name the window was
// created with: a document no view knows, even under the results window's class name, says so.
TEST_F(ResultsDock, AToolWindowWhoseDocumentNoViewKnowsSaysSo) {
    class OtherDocument : public host::ToolWindowDocument {};
    for (const char* progId : {"Other.Document", results::kResultsProgId}) {
        SCOPED_TRACE(progId);
        auto window = m_session->VBE().Windows()->CreateToolWindow(progId, "Other", std::string("{") + progId + "}",
                                                                   std::make_shared<OtherDocument>());
        window->SetVisible(true);
        m_window->Tools().Sync();
        QDockWidget* dock = m_window->Tools().DockOf(*window);
        ASSERT_TRUE(dock);
        EXPECT_TRUE(qobject_cast<QLabel*>(dock->widget()));
        EXPECT_FALSE(qobject_cast<ResultsView*>(dock->widget()));
    }
}

}  // namespace
}  // namespace vantix::app::testing
