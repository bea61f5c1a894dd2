// The transfer worker against the simulated controller, over a real pseudo-terminal.
#include "link/DeviceCheck.h"
#include "link/Protocol.h"
#include "link/TReadData.h"
#include "store/ConfigurationStore.h"
#include "store/DefaultImage.h"
#include "support/SimProcess.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace qrx;

namespace {

// Expected captions, shared by the fault cases below.
const QString NoReply = QStringLiteral("Нет ответа от устройства");
const QString BadReply = QStringLiteral("Нет корректного ответа от устройства");
const QString Code1 = QStringLiteral("Ошибка передачи данных, код 1");
const QString Code2 = QStringLiteral("Ошибка передачи данных, код 2");
const QString Code3 = QStringLiteral("Ошибка передачи данных, код 3");
const QString Flash = QStringLiteral("Внутренняя ошибка взаимодействия с FLASH памятью");
const QString Password =
    QStringLiteral("Взаимодействие запрещено без указания пароля, команды чтения/записи и ряд "
                   "управляющих команд не могут быть выполнены");

// The four operations that run() can build a worker for.
enum class Op { Identity, Login, WriteImage, ReadImage };

struct Outcome {
    int result;
    QString text;
    StatusSink::Colour colour;
};

// Runs one operation as a command of the window would, against `port`.
Outcome run(Op op, const QString& port, std::vector<std::uint8_t>* buffer = nullptr) {
    RecordingSink sink;
    // When the caller passes no buffer, a zeroed buffer of the full image size serves the
    // operation and is discarded afterwards.
    std::vector<std::uint8_t> local(ConfigurationStore::ImageSize, 0);
    std::vector<std::uint8_t>& data = buffer ? *buffer : local;
    std::unique_ptr<TReadData> w;
    switch (op) {
    case Op::Identity:
        // Short operations use the single-sink constructor with a byte count. Block operations
        // pass the sink twice, then start offset 0, a length of 5292 and the area.
        w = std::make_unique<TReadData>(&sink, port, 88, data.data(), OpReadIdentity);
        break;
    case Op::Login:
        w = std::make_unique<TReadData>(&sink, port, 9, data.data(), OpLogin);
        break;
    case Op::WriteImage:
        // The image written is the first 5292 bytes of the default image, so a later read can be
        // compared against the same source.
        std::memcpy(data.data(), DefaultImage().data(), 5292);
        w = std::make_unique<TReadData>(&sink, &sink, port, 0, 5292, data.data(), AreaImage, OpWriteArea);
        break;
    case Op::ReadImage:
        w = std::make_unique<TReadData>(&sink, &sink, port, 0, 5292, data.data(), AreaImage, OpReadArea);
        break;
    }
    // execute() runs to completion before returning, with 0 for success and 1 for failure. The
    // outcome keeps only the sink's last caption and colour.
    const int r = w->execute();
    return {r, sink.caption(), sink.colour()};
}

} // namespace

// A single simulator serves all four operations in turn, so the read sees what the write stored.
TEST(Exchange, EveryPatternSucceedsAgainstAnAnsweringController) {
    SimProcess sim;
    ASSERT_TRUE(sim.started()) << sim.output().toStdString();
    std::vector<std::uint8_t> id(88);
    Outcome o = run(Op::Identity, sim.portPath(), &id);
    EXPECT_EQ(0, o.result);
    EXPECT_EQ(QStringLiteral("Версия устройства считана"), o.text);
    EXPECT_EQ(StatusSink::Blue, o.colour);
    // Seven bytes also cover the terminating zero after the six-character name.
    EXPECT_EQ(0, std::memcmp(id.data(), "QRX417", 7));

    o = run(Op::Login, sim.portPath());
    EXPECT_EQ(0, o.result);
    EXPECT_EQ(QStringLiteral("Данные переданы"), o.text);

    o = run(Op::WriteImage, sim.portPath());
    EXPECT_EQ(0, o.result);
    EXPECT_EQ(QStringLiteral("Программирование завершено успешно"), o.text);

    // The buffer is prefilled with 0xEE so that bytes the read left untouched would fail the
    // comparison.
    std::vector<std::uint8_t> image(5292, 0xEE);
    o = run(Op::ReadImage, sim.portPath(), &image);
    EXPECT_EQ(0, o.result);
    EXPECT_EQ(QStringLiteral("Данные считаны"), o.text);
    EXPECT_EQ(0, std::memcmp(image.data(), DefaultImage().data(), 5292));
}

