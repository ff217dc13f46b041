#pragma once
// The content of a results tool window: the toolbar, the replace panel of a string search, the
// tree or the statistics list, and the progress and status line. It shows what the form's document
// holds and hands every click, double-click, key and menu choice to the form; it decides nothing.

#include <QWidget>
#include <memory>

#include "app/results/results_model.h"
#include "platform/form_surface.h"

class QComboBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolBar;
class QTreeView;

namespace vantix::app {

class ResultsView : public QWidget {
    Q_OBJECT

public:
    ResultsView(std::shared_ptr<results::UserDocumentResults> form, ResultImages images = ResultImages(),
                QWidget* parent = nullptr);

    ResultsModel* Model() const { return m_model; }
    // Where the replacement text's own dialog is shown; without a host its button does nothing.
    void SetFormHost(platform::FormHost* host) { m_formHost = host; }
    QTreeView* View() const { return m_view; }
    QToolBar* ToolBar() const { return m_toolbar; }
    // The popup menu for a right click at pos (viewport coordinates); the node there becomes the
    // selected one first.
    std::unique_ptr<QMenu> ContextMenuAt(const QPoint& pos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* MakeReplacePanel();
    void EditReplaceText();
    QWidget* MakeStatusLine();
    void ConnectTree();
    void ConnectList();
    void ShowControls();
    // The list's columns fit their texts, within the view's width where they can.
    void FitColumns();
    void ShowSelection();
    void ShowExpanded(const QModelIndex& index);
    void ShowExpandedBelow(const QModelIndex& parent);
    void ShowSortArrow();
    bool KeyDown(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

    std::shared_ptr<results::UserDocumentResults> m_form;
    ResultsModel* m_model;
    ResultImages m_images;
    QTreeView* m_view;
    QToolBar* m_toolbar = nullptr;
    QWidget* m_replacePanel = nullptr;
    QComboBox* m_replaceWith = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_cancel = nullptr;
    QLabel* m_result = nullptr;
    // Set while the view is brought in line with the document, so that its signals are not
    // taken for the user's actions.
    bool m_showing = false;
    platform::FormHost* m_formHost = nullptr;
};

}  // namespace vantix::app
