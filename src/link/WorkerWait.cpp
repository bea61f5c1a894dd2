#include "link/WorkerWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace qrx {

namespace {
thread_local int userInputDispatchers = 0;
} // namespace

UserInputDispatch::UserInputDispatch() {
    ++userInputDispatchers;
}

UserInputDispatch::~UserInputDispatch() {
    --userInputDispatchers;
}

bool UserInputDispatch::active() {
    return userInputDispatchers > 0;
}

void waitForEnd(QThread& thread) {
    if (QThread::currentThread() == &thread) return;
    QEventLoop loop;
    QObject::connect(&thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // isRunning() turns false before `finished` is emitted: a thread still running here emits it after the
    // connection was made, so the loop cannot miss its end.
    if (thread.isRunning())
        loop.exec(UserInputDispatch::active() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    thread.wait();
    // A worker that failed at once (a missing port) may have ended before the loop ran: its status texts
    // are still queued. Deliver them now, so the caller reads the worker's last text, not the one before.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

} // namespace qrx
