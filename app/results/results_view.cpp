/*
 * Builds a results window: a toolbar, a replace panel, one QTreeView serving as either tree or
 * multi-column list, and a status line, all fed by ResultsModel. Data flows into the widgets
 * through the Show methods, which set m_showing while they write. User actions flow back as calls
 * on the form. Handlers ignore signals raised while m_showing is set, so the view's own updates
 * are not sent back to the document. ShowControls re-reads every control whenever the model emits
 * controlsChanged and after each replace command.
 */
#include "app/results/results_view.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/platform/virtual_keys.h"
#include "app/results/indent_delegate.h"
#include "app/text_bridge.h"
#include "localization/message_ids.h"
#include "results/replace_form.h"

namespace vantix::app {

namespace {

namespace message = localization::message;

// Used below as the tree header's resize-contents precision.
constexpr int kRowsMeasuredForWidth = 200;

QString Text(const results::UserDocumentResults& form, long id) {
    return ToQt(form.Document().Texts().sLoadString(id));
}

}  // namespace

// m_model copies images before m_images moves from it. This relies on m_model being declared
// before m_images; the other order would hand the model a moved-from value.
ResultsView::ResultsView(std::shared_ptr<results::UserDocumentResults> form, ResultImages images, QWidget* parent)
    : QWidget(parent),
      m_form(std::move(form)),
      m_model(new ResultsModel(m_form, images, this)),
      m_images(std::move(images)),
      m_view(new QTreeView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_toolbar = new QToolBar(this);
    m_toolbar->setIconSize(QSize(16, 16));
    // Each button's index is captured by value and passed to the form on click. The action text
    // and the tooltip are loaded separately, the tooltip as plain text.
    for (const results::ToolbarButtonInfo& button : results::ResultsToolbarButtons()) {
        QAction* action = m_toolbar->addAction(m_images.Icon(button.buttonImage), Text(*m_form, button.tooltipId));
        action->setToolTip(ToQt(m_form->Document().Texts().sLoadPlainString(button.tooltipId)));
        const int index = button.index;
        connect(action, &QAction::triggered, this, [this, index] { m_form->ToolbarButtons_ButtonClick(index); });
    }
    layout->addWidget(m_toolbar);
    layout->addWidget(MakeReplacePanel());

    m_view->setModel(m_model);
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    m_view->setUniformRowHeights(true);
    // The filter sees the view's key presses and focus-in events.
    m_view->installEventFilter(this);
    connect(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (auto menu = ContextMenuAt(pos)) menu->exec(m_view->viewport()->mapToGlobal(pos));
    });
    // The mode is chosen once, from whether the document has a tree, and is not checked again.
    if (m_model->IsTree())
        ConnectTree();
    else
        ConnectList();
    layout->addWidget(m_view, 1);
    layout->addWidget(MakeStatusLine());

    // ShowControls runs last because it writes to the replace panel and status widgets built
    // above.
    connect(m_model, &ResultsModel::controlsChanged, this, &ResultsView::ShowControls);
    ShowControls();
}

// NoInsert keeps typed text out of the drop-down, whose items come only from the document's list.
QWidget* ResultsView::MakeReplacePanel() {
    m_replacePanel = new QWidget(this);
    auto* row = new QHBoxLayout(m_replacePanel);
    row->setContentsMargins(4, 0, 4, 0);
    auto* label = new QLabel(Text(*m_form, message::ReplaceWith), m_replacePanel);
    m_replaceWith = new QComboBox(m_replacePanel);
    m_replaceWith->setEditable(true);
    m_replaceWith->setInsertPolicy(QComboBox::NoInsert);
    m_replaceWith->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    label->setBuddy(m_replaceWith);
    // The replacement text may span lines: its own dialog edits it whole.
    auto* more = new QPushButton(QStringLiteral("..."), m_replacePanel);
    more->setObjectName(QStringLiteral("replaceWithMore"));
    // The button is as wide as its text plus room for the frame.
    more->setMaximumWidth(more->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
    connect(more, &QPushButton::clicked, this, &ResultsView::EditReplaceText);
    auto* replace = new QPushButton(Text(*m_form, message::Replace), m_replacePanel);
    auto* replaceAll = new QPushButton(Text(*m_form, message::ReplaceAll), m_replacePanel);
    row->addWidget(label);
    row->addWidget(m_replaceWith, 1);
    row->addWidget(more);
    row->addWidget(replace);
    row->addWidget(replaceAll);
    // Without the m_showing check, ShowControls' own setEditText would be sent back to the
    // document as if typed. Only the tree form takes a replace text.
    connect(m_replaceWith, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!m_showing && m_form->Tree()) m_form->Tree()->SetReplaceText(FromQt(text));
    });
    // A replace changes what the document shows, so the controls are read again afterwards.
    connect(replace, &QPushButton::clicked, this, [this] {
        m_form->CommandReplace_Click();
        ShowControls();
    });
    connect(replaceAll, &QPushButton::clicked, this, [this] {
        m_form->CommandReplaceAll_Click();
        ShowControls();
    });
    return m_replacePanel;
}

