#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <vector>

// ThreadSanitizer builds start the simulator without QProcess (see SpawnedProcess).
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QRX_TSAN 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define QRX_TSAN 1
#endif
#ifdef QRX_TSAN
#include "support/SpawnedProcess.h"
using SimChild = SpawnedProcess;
#else
using SimChild = QProcess;
#endif

// Starts qrx-sim (support/Paths.h says where) with the given options, waits until it
// printed its pseudo-terminal path, and stops it (SIGTERM, wait) when destroyed.
class SimProcess {
public:
    explicit SimProcess(const QStringList& options = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool started() const;              // true once the path line was read
    QString portPath() const;          // e.g. "/dev/pts/5"
    void command(const QString& line); // one line on the simulator's standard input, e.g. "fault silent:1:0"
    int stop();                        // SIGTERM and wait; returns the exit code
    QString output() const;            // what it printed so far (stdout + stderr), for failure messages

    // The simulator's answer to the last command: "ok LINE" or "error LINE: why" (empty if none came).
    QString lastReply() const { return lastReply_; }
    // Waits for the program to end by itself (an option error, --help); returns its exit code, -1 if it did
    // not.
    int waitForExit();

private:
    void collect();
    QString takeStdoutLine(int timeoutMs);

    SimChild process_;
    QByteArray stdout_; // not yet consumed as lines
    QString output_;
    QString portPath_;
    QString lastReply_;
    bool stopped_ = false;
    int exitCode_ = -1;
};

// The frames the controller received, in order, from a transcript the simulator wrote with --log.
std::vector<QJsonObject> receivedFrames(const QString& log);

// The same, less the repeats of a block read or write the controller had answered whole: on a loaded machine
// a reply may come after the tool's time-out, which then asks again. A repeat after silence or a damaged
// reply stays.
std::vector<QJsonObject> requestsWithoutLateRetries(const QString& log);
