#pragma once

#include "sim/Console.h"
#include "sim/FrameScanner.h"

#include <QByteArray>
#include <QList>

#include <deque>
#include <functional>

// The simulator's life on the line: reads what the tool sends, hands requests to the controller with the
// faults that hit them, and sends the replies, paced like a real cable when a speed is given.
namespace qrx::sim {

class Controller;
class FaultPlan;
class Transcript;

// Microseconds of a steady clock.
qint64 steadyMicros();

class LineLoop {
public:
    // `baud` 0: replies leave at once.
    LineLoop(Controller& controller, FaultPlan& faults, Transcript& transcript, int baud);

    // Serves the pseudo-terminal `master` until `stopFd` becomes readable; reads commands from `consoleFd`
    // (-1: none) and answers each with a line on standard output. A vanish fault calls `vanish`, which must
    // close the master; the loop then serves only the console until it is stopped.
    void run(int master, int stopFd, int consoleFd, const std::function<void()>& vanish);

    qint64 requestsSeen() const { return requests_; }

private:
    struct Outgoing {
        QByteArray bytes;
        QList<qsizetype> secret; // where the password is, for the transcript
        double start;            // line time, in microseconds, at which the first byte begins to leave
        qsizetype sent = 0;
    };

    void readLine(qint64 now);
    void lineClosed(qint64 now);
    void disappear();
    void handle(const QList<FrameScanner::Event>& events, qint64 now);
    void handleRequest(const QByteArray& frame, qint64 now);
    void send(const QByteArray& bytes, const QList<qsizetype>& secret, qint64 now, qint64 lateMicros);
    void flushOutput(qint64 now);
    void dropOutput();
    bool noOneHoldsThePort() const;
    void reportLost();
    int pollTimeoutMs(qint64 now) const;
    bool readConsole(int fd); // false at the end of the input
    void answerConsole(const QString& line, const StepResult& result);

    Controller& controller_;
    FaultPlan& faults_;
    Transcript& transcript_;
    const double byteMicros_; // ten bits a byte on the cable; 0 without pacing

    int master_ = -1;
    FrameScanner scanner_;
    qint64 requests_ = 0;
    qint64 lastRxAt_ = 0;
    double rxLineFreeAt_ = 0; // when the last byte received so far has crossed the cable
    double txLineFreeAt_ = 0; // when the last byte queued so far has crossed the cable
    std::deque<Outgoing> output_;
    QByteArray lost_; // reply bytes that went out while no one held the port, reported once they end
    QList<qsizetype> lostSecret_; // the password bytes among them
    bool outputBlocked_ = false;
    bool hungUp_ = false; // no one holds the slave: the master reports a hang-up until the tool opens it
    qint64 retryAt_ = 0;
    std::function<void()> vanish_;
    ConsoleLines console_;
};

} // namespace qrx::sim