// The dialog is shown over the host, and its result reaches the view through the refreshed
// controls.
void ResultsView::EditReplaceText() {
    if (!m_formHost) return;
    results::HostedFindReplaceView view(*m_formHost);
    m_form->CommandReplaceWith_Click(view);
    ShowControls();
}

QWidget* ResultsView::MakeStatusLine() {
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(4, 0, 4, 2);
    m_status = new QLabel(line);
    m_progress = new QProgressBar(line);
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->setMaximumWidth(160);
    m_cancel = new QPushButton(Text(*m_form, message::Cancel), line);
    m_result = new QLabel(line);
    row->addWidget(m_status, 1);
    row->addWidget(m_progress);
    row->addWidget(m_cancel);
    row->addWidget(m_result);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_form->CommandCancel_Click(); });
    return line;
}

// In tree mode the document's expanded state is the source of truth. After a reset, an insert or a
// data change, the affected rows are made to match it.
void ResultsView::ConnectTree() {
    m_view->setHeaderHidden(true);
    // Long lines scroll sideways instead of being cut short.
    m_view->header()->setStretchLastSection(false);
    m_view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The width comes from the rows in sight and a few hundred more, not from laying out the text of
    // every one of thousands of findings each time rows arrive.
    m_view->header()->setResizeContentsPrecision(kRowsMeasuredForWidth);
    connect(m_model, &ResultsModel::selectionChanged, this, &ResultsView::ShowSelection);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { ShowExpandedBelow({}); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        for (int row = first; row <= last; ++row) ShowExpanded(m_model->index(row, 0, parent));
    });
    // first and last share a parent, so each row between them is reached as a sibling of first.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& first, const QModelIndex& last) {
        for (int row = first.row(); row <= last.row(); ++row) ShowExpanded(first.siblingAtRow(row));
    });
    // Moves made by ShowSelection are skipped, so only the user's own moves select in the
    // document.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (!m_showing) m_form->Tree()->TreeViewResults().SetSelectedItem(m_model->NodeOf(current));
    });
    // The view has already expanded or collapsed the node. ShowExpanded then reads back the state
    // the document really took.
    auto expand = [this](const QModelIndex& index, bool expanded) {
        if (m_showing) return;
        if (expanded)
            m_form->Tree()->Expand(m_model->NodeOf(index), false);
        else
            m_form->Tree()->Collapse(m_model->NodeOf(index), false);
        // A document that refused (during a run) keeps its state; so does the view.
        ShowExpanded(index);
    };
    connect(m_view, &QTreeView::expanded, this, [expand](const QModelIndex& index) { expand(index, true); });
    connect(m_view, &QTreeView::collapsed, this, [expand](const QModelIndex& index) { expand(index, false); });
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { m_form->TreeViewResults_DblClick(m_model->NodeOf(index)); });
    // The document may already hold content when the view is built, so expansion and selection are
    // brought in line at once.
    ShowExpandedBelow({});
    ShowSelection();
}

void ResultsView::ConnectList() {
    m_view->setRootIsDecorated(false);
    m_view->setItemsExpandable(false);
    m_view->setAllColumnsShowFocus(true);
    m_view->setItemDelegateForColumn(0, new IndentDelegate(m_view));
    QHeaderView* header = m_view->header();
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    // The form takes header sections counted from one, as sort() does.
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        m_form->ListViewResults_ColumnClick(section + 1);
        // The header flips its arrow by itself; the document's is the one shown.
        ShowSortArrow();
    });
    connect(m_model, &QAbstractItemModel::headerDataChanged, this, &ResultsView::ShowSortArrow);
    connect(m_model, &QAbstractItemModel::modelReset, this, &ResultsView::ShowSortArrow);
    ShowSortArrow();
}

// m_showing is set while widgets are written, so the combo box's editTextChanged is not taken as
// typing. The list is rebuilt only when it differs from the document's, and the edit text is set
// only when it differs. A refresh that changes nothing leaves the combo box alone.
void ResultsView::ShowControls() {
    const results::ResultsDocument& document = m_form->Document();
    const results::ResultsControls& controls = document.Controls();
    m_showing = true;
    setWindowTitle(ToQt(document.Caption()));
    m_toolbar->setEnabled(controls.ToolbarButtonsEnabled);
    m_view->setVisible(m_model->IsTree() ? controls.TreeViewResultsVisible : controls.ListViewResultsVisible);
    m_replacePanel->setVisible(controls.PictureReplaceVisible);
    m_replacePanel->setEnabled(controls.PictureReplaceEnabled);
    QStringList remembered, listed;
    for (const std::string& text : controls.ComboReplaceWithList) remembered.push_back(ToQt(text));
    for (int at = 0; at < m_replaceWith->count(); ++at) listed.push_back(m_replaceWith->itemText(at));
    if (remembered != listed) {
        m_replaceWith->clear();
        m_replaceWith->addItems(remembered);
    }
    if (m_replaceWith->currentText() != ToQt(controls.ComboReplaceWithText))
        m_replaceWith->setEditText(ToQt(controls.ComboReplaceWithText));
    m_status->setVisible(controls.StatusBarResultsVisible);
    m_status->setText(ToQt(controls.StatusBarResultsText));
    m_progress->setVisible(controls.ProgressBarResultsVisible);
    m_progress->setValue(static_cast<int>(controls.ProgressBarResultsValue));
    m_cancel->setVisible(controls.CommandCancelVisible);
    m_result->setVisible(controls.LabelResultVisible);
    m_result->setText(ToQt(controls.LabelResultCaption));
    m_showing = false;
    // The list's columns fit its texts once a run has filled it.
    if (!m_model->IsTree() && !document.Running()) FitColumns();
}

