/*
 * Starts a child through setpriv with posix_spawn, with its standard input, output and error on
 * pipes. Output reaches the per-pipe buffers only when drain runs, through take, waitForReadyRead
 * or waitForFinished. The exit status is known only once reap has collected the child with
 * waitpid.
 */
#include "support/SpawnedProcess.h"

#include <QDeadlineTimer>
#include <QFile>

#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

SpawnedProcess::~SpawnedProcess() {
    // A running child is killed and waited for, so no zombie remains. Its pipes are closed in any
    // case.
    if (pid_ > 0 && !finished_) {
        kill();
        reap(true);
    }
    for (int fd : {in_, out_.fd, err_.fd})
        if (fd >= 0) ::close(fd);
}

void SpawnedProcess::start(const QString& program, const QStringList& arguments) {
    int in[2], out[2], err[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
        failedToStart_ = true;
        errorString_ = QStringLiteral("cannot make pipes");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_CLOEXEC keeps every pipe end out of the child. The dup2 copies at 0, 1 and 2 do not carry
    // the flag, so only they reach it.
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // For example: setpriv --pdeathsig TERM /path/qrx-sim --log x, where setpriv runs the program
    // with the remaining arguments.
    QList<QByteArray> args{"setpriv", "--pdeathsig", "TERM", QFile::encodeName(program)};
    for (const QString& a : arguments)
        args.append(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    // r reports only whether setpriv itself could be started.
    const int r = ::posix_spawnp(&pid, "setpriv", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    // These ends are kept even when the spawn fails; the destructor closes them.
    in_ = in[1];
    out_.fd = out[0];
    err_.fd = err[0];
    if (r != 0) {
        failedToStart_ = true;
        errorString_ = QStringLiteral("cannot start %1").arg(program);
        return;
    }
    pid_ = pid;
}

QByteArray SpawnedProcess::take(Pipe& p) {
    // Draining without waiting picks up bytes already in the pipes. The swap then hands the buffer
    // over and leaves it empty.
    drain(0);
    QByteArray bytes;
    bytes.swap(p.pending);
    return bytes;
}

void SpawnedProcess::drain(int waitMs) {
    // poll() skips a closed pipe (-1) and, with none left, just sleeps.
    pollfd fds[2] = {{out_.fd, POLLIN, 0}, {err_.fd, POLLIN, 0}};
    // Zero means the wait ran out and a negative result means an error; in both cases nothing is
    // read.
    if (::poll(fds, 2, waitMs) <= 0) return;
    for (int i = 0; i < 2; ++i) {
        Pipe& p = i == 0 ? out_ : err_;
        // POLLHUP alone still leads to a read, which returns 0 at end of data and closes the pipe.
        if (p.fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
        char buffer[4096];
        const ssize_t n = ::read(p.fd, buffer, sizeof buffer);
        if (n > 0) {
            p.pending.append(buffer, n);
        } else {
            ::close(p.fd); // the child closed its end
            p.fd = -1;
        }
    }
}

bool SpawnedProcess::reap(bool block) {
    if (pid_ <= 0) return true;
    if (finished_) return true;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs.
    if (::waitpid(pid_, &status, block ? 0 : WNOHANG) != pid_) return false;
    finished_ = true;
    // A child ended by a signal counts as a crash with exit code -1.
    exitStatus_ = WIFEXITED(status) ? QProcess::NormalExit : QProcess::CrashExit;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

QProcess::ProcessState SpawnedProcess::state() {
    if (pid_ <= 0 || reap(false)) return QProcess::NotRunning;
    return QProcess::Running;
}

qint64 SpawnedProcess::write(const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        // Short writes are resumed, so every byte is written before it returns. A write that fails
        // or writes nothing gives -1.
        const ssize_t n = ::write(in_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) return -1;
        done += n;
    }
    return done;
}

bool SpawnedProcess::waitForReadyRead(int ms) {
    const qsizetype before = out_.pending.size() + err_.pending.size();
    drain(ms);
    return out_.pending.size() + err_.pending.size() > before;
}

void SpawnedProcess::terminate() {
    // No signal is sent once the child has been reaped, so a reused pid is never hit.
    if (pid_ > 0 && !finished_) ::kill(pid_, SIGTERM);
}

void SpawnedProcess::kill() {
    if (pid_ > 0 && !finished_) ::kill(pid_, SIGKILL);
}

bool SpawnedProcess::waitForFinished(int ms) {
    const QDeadlineTimer deadline(ms);
    // Checks about every 10 ms until the child is reaped or the deadline passes.
    while (!reap(false)) {
        if (deadline.hasExpired()) return false;
        drain(10); // keeps the child from blocking on a full pipe
    }
    return true;
}
