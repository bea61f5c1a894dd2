#include "link/TReadData.h"

#include "link/Interruption.h"
#include "link/LineLog.h"
#include "link/Protocol.h"
#include "link/SerialLine.h"
#include "link/StatusRelay.h"
#include "link/WorkerWait.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QSerialPort>

#include <algorithm>
#include <cstring>

namespace qrx {

namespace {
constexpr int Attempts = 3;
constexpr int ReadIntervalMs = 500;
// A line without a byte for this long carries no reply any more (a USB adapter may hold received bytes for
// 16 ms before passing them on).
constexpr int QuietGapMs = 20;
int readTimeoutMs(int n) {
    return 100 + 3 * n;
}
// A line heard talking out of turn is trusted to have finished only after the read time-out of one byte: a
// late reply may come in pieces (an adapter, or a busy controller, that stalls).
const int StaleGapMs = readTimeoutMs(1);
// A line that is still talking after the longest reply's time-out carries no reply of ours: its noise is
// left to the exchange to judge.
const int StaleInputLimitMs = readTimeoutMs(proto::MaxChunk + proto::FrameOverhead + proto::BlockHeaderSize);
int writeTimeoutMs(int n) {
    return 200 + 4 * n;
}
// The short operations: their command, whether they read or write, and the text that says they succeeded.
struct ShortOperation {
    OperationKind kind;
    std::uint8_t command;
    bool reads;
    int success;
};
const ShortOperation ShortOperations[] = {
    {OpReadIdentity, proto::ReadIdentity, true, MsgIdentityRead},
    {OpReadState, proto::ReadState, true, MsgRead},
    {OpSetClock, proto::SetClock, false, MsgSent},
    {OpReadKey, proto::ReadKey, true, MsgRead},
    {OpReconfigure, proto::Reconfigure, false, MsgSent},
    {OpRestart, proto::Restart, false, MsgRestarting},
    {OpLogin, proto::Login, false, MsgSent},
    {OpControl, proto::Control, false, MsgSent},
    {OpReadAux, proto::ReadAux, true, MsgRead},
};
const ShortOperation* shortOperation(OperationKind kind) {
    for (const ShortOperation& op : ShortOperations)
        if (op.kind == kind) return &op;
    return nullptr;
}
} // namespace

TReadData::TReadData(StatusSink* statusLabel, StatusSink* progressBar, const QString& port,
                     std::uint32_t address, int count, std::uint8_t* data, int area, OperationKind kind)
    : Messages(DefaultOperationMessages()), Port(port), Kind(kind), Area(static_cast<std::int8_t>(area)),
      Data(data), Count(count), Address(address), OwnMessages(DefaultOperationMessages()) {
    if (statusLabel || progressBar) relay_ = new StatusRelay(statusLabel, progressBar);
}

TReadData::TReadData(StatusSink* statusLabel, const QString& port, int count, std::uint8_t* data,
                     OperationKind kind)
    : TReadData(statusLabel, nullptr, port, 0, count, data, 0, kind) {}

TReadData::~TReadData() {
    awaitEnd();
    if (relay_) relay_->release();
}

int TReadData::execute() {
    start();
    awaitEnd();
    return ReturnValue;
}

// QThread's end already orders everything run() did before whatever follows the wait, but through Qt's own
// locks, which a ThreadSanitizer build cannot see in Debian's Qt. The worker's last store and this load make
// that order plain to it as well: the result, the failure and the relay are the creator's again.
void TReadData::awaitEnd() {
    waitForEnd(*this);
    (void)ended_.load(std::memory_order_acquire);
}

void TReadData::ShowText(const QString& text, StatusSink::Colour colour) {
    if (relay_) relay_->showStatus(text, colour);
}

void TReadData::ShowStatus(int message, StatusSink::Colour colour, bool withPortName) {
    const QStringList& texts = Messages.size() > message ? Messages : OwnMessages;
    ShowText(withPortName ? texts.at(message) + Port : texts.at(message), colour);
}

void TReadData::progress(int maximum, int position) {
    if (relay_) relay_->progress(maximum, position);
}

// Ten bits a byte (8N1) at the port's speed, rounded up.
int TReadData::lineTimeMs(qsizetype bytes) const {
    const qint64 baud = std::max<qint64>(port_->baudRate(), 1);
    return int((qint64(bytes) * 10 * 1000 + baud - 1) / baud);
}

TReadData::Io TReadData::clearBuffers() {
    // Flushing the output while a frame is still on the wire would cut it short; the wait is at most one
    // frame's line time and, as every reply's deadline already covers it, is hardly ever needed.
    const qint64 onTheWire = lineFree_.remainingTime();
    if (onTheWire > 0) QThread::msleep(std::uint32_t(onTheWire));
    if (!port_->clear(QSerialPort::AllDirections)) return Io::PortError;
    return Io::Ok;
}

TReadData::Io TReadData::send(const QByteArray& bytes) {
    if (port_->write(bytes) != bytes.size()) return Io::PortError;
    QDeadlineTimer deadline(writeTimeoutMs(int(bytes.size())));
    while (port_->bytesToWrite() > 0) {
        if (!port_->waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 0)))) {
            if (port_->error() != QSerialPort::NoError && port_->error() != QSerialPort::TimeoutError)
                return Io::PortError;
            if (deadline.hasExpired()) return Io::WriteTimeout;
        }
    }
    // The port has handed the bytes on; they still need their line time to cross the cable.
    lineFree_.setRemainingTime(lineTimeMs(bytes.size()), Qt::PreciseTimer);
    return Io::Ok;
}

