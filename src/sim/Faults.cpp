/*
 * Turns fault text into Fault records and applies them to the line. A FaultPlan holds the parsed
 * faults. For each numbered request, hits merges every fault that covers that number into one
 * FaultHits. damageReply then reshapes the controller's reply according to those hits, replyStart
 * says where the reply's own bytes now begin, and faultNames lists the damage for the transcript.
 */
#include "sim/Faults.h"

#include "link/Protocol.h"

#include <algorithm>
#include <limits>

namespace qrx::sim {

namespace {

struct KindName {
    const char* name;
    FaultKind kind;
};
// Kind names are matched against the whole trimmed KIND text, so "Silent" or "silent2" is not a
// known kind.
constexpr KindName KindNames[] = {
    {"silent", FaultKind::Silent},   {"short", FaultKind::Short}, {"extra", FaultKind::Extra},
    {"badsum", FaultKind::BadSum},   {"echo", FaultKind::Echo},   {"hangup", FaultKind::Hangup},
    {"garbage", FaultKind::Garbage}, {"late", FaultKind::Late},   {"vanish", FaultKind::Vanish},
};

// Rejects text that is not an integer or lies outside min..max, and leaves *value untouched in
// that case.
bool readNumber(const QString& text, qint64 min, qint64 max, qint64* value) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < min || v > max) return false;
    *value = v;
    return true;
}

// What a `garbage` fault puts before a reply.
QByteArray noise() {
    return QByteArray("\xFF\x00\x55\xAA", 4);
}
// What an `extra` fault puts after a reply: the start byte, so that it looks like the beginning of a frame.
constexpr char ExtraByte = char(proto::StartByte);

// Recomputes the check byte over every byte between the first and the last. It is called only
// after damageReply has made sure the frame is at least the frame overhead long.
void resign(QByteArray& frame) {
    frame[frame.size() - 1] = char(proto::FrameChecksum(
        reinterpret_cast<const std::uint8_t*>(frame.constData()) + 1, int(frame.size()) - 2));
}

} // namespace

// Example: "badsum:3:2" with seen = 10 gives kind BadSum, n = 3 and count = 2. So first = 13, and
// the fault hits requests 13 and 14. Four or more colon-separated parts fail before the kind is
// read.
StepOutcome<Fault> parseFault(const QString& text, qint64 seen) {
    const QStringList parts = text.split(QLatin1Char(':'));
    const auto fail = [&](const QString& why) {
        return StepOutcome<Fault>{{}, QStringLiteral("bad fault \"%1\": %2").arg(text, why)};
    };
    if (parts.size() > 3) return fail(QStringLiteral("expected KIND[:N[:COUNT]]"));
    Fault fault;
    const QString kind = parts[0].trimmed();
    bool known = false;
    for (const KindName& k : KindNames) {
        if (kind == QLatin1String(k.name)) {
            fault.kind = k.kind;
            known = true;
        }
    }
    // Plain "late" is found in the table and keeps DefaultLateMs, while "late=500" sets 500 ms.
    // "status" alone matches no table name and fails as an unknown kind.
    if (kind.startsWith(QLatin1String("status="))) {
        qint64 status = 0;
        if (!readNumber(kind.mid(7), 0, 255, &status)) return fail(QStringLiteral("status must be 0..255"));
        fault.kind = FaultKind::Status;
        fault.status = std::uint8_t(status);
        known = true;
    }
    if (kind.startsWith(QLatin1String("late="))) {
        qint64 ms = 0;
        if (!readNumber(kind.mid(5), 0, MaxLateMs, &ms))
            return fail(QStringLiteral("late takes 0..%1 ms").arg(MaxLateMs));
        fault.kind = FaultKind::Late;
        fault.lateMs = int(ms);
        known = true;
    }
    if (!known) return fail(QStringLiteral("unknown kind"));
    // Without N the fault hits the very next request (seen + 1). Without COUNT the Fault default
    // of one request stands.
    qint64 n = 1;
    if (parts.size() > 1 && !readNumber(parts[1], 1, std::numeric_limits<qint32>::max(), &n))
        return fail(QStringLiteral("N must be a request number from 1"));
    if (parts.size() > 2 && !readNumber(parts[2], 0, std::numeric_limits<qint32>::max(), &fault.count))
        return fail(QStringLiteral("COUNT must be 0 or more"));
    fault.first = seen + n;
    return {fault, {}};
}

