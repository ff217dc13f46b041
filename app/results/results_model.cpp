/*
 * Adapts a results document to Qt's item model in one of two shapes, chosen by whether the form
 * has a tree. In tree mode there is one column, and each index's internal pointer is the
 * document's own ResultNode. In list mode the statistics list is a flat table whose indexes carry
 * no pointer. Every query reads the document afresh; only a sort in progress keeps state here.
 * Each private observer callback ending in "ing" must run while the document still has its old
 * shape, because it works out rows and parents from it. Its partner runs after the change.
 */
#include "app/results/results_model.h"

#include <QBrush>

#include "app/text_bridge.h"

namespace vantix::app {

namespace {

using results::ResultNode;
using results::ResultsCommand;

// Copy and Export are enabled in every state; any command outside the switch is disabled.
bool EntryEnabled(const results::PopupMenuState& state, ResultsCommand command) {
    switch (command) {
    case ResultsCommand::Expand: return state.expand;
    case ResultsCommand::ExpandAll: return state.expandAll;
    case ResultsCommand::Collapse: return state.collapse;
    case ResultsCommand::CollapseAll: return state.collapseAll;
    case ResultsCommand::Edit: return state.edit;
    case ResultsCommand::Remove: return state.remove;
    case ResultsCommand::Copy:
    case ResultsCommand::Export: return true;
    }
    return false;
}

}  // namespace

// The observer is set at once, so changes made after construction reach the views. A later model
// on the same document replaces it, and the destructor allows for that.
ResultsModel::ResultsModel(std::shared_ptr<results::UserDocumentResults> form, ResultImages images, QObject* parent)
    : QAbstractItemModel(parent), m_form(std::move(form)), m_images(std::move(images)) {
    m_form->Document().SetObserver(this);
}

// m_form is held here, so the document is still alive while it is detached.
ResultsModel::~ResultsModel() {
    // A document has one observer; another model may have taken over since.
    if (m_form->Document().Observer() == this) m_form->Document().SetObserver(nullptr);
}

// A null parent stands for the invisible root, the tree's top-level nodes. Tree() is dereferenced,
// so this is only valid in tree mode.
const std::vector<std::unique_ptr<ResultNode>>& ResultsModel::ChildrenOf(const ResultNode* parent) const {
    return parent ? parent->Children : m_form->Tree()->TreeViewResults().Roots();
}

// The row is found by comparing pointers among the parent's children. It is -1 for a node no
// longer among them, so removal must be announced before the node is taken out.
int ResultsModel::RowOf(const ResultNode* node) const {
    const auto& siblings = ChildrenOf(node->Parent);
    // From the back: a run adds its nodes last.
    for (std::size_t row = siblings.size(); row-- > 0;)
        if (siblings[row].get() == node) return static_cast<int>(row);
    return -1;
}

// Only tree indexes carry a node pointer. The mode and model checks keep a list index or another
// model's index from being cast to a node.
ResultNode* ResultsModel::NodeOf(const QModelIndex& index) const {
    if (!IsTree() || !index.isValid() || index.model() != this) return nullptr;
    return static_cast<ResultNode*>(index.internalPointer());
}

// A null node is the root, which Qt shows as an invalid index. So for a top-level node,
// IndexOf(node->Parent) gives the root as its parent.
QModelIndex ResultsModel::IndexOf(const ResultNode* node) const {
    if (!node || !IsTree()) return {};
    const int row = RowOf(node);
    return row < 0 ? QModelIndex() : createIndex(row, 0, const_cast<ResultNode*>(node));
}

QModelIndex ResultsModel::SelectedIndex() const {
    return IsTree() ? IndexOf(m_form->Tree()->TreeViewResults().SelectedItem()) : QModelIndex();
}

// A catalogue entry is kept when it is flagged for the current case: with a selected item, or
// without one. Over empty space or in list mode the state is default-built. A separator is asked
// for only after some entry has been added, so the menu never opens with one.
std::vector<ResultsMenuEntry> ResultsModel::MenuEntries(const ResultNode* node) const {
    const results::PopupMenuState state =
        node && IsTree() ? m_form->Tree()->PopupMenuStateOf(node) : results::PopupMenuState{};
    std::vector<ResultsMenuEntry> entries;
    for (const results::ResultsCommandInfo& info : results::ResultsMenuEntries()) {
        if (state.withSelectedItem ? !info.withSelectedItem : !info.withoutSelectedItem) continue;
        entries.push_back({info.command, ToQt(m_form->Document().Texts().sLoadString(info.captionId)),
                           EntryEnabled(state, info.command), info.separatorBefore && !entries.empty()});
    }
    return entries;
}

// The first column whose arrow is not None wins. For example, arrows None, Down, None give 1 with
// DescendingOrder. order is left untouched when the result is -1.
int ResultsModel::SortedColumn(Qt::SortOrder& order) const {
    if (IsTree()) return -1;
    const auto& columns = m_form->Statistics()->ListViewResults().Columns();
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (columns[column].Arrow == results::eSortArrow::None) continue;
        order = columns[column].Arrow == results::eSortArrow::Up ? Qt::AscendingOrder : Qt::DescendingOrder;
        return static_cast<int>(column);
    }
    return -1;
}

