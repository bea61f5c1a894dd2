#pragma once

class QThread;

namespace qrx {

// Waits for `thread` to end while the calling thread goes on dispatching its own events (paint requests,
// queued status texts and progress steps, timers) but no user input (see UserInputDispatch). This is the one
// way a creator waits for a transfer worker, or destroys one that may still run: a plain QThread::wait() on
// the window's thread would freeze the window for up to three read time-outs. It serves a polling thread just
// as well, whose queued calls then keep flowing while it waits. Returns at once for a thread that is not
// running, and never waits for the calling thread itself.
void waitForEnd(QThread& thread);

// While one lives on a thread, that thread's waits dispatch user input too instead of holding it back.
// Input held back is not gone: Qt delivers it at the next ordinary event loop, after the wait, so a click
// made during a command would be carried out when the command ends. A window that drops its own input while
// it waits (an event filter) turns this on; without such a filter the input would run in the middle of the
// wait (a second command inside the first), so nothing else does.
class UserInputDispatch {
public:
    UserInputDispatch();
    ~UserInputDispatch();
    UserInputDispatch(const UserInputDispatch&) = delete;
    UserInputDispatch& operator=(const UserInputDispatch&) = delete;

    static bool active();
};

} // namespace qrx