// Each failure of the line or the controller gives its own red text; a fault that hits only the first two
// attempts is hidden by the third.
TEST(Exchange, FaultsGiveTheirTexts) {
    struct Case {
        Op op;
        const char* fault;
        int result;
        QString text;
    };
    // The same fault can give different texts in different operations. For example, silence gives
    // Code1 on an image read but NoReply elsewhere, and status=2 gives the password text on a
    // login but Code3 on a write.
    const std::vector<Case> cases = {
        {Op::Identity, "silent:1:0", 1, NoReply},
        {Op::Identity, "short:1:0", 1, BadReply},
        {Op::Identity, "badsum:1:0", 1, Code2},
        {Op::Identity, "echo:1:0", 1, Code3},
        {Op::Identity, "silent:1:2", 0, QStringLiteral("Версия устройства считана")},
        {Op::Login, "silent:1:0", 1, NoReply},
        {Op::Login, "short:1:0", 1, BadReply},
        {Op::Login, "badsum:1:0", 1, Code2},
        {Op::Login, "status=1:1:0", 1, Flash},
        {Op::Login, "status=2:1:0", 1, Password},
        {Op::Login, "status=5:1:0", 1, Code3},
        {Op::WriteImage, "silent:3:0", 1, NoReply},
        {Op::WriteImage, "short:3:0", 1, BadReply},
        {Op::WriteImage, "badsum:1:0", 1, Code2},
        {Op::WriteImage, "status=1:2:0", 1, Flash},
        {Op::WriteImage, "status=2:1:0", 1, Code3},
        {Op::WriteImage, "echo:1:0", 1, Code3},
        {Op::ReadImage, "silent:1:0", 1, Code1},
        {Op::ReadImage, "short:4:0", 1, Code1},
        {Op::ReadImage, "badsum:1:0", 1, Code2},
        {Op::ReadImage, "echo:1:0", 1, Code3},
    };
    for (const Case& c : cases) {
        // A fresh simulator for each case keeps one fault from carrying over into the next case.
        SimProcess sim({QStringLiteral("--fault"), QString::fromLatin1(c.fault)});
        ASSERT_TRUE(sim.started()) << sim.output().toStdString();
        const Outcome o = run(c.op, sim.portPath());
        EXPECT_EQ(c.result, o.result) << c.fault;
        EXPECT_EQ(c.text, o.text) << int(c.op) << " " << c.fault;
        // The colour follows the result: red for 1, blue for 0.
        EXPECT_EQ(c.result ? StatusSink::Red : StatusSink::Blue, o.colour) << c.fault;
    }
}

// Both faults must end the read with 1 rather than blocking. The hangup case covers the line
// dropping mid-operation.
TEST(Exchange, AFailedReadLeavesTheBufferAndAPulledCableDoesNotHang) {
    for (const char* fault : {"silent:10:0", "hangup:6:0"}) {
        SimProcess sim({QStringLiteral("--fault"), QString::fromLatin1(fault)});
        ASSERT_TRUE(sim.started());
        std::vector<std::uint8_t> image(5292, 0xA5);
        const Outcome o = run(Op::ReadImage, sim.portPath(), &image);
        EXPECT_EQ(1, o.result) << fault;
        EXPECT_EQ(StatusSink::Red, o.colour) << fault;
        // The 0xA5 fill must survive, so a failed read copies nothing into the caller's buffer.
        EXPECT_EQ(std::vector<std::uint8_t>(5292, 0xA5), image) << fault << ": the buffer changed";
    }
}

TEST(Exchange, TheImageGoesOutInTwentyOneChunksAndComesBackForVerification) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("line.jsonl"));
    // --log-secrets makes the log record the chunks whole, so their lengths and offsets can be
    // checked.
    SimProcess sim({QStringLiteral("--log"), log, QStringLiteral("--log-secrets")}); // whole chunks
    ASSERT_TRUE(sim.started());
    ASSERT_EQ(0, run(Op::WriteImage, sim.portPath()).result);
    // The simulator is stopped before its log is read.
    sim.stop();
    const auto frames = receivedFrames(log);
    // 5292 = 20 × 256 + 172, so the write sends 21 chunks and the read-back for verification sends
    // another 21.
    ASSERT_EQ(42u, frames.size());
    for (int i = 0; i < 21; ++i) {
        const QByteArray w =
            QByteArray::fromHex(frames[i].value(QStringLiteral("hex")).toString().toLatin1());
        const QByteArray r =
            QByteArray::fromHex(frames[21 + i].value(QStringLiteral("hex")).toString().toLatin1());
        EXPECT_EQ(0x06, std::uint8_t(w[1]));
        EXPECT_EQ(0x07, std::uint8_t(r[1]));
        // The frame carries a 32-bit offset at byte 4 and a 16-bit length at byte 8, and is 11
        // bytes longer than its payload. For the last chunk that gives offset 5120, length 172 and
        // a frame of 183 bytes.
        EXPECT_EQ(std::uint32_t(256 * i), proto::getU32(w, 4)) << i;
        EXPECT_EQ(i < 20 ? 256 : 172, proto::getU16(w, 8)) << i;
        EXPECT_EQ(i < 20 ? 256 + 11 : 172 + 11, w.size());
    }
}

