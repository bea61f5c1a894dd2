#pragma once

// Every text a person can read in a tree of widgets: labels, buttons, group boxes, list items, tabs, tree
// items, grid cells and headers, memos, edits, tool tips, window titles, menus and their entries. One line
// per text: where it is (object name or class), what kind of text, the text (line breaks as "\n").
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace shown {

struct Text {
    QString where;
    QString kind;
    QString text;
    QString line() const {
        return where + QLatin1Char('\t') + kind + QLatin1Char('\t') +
               QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    }
};

inline QString nameOf(const QObject* o) {
    return o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName();
}

inline void collectActions(const QWidget* holder, std::vector<Text>& out) {
    for (const QAction* a : holder->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        if (QMenu* m = a->menu()) {
            out.push_back({nameOf(m), QStringLiteral("menu"), m->title()});
            collectActions(m, out);
            continue;
        }
        out.push_back({nameOf(a), QStringLiteral("entry"), a->text()});
    }
}

// The texts of `root` and of every widget in it; with `visibleOnly`, only of widgets shown within `root`.
inline std::vector<Text> collect(const QWidget* root, bool visibleOnly = true) {
    std::vector<Text> out;
    auto add = [&out](const QObject* o, const char* kind, const QString& text) {
        if (!text.isEmpty()) out.push_back({nameOf(o), QString::fromLatin1(kind), text});
    };
    QList<const QWidget*> widgets{root};
    for (const QWidget* w : root->findChildren<QWidget*>())
        widgets << w;
    for (const QWidget* w : widgets) {
        if (visibleOnly && w != root && !w->isVisibleTo(root)) continue;
        if (w->isWindow()) add(w, "title", w->windowTitle());
        add(w, "tip", w->toolTip());
        if (auto* l = qobject_cast<const QLabel*>(w)) add(w, "label", l->text());
        if (auto* t = qobject_cast<const QToolButton*>(w); t && t->defaultAction())
            add(w, "button", t->defaultAction()->text());
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            add(w, "button", b->text());
        if (auto* g = qobject_cast<const QGroupBox*>(w)) add(w, "group", g->title());
        if (auto* c = qobject_cast<const QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(w, "item", c->itemText(i));
        if (auto* t = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(w, "tab", t->tabText(i));
        if (auto* tree = qobject_cast<const QTreeWidget*>(w)) {
            if (!tree->isHeaderHidden())
                for (int c = 0; c < tree->columnCount(); ++c)
                    add(w, "header", tree->headerItem()->text(c));
            for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
                for (int c = 0; c < tree->columnCount(); ++c)
                    add(w, "node", (*it)->text(c));
        }
        if (auto* table = qobject_cast<const QTableWidget*>(w)) {
            for (int c = 0; c < table->columnCount(); ++c)
                if (const QTableWidgetItem* h = table->horizontalHeaderItem(c)) add(w, "header", h->text());
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    if (const QTableWidgetItem* i = table->item(r, c)) add(w, "cell", i->text());
        }
        if (auto* list = qobject_cast<const QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                add(w, "item", list->item(i)->text());
        if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) add(w, "memo", e->toPlainText());
        if (auto* e = qobject_cast<const QTextEdit*>(w)) add(w, "memo", e->toPlainText());
        if (auto* e = qobject_cast<const QLineEdit*>(w)) {
            add(w, "edit", e->text());
            add(w, "placeholder", e->placeholderText());
        }
        if (auto* s = qobject_cast<const QAbstractSpinBox*>(w)) add(w, "special", s->specialValueText());
        if (auto* s = qobject_cast<const QSpinBox*>(w)) {
            add(w, "suffix", s->suffix());
            add(w, "prefix", s->prefix());
        }
        if (auto* bar = qobject_cast<const QMenuBar*>(w)) collectActions(bar, out);
    }
    return out;
}

// The texts of `root` as shown, then those of each further sheet of its tab widgets, each sheet raised in
// turn (and the shown one raised again).
inline std::vector<Text> collectEverySheet(QWidget* root) {
    std::vector<Text> out = collect(root);
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(root)) continue;
        const int shownSheet = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == shownSheet) continue;
            tabs->setCurrentIndex(i);
            for (Text& t : collect(tabs->widget(i)))
                out.push_back(std::move(t));
        }
        tabs->setCurrentIndex(shownSheet);
    }
    return out;
}

inline QStringList lines(const std::vector<Text>& texts) {
    QStringList l;
    for (const Text& t : texts)
        l << t.line();
    return l;
}

} // namespace shown
