#include "window/EditTracker.h"

#include "window/TStringGrid.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <optional>

namespace {

// The controls left out, looked up by address: a property read per control and level of nesting made the
// signature the slowest part of a page switch.
QSet<const QObject*>& leftOutControls() {
    static QSet<const QObject*> controls;
    return controls;
}

bool leftOut(const QWidget* w, const QWidget* panel) {
    const QSet<const QObject*>& controls = leftOutControls();
    for (; w && w != panel; w = w->parentWidget())
        if (controls.contains(w)) return true;
    return false;
}

// The control's value as text; nothing for what the user cannot change (labels, read-only texts, scroll
// bars, buttons that only act).
std::optional<QString> valueOf(const QWidget* w) {
    if (auto* list = qobject_cast<const QComboBox*>(w)) {
        // An editable list holds a text; the item it matches follows the text when the list is left.
        if (list->isEditable()) return list->currentText();
        return QString::number(list->currentIndex()) + QLatin1Char(':') + list->currentText();
    }
    if (auto* box = qobject_cast<const QCheckBox*>(w)) return QString::number(int(box->checkState()));
    if (auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->isCheckable() ? std::optional(QString::number(int(button->isChecked())))
                                     : std::nullopt;
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->isReadOnly() ? std::nullopt : std::optional(edit->text());
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return spin->text();
    if (qobject_cast<const QScrollBar*>(w)) return std::nullopt;
    if (auto* bar = qobject_cast<const QAbstractSlider*>(w)) return QString::number(bar->value());
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->isReadOnly() ? std::nullopt : std::optional(memo->toPlainText());
    if (auto* grid = dynamic_cast<const TStringGrid*>(w)) {
        QStringList cells;
        for (int row = 1; row < grid->rowCountWithHeader(); ++row)
            for (int col = 0; col < grid->colCount(); ++col)
                cells << grid->cell(col, row);
        // Typing in a cell's editor reaches the cell only when editing ends.
        if (grid->editorChanged()) cells << QStringLiteral("typing");
        return cells.join(QChar(0x1F));
    }
    return std::nullopt;
}

} // namespace

QString pageSignature(const QWidget* panel) {
    QStringList values;
    for (const QWidget* w : panel->findChildren<QWidget*>()) {
        if (leftOut(w, panel)) continue;
        if (const std::optional<QString> v = valueOf(w)) values << w->objectName() + QLatin1Char('=') + *v;
    }
    return values.join(QChar(0x1E));
}

void leaveOutOfEditCheck(QWidget* w) {
    leftOutControls().insert(w);
    QObject::connect(w, &QObject::destroyed, [](QObject* gone) { leftOutControls().remove(gone); });
}

EditTracker::EditTracker(QObject* parent, std::function<void()> markChanged)
    : QObject(parent), markChanged_(std::move(markChanged)) {
    qApp->installEventFilter(this);
}

void EditTracker::setEdited(bool edited) {
    if (edited_ == edited) return;
    edited_ = edited;
    markChanged_();
}

void EditTracker::pageLoaded(int node, QWidget* panel) {
    node_ = node;
    panel_ = panel;
    loaded_ = pageSignature(panel);
}

void EditTracker::check() {
    if (edited_ || node_ < 0 || !panel_) return;
    const QString now = pageSignature(panel_);
    if (now == loaded_) return;
    // The same values in another order are no change: showing another sheet of a tab widget raises it, which
    // changes the order of its parent's children.
    QStringList nowValues = now.split(QChar(0x1E)), loadedValues = loaded_.split(QChar(0x1E));
    nowValues.sort();
    loadedValues.sort();
    if (nowValues != loadedValues) setEdited(true);
}

bool EditTracker::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        // The control takes the input after this filter; it is looked at once everything it set off is done.
        if (!checkPending_ && !edited_ && node_ >= 0) {
            checkPending_ = true;
            QTimer::singleShot(0, this, [this] {
                checkPending_ = false;
                check();
            });
        }
        break;
    default:
        break;
    }
    return false;
}
