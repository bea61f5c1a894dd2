#pragma once

#include "link/WorkerWait.h"

#include <QObject>

class QWidget;

// While one lives, the window is busy on the line (a command, or the wait for polling's last cycle): clicks,
// keys, shortcuts, wheel turns, drags and touches aimed at the window, its menus or its actions are dropped
// as they come, and a close request is refused. Nothing the user did meanwhile happens after it. Windows of
// their own that the command opens (message boxes, the factory reset's countdown) still take their input.
class BusyWindow : public QObject {
public:
    explicit BusyWindow(QWidget& window);
    ~BusyWindow() override;
    // Whether one lives: a command, or a wait for polling's last cycle, is under way.
    static bool active();

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QWidget& window_;
    qrx::UserInputDispatch dispatch_; // the waits now deliver input, which the filter drops
};

// Lists, spin boxes, up-downs and track bars take the wheel only while they have the keyboard focus; over
// one without it the wheel scrolls the page, so that scrolling a long page never changes what passes under
// the pointer. Installed once for the whole program, before the first window is built.
void guardTheWheel();
