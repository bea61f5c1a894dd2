#include "window/InputGuards.h"

#include "window/TUpDown.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>

namespace {

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
    case QEvent::Gesture:
        return true;
    default:
        return false;
    }
}

// The widget an event is meant for: the widget itself, the top-level widget of a native window (where the
// platform's events arrive first), or the widget that owns an action or a shortcut.
QWidget* widgetOf(QObject* receiver) {
    if (auto* handle = qobject_cast<QWindow*>(receiver)) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == handle) return top;
        return nullptr;
    }
    while (receiver && !receiver->isWidgetType())
        receiver = receiver->parent();
    return static_cast<QWidget*>(receiver);
}

// Part of `window`: inside it, or in one of its popups (menus, a list's drop-down), which are windows of
// their own. Dialogs are not.
bool belongsTo(const QWidget* widget, const QWidget& window) {
    for (const QWidget* top = widget ? widget->window() : nullptr; top;) {
        if (top == &window) return true;
        if (top->windowType() != Qt::Popup || !top->parentWidget()) return false;
        top = top->parentWidget()->window();
    }
    return false;
}

} // namespace

namespace {
int busyWindows = 0; // on the window's thread only
} // namespace

BusyWindow::BusyWindow(QWidget& window) : window_(window) {
    qApp->installEventFilter(this);
    ++busyWindows;
}

BusyWindow::~BusyWindow() {
    // Input that came while the last steps ran without a wait is delivered now, while it is still dropped.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
    --busyWindows;
}

bool BusyWindow::active() {
    return busyWindows > 0;
}

bool BusyWindow::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && widgetOf(receiver) == &window_) {
        event->ignore();
        return true;
    }
    return isUserInput(type) && belongsTo(widgetOf(receiver), window_);
}

namespace {

class WheelGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Polish && type != QEvent::Wheel) || !receiver->isWidgetType()) return false;
        auto* control = static_cast<QWidget*>(receiver);
        if (!takesValueFromWheel(control)) return false;
        // Qt gives a control with wheel focus the focus before any filter sees the wheel event.
        if (type == QEvent::Polish && control->focusPolicy() == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        // Ignored, the event goes on to the control's parents and so to the page's scroll area.
        if (type == QEvent::Wheel && !hasFocus(control)) {
            event->ignore();
            return true;
        }
        return false;
    }

private:
    static bool takesValueFromWheel(const QWidget* w) {
        return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
               (qobject_cast<const QAbstractSlider*>(w) && !qobject_cast<const QScrollBar*>(w));
    }
    // An up-down never takes the focus itself: the edit beside it has it for both.
    static bool hasFocus(const QWidget* w) {
        if (auto* upDown = dynamic_cast<const TUpDown*>(w))
            return upDown->associate() && upDown->associate()->hasFocus();
        return w->hasFocus();
    }
};

} // namespace

void guardTheWheel() {
    static QPointer<WheelGuard> guard;
    if (guard) return;
    guard = new WheelGuard(qApp);
    qApp->installEventFilter(guard);
}
