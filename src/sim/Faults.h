#pragma once

#include "store/StepResult.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Faults of the line and of the controller, set for chosen requests so that a test or a trainee sees how the
// tool copes. Requests are numbered from 1 in the order they arrive, whether they are answered or not.
namespace qrx::sim {

enum class FaultKind { Silent, Short, Extra, BadSum, Status, Echo, Hangup, Garbage, Late, Vanish };

// A late reply without a given delay comes after the longest reply time-out of the tool has run out.
constexpr int DefaultLateMs = 1000;
constexpr int MaxLateMs = 60000;

struct Fault {
    FaultKind kind = FaultKind::Silent;
    std::uint8_t status = 0;    // for FaultKind::Status
    int lateMs = DefaultLateMs; // for FaultKind::Late
    qint64 first = 1;           // number of the first request it hits
    qint64 count = 1;           // requests in a row; 0: every request from `first` on

    bool hits(qint64 request) const { return request >= first && (count == 0 || request < first + count); }
};

// Reads KIND[:N[:COUNT]]; N counts from the request after `seen`. The error says what is malformed
// ("bad fault \"x\": unknown kind").
StepOutcome<Fault> parseFault(const QString& text, qint64 seen);

// What the faults do to one request.
struct FaultHits {
    bool silent = false;                // the request is lost before the controller sees it
    bool lineDead = false;              // the cable is still out: the request is lost
    bool hangup = false;                // the cable is pulled while the reply goes out
    bool vanish = false;                // the device disappears as the request arrives
    int lateMs = 0;                     // the reply leaves this much later than it could
    std::optional<std::uint8_t> status; // writes are refused with this status
    bool shortReply = false, extraByte = false, badSum = false, echo = false, garbage = false;
};

class FaultPlan {
public:
    void add(const Fault& fault) { faults_.append(fault); }
    void clear() { faults_.clear(); }
    FaultHits hits(qint64 request) const;

private:
    QList<Fault> faults_;
};

// The names of the faults that damage a reply, for the transcript.
QStringList faultNames(const FaultHits& hits);

// The reply as it reaches the tool when `hits` damage it on the way.
QByteArray damageReply(QByteArray reply, const FaultHits& hits);
// Where the reply's own bytes begin in what damageReply makes of it: after the noise of a garbage fault.
qsizetype replyStart(const FaultHits& hits);

} // namespace qrx::sim