// For example, with a 600-pixel viewport and columns 1 onward totalling 250, room is 350. A
// 500-wide column 0 then shrinks to 350. Column 0 never goes below 24 average characters, even
// when that pushes the total past the viewport. A single column is never shrunk.
void ResultsView::FitColumns() {
    for (int column = 0; column < m_model->columnCount(); ++column) m_view->resizeColumnToContents(column);
    // Every column stays in sight: long names (a project shown with its folder) give way first.
    int others = 0;
    for (int column = 1; column < m_model->columnCount(); ++column) others += m_view->columnWidth(column);
    const int room = m_view->viewport()->width() - others;
    if (m_model->columnCount() > 1 && m_view->columnWidth(0) > room)
        m_view->setColumnWidth(0, std::max(room, m_view->fontMetrics().averageCharWidth() * 24));
}

// The refit is skipped during a run, as in ShowControls, and done once the run has ended.
void ResultsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_model->IsTree() && !m_form->Document().Running()) FitColumns();
}

// m_showing keeps the currentChanged handler from sending this selection back to the document.
void ResultsView::ShowSelection() {
    m_showing = true;
    const QModelIndex selected = m_model->SelectedIndex();
    if (selected.isValid())
        m_view->setCurrentIndex(selected);
    else
        m_view->selectionModel()->clearCurrentIndex();
    m_showing = false;
}

// When the view already matches, nothing is written, and the expanded and collapsed handlers do
// not fire.
void ResultsView::ShowExpanded(const QModelIndex& index) {
    if (!index.isValid()) return;
    const bool expanded = index.data(ResultsModel::ExpandedRole).toBool();
    if (m_view->isExpanded(index) == expanded) return;
    m_showing = true;
    m_view->setExpanded(index, expanded);
    m_showing = false;
}

// Walks the whole tree depth first, child by child.
void ResultsView::ShowExpandedBelow(const QModelIndex& parent) {
    for (int row = 0; row < m_model->rowCount(parent); ++row) {
        const QModelIndex child = m_model->index(row, 0, parent);
        ShowExpanded(child);
        ShowExpandedBelow(child);
    }
}

// With no sorted column, -1 is passed to the header and the indicator is hidden.
void ResultsView::ShowSortArrow() {
    Qt::SortOrder order = Qt::AscendingOrder;
    const int column = m_model->SortedColumn(order);
    QHeaderView* header = m_view->header();
    header->setSortIndicatorShown(column >= 0);
    header->setSortIndicator(column, order);
}

// Making the node current goes through the ordinary currentChanged handler, so the document
// selects it before its menu state is read. Empty space gives a null node and the menu for no
// selection. The caller owns the menu, and the context-menu lambda destroys it after exec.
std::unique_ptr<QMenu> ResultsView::ContextMenuAt(const QPoint& pos) {
    const QModelIndex index = m_view->indexAt(pos);
    const results::ResultNode* node = m_model->NodeOf(index);
    if (node) m_view->setCurrentIndex(index);
    auto menu = std::make_unique<QMenu>(this);
    for (const ResultsMenuEntry& entry : m_model->MenuEntries(node)) {
        if (entry.separatorBefore) menu->addSeparator();
        QAction* action = menu->addAction(entry.caption);
        action->setEnabled(entry.enabled);
        const results::ResultsCommand command = entry.command;
        connect(action, &QAction::triggered, this, [this, command] { m_form->ExecuteCommand(command); });
    }
    return menu;
}

// VirtualKeyOf gives 0 for keys it has no code for, and those are never passed on as key-downs. In
// list mode only key-downs go to the form. In the tree, an unhandled single printable character
// without Ctrl goes on as a key press, narrowed through toLatin1.
bool ResultsView::KeyDown(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const int key = VirtualKeyOf(qtKey);
    if (!m_model->IsTree()) return key != 0 && m_form->ListViewResults_KeyDown(key, ctrl);
    if (key != 0 && m_form->TreeViewResults_KeyDown(key, ctrl)) return true;
    // Typed characters do not search the tree.
    if (!ctrl && text.size() == 1 && text.at(0).isPrint())
        return m_form->TreeViewResults_KeyPress(static_cast<char>(text.at(0).toLatin1()));
    return false;
}

// A key the form handles is consumed, so QTreeView's own navigation never sees it. Each focus-in
// activates the form's document.
bool ResultsView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (KeyDown(press->key(), press->modifiers(), press->text())) return true;
    }
    if (watched == m_view && event->type() == QEvent::FocusIn) m_form->UserDocument_Activate();
    return QWidget::eventFilter(watched, event);
}

}  // namespace vantix::app
