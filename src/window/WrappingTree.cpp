#include "window/WrappingTree.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

class WrappingDelegate : public QStyledItemDelegate {
public:
    explicit WrappingDelegate(QTreeView* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        int depth = tree_->rootIsDecorated() ? 1 : 0;
        for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
            ++depth;
        // The row's text wraps at what the tree leaves it beside the branch lines of its depth.
        const int scrollBar = tree_->verticalScrollBar()->sizeHint().width();
        const int width = tree_->width() - 2 * tree_->frameWidth() - scrollBar - depth * tree_->indentation();
        opt.rect = QRect(0, 0, std::max(width, 1), 1); // the style wraps at the width of a valid rectangle
        opt.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(opt, index);
    }

private:
    QTreeView* tree_;
};

} // namespace

void wrapItemTexts(QTreeView* tree) {
    tree->setItemDelegate(new WrappingDelegate(tree));
    tree->setWordWrap(true);
    tree->setUniformRowHeights(false);
    tree->setTextElideMode(Qt::ElideNone);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    tree->header()->setStretchLastSection(true);
}