// Reads exactly n bytes unless the total time-out (100 ms + 3 ms a byte) or the gap between two bytes
// (500 ms) runs out first; `out` holds what arrived. The total time-out starts when the request has left
// the wire: a 267-byte block frame needs 139 ms at 19200 baud, longer than the whole time-out of its
// 13-byte acknowledgement.
TReadData::Io TReadData::receive(int n, QByteArray& out) {
    out.clear();
    const QDeadlineTimer total(std::max<qint64>(lineFree_.remainingTime(), 0) + readTimeoutMs(n),
                               Qt::PreciseTimer);
    QDeadlineTimer gap = QDeadlineTimer::Forever;
    while (out.size() < n) {
        if (port_->bytesAvailable() > 0) {
            out += port_->read(n - out.size());
            lastHeard_.start();
            gap.setRemainingTime(ReadIntervalMs);
            continue;
        }
        // A Forever timer's remaining time is -1: before the first byte only the total time-out counts.
        const qint64 remaining =
            gap.isForever() ? total.remainingTime() : std::min(total.remainingTime(), gap.remainingTime());
        if (remaining <= 0) break;
        if (const Io io = awaitBytes(remaining); io != Io::Ok) return io;
    }
    // A whole reply means the whole request arrived: nothing of ours is on the wire any more.
    if (out.size() == n) lineFree_ = QDeadlineTimer();
    return Io::Ok;
}

// Waits up to `ms` for bytes to arrive; a time-out is no failure, an error of the port is.
TReadData::Io TReadData::awaitBytes(qint64 ms) {
    if (port_->waitForReadyRead(int(std::max<qint64>(ms, 0)))) return Io::Ok;
    const QSerialPort::SerialPortError e = port_->error();
    if (e != QSerialPort::NoError && e != QSerialPort::TimeoutError) return Io::PortError;
    port_->clearError();
    return Io::Ok;
}

// Into the line log (qrxctl --log, QRX_LOG, the window's log), the password masked.
void TReadData::logFrame(const char* dir, const QByteArray& request, const QByteArray& bytes, bool isReply) {
    if (bytes.isEmpty() || request.size() < proto::FrameOverhead) return;
    const auto command = std::uint8_t(request[1]);
    const QByteArray payload = request.mid(proto::ShortPayloadOffset, request.size() - proto::FrameOverhead);
    LineLog::record(dir, "frame", bytes, command, passwordPositions(command, payload, isReply, bytes.size()));
}

