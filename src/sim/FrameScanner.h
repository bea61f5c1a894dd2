#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

// Finds the tool's requests in the bytes that arrive on the line. A request is a start byte 0x05, a command
// the controller knows, a length that command can have, its payload and a valid check byte; the "BINARY\r"
// mode switch is taken and dropped; anything else is stray bytes and is skipped.
namespace qrx::sim {

bool knownCommand(std::uint8_t command);
// Whether a request with this command can carry a payload of `length` bytes.
bool plausibleRequest(std::uint8_t command, int length);

class FrameScanner {
public:
    struct Event {
        enum Kind { Request, ModeSwitch, Skipped };
        Kind kind;
        QByteArray bytes; // the whole frame, the mode switch, or the run of stray bytes
    };

    // Takes bytes as they arrive; returns what they complete, in line order.
    QList<Event> feed(const QByteArray& bytes);
    // Gives up on a frame that stopped arriving: its start byte becomes stray and what followed is scanned
    // again, until nothing is held.
    QList<Event> expire();
    // Bytes held for a frame that is not complete yet.
    int held() const { return int(buffer_.size()); }

private:
    QList<Event> scan(bool dropFirst);
    QByteArray buffer_;
};

} // namespace qrx::sim
