/*
 * Shifts each cell's drawing right by its indent and widens its size hint by the same amount, so
 * the column leaves room for it.
 */
#include "app/results/indent_delegate.h"

#include "app/results/results_model.h"

namespace vantix::app {

int IndentDelegate::Indent(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int steps = index.data(ResultsModel::IndentRole).toInt();
    // With 2 steps and a 16-pixel image the indent is 32. Without an image width, 16 is used, and
    // steps of 0 or less give no indent.
    const int step = option.decorationSize.width() > 0 ? option.decorationSize.width() : 16;
    return steps > 0 ? steps * step : 0;
}

void IndentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem moved(option);
    moved.rect.setLeft(moved.rect.left() + Indent(option, index));
    QStyledItemDelegate::paint(painter, moved, index);
}

QSize IndentDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + Indent(option, index));
    return size;
}

}  // namespace vantix::app
