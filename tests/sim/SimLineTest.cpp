// qrx-sim driven as the tool drives it: a real program, a real pseudo-terminal, a real QSerialPort.
#include "LineClient.h"
#include "support/SimProcess.h"

#include "files/ConfigFile.h"
#include "link/Records.h"
#include "store/DefaultImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace qrx;

namespace {

// Whole request frames, given in hex and sent as they are. Replies are read as 4 bytes before the
// payload and 1 after it, so the 88-byte identity record arrives in 93 bytes.
const QByteArray IdentityRequest = QByteArray::fromHex("05050000FB");
const QByteArray RestartRequest = QByteArray::fromHex("05100100"
                                                      "00EF");
// Its reply is 267 bytes. The echoed address and count sit at 4 to 9, the 256 image bytes at 10,
// and one byte follows them.
const QByteArray FirstImageChunkRequest = QByteArray::fromHex("0507080000000000000100"
                                                              "00F2");

// Copies the built-in default image into a QByteArray, so replies and image slices compare
// directly.
QByteArray defaultImage() {
    const auto& image = DefaultImage();
    return QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size()));
}

std::string show(const SimProcess& sim) {
    return sim.output().toStdString();
}

// Repeats an exchange until `done` holds for its reply; for waits on the controller's own clock.
template <typename Done>
bool eventually(const QString& port, const QByteArray& request, int expected, Done done) {
    // At most 200 tries, 50 ms apart, and each try may itself wait up to exchange's default 5 s
    // for a reply.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (done(exchange(port, request, expected))) return true;
        QThread::msleep(50);
    }
    return false;
}

TEST(SimLine, AnswersIdentityImageReadAndRestart) {
    SimProcess sim;
    // If the simulator does not start, its output is printed with the failure.
    ASSERT_TRUE(sim.started()) << show(sim);

    const QByteArray identity = exchange(sim.portPath(), IdentityRequest, 93);
    ASSERT_EQ(93, identity.size());
    EXPECT_TRUE(proto::checksumOk(identity));
    // Decodes the 88 payload bytes after the 4 in front. With no options, the identity holds the
    // simulator's defaults.
    const IdentityRecord id = IdentityRecord::decode(identity.mid(4, 88));
    EXPECT_EQ(QStringLiteral("QRX417"), id.deviceName);
    EXPECT_EQ(QStringLiteral("H"), id.modification);
    EXPECT_EQ(0x1302, id.hardware);
    EXPECT_EQ(0x0102, id.firmware);

    const QByteArray chunk = exchange(sim.portPath(), FirstImageChunkRequest, 267);
    ASSERT_EQ(267, chunk.size());
    EXPECT_EQ(FirstImageChunkRequest.mid(4, 6), chunk.mid(4, 6)); // address and count echoed
    EXPECT_EQ(defaultImage().left(256), chunk.mid(10, 256));

    // The expected 6-byte reply has the same bytes as RestartRequest.
    const QByteArray restart = exchange(sim.portPath(), RestartRequest, 6);
    EXPECT_EQ(QByteArray::fromHex("05100100"
                                  "00EF"),
              restart); // status 0
    // stop() returns the simulator's exit code, which is 0 after a normal shutdown.
    EXPECT_EQ(0, sim.stop());
}

TEST(SimLine, IdentityComesFromTheOptions) {
    // Dotted versions map one byte per part, so --hw 12.02 gives 0x1202 and --fw 1.3 gives 0x0103.
    // --bound takes four comma-separated ids, hex allowed, and the last is checked at its 32-bit
    // maximum.
    SimProcess sim({"--name", "QRX209", "--mod", "H-VELKO", "--hw", "12.02", "--fw", "1.3", "--imei", "123",
                    "--bound", "1,2,3,0xFFFFFFFF", "--country", "RU"});
    ASSERT_TRUE(sim.started()) << show(sim);
    const IdentityRecord id =
        IdentityRecord::decode(exchange(sim.portPath(), IdentityRequest, 93).mid(4, 88));
    EXPECT_EQ(QStringLiteral("QRX209"), id.deviceName);
    EXPECT_EQ(QStringLiteral("H-VELKO"), id.modification);
    EXPECT_EQ(0x1202, id.hardware);
    EXPECT_EQ(0x0103, id.firmware);
    EXPECT_EQ(QStringLiteral("123"), id.imei);
    EXPECT_EQ(QStringLiteral("RU"), id.countryCode);
    EXPECT_EQ(0xFFFFFFFFu, id.boundId[3]);
}

