#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

// Waits until `condition` holds, dispatching the calling thread's events meanwhile (queued display changes,
// timers). Generous: nothing waits this long when all is well; the result says whether it came true. It looks
// again every `pauseUs` microseconds (the benchmarks look more often).
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 30000, int pauseUs = 5000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(pauseUs);
    }
    return true;
}
