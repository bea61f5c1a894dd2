#pragma once

// Input as the platform delivers a person's clicks, keys, wheel turns and the window manager's close: through
// the window-system queue, which is what an event loop that excludes user input holds back. Events made by
// sendEvent or postEvent bypass that queue and would not show such a fault. Queued events are delivered by
// the next event loop that takes user input (or flushPlatformInput).
#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// Where the centre of `w` lies in its top-level window, the window-system's coordinates.
inline QPointF platformPoint(const QWidget* w) {
    return QPointF(w->mapTo(w->window(), w->rect().center()));
}

// A left click on the centre of `w`.
inline void platformClick(QWidget* w) {
    QWindow* window = w->window()->windowHandle();
    const QPointF at = platformPoint(w), global = QPointF(w->mapToGlobal(w->rect().center()));
    QWindowSystemInterface::handleMouseEvent<Queued>(window, at, global, Qt::LeftButton, Qt::LeftButton,
                                                     QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<Queued>(window, at, global, Qt::NoButton, Qt::LeftButton,
                                                     QEvent::MouseButtonRelease);
}

// A key without text pressed and released in the window of `w`, with `modifiers` held.
inline void platformKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = w->window()->windowHandle();
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, modifiers);
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, modifiers);
}

// The window manager asks the window of `w` to close.
inline void platformClose(QWidget* w) {
    QWindowSystemInterface::handleCloseEvent<Queued>(w->window()->windowHandle());
}

// `notches` turns of the wheel over the centre of `w`; positive turns scroll towards the top.
inline void platformWheel(QWidget* w, int notches) {
    QWindowSystemInterface::handleWheelEvent(w->window()->windowHandle(), platformPoint(w),
                                             QPointF(w->mapToGlobal(w->rect().center())), QPoint(),
                                             QPoint(0, 120 * notches));
}

inline void flushPlatformInput() {
    QWindowSystemInterface::flushWindowSystemEvents();
}