TEST(SimLine, WholeImageWrittenInChunksReadsBackEqual) {
    SimProcess sim;
    ASSERT_TRUE(sim.started()) << show(sim);
    // Image bytes from 100 on become i*31 cut to a char, so the written data differs from the
    // default image the simulator starts with. The first 100 bytes keep their default values.
    QByteArray image = defaultImage();
    for (int i = 100; i < image.size(); ++i)
        image[i] = char(i * 31);

    int chunks = 0;
    // Each 13-byte ack echoes the chunk address at byte 4 and the byte count at 8, with a status
    // at 10. The last chunk may be shorter than MaxChunk.
    for (int o = 0; o < image.size(); o += proto::MaxChunk, ++chunks) {
        const QByteArray part = image.mid(o, proto::MaxChunk);
        const QByteArray ack = exchange(sim.portPath(), requests::blockWrite(1, o, part), 13);
        ASSERT_EQ(13, ack.size()) << "chunk at " << o;
        EXPECT_EQ(std::uint32_t(o), proto::getU32(ack, 4));
        EXPECT_EQ(part.size(), proto::getU16(ack, 8));
        EXPECT_EQ(0, at(ack, 10));
    }
    // 21 chunks means area 1 is more than 20 and at most 21 MaxChunk pieces long.
    EXPECT_EQ(21, chunks);
    QByteArray back;
    for (int o = 0; o < image.size(); o += proto::MaxChunk) {
        // A read of n bytes is answered in n + 11 bytes, with the data at 10. For the last piece,
        // n is whatever remains.
        const int n = std::min<int>(proto::MaxChunk, int(image.size()) - o);
        back += exchange(sim.portPath(), requests::blockRead(1, o, n), n + 11).mid(10, n);
    }
    EXPECT_EQ(image, back);

    // Outside the area: a write is refused with status 3, a read gets no answer at all.
    EXPECT_EQ(3, at(exchange(sim.portPath(), requests::blockWrite(1, 5291, "ab"), 13), 10));
    EXPECT_TRUE(exchange(sim.portPath(), requests::blockRead(1, 5291, 2), 13, 300).isEmpty());
}

// With a password set, the area 5 write and the key read answer status 2 until the right login. A
// wrong login is refused with status 2 as well.
TEST(SimLine, ProtectedControllerAnswersStatus2UntilLogin) {
    SimProcess sim({"--password", "secret", "--key", "0102030405060708"});
    ASSERT_TRUE(sim.started()) << show(sim);
    const QString port = sim.portPath();
    const QByteArray write = requests::blockWrite(5, 0, QByteArray(24, 'p'));

    EXPECT_EQ(2, at(exchange(port, write, 13), 10));
    // The key read gets a 6-byte status frame instead of 17 bytes, so the 500 ms wait ends the
    // exchange rather than the 5 s default.
    EXPECT_EQ(QByteArray::fromHex("050E0100"
                                  "02F3"),
              exchange(port, proto::frame(proto::ReadKey), 17, 500));
    // Login replies are 6 bytes with the status at 4. requests::login pads or cuts the password to
    // LoginPayloadSize.
    EXPECT_EQ(2, at(exchange(port, requests::login("nope"), 6), 4));
    EXPECT_EQ(0, at(exchange(port, requests::login("secret"), 6), 4));
    // Every exchange opened and closed the port; the password stays presented.
    EXPECT_EQ(0, at(exchange(port, write, 13), 10));
    const QByteArray key = exchange(port, proto::frame(proto::ReadKey), 17);
    ASSERT_EQ(17, key.size());
    // The key record is the 12 payload bytes of the 17-byte reply, and codeText gives back the hex
    // that was given to --key.
    EXPECT_EQ(QStringLiteral("0102030405060708"), KeyReadRecord::decode(key.mid(4, 12)).codeText());
}

