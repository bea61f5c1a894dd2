#include "sim/LineLoop.h"

#include "sim/Console.h"
#include "sim/Controller.h"
#include "sim/Faults.h"
#include "sim/Transcript.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace qrx::sim {

namespace {

// A request that stops arriving half way is given up after this long, as the controller's receiver would.
constexpr qint64 PartialRequestMicros = 300 * 1000;
// While no one holds the slave, the master reports a hang-up at once on every poll; look again this often.
constexpr qint64 ReopenPollMicros = 10 * 1000;
// The controller's own clock work (the password reset) needs no finer step.
constexpr int IdleTickMs = 100;

int millisUntil(double at, qint64 now) {
    return std::max(0, int(std::ceil((at - double(now)) / 1000.0)));
}

} // namespace

qint64 steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

LineLoop::LineLoop(Controller& controller, FaultPlan& faults, Transcript& transcript, int baud)
    : controller_(controller), faults_(faults), transcript_(transcript),
      byteMicros_(baud > 0 ? 10.0 * 1e6 / baud : 0.0) {}

void LineLoop::run(int master, int stopFd, int consoleFd, const std::function<void()>& vanish) {
    master_ = master;
    vanish_ = vanish;
    for (;;) {
        qint64 now = steadyMicros();
        controller_.advance(now / 1000);
        flushOutput(now);
        if (scanner_.held() > 0 && now - lastRxAt_ >= PartialRequestMicros) handle(scanner_.expire(), now);

        pollfd fds[3];
        int n = 0;
        fds[n++] = pollfd{stopFd, POLLIN, 0};
        const int consoleIndex = consoleFd >= 0 ? n : -1;
        if (consoleFd >= 0) fds[n++] = pollfd{consoleFd, POLLIN, 0};
        const bool serving = master_ >= 0 && !hungUp_;
        const int masterIndex = serving ? n : -1;
        if (serving) fds[n++] = pollfd{master_, short(POLLIN | (outputBlocked_ ? POLLOUT : 0)), 0};

        const int ready = ::poll(fds, nfds_t(n), pollTimeoutMs(now));
        if (ready < 0) {
            if (errno == EINTR) continue; // a stop signal shows on stopFd next time round
            return;
        }
        now = steadyMicros();
        if (fds[0].revents) return;
        if (consoleIndex >= 0 && fds[consoleIndex].revents && !readConsole(consoleFd)) consoleFd = -1;
        if (hungUp_ && now >= retryAt_) hungUp_ = false; // see whether the tool has opened the port again
        if (masterIndex >= 0) {
            const short ev = fds[masterIndex].revents;
            if (ev & POLLOUT) outputBlocked_ = false;
            if (ev & (POLLIN | POLLHUP | POLLERR)) readLine(now);
        }
    }
}

int LineLoop::pollTimeoutMs(qint64 now) const {
    int timeout = IdleTickMs;
    if (!output_.empty() && !outputBlocked_) {
        const Outgoing& o = output_.front();
        timeout = std::min(timeout, millisUntil(o.start + double(o.sent + 1) * byteMicros_, now));
    }
    if (scanner_.held() > 0)
        timeout = std::min(timeout, millisUntil(double(lastRxAt_ + PartialRequestMicros), now));
    if (hungUp_) timeout = std::min(timeout, millisUntil(double(retryAt_), now));
    return timeout;
}

void LineLoop::readLine(qint64 now) {
    char buffer[4096];
    for (;;) {
        if (master_ < 0) return; // a request took the device away
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) {
            // Bytes are taken off the pseudo-terminal at once, so that the tool's flush of its side can never
            // drop a request; the cable's speed is kept in the accounting only. A reply already going out
            // is not disturbed: the controller sends it whole and answers what came meanwhile after it.
            rxLineFreeAt_ = std::max(rxLineFreeAt_, double(now)) + double(n) * byteMicros_;
            lastRxAt_ = now;
            handle(scanner_.feed(QByteArray(buffer, int(n))), now);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        lineClosed(now); // EIO: the tool has closed the port
        return;
    }
}

void LineLoop::lineClosed(qint64 now) {
    hungUp_ = true;
    retryAt_ = now + ReopenPollMicros;
    // The controller does not see the close: its replies go on, into a line no one listens to until the
    // port is opened again (flushOutput). Nothing is held up by a reader that is gone.
    outputBlocked_ = false;
    if (scanner_.held() > 0) handle(scanner_.expire(), now); // a request cut off by the close
}

void LineLoop::handle(const QList<FrameScanner::Event>& events, qint64 now) {
    for (const FrameScanner::Event& e : events) {
        switch (e.kind) {
        case FrameScanner::Event::Skipped:
            transcript_.skipped(e.bytes);
            break;
        case FrameScanner::Event::ModeSwitch:
            transcript_.modeSwitch(e.bytes);
            break;
        case FrameScanner::Event::Request:
            handleRequest(e.bytes, now);
            break;
        }
    }
}

