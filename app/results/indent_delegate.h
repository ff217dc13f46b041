#pragma once
// Draws a list row's first cell moved right by its indent (ResultsModel::IndentRole), one step per
// image width, as the statistics list shows projects and components under their group.

#include <QStyledItemDelegate>

namespace vantix::app {

class IndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int Indent(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};

}  // namespace vantix::app