TEST(SimLine, EmptyPasswordClearsThePasswordAfterTheWait) {
    SimProcess sim({"--password", "secret", "--reset-wait-s", "0.3"});
    ASSERT_TRUE(sim.started()) << show(sim);
    const QByteArray write = requests::blockWrite(5, 0, QByteArray(24, 'p'));
    // An empty-password login is refused with status 2, but it clears the password after
    // --reset-wait-s, here 0.3 s. eventually waits this out by polling the write until it
    // succeeds.
    EXPECT_EQ(2, at(exchange(sim.portPath(), requests::login(""), 6), 4));
    EXPECT_TRUE(eventually(sim.portPath(), write, 13,
                           [](const QByteArray& ack) { return ack.size() == 13 && ack.at(10) == 0; }));
}

// One fault case: the --fault text, the request sent first, how many bytes to wait for, and a
// check on what arrived.
struct FaultCase {
    const char* name;
    const char* fault;
    QByteArray request;
    int read; // bytes to wait for
    std::function<void(const QByteArray& reply)> check;
};

class FaultCases : public ::testing::TestWithParam<FaultCase> {};

// Each fault hits the first request only; the second is answered as usual.
TEST_P(FaultCases, ShowOnTheFirstRequestOnly) {
    const FaultCase& k = GetParam();
    SimProcess sim({"--fault", QString::fromLatin1(k.fault)});
    ASSERT_TRUE(sim.started()) << show(sim);
    // The first exchange waits only 500 ms, so a fault that sends little or nothing costs at most
    // that long. The identity exchange after it must get a whole, valid frame.
    k.check(exchange(sim.portPath(), k.request, k.read, 500));
    const QByteArray next = exchange(sim.portPath(), IdentityRequest, 93);
    EXPECT_EQ(93, next.size());
    EXPECT_TRUE(proto::checksumOk(next));
}