// List indexes carry no pointer; tree indexes carry the child node, checked against the child
// count first.
QModelIndex ResultsModel::index(int row, int column, const QModelIndex& parent) const {
    if (row < 0 || column < 0) return {};
    if (!IsTree()) {
        if (parent.isValid() || row >= rowCount() || column >= columnCount()) return {};
        return createIndex(row, column);
    }
    // A foreign parent would give a null node from NodeOf, which would then be taken for the root.
    // It is refused here instead.
    if (column != 0 || (parent.isValid() && parent.model() != this)) return {};
    const auto& children = ChildrenOf(NodeOf(parent));
    if (static_cast<std::size_t>(row) >= children.size()) return {};
    return createIndex(row, 0, children[static_cast<std::size_t>(row)].get());
}

QModelIndex ResultsModel::parent(const QModelIndex& child) const {
    const ResultNode* node = NodeOf(child);
    return node ? IndexOf(node->Parent) : QModelIndex();
}

// By Qt's convention only column 0 has children. List rows all hang directly under the root.
int ResultsModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0) return 0;
    if (!IsTree())
        return parent.isValid() ? 0 : static_cast<int>(m_form->Statistics()->ListViewResults().Items().size());
    if (parent.isValid() && parent.model() != this) return 0;
    return static_cast<int>(ChildrenOf(NodeOf(parent)).size());
}

int ResultsModel::columnCount(const QModelIndex& parent) const {
    if (IsTree()) return 1;
    return parent.isValid() ? 0 : static_cast<int>(m_form->Statistics()->ListViewResults().Columns().size());
}

// Only nodes flagged ForeColorBlue get a brush; the others use the view's default color.
QVariant ResultsModel::NodeData(const ResultNode& node, int role) const {
    switch (role) {
    case Qt::DisplayRole: return ToQt(node.Text);
    case Qt::DecorationRole: return m_images.Icon(node.Image);
    case Qt::ForegroundRole: return node.ForeColorBlue ? QVariant(QBrush(Qt::blue)) : QVariant();
    case ImageRole: return static_cast<qlonglong>(node.Image);
    case ExpandedRole: return node.Expanded;
    default: return {};
    }
}

// Column 0 shows item.Text, and column n shows SubItems[n - 1], so column 2 shows SubItems[1].
// Icon, image number and indent belong only to column 0. Alignment comes from the column's
// definition.
QVariant ResultsModel::RowData(const results::ResultListItem& item, int column, int role) const {
    const auto& columns = m_form->Statistics()->ListViewResults().Columns();
    switch (role) {
    case Qt::DisplayRole: return ToQt(column == 0 ? item.Text : item.SubItems[static_cast<std::size_t>(column - 1)]);
    case Qt::DecorationRole: return column == 0 ? QVariant(m_images.Icon(item.Icon)) : QVariant();
    case Qt::TextAlignmentRole: {
        const bool right = columns[static_cast<std::size_t>(column)].Alignment == results::eColumnAlignment::Right;
        return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    }
    case ImageRole: return column == 0 ? QVariant(static_cast<qlonglong>(item.Icon)) : QVariant();
    case IndentRole: return column == 0 ? QVariant(item.Indent) : QVariant();
    default: return {};
    }
}