// Every fault covering the request contributes. When several status faults overlap, the last one
// in the plan wins, and overlapping late faults keep the longest delay.
FaultHits FaultPlan::hits(qint64 request) const {
    FaultHits h;
    for (const Fault& f : faults_) {
        if (!f.hits(request)) continue;
        switch (f.kind) {
        case FaultKind::Silent:
            h.silent = true;
            break;
        case FaultKind::Short:
            h.shortReply = true;
            break;
        case FaultKind::Extra:
            h.extraByte = true;
            break;
        case FaultKind::BadSum:
            h.badSum = true;
            break;
        case FaultKind::Status:
            h.status = f.status;
            break;
        case FaultKind::Echo:
            h.echo = true;
            break;
        case FaultKind::Garbage:
            h.garbage = true;
            break;
        case FaultKind::Hangup:
            // The cable comes out during the reply to the first request hit and stays out for the others.
            (request == f.first ? h.hangup : h.lineDead) = true;
            break;
        case FaultKind::Late:
            h.lateMs = std::max(h.lateMs, f.lateMs);
            break;
        case FaultKind::Vanish:
            // Gone is gone: only the first request hit can take the device away.
            if (request == f.first) h.vanish = true;
            break;
        }
    }
    return h;
}

// Silent, lineDead and vanish are left out because they leave no reply to damage.
QStringList faultNames(const FaultHits& h) {
    QStringList names;
    if (h.status) names << QStringLiteral("status=%1").arg(*h.status);
    if (h.echo) names << QStringLiteral("echo");
    if (h.badSum) names << QStringLiteral("badsum");
    if (h.shortReply) names << QStringLiteral("short");
    if (h.extraByte) names << QStringLiteral("extra");
    if (h.garbage) names << QStringLiteral("garbage");
    if (h.hangup) names << QStringLiteral("hangup");
    if (h.lateMs > 0) names << QStringLiteral("late=%1").arg(h.lateMs);
    return names;
}

// Echo is applied first and re-signed, so the echoed reply still carries a valid check byte. The
// later steps then damage it in turn. Hangup halves everything built so far, noise included: a
// 10-byte reply with garbage and hangup becomes 14 bytes, then 7.
QByteArray damageReply(QByteArray reply, const FaultHits& hits) {
    // A reply shorter than the frame overhead is returned unchanged.
    if (reply.size() < proto::FrameOverhead) return reply;
    if (hits.echo) {
        // Block replies echo another address; the others another command.
        const proto::Area* a = proto::areaOfCommand(std::uint8_t(reply[1]));
        if (a && reply.size() >= proto::FrameOverhead + proto::BlockHeaderSize)
            proto::putU32(reply, 4, proto::getU32(reply, 4) + 1);
        else
            reply[1] = char(reply[1] ^ 0x80);
        resign(reply);
    }
    if (hits.badSum) reply[reply.size() - 1] = char(reply[reply.size() - 1] ^ 0x5A);
    if (hits.shortReply) reply.chop(1);
    if (hits.extraByte) reply.append(ExtraByte);
    if (hits.garbage) reply.prepend(noise());
    if (hits.hangup) reply.truncate(reply.size() / 2);
    return reply;
}

// LineLoop adds this offset to the secret byte positions so they still point into the damaged
// reply.
qsizetype replyStart(const FaultHits& hits) {
    return hits.garbage ? noise().size() : 0;
}

} // namespace qrx::sim