INSTANTIATE_TEST_SUITE_P(SimLine, FaultCases,
                         ::testing::Values(FaultCase{"silent", "silent", IdentityRequest, 93,
                                                     [](const QByteArray& r) { EXPECT_TRUE(r.isEmpty()); }},
                                           FaultCase{"short", "short:1:1", IdentityRequest, 93,
                                                     [](const QByteArray& r) { EXPECT_EQ(92, r.size()); }},
                                           FaultCase{"extra", "extra", IdentityRequest, 94,
                                                     [](const QByteArray& r) {
                                                         ASSERT_EQ(94, r.size());
                                                         EXPECT_TRUE(proto::checksumOk(r.left(93)));
                                                         // extra adds one start byte after a whole, valid
                                                         // 93-byte reply.
                                                         EXPECT_EQ(proto::StartByte, at(r, 93));
                                                     }},
                                           FaultCase{"badsum", "badsum", IdentityRequest, 93,
                                                     [](const QByteArray& r) {
                                                         ASSERT_EQ(93, r.size());
                                                         // badsum keeps the length but breaks the check.
                                                         EXPECT_FALSE(proto::checksumOk(r));
                                                     }},
                                           FaultCase{"status", "status=1", requests::control(0, 0, 0), 6,
                                                     [](const QByteArray& r) {
                                                         ASSERT_EQ(6, r.size());
                                                         // status=1 puts status 1 in the control reply and
                                                         // keeps the frame valid.
                                                         EXPECT_EQ(1, at(r, 4));
                                                         EXPECT_TRUE(proto::checksumOk(r));
                                                     }},
                                           FaultCase{"echoOfABlock", "echo", FirstImageChunkRequest, 267,
                                                     [](const QByteArray& r) {
                                                         ASSERT_EQ(267, r.size());
                                                         // echo returns a block reply whose address field
                                                         // reads 1, with a valid check byte.
                                                         EXPECT_EQ(1u, proto::getU32(r, 4));
                                                         EXPECT_TRUE(proto::checksumOk(r));
                                                     }},
                                           FaultCase{"echoOfAShortReply", "echo", IdentityRequest, 93,
                                                     [](const QByteArray& r) {
                                                         ASSERT_EQ(93, r.size());
                                                         // For a short reply, echo changes the command byte
                                                         // but keeps the length and a valid check.
                                                         EXPECT_NE(proto::ReadIdentity, at(r, 1));
                                                         EXPECT_TRUE(proto::checksumOk(r));
                                                     }},
                                           FaultCase{"garbage", "garbage", IdentityRequest, 97,
                                                     [](const QByteArray& r) {
                                                         ASSERT_EQ(97, r.size());
                                                         // garbage puts 4 bytes before the reply: 97 = 4 +
                                                         // 93. The first byte is not a start byte, and a
                                                         // valid frame begins at byte 4.
                                                         EXPECT_NE(proto::StartByte, at(r, 0));
                                                         EXPECT_TRUE(proto::checksumOk(r.mid(4)));
                                                     }},
                                           // The reply cannot come before its delay is over.
                                           FaultCase{"late", "late", IdentityRequest, 93,
                                                     [](const QByteArray& r) { EXPECT_TRUE(r.isEmpty()); }},
                                           FaultCase{"hangup", "hangup", IdentityRequest, 93,
                                                     [](const QByteArray& r) {
                                                         // hangup cuts the reply part way, so some bytes
                                                         // arrive but never all 93.
                                                         EXPECT_GT(r.size(), 0);
                                                         EXPECT_LT(r.size(), 93);
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimLine, HangupDropsTheLoginAndKeepsTheLineDeadForItsCount) {
    SimProcess sim({"--password", "pw"});
    ASSERT_TRUE(sim.started()) << show(sim);
    const QString port = sim.portPath();
    ASSERT_EQ(0, at(exchange(port, requests::login("pw"), 6), 4));
    // A fault given on standard input counts from the next request. So hangup:1:3 cuts the first
    // exchange, the next two get nothing, and the control after them answers status 2 because the
    // login was dropped.
    sim.command(QStringLiteral("fault hangup:1:3"));
    ASSERT_TRUE(sim.lastReply().startsWith(QLatin1String("ok"))) << sim.lastReply().toStdString();
    EXPECT_LT(exchange(port, IdentityRequest, 93, 500).size(), 93);
    EXPECT_TRUE(exchange(port, IdentityRequest, 93, 300).isEmpty());
    EXPECT_TRUE(exchange(port, IdentityRequest, 93, 300).isEmpty());
    EXPECT_EQ(2, at(exchange(port, requests::control(0, 0, 0), 6), 4));
}

TEST(SimLine, StandardInputChangesTheControllerLive) {
    SimProcess sim;
    ASSERT_TRUE(sim.started()) << show(sim);
    // Each standard input line is answered with ok and the line itself, or with error, the line
    // and a reason.
    for (const char* line : {"key 00112233445566FF", "input 3 3900", "battery 42", "arm 2", "gsm 5"}) {
        sim.command(QString::fromLatin1(line));
        EXPECT_EQ(QStringLiteral("ok %1").arg(QLatin1String(line)), sim.lastReply());
    }
    sim.command(QStringLiteral("input 99 1"));
    EXPECT_TRUE(sim.lastReply().startsWith(QLatin1String("error input 99 1:")))
        << sim.lastReply().toStdString();
    // The line of 5008 characters is refused. The reply quotes only its first 40, the word
    // battery, a space and 32 digits, followed by three dots.
    sim.command(QStringLiteral("battery ") + QString(5000, QLatin1Char('4')));
    EXPECT_EQ(
        QStringLiteral("error battery %1...: longer than 1024 bytes").arg(QString(32, QLatin1Char('4'))),
        sim.lastReply());

    // The state reply is 41 bytes: 36 payload bytes between 4 in front and 1 after.
    const QByteArray state = exchange(sim.portPath(), proto::frame(proto::ReadState), 41);
    ASSERT_EQ(41, state.size());
    const StateRecord s = StateRecord::decode(state.mid(4, 36));
    // input takes a 1-based number, so input 3 lands at inputs[2]. The raw 3900 comes back within
    // 20, and inputStates is exactly 0x04.
    EXPECT_NEAR(3900, s.inputs[2], 20);
    EXPECT_EQ(0x04, s.inputStates);
    EXPECT_EQ(42, s.battery);
    EXPECT_EQ(2, s.armState);
    EXPECT_EQ(5, s.gsmState);
    const QByteArray key = exchange(sim.portPath(), proto::frame(proto::ReadKey), 17);
    EXPECT_EQ(QStringLiteral("00112233445566FF"), KeyReadRecord::decode(key.mid(4, 12)).codeText());
}

TEST(SimLine, KeepsServingAcrossOpensClosesAndACloseMidReply) {
    // At 19200 baud a 267-byte reply stays on the wire long enough to be caught part way. The 200
    // bare open/close cycles and 50 exchanges come first.
    SimProcess sim({"--baud", "19200"});
    ASSERT_TRUE(sim.started()) << show(sim);
    const QString port = sim.portPath();
    for (int i = 0; i < 200; ++i) {
        QSerialPort p;
        ASSERT_TRUE(openLine(p, port)) << "cycle " << i << ": " << p.errorString().toStdString();
        p.close();
    }
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(93, exchange(port, IdentityRequest, 93).size()) << "cycle " << i;

    // The tool gives up half way through a paced reply and closes the port. The controller cannot see the
    // close: the rest of its reply, less what went out while the port was closed, reaches the next open.
    QByteArray part;
    {
        QSerialPort p;
        ASSERT_TRUE(openLine(p, port));
        p.write(FirstImageChunkRequest);
        // Reads until at least 20 bytes have come, then closes the port while the rest is still
        // going out.
        while (part.size() < 20 && p.waitForReadyRead(5000))
            part += p.readAll();
        EXPECT_GE(part.size(), 20);
        EXPECT_LT(part.size(), 267);
        p.close();
    }
    QByteArray rest;
    {
        QSerialPort p;
        ASSERT_TRUE(openLine(p, port));
        // Collects bytes until none arrives for 500 ms.
        while (p.waitForReadyRead(500))
            rest += p.readAll();
        p.close();
    }
    // A new full request still gets a whole reply after the interrupted one.
    const QByteArray whole = exchange(port, FirstImageChunkRequest, 267);
    ASSERT_EQ(267, whole.size());
    EXPECT_EQ(defaultImage().left(256), whole.mid(10, 256));
    EXPECT_GT(rest.size(), 0);
    // How much went out while no one held the port depends on how soon it was opened again.
    EXPECT_LE(part.size() + rest.size(), 267);
    // rest is the tail of an identical reply, so a complete reply must end with it.
    EXPECT_TRUE(whole.endsWith(rest)) << rest.toHex().toStdString();
    EXPECT_EQ(0, sim.stop()) << show(sim);
}

// As the controller does: a reply once started goes out whole, and what arrived meanwhile is answered after
// it, in order.
TEST(SimLine, AReplyGoesOutWholeAndRequestsMeanwhileAreAnsweredAfterIt) {
    // 19200 baud keeps the chunk reply on the wire long enough for two more requests to arrive
    // while it is sent.
    SimProcess sim({"--baud", "19200"});
    ASSERT_TRUE(sim.started()) << show(sim);
    QSerialPort p;
    ASSERT_TRUE(openLine(p, sim.portPath()));
    p.write(FirstImageChunkRequest);
    QByteArray got;
    while (got.size() < 20 && p.waitForReadyRead(5000))
        got += p.readAll();
    ASSERT_GE(got.size(), 20);
    ASSERT_LT(got.size(), 267) << "the reply was to be still going out";
    const QByteArray sysParRead = requests::blockRead(5, 0, 24);
    // Both requests go out while the chunk reply is still being sent.
    p.write(IdentityRequest + sysParRead);
    while (got.size() < 267 + 93 + 35 && p.waitForReadyRead(5000))
        got += p.readAll();
    p.close();
    // 267 + 93 + 35 is the chunk, the identity and a 24-byte area 5 read of 10 + 24 + 1 bytes, in
    // the order they were asked.
    ASSERT_EQ(267 + 93 + 35, got.size());
    const QByteArray chunk = got.left(267), identity = got.mid(267, 93), sysPar = got.mid(360);
    EXPECT_TRUE(proto::checksumOk(chunk));
    EXPECT_EQ(defaultImage().left(256), chunk.mid(10, 256));
    EXPECT_TRUE(proto::checksumOk(identity));
    EXPECT_EQ(proto::ReadIdentity, at(identity, 1));
    EXPECT_TRUE(proto::checksumOk(sysPar));
    EXPECT_EQ(proto::ReadSysPar, at(sysPar, 1));
}

// The adapter is pulled: the device node and the link to it disappear, a port held open fails, and the
// simulator goes on taking commands until it is stopped.
TEST(SimLine, AVanishedDeviceLeavesNoNodeBehind) {
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("ttyQRX"));
    // vanish:2 leaves the first request alone and removes the device on the second.
    SimProcess sim({"--fault", "vanish:2", "--link", link});
    ASSERT_TRUE(sim.started()) << show(sim);
    const QString port = sim.portPath();
    EXPECT_EQ(93, exchange(port, IdentityRequest, 93).size());

    QSerialPort p;
    ASSERT_TRUE(openLine(p, port));
    p.write(IdentityRequest);
    p.waitForBytesWritten(1000);
    // Whatever the port reports first, it never delivers a reply and ends in an error.
    for (int i = 0; i < 100 && p.error() == QSerialPort::NoError; ++i)
        p.waitForReadyRead(50);
    EXPECT_NE(QSerialPort::NoError, p.error());
    EXPECT_TRUE(p.readAll().isEmpty());
    p.close();

    // The node itself is not looked at: another test's pseudo-terminal may take its number at once. The
    // error above says the simulator's side is closed, the missing link that the name went with it.
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    sim.command(QStringLiteral("battery 5"));
    EXPECT_EQ(QStringLiteral("ok battery 5"), sim.lastReply());
    EXPECT_EQ(0, sim.stop()) << show(sim);
    // The simulator's output records that the device vanished.
    EXPECT_TRUE(sim.output().contains(QLatin1String("vanished"))) << show(sim);
}

// --state-dir keeps areas 1 to 7 as areaN.bin files and loads them on the next start.
TEST(SimLine, StateDirKeepsTheAreasBetweenRuns) {
    QTemporaryDir dir;
    const QString stateDir = dir.filePath(QStringLiteral("state"));
    const QByteArray sysPar = QByteArray("system parameters block!");
    {
        SimProcess sim({"--state-dir", stateDir});
        ASSERT_TRUE(sim.started()) << show(sim);
        // Writes 24 bytes to area 5 at address 0, then stops the simulator before the files are
        // checked.
        ASSERT_EQ(0, at(exchange(sim.portPath(), requests::blockWrite(5, 0, sysPar), 13), 10));
        ASSERT_EQ(0, sim.stop()) << show(sim);
    }
    for (int id = 1; id <= 7; ++id)
        EXPECT_TRUE(QFileInfo::exists(QDir(stateDir).filePath(QStringLiteral("area%1.bin").arg(id)))) << id;
    QFile area5(QDir(stateDir).filePath(QStringLiteral("area5.bin")));
    ASSERT_TRUE(area5.open(QIODevice::ReadOnly));
    // area5.bin holds exactly the 24 bytes written, and a file of another size is refused below.
    EXPECT_EQ(sysPar, area5.readAll());
    area5.close();

    {
        SimProcess sim({"--state-dir", stateDir});
        ASSERT_TRUE(sim.started()) << show(sim);
        // A new run serves the saved bytes, with the data at 10 in a 35-byte reply.
        EXPECT_EQ(sysPar, exchange(sim.portPath(), requests::blockRead(5, 0, 24), 35).mid(10, 24));
    }

    // A file of the wrong size is not taken, and the simulator does not start over it.
    ASSERT_TRUE(area5.open(QIODevice::WriteOnly | QIODevice::Truncate));
    area5.write("short");
    area5.close();
    SimProcess refused({"--state-dir", stateDir});
    EXPECT_FALSE(refused.started());
    // Exit code 2, and the file's name in the output, mark the refusal.
    EXPECT_EQ(2, refused.waitForExit());
    EXPECT_TRUE(refused.output().contains(QLatin1String("area5.bin"))) << show(refused);
}

TEST(SimLine, StartsFromAConfigurationFileOrAnInvalidImage) {
    QTemporaryDir dir;
    ConfigurationStore store;
    store.ResetStore();
    store.data()[100] = 0x5A;
    const QString file = dir.filePath(QStringLiteral("site.cnt"));
    // --image loads a saved configuration file. The byte set at 100 appears at reply offset 10 +
    // 100.
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(store, file));
    SimProcess fromFile({"--image", file});
    ASSERT_TRUE(fromFile.started()) << show(fromFile);
    EXPECT_EQ(0x5A, at(exchange(fromFile.portPath(), FirstImageChunkRequest, 267), 10 + 100));

    SimProcess invalid({"--invalid-image"});
    ASSERT_TRUE(invalid.started()) << show(invalid);
    const QByteArray chunk = exchange(invalid.portPath(), FirstImageChunkRequest, 267);
    // --invalid-image reads back 2 at image byte 0, while bytes 1 to 255 match the default image.
    EXPECT_EQ(2, at(chunk, 10));
    EXPECT_EQ(defaultImage().mid(1, 255), chunk.mid(11, 255));
}

TEST(SimLine, TranscriptLinkAndCleanExit) {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("line.jsonl"));
    const QString link = dir.filePath(QStringLiteral("ttyQRX"));
    // --log writes one JSON object per line, and --link makes a symlink to the port that is
    // removed on exit.
    SimProcess sim({"--log", log, "--link", link});
    ASSERT_TRUE(sim.started()) << show(sim);
    EXPECT_EQ(sim.portPath(), QFileInfo(link).symLinkTarget());
    // exchange sends the mode switch first, and the three stray bytes before the request are
    // logged as a skip event of their own.
    EXPECT_EQ(93, exchange(link, QByteArray("xyz") + IdentityRequest, 93).size());
    EXPECT_EQ(0, sim.stop()) << show(sim);
    EXPECT_FALSE(QFileInfo(link).isSymLink());

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList events;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.isEmpty()) continue;
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        ASSERT_FALSE(o.isEmpty()) << line.toStdString();
        EXPECT_TRUE(o.contains(QLatin1String("time")));
        // Only the first 10 hex characters, that is 5 bytes, of each frame are compared.
        events << QStringLiteral("%1 %2 %3 %4")
                      .arg(o.value(QLatin1String("dir")).toString(),
                           o.value(QLatin1String("event")).toString())
                      .arg(o.value(QLatin1String("len")).toInt())
                      .arg(o.value(QLatin1String("hex")).toString().left(10));
    }
    EXPECT_EQ((QStringList{"rx mode 7 42494e4152", "rx skip 3 78797a", "rx frame 5 05050000fb",
                           "tx frame 93 0505580051"}),
              events);
}

