// qrx-sim's frame scanner, on any bytes arriving in any pieces: every byte comes out once, in line order,
// as part of a request, a mode switch or a stray run; every request it finds is one the controller knows,
// with a valid check byte; and giving up on a stalled frame always ends.
#include "FuzzSupport.h"
#include "link/Protocol.h"
#include "sim/FrameScanner.h"

using namespace qrx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte sets how the rest arrives: in pieces of 1 to 256 bytes.
    const int piece = data[0] + 1;
    const QByteArray line = fuzz::bytesOf(data + 1, size - 1);

    sim::FrameScanner scanner;
    QByteArray seen;
    const auto take = [&](const QList<sim::FrameScanner::Event>& events) {
        for (const sim::FrameScanner::Event& e : events) {
            fuzz::require(!e.bytes.isEmpty(), "no empty event");
            if (e.kind == sim::FrameScanner::Event::Request) {
                const auto command = std::uint8_t(e.bytes[1]);
                fuzz::require(proto::checksumOk(e.bytes), "a request's check byte is valid");
                fuzz::require(sim::plausibleRequest(command, int(e.bytes.size()) - proto::FrameOverhead),
                              "a request is one the controller knows");
            } else if (e.kind == sim::FrameScanner::Event::ModeSwitch) {
                fuzz::require(e.bytes == QByteArray(proto::ModeSwitch), "a mode switch is BINARY");
            }
            seen += e.bytes;
        }
    };
    for (qsizetype at = 0; at < line.size(); at += piece)
        take(scanner.feed(line.mid(at, piece)));
    take(scanner.expire());
    fuzz::require(scanner.held() == 0, "nothing is held after giving up");
    fuzz::require(seen == line, "every byte comes out once, in order");
    return 0;
}
