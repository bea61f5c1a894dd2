#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

// The part of QProcess that SimProcess uses, for ThreadSanitizer builds: clang 14's ThreadSanitizer aborts
// when QProcess starts a child (Qt clones the process in a way its runtime cannot follow), while
// posix_spawn() works. The child is started through setpriv so that it ends with the test program, as
// QProcess's child-process modifier arranges elsewhere. Not meant for other uses.
class SpawnedProcess {
public:
    SpawnedProcess() = default;
    ~SpawnedProcess();
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    void setChildProcessModifier(const std::function<void()>&) {} // setpriv sets the parent-death signal
    void start(const QString& program, const QStringList& arguments);
    bool waitForStarted(int) { return pid_ > 0; }
    QProcess::ProcessState state();
    QProcess::ProcessError error() const {
        return failedToStart_ ? QProcess::FailedToStart : QProcess::UnknownError;
    }
    QString errorString() const { return errorString_; }
    QByteArray readAllStandardOutput() { return take(out_); }
    QByteArray readAllStandardError() { return take(err_); }
    qint64 write(const QByteArray& bytes);
    bool waitForBytesWritten(int) { return true; } // write() writes everything before it returns
    bool waitForReadyRead(int ms);
    void terminate();
    void kill();
    bool waitForFinished(int ms);
    QProcess::ExitStatus exitStatus() const { return exitStatus_; }
    int exitCode() const { return exitCode_; }

private:
    struct Pipe {
        int fd = -1;
        QByteArray pending;
    };
    QByteArray take(Pipe& p);
    void drain(int waitMs); // reads what the child's outputs hold, waiting up to waitMs for the first bytes
    bool reap(bool block);

    int pid_ = -1;
    int in_ = -1;
    Pipe out_, err_;
    bool failedToStart_ = false;
    bool finished_ = false;
    QString errorString_;
    QProcess::ExitStatus exitStatus_ = QProcess::NormalExit;
    int exitCode_ = 0;
};
