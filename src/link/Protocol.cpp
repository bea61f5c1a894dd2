/*
 * Builds and checks the controller's frames. Each frame is a start byte, the command, a
 * little-endian 16-bit payload length, the payload, and a check byte over everything after the
 * start byte. Block transfers carry a header with a 32-bit address at offset 0 and a 16-bit count
 * at offset 4. The replies echo that header, and the check functions compare it.
 */
#include "link/Protocol.h"

#include "store/ConfigurationStore.h"

namespace qrx::proto {

namespace {
// The entries are listed in id order, which area() relies on when it indexes by id - 1. Areas 2, 3
// and 7 carry -1 and 0 where the others give a ConfigurationStore offset and size.
const Area Areas[] = {
    {1, WriteImage, ReadImage, ConfigurationStore::ImageOffset, ConfigurationStore::ImageSize},
    {2, WriteArea2, ReadArea2, -1, 0},
    {3, WriteArea3, ReadArea3, -1, 0},
    {4, WriteVersionTag, ReadVersionTag, ConfigurationStore::VersionTagOffset,
     ConfigurationStore::VersionTagSize},
    {5, WriteSysPar, ReadSysPar, ConfigurationStore::SysParOffset, ConfigurationStore::SysParSize},
    {6, WriteControlPhones, ReadControlPhones, ConfigurationStore::ControlPhonesOffset,
     ConfigurationStore::ControlPhonesSize},
    {7, WriteArea7, ReadArea7, -1, 0},
};
} // namespace

const Area* area(int id) {
    return id >= 1 && id <= 7 ? &Areas[id - 1] : nullptr;
}

const Area* areaOfCommand(std::uint8_t command) {
    // Returns the first area whose write or read command matches, and nullptr for any other
    // command.
    for (const Area& a : Areas)
        if (a.write == command || a.read == command) return &a;
    return nullptr;
}

std::uint8_t FrameChecksum(const std::uint8_t* bytes, int n) {
    // The same rule as the configuration's check bytes.
    return CheckByte({bytes, std::size_t(n)});
}

QByteArray frame(std::uint8_t command, const QByteArray& payload) {
    QByteArray f(4, '\0');
    f[0] = char(StartByte);
    f[1] = char(command);
    putU16(f, 2, static_cast<std::uint16_t>(payload.size()));
    f += payload;
    // For a 2-byte payload the frame is 7 bytes. The check byte covers the 5 bytes after the start
    // byte: the command, the length and the payload.
    f += char(FrameChecksum(reinterpret_cast<const std::uint8_t*>(f.constData()) + 1, int(f.size()) - 1));
    return f;
}

bool checksumOk(const QByteArray& f) {
    if (f.size() < 2) return false;
    const auto* b = reinterpret_cast<const std::uint8_t*>(f.constData());
    // Covers the same span that frame() covered: every byte except the start byte and the check
    // byte itself.
    return FrameChecksum(b + 1, int(f.size()) - 2) == b[f.size() - 1];
}

QByteArray blockWritePayload(std::uint32_t address, const char* data, int n) {
    QByteArray p(BlockHeaderSize, '\0');
    putU32(p, 0, address);
    putU16(p, 4, static_cast<std::uint16_t>(n));
    p.append(data, n);
    return p;
}

QByteArray blockReadPayload(std::uint32_t address, int n) {
    QByteArray p(BlockHeaderSize + 2, '\0'); // a zero byte and a reserved byte follow the count
    putU32(p, 0, address);
    putU16(p, 4, static_cast<std::uint16_t>(n));
    return p;
}

namespace {
std::uint8_t byteAt(const QByteArray& b, int i) {
    return static_cast<std::uint8_t>(b.at(i));
}
// The checks every reply shares: its length, its check byte, and the start byte and command it begins with.
Reply checkFrame(std::uint8_t command, const QByteArray& reply, int size) {
    // The order matters: an empty reply is Missing, not WrongLength. The check byte is tested
    // before the header, so a corrupted frame reads as BadChecksum.
    if (reply.isEmpty()) return Reply::Missing;
    if (reply.size() != size) return Reply::WrongLength;
    if (!checksumOk(reply)) return Reply::BadChecksum;
    if (byteAt(reply, 0) != StartByte || byteAt(reply, 1) != command) return Reply::Mismatch;
    return Reply::Ok;
}
Reply statusReply(std::uint8_t status) {
    if (status == StatusOk) return Reply::Ok;
    if (status == StatusFlashError) return Reply::FlashError;
    if (status == StatusPasswordRequired) return Reply::PasswordRequired;
    // Any status other than the three known ones counts as Mismatch.
    return Reply::Mismatch;
}
} // namespace

Reply checkShortRead(std::uint8_t command, const QByteArray& reply, int n) {
    return checkFrame(command, reply, n + FrameOverhead);
}

Reply checkShortWrite(std::uint8_t command, const QByteArray& reply) {
    // A reply of the wrong size gets Missing or WrongLength from checkFrame.
    if (reply.size() != ShortWriteReplySize) return checkFrame(command, reply, ShortWriteReplySize);
    if (!checksumOk(reply)) return Reply::BadChecksum;
    // A status that says why a write was refused counts, whatever the bytes before it say.
    const Reply status = statusReply(byteAt(reply, 4));
    // A FlashError or PasswordRequired status is returned even when the start byte or the command
    // differ. Only an Ok status must also come with the right header.
    if (status == Reply::Ok && checkFrame(command, reply, ShortWriteReplySize) != Reply::Ok)
        return Reply::Mismatch;
    return status;
}

Reply checkBlockWrite(std::uint8_t command, std::uint32_t address, int count, const QByteArray& reply) {
    // Mismatch is let through so that a flash error in the status byte at offset 10 is reported
    // even when the header does not match.
    if (const Reply r = checkFrame(command, reply, BlockWriteAckSize); r != Reply::Ok && r != Reply::Mismatch)
        return r;
    const std::uint8_t status = byteAt(reply, 10);
    if (status == StatusFlashError) return Reply::FlashError;
    // The reply must echo the request's address at offset 4 and its count at offset 8.
    const bool echoes = byteAt(reply, 0) == StartByte && byteAt(reply, 1) == command &&
                        getU32(reply, 4) == address && getU16(reply, 8) == count;
    return echoes && status == StatusOk ? Reply::Ok : Reply::Mismatch;
}

Reply checkBlockRead(std::uint8_t command, std::uint32_t address, int count, const QByteArray& reply) {
    // The expected length includes the count of data bytes that follow the block header.
    if (const Reply r = checkFrame(command, reply, count + FrameOverhead + BlockHeaderSize); r != Reply::Ok)
        return r;
    return getU32(reply, 4) == address && getU16(reply, 8) == count ? Reply::Ok : Reply::Mismatch;
}

void putU16(QByteArray& b, int offset, std::uint16_t v) {
    // Little-endian: 0x1234 is stored as 34 12.
    b[offset] = char(v & 0xFF);
    b[offset + 1] = char(v >> 8);
}

void putU32(QByteArray& b, int offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[offset + i] = char((v >> (8 * i)) & 0xFF);
}

std::uint16_t getU16(const QByteArray& b, int offset) {
    return static_cast<std::uint16_t>(std::uint8_t(b[offset]) | (std::uint8_t(b[offset + 1]) << 8));
}

std::uint32_t getU32(const QByteArray& b, int offset) {
    std::uint32_t v = 0;
    // Reads from the highest byte down, so 78 56 34 12 gives 0x12345678.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | std::uint8_t(b[offset + i]);
    return v;
}

} // namespace qrx::proto