// A transcript goes to colleagues with bug reports: it is readable by its owner alone (an older one is made
// so), is never written through a link, and shows "**" for the password's bytes and the check bytes computed
// over them, in logins and in image blocks written and read; --log-secrets keeps them for tests.
TEST(SimLine, TheTranscriptIsPrivateAndHoldsNoPassword) {
    QTemporaryDir dir;
    const QByteArray password = "Pw123456";
    // The password sits at index 4 of the block, so it covers image bytes 20 to 27, and the 8-byte
    // read from 24 catches its last 4 bytes.
    QByteArray block = defaultImage().mid(16, 24); // image bytes 16..39, the password at 20
    block.replace(4, int(password.size()), password);
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "--log-secrets" : "masked");
        const QString log = dir.filePath(keep ? QStringLiteral("kept.jsonl") : QStringLiteral("line.jsonl"));
        // An earlier transcript is first given read rights for group and others, to see that the
        // simulator removes them.
        QFile earlier(log);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.close();
        earlier.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        QStringList options{"--password", QString::fromLatin1(password), "--log", log};
        if (keep) options << "--log-secrets";
        SimProcess sim(options);
        ASSERT_TRUE(sim.started()) << show(sim);
        // A login, a read of the first 256 image bytes, the block write and an 8-byte read from
        // 24, each logged as a request and a reply.
        EXPECT_EQ(0, at(exchange(sim.portPath(), requests::login(password), 6), 4));
        EXPECT_EQ(267, exchange(sim.portPath(), requests::blockRead(1, 0, 256), 267).size());
        EXPECT_EQ(0, at(exchange(sim.portPath(), requests::blockWrite(1, 16, block), 13), 10));
        EXPECT_EQ(19, exchange(sim.portPath(), requests::blockRead(1, 24, 8), 19).size());
        EXPECT_EQ(0, sim.stop());

        // Of the read and write bits for owner, group and others, only the owner's two may remain.
        EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner,
                  QFile::permissions(log) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                             QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
        QStringList masked; // direction, command and bytes masked of every frame
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray all = file.readAll();
        for (const QByteArray& line : all.split('\n')) {
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            if (o.value(QLatin1String("event")) != QLatin1String("frame")) continue;
            const QString hex = o.value(QLatin1String("hex")).toString();
            // Masks replace bytes one for one, so the hex keeps two characters per byte.
            EXPECT_EQ(2 * o.value(QLatin1String("len")).toInt(), hex.size()) << "one mask per byte";
            masked << QStringLiteral("%1 %2 %3")
                          .arg(o.value(QLatin1String("dir")).toString())
                          .arg(o.value(QLatin1String("cmd")).toInt(), 2, 16, QLatin1Char('0'))
                          .arg(hex.count(QLatin1Char('*')) / 2);
        }
        // Each entry gives the direction, the command in hex and the number of masked bytes. All
        // counts are 0 with --log-secrets. Without it, the login request, the 256-byte read reply,
        // the block write request and the 8-byte read reply carry masks.
        const QStringList expected = keep ? QStringList{"rx 11 0", "tx 11 0", "rx 07 0", "tx 07 0",
                                                        "rx 06 0", "tx 06 0", "rx 07 0", "tx 07 0"}
                                          : QStringList{"rx 11 10", "tx 11 0", "rx 07 0", "tx 07 10",
                                                        "rx 06 10", "tx 06 0", "rx 07 0", "tx 07 6"};
        EXPECT_EQ(expected, masked);
        // The password's hex appears in the log only when secrets are kept.
        EXPECT_EQ(keep, all.contains(password.toHex()));
        EXPECT_EQ(keep, all.contains(password.mid(4).toHex())) << "the part read from image byte 24";
    }

    // A link where the transcript should be is not followed.
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link.jsonl"));
    // link.jsonl points at a file that does not exist. A run given that link must refuse to start,
    // exit with 2 and not create the target.
    ASSERT_TRUE(QFile::link(target, link));
    SimProcess linked({"--log", link});
    EXPECT_FALSE(linked.started());
    EXPECT_EQ(2, linked.waitForExit());
    EXPECT_FALSE(QFile::exists(target));
}