// Where a stale chunk begins within its reply is unknown, so a chunk that may hold a part of a reply carrying
// the password is masked whole.
void TReadData::logStale(const QByteArray& bytes) {
    QList<qsizetype> secret;
    if (lastRequest_.size() >= proto::FrameOverhead) {
        const auto command = std::uint8_t(lastRequest_[1]);
        const QByteArray payload =
            lastRequest_.mid(proto::ShortPayloadOffset, lastRequest_.size() - proto::FrameOverhead);
        if (!passwordPositions(command, payload, true, bytes.size()).isEmpty())
            for (qsizetype i = 0; i < bytes.size(); ++i)
                secret << i;
    }
    LineLog::record("tx", "stale", bytes, -1, secret);
}

TReadData::Io TReadData::request(const QByteArray& frame, int replySize, QByteArray& reply,
                                 const QByteArray& previousReply) {
    int unanswered = 0; // attempts that met silence: their replies may still come, late
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // Before the first attempt: what is left of earlier exchanges. Before a retry: a late reply to this
        // request that may be arriving at this very moment.
        bool heard = !reply.isEmpty();
        if (const Io io = dropUntilQuiet(heard); io != Io::Ok) return io;
        if (attempt > 0 && !heard) ++unanswered;
        Io io = clearBuffers();
        if (io == Io::Ok) io = send(frame);
        if (io == Io::Ok) logFrame("rx", frame, frame, false);
        lastRequest_ = frame;
        if (io == Io::Ok) io = receive(replySize, reply);
        // The reply to the request before, once more: the controller answered a retry of it after the tool
        // had stopped waiting, and this request's own reply follows it.
        for (int copies = 0;
             io == Io::Ok && copies < Attempts && !previousReply.isEmpty() && reply == previousReply;
             ++copies) {
            logStale(reply);
            reply.clear();
            io = receive(replySize, reply);
        }
        if (io == Io::Ok) logFrame("tx", frame, reply, true);
        if (io != Io::Ok) return io;
        if (reply.size() == replySize) return dropLateReplies(unanswered, replySize);
    }
    return Io::Ok;
}

// Before a request the line must have been silent for a quiet gap since its last byte. A reply that came
// late, or a byte more than its length, may be arriving at this very moment: clearing the buffers alone
// would cut it in two, and the rest would open the next reply. So whatever arrives is dropped until the
// line falls silent, for longer once the line has been heard out of turn (`heard` on entry: a part of a
// reply, a leftover); the port is looked at even when the last byte is long past, as bytes may wait in it
// unread. Costs nothing when the line has been silent for the gap (a request after a time-out, the first
// request after the opening wait), else at most the gap after the last byte: one gap per block chunk.
TReadData::Io TReadData::dropUntilQuiet(bool& heard) {
    const QDeadlineTimer limit(StaleInputLimitMs, Qt::PreciseTimer);
    int gap = heard ? StaleGapMs : QuietGapMs;
    for (;;) {
        if (port_->bytesAvailable() == 0) {
            const qint64 silentFor = lastHeard_.isValid() ? lastHeard_.elapsed() : gap;
            const qint64 wait = std::clamp<qint64>(gap - silentFor, 0, limit.remainingTime());
            if (const Io io = awaitBytes(wait); io != Io::Ok) return io;
            if (port_->bytesAvailable() == 0) return Io::Ok;
        }
        logStale(port_->readAll());
        lastHeard_.start();
        heard = true;
        gap = StaleGapMs;
        if (limit.hasExpired()) return Io::Ok;
    }
}

// A controller that answered too late answers every attempt, in order: the reply just taken may be the
// late one, with the answer to the retry still to come. Reading those off here keeps them from being taken
// for the reply to the next request. Costs one read time-out, and only after a retry.
TReadData::Io TReadData::dropLateReplies(int count, int replySize) {
    for (; count > 0; --count) {
        QByteArray late;
        if (const Io io = receive(replySize, late); io != Io::Ok) return io;
        logStale(late);
        if (late.size() < replySize) break;
    }
    return Io::Ok;
}

int TReadData::fail(int message) {
    failure_.message = message;
    // The port's texts name the port.
    ShowStatus(message, StatusSink::Red, message == MsgCannotOpen || message == MsgPortError);
    return 1;
}

