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
    const char* fault; // empty: none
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
    if (*c.fault) options << QStringLiteral("--fault") << QString::fromLatin1(c.fault);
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
    ::testing::Values(LateCase{"onTime", "", false},
                      // The acknowledgement of chunk 5 comes half, then all of its frame's line time late.
                      LateCase{"aChunkAckLateByHalfItsLineTime", "late=70:5", false},
                      LateCase{"aChunkAckLateByItsLineTime", "late=139:5", false},
                      // Too late for the first attempt: the second attempt takes the late reply, and the
                      // reply to the second attempt, still coming, must not pass for chunk 6's.
                      LateCase{"aChunkAckSoLateThatTheChunkIsSentAgain", "late=250:5", true},
                      // The same for the read-back: a 267-byte reply waited for 901 ms, coming 1.2 s late.
                      LateCase{"aReadBackReplySoLateThatItIsAskedAgain", "late=1200:27", true},
                      // Late on every chunk of the write, each by a quarter of its line time.
                      LateCase{"everyChunkSomewhatLate", "late=35:1:21", false}),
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