TEST(Exchange, AnUnknownAreaOrAMissingPortSendsNoFrame) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("line.jsonl"));
    SimProcess sim({QStringLiteral("--log"), log});
    ASSERT_TRUE(sim.started());
    std::vector<std::uint8_t> buffer(10, 0x33);
    // Areas 0 and 8 are refused before the port is used. The empty log and the unchanged 0x33
    // buffer confirm that nothing was sent or read.
    for (int area : {0, 8}) {
        RecordingSink sink;
        TReadData w(&sink, &sink, sim.portPath(), 0, 10, buffer.data(), area, OpReadArea);
        EXPECT_EQ(1, w.execute());
        EXPECT_EQ(QStringLiteral("Ошибка идентификатора области FLASH памяти"), sink.caption());
        EXPECT_EQ(StatusSink::Red, sink.colour());
    }
    sim.stop();
    EXPECT_TRUE(receivedFrames(log).empty());
    EXPECT_EQ(std::vector<std::uint8_t>(10, 0x33), buffer);

    RecordingSink sink;
    TReadData w(&sink, QStringLiteral("/dev/qrx-no-such-port"), 88, buffer.data(), OpReadIdentity);
    EXPECT_EQ(1, w.execute());
    EXPECT_EQ(QStringLiteral("Невозможно открыть /dev/qrx-no-such-port"), sink.caption());
    EXPECT_EQ(StatusSink::Red, sink.colour());
    // A single entry means the open failure was reported without the identification notice that a
    // successful operation logs first.
    ASSERT_EQ(1u, sink.entries.size()) << "nothing else happened";
}

TEST(Exchange, CompareSaysWhetherTheControllerHoldsTheSameData) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    std::vector<std::uint8_t> image(DefaultImage().begin(), DefaultImage().end());
    for (bool differ : {false, true}) {
        // Flipping one bit at byte 4000, inside chunk 15, must make the comparison report a
        // difference with result 1. In both runs the progress bar still reaches the full 5292.
        if (differ) image[4000] ^= 0x01;
        RecordingSink sink;
        TReadData w(&sink, &sink, sim.portPath(), 0, 5292, image.data(), AreaImage, OpCompareArea);
        EXPECT_EQ(differ ? 1 : 0, w.execute());
        EXPECT_EQ(differ ? QStringLiteral("Данные в памяти контроллера отличаются от текущих")
                         : QStringLiteral("Данные в памяти контроллера аналогичны текущим"),
                  sink.caption());
        EXPECT_EQ(differ ? StatusSink::Red : StatusSink::Blue, sink.colour());
        EXPECT_EQ(5292, sink.progressMaximum);
        EXPECT_EQ(5292, sink.progressPosition);
    }
}

TEST(Exchange, EveryShortOperationSendsItsCommand) {
    struct Case {
        OperationKind kind;
        int count;
        std::uint8_t command;
        QString success;
    };
    const QString sent = QStringLiteral("Данные переданы");
    const QString read = QStringLiteral("Данные считаны");
    const Case cases[] = {
        {OpReadIdentity, 88, 0x05, QStringLiteral("Версия устройства считана")},
        {OpReadState, 36, 0x0C, read},
        {OpSetClock, 6, 0x0D, sent},
        {OpReadKey, 12, 0x0E, read},
        {OpReconfigure, 1, 0x0F, sent},
        {OpLogin, 9, 0x11, sent},
        {OpControl, 3, 0x14, sent},
        {OpReadAux, 16, 0x15, read},
        {OpRestart, 1, 0x10, QStringLiteral("Перезагрузка устройства инициированна")},
    };
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("line.jsonl"));
    SimProcess sim({QStringLiteral("--log"), log});
    ASSERT_TRUE(sim.started());
    std::vector<std::uint8_t> buffer(88, 0);
    // Only OpSetClock and OpControl send data from the buffer, so only their cases fill it.
    const std::uint8_t clock[6] = {26, 12, 12, 13, 0, 0};
    const std::uint8_t control[3] = {2, 0, 1}; // relay 1 on
    for (const Case& c : cases) {
        std::fill(buffer.begin(), buffer.end(), 0);
        if (c.kind == OpSetClock) std::memcpy(buffer.data(), clock, 6);
        if (c.kind == OpControl) std::memcpy(buffer.data(), control, 3);
        RecordingSink sink;
        TReadData w(&sink, sim.portPath(), c.count, buffer.data(), c.kind);
        EXPECT_EQ(0, w.execute()) << int(c.kind) << ": " << sink.caption().toStdString();
        EXPECT_EQ(c.success, sink.caption()) << int(c.kind);
        // Two entries: the identification notice, then the success caption.
        ASSERT_EQ(2u, sink.entries.size());
        EXPECT_EQ(QStringLiteral("Идентификация..."), sink.entries[0].text);
    }
    sim.stop();
    const auto frames = receivedFrames(log);
    // Exactly one frame per case, logged in case order, so no short operation repeated its
    // request.
    ASSERT_EQ(std::size(cases), frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_EQ(cases[i].command, frames[i].value(QStringLiteral("cmd")).toInt()) << i;
}
