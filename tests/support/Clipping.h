#pragma once

// Finds the texts a page cuts off at the window's size: labels, buttons and group titles narrower than their
// text, lists narrower than their chosen item, grid headings wider than their column, controls that reach out
// of their parent or that a layout puts over each other, and content that needs scrolling. Each finding names
// the control.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringList>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace clipping {

inline QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The width a list needs to show `text` whole, as the style draws it.
inline int comboWidthFor(const QComboBox* box, const QString& text) {
    QComboBox probe;
    probe.setFont(box->font());
    probe.setStyle(box->style());
    probe.setEditable(box->isEditable());
    probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    probe.addItem(text);
    return probe.sizeHint().width();
}

// A widget whose rectangle leaves its parent's is cut by it. Children of a scroll area's viewport are the
// scroll area's business (checked below).
inline bool leavesParent(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    if (!parent || w->isWindow()) return false;
    if (qobject_cast<const QAbstractScrollArea*>(parent->parentWidget())) return false;
    return !parent->rect().contains(w->geometry());
}

// Whether a layout places `w`, directly or in one of its inner layouts.
inline bool placedBy(const QLayout* layout, const QWidget* w) {
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || (item->layout() && placedBy(item->layout(), w))) return true;
    }
    return false;
}

// Two visible controls that the same layout places over each other.
inline QStringList overlaps(const QWidget* parent, const QWidget* root) {
    QStringList found;
    const QLayout* layout = parent->layout();
    if (!layout) return found;
    QList<const QWidget*> placed;
    for (const QObject* o : parent->children())
        if (auto* w = qobject_cast<const QWidget*>(o);
            w && w->isVisibleTo(root) && !w->isWindow() && !w->geometry().isEmpty() && placedBy(layout, w))
            placed << w;
    for (int i = 0; i < placed.size(); ++i)
        for (int j = i + 1; j < placed.size(); ++j)
            if (placed[i]->geometry().intersects(placed[j]->geometry()))
                found << nameOf(placed[i]) + QStringLiteral(" lies over ") + nameOf(placed[j]);
    return found;
}

inline QStringList clippedTexts(QWidget* root) {
    QStringList found = overlaps(root, root);
    const QList<QWidget*> all = root->findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!w->isVisibleTo(root) || w->width() <= 0) continue;
        const QString name = nameOf(w);
        if (leavesParent(w)) found << name + QStringLiteral(" leaves its parent");
        found << overlaps(w, root);
        // A layout given less room than its controls need lays them over each other.
        if (const QLayout* layout = w->layout(); layout && layout->isEnabled()) {
            const QSize least = layout->minimumSize();
            if (w->height() < least.height() || w->width() < least.width())
                found << name + QStringLiteral(" lays its controls over each other: %1x%2 for %3x%4")
                                    .arg(w->width())
                                    .arg(w->height())
                                    .arg(least.width())
                                    .arg(least.height());
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().isEmpty() || l->pixmap().isNull() == false) continue;
            if (l->wordWrap()) {
                if (l->heightForWidth(l->width()) > l->height())
                    found << name + QStringLiteral(" wraps below its height: ") + l->text();
            } else if (l->sizeHint().width() > l->width()) {
                found << name + QStringLiteral(" is narrower than its text: ") + l->text();
            }
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (!b->text().isEmpty() && b->sizeHint().width() > b->width())
                found << name + QStringLiteral(" is narrower than its caption: ") + b->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            // Any item may be chosen, so each must fit.
            for (int i = 0; i < c->count(); ++i)
                if (comboWidthFor(c, c->itemText(i)) > c->width()) {
                    found << name + QStringLiteral(" cuts its item: ") + c->itemText(i);
                    break;
                }
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const int title = g->fontMetrics().horizontalAdvance(g->title()) + 16;
            if (title > g->width()) found << name + QStringLiteral(" cuts its title: ") + g->title();
        } else if (auto* t = qobject_cast<QTableView*>(w)) {
            QHeaderView* h = t->horizontalHeader();
            for (int i = 0; i < h->count(); ++i) {
                const QString text = t->model()->headerData(i, Qt::Horizontal).toString().trimmed();
                if (!h->isSectionHidden(i) && h->fontMetrics().horizontalAdvance(text) > h->sectionSize(i))
                    found << name + QStringLiteral(" cuts its heading: ") + text;
            }
        } else if (auto* s = qobject_cast<QScrollArea*>(w)) {
            // What the content asks for, and what the scroll area made of it (wrapped texts included).
            if (s->widget() && (s->widget()->minimumSizeHint().height() > s->viewport()->height() ||
                                s->verticalScrollBar()->maximum() > 0))
                found << name + QStringLiteral(" needs scrolling");
            if (s->widget() && (s->widget()->minimumSizeHint().width() > s->viewport()->width() ||
                                s->horizontalScrollBar()->maximum() > 0))
                found << name + QStringLiteral(" needs scrolling sideways");
        }
    }
    return found;
}

// Tree nodes whose text does not fit their row (the rows wrap where the tree wraps its texts).
inline QStringList clippedNodes(QTreeWidget* tree) {
    QStringList found;
    const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString text = (*it)->text(0);
        const QRect cell = tree->visualItemRect(*it);
        const int room = std::min(cell.right(), tree->viewport()->width()) - cell.left() - 2 * margin;
        const QFontMetrics fm(tree->font());
        const bool fits =
            fm.horizontalAdvance(text) <= room ||
            (tree->wordWrap() &&
             fm.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height() <= cell.height());
        if (!fits) found << text;
    }
    return found;
}

} // namespace clipping