// The list may have shrunk since the index was made, so its row and column are checked again.
QVariant ResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.model() != this) return {};
    if (const ResultNode* node = NodeOf(index)) return NodeData(*node, role);
    if (IsTree()) return {};
    const auto& items = m_form->Statistics()->ListViewResults().Items();
    if (static_cast<std::size_t>(index.row()) >= items.size() || index.column() >= columnCount()) return {};
    return RowData(items[static_cast<std::size_t>(index.row())], index.column(), role);
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (IsTree() || orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const results::ResultColumn& column =
        m_form->Statistics()->ListViewResults().Columns()[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return ToQt(column.Text);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            Qt::AlignVCenter | (column.Alignment == results::eColumnAlignment::Right ? Qt::AlignRight : Qt::AlignLeft));
    return {};
}

// Nodes with the ResultLine image, and every list row, are leaves, so the view draws no expander
// for them.
Qt::ItemFlags ResultsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!IsTree() || (NodeOf(index) && NodeOf(index)->Image == results::image::ResultLine))
        result |= Qt::ItemNeverHasChildren;
    return result;
}

// Sorting is refused while the document is running. The document's column numbers here are the
// view's plus one, as in the header click handler.
void ResultsModel::sort(int column, Qt::SortOrder order) {
    if (IsTree() || m_form->Document().Running()) return;
    m_form->Statistics()->Sort(
        column + 1, order == Qt::AscendingOrder ? results::SortAction::Ascending : results::SortAction::Descending,
        true);
}

void ResultsModel::Resetting() { beginResetModel(); }

void ResultsModel::Reset() { endResetModel(); }

// Called before the node exists: row is where it will appear under parent, which is already in the
// tree.
void ResultsModel::NodeAdding(const ResultNode* parent, std::size_t row) {
    beginInsertRows(IndexOf(parent), static_cast<int>(row), static_cast<int>(row));
}

void ResultsModel::NodeAdded(const ResultNode&) { endInsertRows(); }

// Must be called while the node is still among its siblings; afterwards RowOf would return -1.
void ResultsModel::NodeRemoving(const ResultNode& node) {
    const int row = RowOf(&node);
    beginRemoveRows(IndexOf(node.Parent), row, row);
}

void ResultsModel::NodeRemoved() { endRemoveRows(); }

// Depth first: each node with children emits one range, from its first child to its last, then
// recurses. Every descendant is refreshed, not just the changed node. A leaf stops the recursion.
void ResultsModel::TellChanged(const ResultNode& node) {
    if (!node.HasChildren()) return;
    const QModelIndex first = createIndex(0, 0, node.Children.front().get());
    const QModelIndex last = createIndex(static_cast<int>(node.Children.size()) - 1, 0, node.Children.back().get());
    emit dataChanged(first, last);
    for (const auto& child : node.Children) TellChanged(*child);
}

void ResultsModel::NodeChanged(const ResultNode& node) {
    const QModelIndex index = IndexOf(&node);
    emit dataChanged(index, index);
    TellChanged(node);
}

void ResultsModel::SelectionChanged() { emit selectionChanged(); }

void ResultsModel::RowAdding(std::size_t row) { beginInsertRows({}, static_cast<int>(row), static_cast<int>(row)); }

void ResultsModel::RowAdded(std::size_t) { endInsertRows(); }

// Before the document reorders its items, each persistent index Qt holds is recorded as its row's
// key and its column. Keys survive the sort; row numbers do not.
void ResultsModel::ListSorting() {
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const auto& items = m_form->Statistics()->ListViewResults().Items();
    m_sortedKeys.clear();
    m_sortedIndexes = persistentIndexList();
    for (const QModelIndex& index : m_sortedIndexes)
        m_sortedKeys.emplace_back(items[static_cast<std::size_t>(index.row())].Key, index.column());
}

// Each saved key is looked up in the reordered list. The new row is the item's offset in the items
// array, so an item now at data() + 2 gets row 2. A key no longer found gives an invalid index.
// The header is refreshed because the sort arrow has moved.
void ResultsModel::ListSorted() {
    auto& list = m_form->Statistics()->ListViewResults();
    QModelIndexList after;
    for (std::size_t at = 0; at < m_sortedKeys.size(); ++at) {
        const results::ResultListItem* item = list.Item(m_sortedKeys[at].first);
        after.push_back(item ? createIndex(static_cast<int>(item - list.Items().data()), m_sortedKeys[at].second)
                             : QModelIndex());
    }
    changePersistentIndexList(m_sortedIndexes, after);
    m_sortedIndexes.clear();
    m_sortedKeys.clear();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// The whole table and all headers are refreshed, since the change may touch any row or column.
void ResultsModel::ListChanged() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void ResultsModel::ControlsChanged() { emit controlsChanged(); }

}  // namespace vantix::app
