#pragma once

#include <QByteArray>

#include <cstdint>

// Every byte that passes between the tool and the controller: command codes, memory areas, frames.
namespace qrx::proto {

constexpr std::uint8_t StartByte = 0x05;
inline constexpr char ModeSwitch[] = "BINARY\r"; // sent once per operation, before the first frame
constexpr int ModeSwitchSize = 7;

enum Command : std::uint8_t {
    WriteArea2 = 0x01,
    ReadArea2 = 0x02,
    WriteArea3 = 0x03,
    ReadArea3 = 0x04,
    ReadIdentity = 0x05,
    WriteImage = 0x06,
    ReadImage = 0x07,
    WriteVersionTag = 0x08,
    ReadVersionTag = 0x09,
    WriteArea7 = 0x0A,
    ReadArea7 = 0x0B,
    ReadState = 0x0C,
    SetClock = 0x0D,
    ReadKey = 0x0E,
    Reconfigure = 0x0F,
    Restart = 0x10,
    Login = 0x11,
    WriteSysPar = 0x12,
    ReadSysPar = 0x13,
    Control = 0x14,
    ReadAux = 0x15,
    WriteControlPhones = 0x16,
    ReadControlPhones = 0x17,
};

// Short-write statuses
enum Status : std::uint8_t { StatusOk = 0, StatusFlashError = 1, StatusPasswordRequired = 2 };

constexpr int IdentityRecordSize = 88;
constexpr int StateRecordSize = 36;
constexpr int KeyReadRecordSize = 12;
constexpr int LoginPayloadSize = 9;
constexpr int ClockPayloadSize = 6;
constexpr int ControlPayloadSize = 3;

constexpr int MaxChunk = 256;          // data bytes per block frame
constexpr int FrameOverhead = 5;       // start, command, two length bytes, check byte
constexpr int BlockHeaderSize = 6;     // address (4) and count (2) in block requests and replies
constexpr int BlockWriteAckSize = 13;  // start, cmd, len(2), address(4), count(2), status, spare, check
constexpr int ShortWriteReplySize = 6; // start, cmd, len(2), status, check

// Memory areas are named by their write and read commands; the tool addresses each from 0.
struct Area {
    int id;
    std::uint8_t write;
    std::uint8_t read;
    int storeOffset; // where the tool keeps it in the ConfigurationStore; -1: nowhere
    int length;      // bytes the tool moves; 0 when it moves none
};
// The area with that identifier, or nullptr outside 1..7.
const Area* area(int id);
// The area whose write or read command this is, or nullptr.
const Area* areaOfCommand(std::uint8_t command);

// (256 - XOR of the bytes) mod 256 over command, length and payload.
std::uint8_t FrameChecksum(const std::uint8_t* bytes, int n);
// A whole frame: start byte, command, little-endian length, payload, check byte.
QByteArray frame(std::uint8_t command, const QByteArray& payload = QByteArray());
// Whether the check byte of a received frame matches its other bytes (bytes 1 .. n-2).
bool checksumOk(const QByteArray& frame);

QByteArray blockWritePayload(std::uint32_t address, const char* data, int n);
QByteArray blockReadPayload(std::uint32_t address, int n);

// What a reply received from the controller says, before the worker turns it into a status text. The
// checks take any bytes the line delivered: a reply of the wrong length is never looked into.
enum class Reply {
    Ok,
    Missing,          // nothing arrived
    WrongLength,      // some bytes, but not the reply's length
    BadChecksum,      // the check byte does not match
    Mismatch,         // a whole, sound frame, but not the answer to this request
    FlashError,       // the controller could not write its memory
    PasswordRequired, // the controller wants the configuration password first
};
// A short read: start byte, the command, length, `n` payload bytes and the check byte.
Reply checkShortRead(std::uint8_t command, const QByteArray& reply, int n);
// A short write's acknowledgement: start byte, the command, length, status and the check byte.
Reply checkShortWrite(std::uint8_t command, const QByteArray& reply);
// A block write's acknowledgement, which echoes the block's address and byte count.
Reply checkBlockWrite(std::uint8_t command, std::uint32_t address, int count, const QByteArray& reply);
// A block read's reply: the echoed address and count, then `count` data bytes from offset BlockDataOffset.
Reply checkBlockRead(std::uint8_t command, std::uint32_t address, int count, const QByteArray& reply);
constexpr int ShortPayloadOffset = 4;
constexpr int BlockDataOffset = 10;

void putU16(QByteArray& b, int offset, std::uint16_t v);
void putU32(QByteArray& b, int offset, std::uint32_t v);
std::uint16_t getU16(const QByteArray& b, int offset);
std::uint32_t getU32(const QByteArray& b, int offset);

} // namespace qrx::proto
