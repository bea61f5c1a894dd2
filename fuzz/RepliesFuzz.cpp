// The checks of every reply the controller sends, on any bytes. The input is the request (command, block
// address and count, payload length) and then the reply; a reply a check passes has exactly the layout the
// worker then copies from.
#include "FuzzSupport.h"
#include "link/Protocol.h"

using namespace qrx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t RequestSize = 8; // command, address (4), count (2), short payload length (1)
    if (size < RequestSize) return 0;
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const auto command = std::uint8_t(bytes[0]);
    const std::uint32_t address = proto::getU32(bytes, 1);
    const int count = proto::getU16(bytes, 5) % (proto::MaxChunk + 1);
    const int n = std::uint8_t(bytes[7]);
    const QByteArray reply = bytes.mid(RequestSize);

    const auto sound = [&](int replySize) {
        return reply.size() == replySize && proto::checksumOk(reply) &&
               std::uint8_t(reply[0]) == proto::StartByte;
    };
    if (proto::checkShortRead(command, reply, n) == proto::Reply::Ok)
        fuzz::require(sound(n + proto::FrameOverhead) && std::uint8_t(reply[1]) == command,
                      "a short read passes whole and sound");
    if (proto::checkShortWrite(command, reply) == proto::Reply::Ok)
        fuzz::require(sound(proto::ShortWriteReplySize) && reply[4] == char(proto::StatusOk),
                      "a short write's acknowledgement passes whole, with status 0");
    if (proto::checkBlockWrite(command, address, count, reply) == proto::Reply::Ok)
        fuzz::require(sound(proto::BlockWriteAckSize) && proto::getU32(reply, 4) == address &&
                          proto::getU16(reply, 8) == count,
                      "a block write's acknowledgement echoes its block");
    if (proto::checkBlockRead(command, address, count, reply) == proto::Reply::Ok)
        fuzz::require(sound(count + proto::FrameOverhead + proto::BlockHeaderSize) &&
                          reply.size() >= proto::BlockDataOffset + count,
                      "a block read holds the whole block");
    return 0;
}