int TReadData::portFailed() {
    return fail(MsgPortError);
}

// Every exchange begins by reading one byte and dropping it, whatever the line holds: a leftover of an
// earlier operation that arrives after the port was opened, the rest of which is dropped with it.
int TReadData::discardFirstByte() {
    QByteArray dropped;
    if (receive(1, dropped) != Io::Ok) return portFailed();
    bool heard = !dropped.isEmpty();
    if (heard && dropUntilQuiet(heard) != Io::Ok) return portFailed();
    return 0;
}

int TReadData::stopIfInterrupted() {
    if (!lineInterrupted()) return 0;
    failure_.message = LinkFailure::Interrupted;
    ShowText(translated("Операция прервана"), StatusSink::Red);
    return 1;
}

namespace {
// The text for a reply that failed its check. A block read never says "no reply": whatever it lacks is a
// transfer error of its own.
int replyMessage(proto::Reply r, bool blockRead = false) {
    switch (r) {
    case proto::Reply::Ok:
        return LinkFailure::None;
    case proto::Reply::Missing:
        return blockRead ? MsgTransferError1 : MsgNoReply;
    case proto::Reply::WrongLength:
        return blockRead ? MsgTransferError1 : MsgBadReply;
    case proto::Reply::BadChecksum:
        return MsgTransferError2;
    case proto::Reply::FlashError:
        return MsgFlashError;
    case proto::Reply::PasswordRequired:
        return MsgPasswordRequired;
    case proto::Reply::Mismatch:
        break;
    }
    return MsgTransferError3;
}
} // namespace

int TReadData::failOn(proto::Reply r, bool blockRead) {
    return r == proto::Reply::Ok ? 0 : fail(replyMessage(r, blockRead));
}

int TReadData::ReadShort(std::uint8_t command, std::uint8_t* destination, int n) {
    if (stopIfInterrupted() || discardFirstByte()) return 1;
    QByteArray reply;
    if (request(proto::frame(command), n + proto::FrameOverhead, reply) != Io::Ok) return portFailed();
    if (failOn(proto::checkShortRead(command, reply, n))) return 1;
    std::memcpy(destination, reply.constData() + proto::ShortPayloadOffset, n);
    return 0;
}

int TReadData::WriteShort(std::uint8_t command, const std::uint8_t* source, int n) {
    if (stopIfInterrupted() || discardFirstByte()) return 1;
    QByteArray reply;
    const QByteArray payload(reinterpret_cast<const char*>(source), n);
    if (request(proto::frame(command, payload), proto::ShortWriteReplySize, reply) != Io::Ok)
        return portFailed();
    return failOn(proto::checkShortWrite(command, reply));
}

const proto::Area* TReadData::knownArea(int areaId) {
    const proto::Area* a = proto::area(areaId);
    if (!a) {
        failure_.message = LinkFailure::AreaId;
        ShowText(translated("Ошибка идентификатора области FLASH памяти"), StatusSink::Red);
    }
    return a;
}

// The frame of block transfers: the discarded byte, the area check, and the chunks of at most 256 bytes with
// their progress steps. `chunk` exchanges one (area, address, offset, count) and returns 0 or 1.
template <class Chunk> int TReadData::inChunks(int areaId, std::uint32_t base, int n, Chunk chunk) {
    if (discardFirstByte()) return 1;
    const proto::Area* a = knownArea(areaId);
    if (!a) return 1;
    progress(n, 0);
    int o = 0;
    do {
        const int count = std::min(n - o, proto::MaxChunk);
        if (stopIfInterrupted()) return 1;
        if (chunk(*a, base + std::uint32_t(o), o, count)) return 1;
        o += count;
        progress(-1, o);
    } while (o < n);
    return 0;
}

