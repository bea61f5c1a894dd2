/*
 * Checks the link protocol's frame builder, area table, record codecs and reply checks against
 * hand-built bytes. A frame is a start byte, a command byte, a two-byte little-endian payload
 * length, the payload and a check byte computed over everything after the start byte, as
 * withCheckByte recomputes it. The helpers in the anonymous namespace build well-formed replies
 * and then spoil single bytes, so each reply check is shown rejecting one kind of fault. A
 * shortened reply counts as WrongLength rather than BadChecksum, and a damaged status byte as
 * BadChecksum rather than as a refusal.
 */
#include "link/Protocol.h"
#include "link/Records.h"

#include <gtest/gtest.h>

using namespace qrx;

TEST(Protocol, FramesCarryTheirCheckByte) {
    // An empty payload gives the five-byte minimum frame: start byte, command, length 0 as two
    // bytes, check byte.
    EXPECT_EQ(QByteArray("\x05\x05\x00\x00\xFB", 5), proto::frame(proto::ReadIdentity));
    // A one-byte payload shows the length field as 01 00, low byte first.
    EXPECT_EQ(QByteArray("\x05\x10\x01\x00\x00\xEF", 6), proto::frame(proto::Restart, QByteArray(1, '\0')));
    // A block read request carries the eight-byte payload from blockReadPayload, here address 0
    // and count 256, so the length field reads 8.
    EXPECT_EQ(QByteArray("\x05\x07\x08\x00\x00\x00\x00\x00\x00\x01\x00\x00\xF2", 13),
              proto::frame(proto::ReadImage, proto::blockReadPayload(0, 256)));
    const QByteArray f = proto::frame(proto::Login, QByteArray("pass\0\0\0\0\0", 9));
    EXPECT_TRUE(proto::checksumOk(f));
    QByteArray damaged = f;
    // Offset 6 lies inside the password payload, past the start byte, command and length, and
    // flipping one bit there must fail the check byte.
    damaged[6] = char(damaged[6] ^ 0x40);
    EXPECT_FALSE(proto::checksumOk(damaged));
}

TEST(Protocol, AreasAreNamedByTheirCommands) {
    // Area ids 0 and 8 fall outside the table and give a null pointer, so callers must test the
    // result before using it.
    EXPECT_EQ(nullptr, proto::area(0));
    EXPECT_EQ(nullptr, proto::area(8));
    EXPECT_EQ(0x06, proto::area(1)->write);
    EXPECT_EQ(0x13, proto::area(5)->read);
    EXPECT_EQ(18032, proto::area(6)->length);
    // areaOfCommand finds area 4 from command 0x09, while 0x05, the command byte of ReadIdentity,
    // belongs to no area.
    EXPECT_EQ(4, proto::areaOfCommand(0x09)->id);
    EXPECT_EQ(nullptr, proto::areaOfCommand(0x05));
}

