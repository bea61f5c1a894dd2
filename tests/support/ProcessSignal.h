#pragma once

#include <QProcess>

#include <csignal>
#include <sys/types.h>

// Sends `signal` to a started process while it runs. A QProcess that has ended reports the id 0, and
// kill(0, ...) would signal the whole process group: the test program and the test runner with it.
inline void signalProcess(const QProcess& process, int signal) {
    if (const qint64 pid = process.processId(); pid > 0) ::kill(pid_t(pid), signal);
}