// Every chunk's reply names its address, so a reply equal to the chunk before's is never this chunk's.
int TReadData::WriteBlocks(int areaId, std::uint32_t base, const std::uint8_t* source, int n) {
    QByteArray previous;
    return inChunks(areaId, base, n, [&](const proto::Area& a, std::uint32_t address, int o, int count) {
        const QByteArray frame = proto::frame(
            a.write, proto::blockWritePayload(address, reinterpret_cast<const char*>(source + o), count));
        QByteArray reply;
        if (request(frame, proto::BlockWriteAckSize, reply, previous) != Io::Ok) return portFailed();
        previous = reply;
        if (failOn(proto::checkBlockWrite(a.write, address, count, reply))) return 1;
        failure_.written = o + count;
        return 0;
    });
}

int TReadData::ReadBlocks(int areaId, std::uint32_t base, std::uint8_t* destination, int n) {
    QByteArray previous;
    return inChunks(areaId, base, n, [&](const proto::Area& a, std::uint32_t address, int o, int count) {
        const int expected = count + proto::FrameOverhead + proto::BlockHeaderSize;
        QByteArray reply;
        if (request(proto::frame(a.read, proto::blockReadPayload(address, count)), expected, reply,
                    previous) != Io::Ok)
            return portFailed();
        previous = reply;
        if (failOn(proto::checkBlockRead(a.read, address, count, reply), true)) return 1;
        std::memcpy(destination + o, reply.constData() + proto::BlockDataOffset, count);
        return 0;
    });
}

bool TReadData::runExchange(QByteArray& scratch) {
    auto* buffer = reinterpret_cast<std::uint8_t*>(scratch.data());
    switch (Kind) {
    case OpReadArea:
        if (ReadBlocks(Area, Address, buffer, Count)) return false;
        // The caller's buffer changes only when the whole area arrived.
        std::memcpy(Data, buffer, Count);
        ShowStatus(MsgRead, StatusSink::Blue);
        return true;
    case OpWriteArea:
        if (WriteBlocks(Area, Address, Data, Count)) return false;
        ShowStatus(MsgReading, StatusSink::Black);
        if (ReadBlocks(Area, Address, buffer, Count)) return false;
        if (std::memcmp(buffer, Data, Count) != 0) {
            fail(MsgVerifyMismatch);
            return false;
        }
        ShowStatus(MsgProgrammed, StatusSink::Blue);
        return true;
    case OpCompareArea:
        if (ReadBlocks(Area, Address, buffer, Count)) return false;
        if (std::memcmp(buffer, Data, Count) != 0) {
            fail(MsgCompareDifferent);
            return false;
        }
        ShowStatus(MsgCompareEqual, StatusSink::Blue);
        return true;
    default: {
        const ShortOperation* op = shortOperation(Kind);
        if (!op) return false;
        if (op->reads ? ReadShort(op->command, Data, Count) : WriteShort(op->command, Data, Count))
            return false;
        ShowStatus(op->success, StatusSink::Blue);
        return true;
    }
    }
    return false;
}

void TReadData::run() {
    runOperation();
    ended_.store(true, std::memory_order_release);
}

void TReadData::runOperation() {
    // Asked to stop before it began: the port is not even opened.
    if (stopIfInterrupted()) return;
    QByteArray scratch(std::max(Count, 0), '\0');
    QSerialPort port;
    port_ = &port;
    if (!openLine(port, Port, &failure_.openError)) {
        fail(MsgCannotOpen);
        port_ = nullptr;
        return;
    }
    const bool block = Kind <= OpCompareArea;
    if (block) {
        ShowStatus(MsgIdentification, StatusSink::Black);
        ShowStatus(Kind == OpWriteArea ? MsgWriting : MsgReading, StatusSink::Black);
    }
    const bool switched =
        clearBuffers() == Io::Ok && send(QByteArray(proto::ModeSwitch, proto::ModeSwitchSize)) == Io::Ok;
    if (!switched) {
        portFailed();
    } else {
        LineLog::record("rx", "mode", QByteArray(proto::ModeSwitch, proto::ModeSwitchSize), -1, {});
        if (!block) ShowStatus(MsgIdentification, StatusSink::Black);
        if (runExchange(scratch)) ReturnValue = 0;
    }
    port.close();
    port_ = nullptr;
}

} // namespace qrx
