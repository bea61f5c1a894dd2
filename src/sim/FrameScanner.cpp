/*
 * Collects line bytes in buffer_ and splits them into request frames, mode switches and runs of
 * stray bytes. feed appends new bytes and scans. scan emits events in line order and keeps only an
 * unfinished frame or mode switch at the buffer's end. expire handles a tail that stopped arriving
 * by forcing its first byte to become stray and scanning the rest again.
 */
#include "sim/FrameScanner.h"

#include "link/Protocol.h"

#include <algorithm>
#include <utility>

namespace qrx::sim {

namespace {

enum Prefix { NoMatch, Partial, Whole };

// How far `bytes` from `pos` match `pattern`.
Prefix matchAt(const QByteArray& bytes, qsizetype pos, QByteArrayView pattern) {
    const qsizetype n = std::min(bytes.size() - pos, pattern.size());
    if (QByteArrayView(bytes).sliced(pos, n) != pattern.first(n)) return NoMatch;
    return n == pattern.size() ? Whole : Partial;
}

} // namespace

// Besides the fixed commands, any command that names a memory area's read or write is known.
bool knownCommand(std::uint8_t command) {
    switch (command) {
    case proto::ReadIdentity:
    case proto::ReadState:
    case proto::ReadKey:
    case proto::ReadAux:
    case proto::SetClock:
    case proto::Reconfigure:
    case proto::Restart:
    case proto::Login:
    case proto::Control:
        return true;
    default:
        return proto::areaOfCommand(command) != nullptr;
    }
}

// An area read carries the block header plus two bytes. Any other area command is taken as a write
// carrying the header plus 0..MaxChunk data bytes.
bool plausibleRequest(std::uint8_t command, int length) {
    switch (command) {
    case proto::ReadIdentity:
    case proto::ReadState:
    case proto::ReadKey:
    case proto::ReadAux:
        return length == 0;
    case proto::SetClock:
        return length == proto::ClockPayloadSize;
    case proto::Reconfigure:
    case proto::Restart:
        return length == 1;
    case proto::Login:
        return length == proto::LoginPayloadSize;
    case proto::Control:
        return length == proto::ControlPayloadSize;
    default:
        break;
    }
    const proto::Area* a = proto::areaOfCommand(command);
    if (!a) return false;
    if (command == a->read) return length == proto::BlockHeaderSize + 2;
    return length >= proto::BlockHeaderSize && length <= proto::BlockHeaderSize + proto::MaxChunk;
}

QList<FrameScanner::Event> FrameScanner::feed(const QByteArray& bytes) {
    buffer_ += bytes;
    return scan(false);
}

// Each pass drops at least the first held byte, so the loop ends. Several passes are needed when a
// later start byte again waits for bytes that never come.
QList<FrameScanner::Event> FrameScanner::expire() {
    QList<Event> events;
    while (!buffer_.isEmpty())
        events += scan(true);
    return events;
}

QList<FrameScanner::Event> FrameScanner::scan(bool dropFirst) {
    QList<Event> events;
    QByteArray stray;
    // Flushing the stray run first keeps Skipped ahead of the frame that follows it, in line
    // order.
    const auto take = [&](Event::Kind kind, QByteArray bytes) {
        if (!stray.isEmpty()) events.append(Event{Event::Skipped, std::exchange(stray, {})});
        events.append(Event{kind, std::move(bytes)});
    };
    const QByteArrayView modeSwitch(proto::ModeSwitch, proto::ModeSwitchSize);

    qsizetype pos = 0;
    // Forcing the first byte out ensures that the frame which stalled cannot stall the same scan
    // again.
    if (dropFirst && !buffer_.isEmpty()) stray += buffer_[pos++];
    while (pos < buffer_.size()) {
        const auto byte = static_cast<std::uint8_t>(buffer_[pos]);
        const qsizetype available = buffer_.size() - pos;
        if (byte == std::uint8_t(modeSwitch[0])) {
            const Prefix m = matchAt(buffer_, pos, modeSwitch);
            if (m == Whole) {
                take(Event::ModeSwitch, buffer_.mid(pos, modeSwitch.size()));
                pos += modeSwitch.size();
                continue;
            }
            if (m == Partial) break; // wait for the rest
        } else if (byte == proto::StartByte) {
            // An unknown command rejects the start byte at once, without waiting for the length
            // bytes.
            if (available >= 2 && !knownCommand(std::uint8_t(buffer_[pos + 1]))) {
                stray += buffer_[pos++];
                continue;
            }
            // Start byte, command and two length bytes are needed before the length can be read.
            if (available < 4) break;
            const int length = proto::getU16(buffer_, int(pos) + 2);
            // An implausible length or a bad check byte falls through. Only the start byte becomes
            // stray, so a real frame hidden inside the rejected bytes is still found.
            if (plausibleRequest(std::uint8_t(buffer_[pos + 1]), length)) {
                const qsizetype total = length + proto::FrameOverhead;
                if (available < total) break;
                const QByteArray frame = buffer_.mid(pos, total);
                if (proto::checksumOk(frame)) {
                    take(Event::Request, frame);
                    pos += total;
                    continue;
                }
            }
        }
        stray += buffer_[pos++];
    }
    if (!stray.isEmpty()) events.append(Event{Event::Skipped, stray});
    // Whatever remains from pos on is an unfinished frame or mode switch, held for the next feed
    // or expire.
    buffer_.remove(0, pos);
    return events;
}

} // namespace qrx::sim