void LineLoop::handleRequest(const QByteArray& frame, qint64 now) {
    if (master_ < 0) return; // the device is gone; nothing reaches it any more
    const qint64 number = ++requests_;
    transcript_.request(frame, number);
    const FaultHits hits = faults_.hits(number);
    if (hits.vanish) {
        disappear();
        return;
    }
    if (hits.silent || hits.lineDead) return;

    const Request request{std::uint8_t(frame[1]), frame.mid(4, frame.size() - 5)};
    std::optional<QByteArray> reply;
    if (hits.status) reply = controller_.refuse(request, *hits.status, now / 1000);
    if (!reply) reply = controller_.answer(request, now / 1000);
    if (hits.hangup) controller_.cutLine();
    if (!reply) return;
    const QByteArray bytes = damageReply(*reply, hits);
    QList<qsizetype> secret = secretPositions(request, true, reply->size());
    for (qsizetype& at : secret)
        at += replyStart(hits);
    transcript_.reply(bytes, faultNames(hits), secret);
    send(bytes, secret, now, qint64(hits.lateMs) * 1000);
}

void LineLoop::disappear() {
    transcript_.vanished();
    output_.clear();
    scanner_ = FrameScanner();
    if (vanish_) vanish_();
    master_ = -1;
}

void LineLoop::send(const QByteArray& bytes, const QList<qsizetype>& secret, qint64 now, qint64 lateMicros) {
    // The reply starts once the request has crossed the cable (and the controller's delay, if a fault adds
    // one, is over) and the controller's earlier replies have gone out.
    const double requestCrossed = rxLineFreeAt_ - double(scanner_.held()) * byteMicros_;
    const double start = std::max({double(now), requestCrossed + double(lateMicros), txLineFreeAt_});
    txLineFreeAt_ = start + double(bytes.size()) * byteMicros_;
    output_.push_back(Outgoing{bytes, secret, start});
    flushOutput(now);
}

void LineLoop::flushOutput(qint64 now) {
    while (!output_.empty() && !outputBlocked_) {
        Outgoing& o = output_.front();
        // A byte is handed over once it would have arrived whole at the other end.
        qsizetype due = 0;
        if (double(now) >= o.start)
            due = byteMicros_ > 0
                      ? std::min<qsizetype>(qsizetype((double(now) - o.start) / byteMicros_), o.bytes.size())
                      : o.bytes.size();
        if (due > o.sent && noOneHoldsThePort()) {
            for (qsizetype at : o.secret)
                if (at >= o.sent && at < due) lostSecret_ << lost_.size() + at - o.sent;
            lost_ += o.bytes.mid(o.sent, due - o.sent);
            o.sent = due;
        } else if (due > o.sent) {
            reportLost();
            const ssize_t n = ::write(master_, o.bytes.constData() + o.sent, size_t(due - o.sent));
            if (n < 0) {
                if (errno == EAGAIN || errno == EWOULDBLOCK) {
                    outputBlocked_ = true; // the tool is not reading; wait until the line takes bytes again
                } else if (errno != EINTR) {
                    dropOutput();
                }
                return;
            }
            o.sent += n;
        }
        if (o.sent < o.bytes.size()) return;
        output_.pop_front();
        reportLost();
    }
}

// The slave side of the pseudo-terminal reports a hang-up to the master while no one has it open.
bool LineLoop::noOneHoldsThePort() const {
    pollfd fd{master_, POLLIN, 0};
    return ::poll(&fd, 1, 0) > 0 && (fd.revents & POLLHUP);
}

void LineLoop::reportLost() {
    if (lost_.isEmpty()) return;
    transcript_.dropped(lost_, 0, lostSecret_);
    lost_.clear();
    lostSecret_.clear();
}

void LineLoop::dropOutput() {
    reportLost();
    for (const Outgoing& o : output_)
        if (o.sent < o.bytes.size()) transcript_.dropped(o.bytes, o.sent, o.secret);
    output_.clear();
    outputBlocked_ = false;
    txLineFreeAt_ = 0;
}

bool LineLoop::readConsole(int fd) {
    char buffer[1024];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return n < 0 && errno == EINTR; // end of input (or a terminal that is not ours): stop reading
    for (const ConsoleLines::Line& text : console_.feed(QByteArrayView(buffer, n))) {
        if (text.tooLong) {
            answerConsole(QString::fromUtf8(text.bytes.left(40)) + QStringLiteral("..."),
                          {QStringLiteral("longer than %1 bytes").arg(ConsoleLines::MaxLine)});
            continue;
        }
        const QString line = QString::fromUtf8(text.bytes).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        answerConsole(line, runConsoleCommand(line, controller_, faults_, requests_));
    }
    return true;
}

// Every console line gets one answer line, so that a driving program can wait for it.
void LineLoop::answerConsole(const QString& line, const StepResult& result) {
    const QString answer = result.ok() ? QStringLiteral("ok %1").arg(line)
                                       : QStringLiteral("error %1: %2").arg(line, result.error);
    std::fputs(answer.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace qrx::sim
