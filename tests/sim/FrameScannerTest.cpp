/*
 * Tests FrameScanner, which takes serial bytes in pieces of any size and turns them into events.
 * It reports a Request for a whole frame with a known command, a plausible length and a right
 * check byte, a ModeSwitch for the mode text, and a Skip for bytes that form neither. Bytes that
 * may still become a frame are held and counted by held(). expire() gives up on them: it skips the
 * stalled header and scans the bytes after it again. plausibleRequest judges from a command and a
 * payload length whether a header can be believed.
 */
#include "sim/FrameScanner.h"

#include "link/Protocol.h"

#include <gtest/gtest.h>

using namespace qrx;
using sim::FrameScanner;

namespace {

using Kind = FrameScanner::Event::Kind;

// Identity is one whole request frame and Mode the mode switch text. Most cases put noise before
// Identity and expect the scanner to find Identity after it.
const QByteArray Identity = QByteArray::fromHex("05050000FB");
const QByteArray Mode("BINARY\r");

// The events as "kind:hex" texts, easy to compare and to read in a failure.
QStringList describe(const QList<FrameScanner::Event>& events) {
    QStringList out;
    for (const auto& e : events) {
        // Any kind other than Request and ModeSwitch prints as skip.
        const char* kind = e.kind == Kind::Request ? "req" : e.kind == Kind::ModeSwitch ? "mode" : "skip";
        out << QStringLiteral("%1:%2").arg(QLatin1String(kind), QString::fromLatin1(e.bytes.toHex()));
    }
    return out;
}

struct ScanCase {
    const char* name;
    QList<QByteArray> feeds; // bytes as they arrive, in pieces
    QStringList expected;    // events of all the feeds together
};

class ScanCases : public ::testing::TestWithParam<ScanCase> {};

// Events from all pieces are joined before the comparison, so a case passes whichever piece a
// frame ends in. held() of 0 at the end means no byte was left waiting.
TEST_P(ScanCases, FindsRequestsAndSkipsTheRest) {
    FrameScanner scanner;
    QList<FrameScanner::Event> events;
    for (const QByteArray& piece : GetParam().feeds)
        events += scanner.feed(piece);
    EXPECT_EQ(GetParam().expected, describe(events));
    EXPECT_EQ(0, scanner.held());
}

// A read of 256 bytes from address 0. Fed one byte at a time, it stays held across many feeds
// before it is reported.
const QByteArray BlockRead = proto::frame(proto::ReadImage, proto::blockReadPayload(0, 256));

INSTANTIATE_TEST_SUITE_P(
    Scanner, ScanCases,
    ::testing::Values(
        ScanCase{"ModeSwitchThenRequest", {Mode + Identity}, {"mode:42494e4152590d", "req:05050000fb"}},
        ScanCase{"ByteByByte",
                 [] {
                     // Splits Mode followed by BlockRead into one-byte pieces, so every frame
                     // boundary falls between two feeds.
                     QList<QByteArray> bytes;
                     for (char c : Mode + BlockRead)
                         bytes << QByteArray(1, c);
                     return bytes;
                 }(),
                 {"mode:42494e4152590d", "req:" + QString::fromLatin1(BlockRead.toHex())}},
        ScanCase{"StrayBytesAroundARequest",
                 {QByteArray("xy") + Identity + QByteArray::fromHex("ff")},
                 {"skip:7879", "req:05050000fb", "skip:ff"}},
        ScanCase{"WrongCheckByte",
                 {QByteArray::fromHex("05050000fa") + Identity},
                 {"skip:05050000fa", "req:05050000fb"}},
        ScanCase{"UnknownCommand", {QByteArray::fromHex("0599") + Identity}, {"skip:0599", "req:05050000fb"}},
        // A state request cannot carry two bytes, and a stray start byte must not swallow the real one.
        ScanCase{"ImplausibleLength",
                 {QByteArray::fromHex("050c0200") + Identity},
                 {"skip:050c0200", "req:05050000fb"}},
        ScanCase{"StrayStartByte", {QByteArray::fromHex("05") + Identity}, {"skip:05", "req:05050000fb"}},
        ScanCase{"BrokenModeSwitch", {QByteArray("BINX") + Identity}, {"skip:42494e58", "req:05050000fb"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scanner, WaitsForAFrameThatIsOnItsWayAndGivesUpOnOneThatStopped) {
    FrameScanner scanner;
    // The first 7 bytes of BlockRead make no whole frame, so nothing is reported and all 7 are
    // held until the rest arrives.
    EXPECT_TRUE(scanner.feed(BlockRead.left(7)).isEmpty());
    EXPECT_EQ(7, scanner.held());
    EXPECT_EQ(QStringList{"req:" + QString::fromLatin1(BlockRead.toHex())},
              describe(scanner.feed(BlockRead.mid(7))));

    // A header that promises a 256-byte block write holds the identity request behind it until it expires.
    const QByteArray header = QByteArray::fromHex("05060601");
    // Identity is complete among the held bytes but is not reported, because the scanner still
    // waits for the promised write to end.
    EXPECT_TRUE(scanner.feed(header + Identity).isEmpty());
    // expire skips only the 4 header bytes and scans the rest again, so the identity behind them
    // comes out as a request.
    EXPECT_EQ((QStringList{"skip:05060601", "req:05050000fb"}), describe(scanner.expire()));
    EXPECT_EQ(0, scanner.held());
}

// Each command is checked at an accepted payload length and just beside it. For WriteImage both
// bounds, 6 and 262, are accepted, while 5 and 263 are not.
TEST(Scanner, KnowsTheLengthsOfEveryCommand) {
    struct Length {
        std::uint8_t command;
        int length;
        bool plausible;
    };
    const Length lengths[] = {
        {proto::ReadIdentity, 0, true},
        {proto::ReadIdentity, 1, false},
        {proto::SetClock, 6, true},
        {proto::Restart, 1, true},
        {proto::Login, 9, true},
        {proto::Login, 8, false},
        {proto::Control, 3, true},
        {proto::ReadAux, 0, true},
        {proto::WriteImage, 6, true},
        {proto::WriteImage, 262, true},
        {proto::WriteImage, 263, false},
        {proto::WriteImage, 5, false},
        {proto::ReadControlPhones, 8, true},
        {proto::ReadControlPhones, 9, false},
        {0x18, 0, false},
    };
    for (const Length& l : lengths)
        EXPECT_EQ(l.plausible, sim::plausibleRequest(l.command, l.length))
            << "command " << int(l.command) << " length " << l.length;
}

} // namespace
