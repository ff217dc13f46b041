#pragma once
// The item model of a results window: an adapter over the document its form shows, which stays
// the only holder of the content. A tree document is a tree of one column; a statistics document
// a flat table of its columns. The adapter follows the document through its observer, so every
// change reaches the views as the insert, remove, layout and reset signals they expect.

#include <QAbstractItemModel>
#include <memory>
#include <vector>

#include "app/results/result_images.h"
#include "results/user_document_results.h"

namespace vantix::app {

// A popup menu entry as the document decides it for the node it opens over.
struct ResultsMenuEntry {
    results::ResultsCommand command;
    QString caption;
    bool enabled;
    bool separatorBefore;
};

class ResultsModel : public QAbstractItemModel, private results::ResultsObserver {
    Q_OBJECT

public:
    enum Role {
        ImageRole = Qt::UserRole + 1,  // the document's image number
        ExpandedRole,                  // tree: whether the node is expanded
        IndentRole,                    // list: the row's indent, in image widths
    };

    // Observes the form's document until destroyed; the form is kept alive meanwhile.
    explicit ResultsModel(std::shared_ptr<results::UserDocumentResults> form, ResultImages images = ResultImages(),
                          QObject* parent = nullptr);
    ~ResultsModel() override;

    results::UserDocumentResults& Form() const { return *m_form; }
    bool IsTree() const { return m_form->Tree() != nullptr; }

    // Null for an invalid index, in list mode, or for another model's index.
    results::ResultNode* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(const results::ResultNode* node) const;
    // The tree's selected node; invalid when none.
    QModelIndex SelectedIndex() const;
    // The entries of the popup menu over node (null: over empty space), in display order.
    std::vector<ResultsMenuEntry> MenuEntries(const results::ResultNode* node) const;
    // The sorted column (0-based) and its order, from the document's sort arrows; -1 when none.
    int SortedColumn(Qt::SortOrder& order) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Through the document's own sort, as a click on the column does.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    void selectionChanged();
    void controlsChanged();

private:
    void Resetting() override;
    void Reset() override;
    void NodeAdding(const results::ResultNode* parent, std::size_t row) override;
    void NodeAdded(const results::ResultNode& node) override;
    void NodeRemoving(const results::ResultNode& node) override;
    void NodeRemoved() override;
    void NodeChanged(const results::ResultNode& node) override;
    void SelectionChanged() override;
    void RowAdding(std::size_t row) override;
    void RowAdded(std::size_t row) override;
    void ListSorting() override;
    void ListSorted() override;
    void ListChanged() override;
    void ControlsChanged() override;

    const std::vector<std::unique_ptr<results::ResultNode>>& ChildrenOf(const results::ResultNode* parent) const;
    int RowOf(const results::ResultNode* node) const;
    QVariant NodeData(const results::ResultNode& node, int role) const;
    QVariant RowData(const results::ResultListItem& item, int column, int role) const;
    void TellChanged(const results::ResultNode& node);

    std::shared_ptr<results::UserDocumentResults> m_form;
    ResultImages m_images;
    // The persistent indexes while a sort moves their rows, with each row's key and column.
    QModelIndexList m_sortedIndexes;
    std::vector<std::pair<std::string, int>> m_sortedKeys;
};

}  // namespace vantix::app
