// The transfer worker on a line paced like a 19200-baud cable, where a 267-byte block frame takes 139 ms to
// cross: longer than the whole time-out of its 13-byte acknowledgement.
#include "link/TReadData.h"
#include "store/DefaultImage.h"
#include "store/Texts.h"
#include "support/SimProcess.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

using namespace qrx;

namespace {

constexpr int ImageSize = 5292;
constexpr int Chunks = 21;

// Unlike the factory image the controller starts with, so that only a real write reads back equal.
std::vector<std::uint8_t> patternImage() {
    std::vector<std::uint8_t> image(DefaultImage().begin(), DefaultImage().end());
    for (int i = 100; i < ImageSize; ++i)
        image[i] = std::uint8_t(i * 7 + i / 256);
    return image;
}

struct Outcome {
    int result;
    QString text;
};

Outcome runBlock(const QString& port, OperationKind kind, std::vector<std::uint8_t>& data) {
    RecordingSink sink;
    TReadData w(&sink, &sink, port, 0, ImageSize, data.data(), AreaImage, kind);
    const int r = w.execute();
    return {r, sink.caption()};
}

struct LateCase {
    const char* name;
    const char* fault; // faults separated by spaces; empty: none
    bool retries;      // the late reply certainly makes the tool send its request again
};

class PacedLine : public ::testing::TestWithParam<LateCase> {};

// Area 1 is written and read back for verification: requests 1..21 are the write's chunks, 22..42 the
// read-back's.
TEST_P(PacedLine, TheWholeImageIsWrittenVerifiedAndReadBack) {
    const LateCase& c = GetParam();
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("line.jsonl"));
    QStringList options{QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--log"), log};
    for (const QString& fault : QString::fromLatin1(c.fault).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        options << QStringLiteral("--fault") << fault;
    SimProcess sim(options);
    ASSERT_TRUE(sim.started()) << sim.output().toStdString();

    std::vector<std::uint8_t> image = patternImage();
    const Outcome written = runBlock(sim.portPath(), OpWriteArea, image);
    EXPECT_EQ(0, written.result) << written.text.toStdString();
    EXPECT_EQ(QStringLiteral("Программирование завершено успешно"), written.text);

    sim.stop();
    const size_t frames = receivedFrames(log).size();
    if (c.retries)
        EXPECT_GT(frames, size_t(2 * Chunks)) << "the late reply was to cause a retry";
    else
        EXPECT_GE(frames, size_t(2 * Chunks));
}

INSTANTIATE_TEST_SUITE_P(
    Image, PacedLine,
    ::testing::Values(
        LateCase{"onTime", "", false},
        // The acknowledgement of chunk 5 comes half, then all of its frame's line time late.
        LateCase{"aChunkAckLateByHalfItsLineTime", "late=70:5", false},
        LateCase{"aChunkAckLateByItsLineTime", "late=139:5", false},
        // Too late for the first attempt: the second attempt takes the late reply, and the
        // reply to the second attempt, still coming, must not pass for chunk 6's.
        LateCase{"aChunkAckSoLateThatTheChunkIsSentAgain", "late=250:5", true},
        // The same, and the controller answers the second attempt after the tool has stopped
        // waiting for it and sent chunk 6: that answer, chunk 5's again, comes before chunk 6's.
        LateCase{"theRetriedChunksSecondAckComesAfterTheNextChunk", "late=250:5 late=200:6", true},
        // The same for the read-back: a 267-byte reply waited for 901 ms, coming 1.2 s late.
        LateCase{"aReadBackReplySoLateThatItIsAskedAgain", "late=1200:27", true},
        // Late on every chunk of the write, each by a quarter of its line time.
        LateCase{"everyChunkSomewhatLate", "late=35:1:21", false}),
    [](const auto& info) { return std::string(info.param.name); });

// What a slow or long-winded controller leaves on the line, a reply that came after its time-out or a byte
// more than its length, never spoils the next exchange: neither the next chunk of the same operation nor
// the first request of the next operation, which opens the port while the leftover is still arriving (the
// controller knows nothing of the close). The operation with the leftover succeeds or fails honestly.
struct LeftoverCase {
    const char* name;
    const char* faults;  // separated by spaces
    OperationKind first; // OpLogin or OpWriteArea of the pattern image; then the image is written again
    int firstResult;
};

class Leftovers : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(Leftovers, NeverSpoilTheNextExchange) {
    const LeftoverCase& c = GetParam();
    QStringList options{QStringLiteral("--baud"), QStringLiteral("19200")};
    for (const QString& fault : QString::fromLatin1(c.faults).split(QLatin1Char(' ')))
        options << QStringLiteral("--fault") << fault;
    SimProcess sim(options);
    ASSERT_TRUE(sim.started()) << sim.output().toStdString();

    std::vector<std::uint8_t> image = patternImage();
    Outcome first;
    if (c.first == OpLogin) {
        RecordingSink sink;
        std::vector<std::uint8_t> password(9, 0);
        TReadData w(&sink, sim.portPath(), 9, password.data(), OpLogin);
        first = {w.execute(), sink.caption()};
    } else {
        first = runBlock(sim.portPath(), c.first, image);
    }
    EXPECT_EQ(c.firstResult, first.result) << first.text.toStdString();

    const Outcome next = runBlock(sim.portPath(), OpWriteArea, image);
    EXPECT_EQ(0, next.result) << next.text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Line, Leftovers,
    ::testing::Values(
        // Both attempts of the login answered 180 ms late: the second attempt takes the first one's reply,
        // the second reply comes after the login has closed the port.
        LeftoverCase{"aLoginAnsweredLate", "late=180:1:2", OpLogin, 0},
        // Every reply a byte too long: the byte follows a reply the tool has already taken whole.
        LeftoverCase{"everyReplyOneByteLong", "extra:1:0", OpWriteArea, 0},
        // The last read-back block (request 42) asked twice and answered a second late, the second time a
        // little later still: the second attempt takes the first reply, the second reply comes after the
        // close.
        LeftoverCase{"theLastVerifyBlockAnsweredASecondLate", "late=1000:42 late=1100:43", OpWriteArea, 0},
        // Answered after all three attempts have given up: the verification fails; the three replies come
        // one after the other into the next operation's opening.
        LeftoverCase{"aVerifyBlockAnsweredTooLate", "late=2000:42", OpWriteArea, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The cable is pulled out of the computer half way through a write: the device node disappears. The write
// ends with the port's error; the next operation cannot open the port at all.
TEST(PacedLine, ADeviceThatVanishesGivesThePortErrorThenCannotBeOpened) {
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--fault"),
                    QStringLiteral("vanish:6")});
    ASSERT_TRUE(sim.started()) << sim.output().toStdString();
    const QString port = sim.portPath();

    std::vector<std::uint8_t> image = patternImage();
    const Outcome written = runBlock(port, OpWriteArea, image);
    EXPECT_EQ(1, written.result);
    EXPECT_EQ(QStringLiteral("Ошибка порта ") + port, written.text);
    EXPECT_FALSE(QFileInfo::exists(port));

    RecordingSink sink;
    std::vector<std::uint8_t> identity(88);
    TReadData w(&sink, port, 88, identity.data(), OpReadIdentity);
    EXPECT_EQ(1, w.execute());
    EXPECT_EQ(QStringLiteral("Невозможно открыть ") + port, sink.caption());
    EXPECT_EQ(int(MsgCannotOpen), w.failure().message);
    EXPECT_EQ(QSerialPort::DeviceNotFoundError, w.failure().openError);
}

} // namespace
