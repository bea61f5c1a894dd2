#include "window/InputGuards.h"

#include <QApplication>
#include <QEvent>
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

BusyWindow::BusyWindow(QWidget& window) : window_(window) {
    qApp->installEventFilter(this);
}

BusyWindow::~BusyWindow() {
    // Input that came while the last steps ran without a wait is delivered now, while it is still dropped.
    QCoreApplication::processEvents();
    qApp->removeEventFilter(this);
}

bool BusyWindow::eventFilter(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && widgetOf(receiver) == &window_) {
        event->ignore();
        return true;
    }
    return isUserInput(type) && belongsTo(widgetOf(receiver), window_);
}