TEST(SimLine, HelpDocumentsEveryOptionAndBadOptionsExitWith2) {
    // --help prints the options, fault kinds and standard input commands, then exits 0 without
    // starting.
    SimProcess help({"--help"});
    EXPECT_FALSE(help.started());
    EXPECT_EQ(0, help.waitForExit());
    for (const char* word : {"--link",
                             "--name",
                             "--mod",
                             "--hw",
                             "--fw",
                             "--bl",
                             "--date",
                             "--country",
                             "--imei",
                             "--bound",
                             "--uid",
                             "--key",
                             "--password",
                             "--reset-wait-s",
                             "--restart-ms",
                             "--image",
                             "--invalid-image",
                             "--state-dir",
                             "--fault",
                             "--baud",
                             "--log",
                             "--log-secrets",
                             "silent",
                             "short",
                             "extra",
                             "badsum",
                             "status=K",
                             "echo",
                             "hangup",
                             "garbage",
                             "late=MS",
                             "vanish",
                             "nokey",
                             "input N RAW",
                             "battery V",
                             "arm CODE",
                             "gsm STATE",
                             "fault KIND[:N[:COUNT]]"})
        EXPECT_TRUE(help.output().contains(QLatin1String(word))) << word;

    // Each list must exit with 2. They are an unknown option, a version without a dot, a long
    // name, an unknown fault kind, a 9-character password, a short key, an image that cannot be
    // read, a non-numeric baud and a bare positional word.
    const QStringList bad[] = {{"--bogus"},
                               {"--hw", "1302"},
                               {"--name", "MUCHTOOLONG"},
                               {"--fault", "loud"},
                               {"--password", "123456789"},
                               {"--key", "12"},
                               {"--image", "/nonexistent/x.cnt"},
                               {"--baud", "fast"},
                               {"extra"}};
    for (const QStringList& args : bad) {
        SimProcess sim(args);
        EXPECT_FALSE(sim.started()) << args.join(' ').toStdString();
        EXPECT_EQ(2, sim.waitForExit()) << args.join(' ').toStdString();
        // Every refusal message starts with the program name and a colon.
        EXPECT_TRUE(sim.output().startsWith(QLatin1String("qrx-sim: "))) << show(sim);
    }
}

} // namespace