TEST(Records, RoundTripAndCutTextsAtTheirLastByte) {
    IdentityRecord id;
    id.deviceName = QStringLiteral("QRX417");
    id.modification = QStringLiteral("H");
    id.hardware = 0x1302;
    id.firmware = 0x0102;
    id.date = QStringLiteral("12.12.2026");
    id.countryCode = QStringLiteral("RU");
    id.boundId = {1, 2, 3, 4};
    id.imei = QStringLiteral("356938035643809");
    QByteArray bytes = id.encode();
    // The identity record encodes to 88 bytes, the payload size the identity reply checks below
    // expect.
    ASSERT_EQ(88, bytes.size());
    const IdentityRecord back = IdentityRecord::decode(bytes);
    EXPECT_EQ(id.deviceName, back.deviceName);
    EXPECT_EQ(0x1302, back.hardware);
    EXPECT_EQ(id.imei, back.imei);
    EXPECT_EQ(4u, back.boundId[3]);
    // The device name takes the first nine bytes, and when all nine are filled, decode keeps only
    // the first eight characters.
    bytes.replace(0, 9, "ABCDEFGHI"); // a name that fills its whole field
    EXPECT_EQ(QStringLiteral("ABCDEFGH"), IdentityRecord::decode(bytes).deviceName);

    StateRecord s;
    s.temperature = -10;
    s.balance = 1234.5f;
    s.inputs[7] = 4095;
    // A negative temperature and a float balance must come back unchanged from the encode/decode
    // round trip.
    const StateRecord sb = StateRecord::decode(s.encode());
    EXPECT_EQ(-10, sb.temperature);
    EXPECT_FLOAT_EQ(1234.5f, sb.balance);
    EXPECT_EQ(4095, sb.inputs[7]);

    KeyReadRecord k;
    k.code = {0x01, 0xAB, 0, 0, 0, 0, 0x12, 0xFF};
    k.flags = 3;
    // codeText spells the eight code bytes as sixteen upper-case hex digits, with leading zeros
    // kept.
    EXPECT_EQ(QStringLiteral("01AB00000000"
                             "12FF"),
              KeyReadRecord::decode(k.encode()).codeText());
    // With flags set to 3, the decoded record reports a key present.
    EXPECT_TRUE(KeyReadRecord::decode(k.encode()).keyPresent());
}

namespace {
// A reply frame with its check byte, and one with a byte changed after the check byte was computed.
QByteArray reply(std::uint8_t command, const QByteArray& payload) {
    return proto::frame(command, payload);
}
QByteArray spoilt(QByteArray frame, int at) {
    // XOR with 0x20 changes the byte but leaves the check byte as it was.
    frame[at] = char(frame[at] ^ 0x20);
    return frame;
}
QByteArray withCheckByte(QByteArray frame) { // the check byte made right again after a change
    frame.chop(1);
    // The check byte starts at offset 1, so it covers the command, length and payload but never
    // the start byte.
    frame += char(proto::FrameChecksum(reinterpret_cast<const std::uint8_t*>(frame.constData()) + 1,
                                       int(frame.size()) - 1));
    return frame;
}
QByteArray blockAck(std::uint8_t command, std::uint32_t address, int count, std::uint8_t status) {
    // An acknowledgement payload is eight bytes: the address at 0, the count at 4, the status at
    // 6, and a last byte left zero.
    QByteArray p(8, '\0');
    proto::putU32(p, 0, address);
    proto::putU16(p, 4, std::uint16_t(count));
    p[6] = char(status);
    return reply(command, p);
}
QByteArray blockData(std::uint8_t command, std::uint32_t address, int count) {
    // Keeps only the address and count header of a block read request and appends count filler
    // bytes, the shape of a block read reply.
    return reply(command, proto::blockReadPayload(address, count).left(proto::BlockHeaderSize) +
                              QByteArray(count, '\x5a'));
}
} // namespace

