#include "support/SimProcess.h"
#include "support/Paths.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace {
// Generous: a loaded CI machine may take a while to start a program; nothing waits this long when all is
// well.
constexpr int StartTimeoutMs = 15000;
constexpr int ReplyTimeoutMs = 10000;
} // namespace

SimProcess::SimProcess(const QStringList& options) {
#ifdef Q_OS_LINUX
    // A test program that crashes must not leave simulators running behind it.
    process_.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    process_.start(simPath(), options);
    if (!process_.waitForStarted(StartTimeoutMs)) {
        output_ += process_.errorString();
        return;
    }
    const QString first = takeStdoutLine(StartTimeoutMs);
    // Anything but a path (the help text, say) is not a running simulator; it stays in output().
    if (first.startsWith(QLatin1Char('/'))) portPath_ = first;
}

SimProcess::~SimProcess() {
    stop();
}

bool SimProcess::started() const {
    return !portPath_.isEmpty();
}

QString SimProcess::portPath() const {
    return portPath_;
}

void SimProcess::collect() {
    const QByteArray out = process_.readAllStandardOutput();
    const QByteArray err = process_.readAllStandardError();
    stdout_ += out;
    output_ += QString::fromLocal8Bit(out) + QString::fromLocal8Bit(err);
}

// The next whole line of standard output, without its end; empty when none came in time or the program ended.
QString SimProcess::takeStdoutLine(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        collect();
        const qsizetype end = stdout_.indexOf('\n');
        if (end >= 0) {
            const QString line = QString::fromLocal8Bit(stdout_.left(end));
            stdout_.remove(0, end + 1);
            return line;
        }
        if (deadline.hasExpired() || process_.state() != QProcess::Running) return {};
        process_.waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(deadline.remainingTime(), 100))));
    }
}

void SimProcess::command(const QString& line) {
    lastReply_.clear();
    if (process_.state() != QProcess::Running) return;
    process_.write(line.toLocal8Bit() + '\n');
    process_.waitForBytesWritten(ReplyTimeoutMs);
    // Every command is answered with one line, so a test goes on only once the simulator has taken it.
    lastReply_ = takeStdoutLine(ReplyTimeoutMs);
}

int SimProcess::stop() {
    if (stopped_) return exitCode_;
    stopped_ = true;
    if (process_.state() == QProcess::NotRunning) return exitCode_ = waitForExit();
    process_.terminate();
    if (!process_.waitForFinished(ReplyTimeoutMs)) {
        process_.kill();
        process_.waitForFinished(ReplyTimeoutMs);
        collect();
        return exitCode_ = -1;
    }
    collect();
    exitCode_ = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    return exitCode_;
}

int SimProcess::waitForExit() {
    if (process_.error() == QProcess::FailedToStart) return -1;
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(ReplyTimeoutMs)) return -1;
    collect();
    stopped_ = true;
    return exitCode_ = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QString SimProcess::output() const {
    return output_;
}

std::vector<QJsonObject> requestsWithoutLateRetries(const QString& log) {
    std::vector<QJsonObject> frames;
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return frames;
    bool answered = false; // the last request got a whole, undamaged reply
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        const QString event = o.value(QStringLiteral("event")).toString();
        if (o.value(QStringLiteral("dir")) == QStringLiteral("tx")) {
            if (event == QStringLiteral("frame"))
                answered = !o.contains(QStringLiteral("faults"));
            else
                answered = false;
            continue;
        }
        if (event != QStringLiteral("frame")) continue;
        // Block frames carry their address, so a block frame sent twice in a row is always a retry; a short
        // request may be asked twice on purpose (polling's identity reads).
        const int command = o.value(QStringLiteral("cmd")).toInt();
        const bool repeat = (command == 0x06 || command == 0x07) && !frames.empty() &&
                            frames.back().value(QStringLiteral("hex")) == o.value(QStringLiteral("hex"));
        if (!(repeat && answered)) frames.push_back(o);
        answered = false;
    }
    return frames;
}

std::vector<QJsonObject> receivedFrames(const QString& log) {
    std::vector<QJsonObject> frames;
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return frames;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value(QStringLiteral("dir")) == QStringLiteral("rx") &&
            o.value(QStringLiteral("event")) == QStringLiteral("frame"))
            frames.push_back(o);
    }
    return frames;
}