// What each check makes of the replies a line can deliver: nothing, a part, a damaged byte, another
// command's frame, a refusal.
TEST(Protocol, RepliesAreCheckedForLengthCheckByteAndWhatTheyAnswer) {
    using proto::Reply;
    const QByteArray identity = reply(proto::ReadIdentity, QByteArray(88, 'i'));
    EXPECT_EQ(Reply::Ok, proto::checkShortRead(proto::ReadIdentity, identity, 88));
    EXPECT_EQ(Reply::Missing, proto::checkShortRead(proto::ReadIdentity, {}, 88));
    // Fifty of the 93 bytes: a cut-off reply is reported by its length.
    EXPECT_EQ(Reply::WrongLength, proto::checkShortRead(proto::ReadIdentity, identity.left(50), 88));
    // Offset 10 is inside the payload, so only the check byte can reveal the change.
    EXPECT_EQ(Reply::BadChecksum, proto::checkShortRead(proto::ReadIdentity, spoilt(identity, 10), 88));
    // A whole, valid frame of the right length that answers another command.
    EXPECT_EQ(Reply::Mismatch, proto::checkShortRead(proto::ReadState, identity, 88));
    // A wrong start byte is still a Mismatch after the check byte is recomputed, because the check
    // byte never covered it.
    EXPECT_EQ(Reply::Mismatch,
              proto::checkShortRead(proto::ReadIdentity, withCheckByte(spoilt(identity, 0)), 88));

    // Short writes answer with a one-byte status payload.
    const auto ack = [](std::uint8_t status) { return reply(proto::Login, QByteArray(1, char(status))); };
    EXPECT_EQ(Reply::Ok, proto::checkShortWrite(proto::Login, ack(proto::StatusOk)));
    EXPECT_EQ(Reply::FlashError, proto::checkShortWrite(proto::Login, ack(proto::StatusFlashError)));
    EXPECT_EQ(Reply::PasswordRequired,
              proto::checkShortWrite(proto::Login, ack(proto::StatusPasswordRequired)));
    // A status outside the known codes is a Mismatch, not an error.
    EXPECT_EQ(Reply::Mismatch, proto::checkShortWrite(proto::Login, ack(7)));
    EXPECT_EQ(Reply::Mismatch, proto::checkShortWrite(proto::SetClock, ack(proto::StatusOk)));
    EXPECT_EQ(Reply::PasswordRequired,
              proto::checkShortWrite(proto::SetClock, ack(proto::StatusPasswordRequired)))
        << "a refusal counts whatever the command byte says";
    // Five bytes are a frame with its status byte cut off.
    EXPECT_EQ(Reply::WrongLength, proto::checkShortWrite(proto::Login, ack(0).left(5)));
    // Offset 4 is the status byte, and spoiling it gives BadChecksum instead of a reading of
    // status 0x20.
    EXPECT_EQ(Reply::BadChecksum, proto::checkShortWrite(proto::Login, spoilt(ack(0), 4)));

    EXPECT_EQ(Reply::Ok, proto::checkBlockWrite(0x06, 0x100, 256, blockAck(0x06, 0x100, 256, 0)));
    // A block write ack must echo the requested address and count, so 0x200 against 0x100, or 255
    // against 256, is a Mismatch.
    EXPECT_EQ(Reply::Mismatch, proto::checkBlockWrite(0x06, 0x200, 256, blockAck(0x06, 0x100, 256, 0)));
    EXPECT_EQ(Reply::Mismatch, proto::checkBlockWrite(0x06, 0x100, 255, blockAck(0x06, 0x100, 256, 0)));
    // Ack status 1 is a flash error, while status 2 is expected to be a Mismatch for block writes.
    EXPECT_EQ(Reply::FlashError, proto::checkBlockWrite(0x06, 0x100, 256, blockAck(0x06, 0x100, 256, 1)));
    EXPECT_EQ(Reply::Mismatch, proto::checkBlockWrite(0x06, 0x100, 256, blockAck(0x06, 0x100, 256, 2)));
    EXPECT_EQ(Reply::Missing, proto::checkBlockWrite(0x06, 0x100, 256, {}));
    EXPECT_EQ(Reply::WrongLength,
              proto::checkBlockWrite(0x06, 0x100, 256, blockAck(0x06, 0x100, 256, 0) + 'x'));

    const QByteArray data = blockData(0x07, 0x300, 16);
    EXPECT_EQ(Reply::Ok, proto::checkBlockRead(0x07, 0x300, 16, data));
    EXPECT_EQ(Reply::Mismatch, proto::checkBlockRead(0x07, 0x310, 16, data));
    // Expecting 17 bytes makes the 16-byte data reply the wrong length.
    EXPECT_EQ(Reply::WrongLength, proto::checkBlockRead(0x07, 0x300, 17, data));
    // Offset 12 is in the data, after the six header bytes at offsets 4 to 9.
    EXPECT_EQ(Reply::BadChecksum, proto::checkBlockRead(0x07, 0x300, 16, spoilt(data, 12)));
    // The same bytes checked as an answer to command 0x0B give a Mismatch.
    EXPECT_EQ(Reply::Mismatch, proto::checkBlockRead(0x0B, 0x300, 16, data));
}
