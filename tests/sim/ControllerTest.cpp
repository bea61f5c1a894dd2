/*
 * Drives the simulated controller directly, without a serial line. Each test builds Request values
 * with the protocol helpers, hands them to Controller::answer together with an explicit steady
 * time, and inspects the optional reply frame, the controller's areas and its live state. Because
 * every call carries its time, restart silence, the password-reset wait, relay scenarios, the
 * clock and drifting readings can be checked at exact instants, and advance lets time pass without
 * a request. An absent reply means the controller stayed silent. The last two tests cover the
 * console: runConsoleCommand changes a Controller and a FaultPlan, and ConsoleLines cuts standard
 * input into bounded lines.
 */
#include "sim/Controller.h"
#include "sim/Console.h"
#include "sim/Faults.h"

#include "link/Protocol.h"
#include "store/DefaultImage.h"

#include <QSet>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace qrx;
using namespace qrx::sim;

namespace {

// Times below are offsets in milliseconds from T0, the same unit as restartMs and resetWaitMs.
constexpr qint64 T0 = 1000000; // any steady time

Controller::Settings settings() {
    Controller::Settings s;
    s.identity.deviceName = QStringLiteral("QRX417");
    s.identity.modification = QStringLiteral("H");
    s.identity.firmware = 0x0102;
    // With restartMs at 2000, the controller stays silent until two seconds after a restart;
    // resetWaitMs at 1000 is the delay before an empty login clears the password.
    s.restartMs = 2000;
    s.resetWaitMs = 1000;
    return s;
}

Request request(std::uint8_t command, const QByteArray& payload = {}) {
    return Request{command, payload};
}
Request blockWrite(int areaId, std::uint32_t address, const QByteArray& data) {
    return request(proto::area(areaId)->write,
                   proto::blockWritePayload(address, data.constData(), int(data.size())));
}
Request blockRead(int areaId, std::uint32_t address, int n) {
    return request(proto::area(areaId)->read, proto::blockReadPayload(address, n));
}
Request login(const QByteArray& password) {
    // Pads the password with zero bytes to the login payload size; leftJustified does not cut a
    // longer password.
    return request(proto::Login, password.leftJustified(proto::LoginPayloadSize, '\0'));
}
Request control(int action, int target, int parameter = 0) {
    // The control payload is three bytes: action, target, parameter.
    return request(proto::Control, QByteArray::fromStdString({char(action), char(target), char(parameter)}));
}

std::uint8_t at(const QByteArray& b, int i) {
    return static_cast<std::uint8_t>(b.at(i));
}
// Status byte of a short-write reply (6 bytes) or a block-write acknowledgement (13 bytes).
int status(const std::optional<QByteArray>& reply) {
    if (!reply) return -1;
    // A block-write ack has a six-byte address and count header before its status, so the status
    // sits at offset 10 instead of 4. A missing reply gives -1, which matches no status.
    return reply->size() == proto::BlockWriteAckSize ? at(*reply, 10) : at(*reply, 4);
}

// Every reply is a whole frame: start byte, the request's command, its own payload length, a valid check
// byte.
void expectFrame(const std::optional<QByteArray>& reply, std::uint8_t command, int size) {
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(size, reply->size());
    EXPECT_EQ(proto::StartByte, at(*reply, 0));
    EXPECT_EQ(command, at(*reply, 1));
    // The length field must equal the frame size minus FrameOverhead, the bytes around the
    // payload.
    EXPECT_EQ(reply->size() - proto::FrameOverhead, proto::getU16(*reply, 2));
    EXPECT_TRUE(proto::checksumOk(*reply));
}

TEST(Controller, AnswersEveryCommandWithItsReply) {
    struct Case {
        const char* name;
        Request request;
        int size;
    };
    // Each expected size is the overhead of 5 plus the payload: 88 for identity, 1 for a status, 8
    // for a block ack, and 6 plus 256 for the block read.
    const Case cases[] = {
        {"identity", request(proto::ReadIdentity), 93},
        {"state", request(proto::ReadState), 41},
        {"key", request(proto::ReadKey), 17},
        {"aux", request(proto::ReadAux), 21},
        {"clock", request(proto::SetClock, QByteArray::fromHex("1e0506070809")), 6},
        {"reconfigure", request(proto::Reconfigure, QByteArray(1, '\0')), 6},
        {"login", login(""), 6},
        {"control", control(0, 0), 6},
        {"block write", blockWrite(5, 0, QByteArray(24, 'x')), 13},
        {"block read", blockRead(6, 256, 256), 267},
        {"restart", request(proto::Restart, QByteArray(1, '\0')), 6},
    };
    Controller c(settings(), T0);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::optional<QByteArray> reply = c.answer(k.request, T0);
        expectFrame(reply, k.request.command, k.size);
        // Only replies that carry a status have it checked; the read replies carry records
        // instead.
        if (k.size == 6 || k.size == 13) {
            EXPECT_EQ(0, status(reply));
        }
    }
    // Bytes 4 to 91 of the identity reply are the configured identity record, still unchanged five
    // seconds later.
    EXPECT_EQ(settings().identity.encode(), c.answer(request(proto::ReadIdentity), T0 + 5000)->mid(4, 88));
}

TEST(Controller, BlocksRoundTripInEveryAreaAndStayInside) {
    Controller c(settings(), T0);
    // Each area gets its own pattern, so a block that landed in another area would show up on
    // read-back.
    for (int id = 1; id <= AreaCount; ++id) {
        SCOPED_TRACE(id);
        const int size = areaSize(id);
        QByteArray pattern(size, '\0');
        for (int i = 0; i < size; ++i)
            pattern[i] = char((i * 7 + id) & 0xFF);
        // Writes go in chunks of MaxChunk, and the last chunk is shorter when the area size is not
        // a multiple of it.
        for (int o = 0; o < size; o += proto::MaxChunk) {
            const std::optional<QByteArray> ack =
                c.answer(blockWrite(id, o, pattern.mid(o, proto::MaxChunk)), T0);
            expectFrame(ack, proto::area(id)->write, 13);
            EXPECT_EQ(0, status(ack));
            EXPECT_EQ(std::uint32_t(o), proto::getU32(*ack, 4)); // address and count echoed
            // The ack echoes min(MaxChunk, size - o), the number of bytes actually written.
            EXPECT_EQ(std::min(proto::MaxChunk, size - o), proto::getU16(*ack, 8));
        }
        QByteArray back;
        for (int o = 0; o < size; o += proto::MaxChunk) {
            const int n = std::min(proto::MaxChunk, size - o);
            const std::optional<QByteArray> reply = c.answer(blockRead(id, o, n), T0);
            // A read reply is the 5 overhead bytes, a six-byte header and n data bytes, so the
            // data starts at offset 10.
            expectFrame(reply, proto::area(id)->read, n + 11);
            back += reply->mid(10, n);
        }
        EXPECT_EQ(pattern, back);

        // The last byte is inside; one more is not, and neither is an address that wraps around.
        EXPECT_EQ(0, status(c.answer(blockWrite(id, size - 1, "z"), T0)));
        // Status 3 refuses a write that would end one byte past the area.
        EXPECT_EQ(3, status(c.answer(blockWrite(id, size - 1, "zz"), T0)));
        // Address 0xFFFFFFFF plus one byte would wrap to 0 in 32-bit arithmetic; it must be
        // refused rather than written at the start of the area.
        EXPECT_EQ(3, status(c.answer(blockWrite(id, 0xFFFFFFFFu, "z"), T0)));
        EXPECT_EQ('z', c.area(id).at(size - 1));
        EXPECT_TRUE(c.answer(blockRead(id, size - 1, 1), T0).has_value());
        // Reads out of range get no reply at all, where writes get a status.
        EXPECT_FALSE(c.answer(blockRead(id, size - 1, 2), T0).has_value());
        EXPECT_FALSE(c.answer(blockRead(id, 0xFFFFFFFFu, 1), T0).has_value());
    }
    // A count that does not match the data sent is refused too.
    Request lying = blockWrite(5, 0, "abcd");
    // The count field at payload offset 4 is raised to 5 while only four data bytes follow.
    proto::putU16(lying.payload, 4, 5);
    EXPECT_EQ(3, status(c.answer(lying, T0)));
    // Area 5 still holds its pattern byte at offset 0, (0 * 7 + 5) = 5, so the refused write
    // changed nothing.
    EXPECT_NE('a', c.area(5).at(0));
}

TEST(Controller, StartsFromTheFactoryAreas) {
    Controller c(settings(), T0);
    const auto& image = DefaultImage();
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(image.data()), int(image.size())), c.area(1));
    EXPECT_EQ(QByteArray::fromHex("00004040404040404000"), c.area(4));
    // Area 7 starts as 4096 bytes of 0xFF, and area 6 has the 18032-byte length of the protocol's
    // area table.
    EXPECT_EQ(QByteArray(4096, char(0xFF)), c.area(7));
    EXPECT_EQ(18032, c.area(6).size());
}

TEST(Controller, ProtectsWritesControlAndTheKeyUntilThePasswordIsPresented) {
    struct Case {
        const char* name;
        Request request;
        int before; // status, or the reply's size for reads
        int after;
    };
    // Setting the clock is not protected: it succeeds with and without the password.
    const Case cases[] = {
        {"block write", blockWrite(1, 0, "x"), 2, 0},
        {"reconfigure", request(proto::Reconfigure, QByteArray(1, '\0')), 2, 0},
        {"control", control(2, 0, 1), 2, 0},
        {"clock", request(proto::SetClock, QByteArray::fromHex("1e0506070809")), 0, 0},
    };
    Controller c(settings(), T0);
    // setPassword also stores the password in area 1, where logins are compared against it.
    c.setPassword("secret");
    for (const Case& k : cases)
        EXPECT_EQ(k.before, status(c.answer(k.request, T0))) << k.name;
    // The key read answers with a bare status frame; reads of areas, identity and state are never protected.
    const std::optional<QByteArray> key = c.answer(request(proto::ReadKey), T0);
    expectFrame(key, proto::ReadKey, 6);
    // Refused, the key read answers with a 6-byte frame carrying status 2 instead of its 17-byte
    // record.
    EXPECT_EQ(2, status(key));
    EXPECT_TRUE(c.answer(blockRead(1, 0, 256), T0).has_value());
    EXPECT_TRUE(c.answer(request(proto::ReadState), T0).has_value());

    // A wrong password answers status 2 and leaves the protected commands closed.
    EXPECT_EQ(2, status(c.answer(login("wrong"), T0)));
    EXPECT_EQ(0, status(c.answer(login("secret"), T0)));
    for (const Case& k : cases)
        EXPECT_EQ(k.after, status(c.answer(k.request, T0))) << k.name;
    // After a login, the key read returns its full 17-byte record.
    EXPECT_EQ(17, c.answer(request(proto::ReadKey), T0)->size());

    // Accepted until a wrong password, a restart or a cut line.
    EXPECT_EQ(2, status(c.answer(login("wrong"), T0)));
    // The wrong password closed the session that the earlier correct login had opened.
    EXPECT_EQ(2, status(c.answer(blockWrite(1, 0, "x"), T0)));
    c.answer(login("secret"), T0);
    c.cutLine();
    EXPECT_FALSE(c.loggedIn());
    c.answer(login("secret"), T0);
    // The restart itself succeeds with status 0 and still ends the session.
    EXPECT_EQ(0, status(c.answer(request(proto::Restart, QByteArray(1, '\0')), T0)));
    EXPECT_FALSE(c.loggedIn());
}

TEST(Controller, ComparesOnlyTheCharactersBeforeTheFirstZero) {
    Controller c(settings(), T0);
    c.setPassword("pass1234");
    // The stored password is followed by a zero inside its nine-byte field.
    EXPECT_EQ(QByteArray("pass1234\0", 9), c.area(1).mid(ImagePasswordOffset, ImagePasswordSize));
    EXPECT_EQ(
        0, status(c.answer(request(proto::Login, QByteArray("pass1234\x7F", 9)), T0))); // ninth byte ignored
    EXPECT_EQ(2, status(c.answer(login("pass123"), T0)));

    Controller open(settings(), T0); // no password: any login is accepted, nothing is refused
    EXPECT_EQ(0, status(open.answer(login("whatever"), T0)));
    EXPECT_EQ(0, status(open.answer(login(""), T0)));
    // Without a password, an empty login is accepted and starts no reset wait.
    EXPECT_FALSE(open.resetRunning());
}

TEST(Controller, EmptyPasswordClearsThePasswordAfterTheWait) {
    Controller c(settings(), T0); // resetWaitMs 1000
    c.setPassword("secret");
    const QByteArray image = c.area(1);
    // With a password set, an empty login is refused but starts the reset wait at T0.
    EXPECT_EQ(2, status(c.answer(login(""), T0)));
    EXPECT_TRUE(c.resetRunning());
    // The second empty login leaves the deadline at T0 + 1000, not T0 + 1500.
    EXPECT_EQ(2, status(c.answer(login(""), T0 + 500))); // does not start the wait again
    c.advance(T0 + 999);
    EXPECT_TRUE(c.isProtected());
    // The password clears exactly when resetWaitMs has passed.
    c.advance(T0 + 1000);
    EXPECT_FALSE(c.isProtected());
    EXPECT_EQ(0, status(c.answer(blockWrite(5, 0, "x"), T0 + 1001)));
    QByteArray expected = image;
    expected.replace(ImagePasswordOffset, ImagePasswordSize, QByteArray(ImagePasswordSize, '\0'));
    // Only the password bytes of area 1 are zeroed, and the rest of the image stays as it was.
    EXPECT_EQ(expected, c.area(1)); // only the password went

    // A restart or a cut line abandons the wait.
    for (int way = 0; way < 2; ++way) {
        Controller d(settings(), T0);
        d.setPassword("secret");
        d.answer(login(""), T0);
        // Way 0 logs in and restarts, way 1 cuts the line. Either way the pending clear never
        // happens, even at T0 + 5000.
        if (way == 0) {
            d.answer(login("secret"), T0);
            d.answer(request(proto::Restart, QByteArray(1, '\0')), T0);
        } else {
            d.cutLine();
        }
        d.advance(T0 + 5000);
        EXPECT_TRUE(d.isProtected()) << way;
    }
}

TEST(Controller, RestartSilencesTheControllerAndTakesTheImagesPassword) {
    Controller c(settings(), T0);
    c.setPassword("old");
    c.answer(login("old"), T0);
    QByteArray image = c.area(1);
    // A new password is written into the image's first block while the old one is still in force.
    image.replace(ImagePasswordOffset, 3, "new");
    c.answer(blockWrite(1, 0, image.left(256)), T0);
    // The old password still works, because area 1's password takes effect only at restart.
    EXPECT_EQ(0, status(c.answer(login("old"), T0))); // the written password waits for the restart
    // Relay 2 is switched on so the test can show that the restart turns outputs off.
    c.answer(control(2, 1, 1), T0);
    EXPECT_EQ(0, status(c.answer(request(proto::Restart, QByteArray(1, '\0')), T0)));

    // For restartMs the controller answers nothing, logins included, and it replies again at
    // exactly T0 + 2000.
    EXPECT_FALSE(c.answer(request(proto::ReadIdentity), T0 + 1999).has_value());
    EXPECT_FALSE(c.answer(login("new"), T0 + 1999).has_value());
    EXPECT_TRUE(c.answer(request(proto::ReadIdentity), T0 + 2000).has_value());
    // After the restart, only the password from the written image is accepted.
    EXPECT_EQ(2, status(c.answer(login("old"), T0 + 2000)));
    EXPECT_EQ(0, status(c.answer(login("new"), T0 + 2000)));
    EXPECT_EQ(0, c.state(T0 + 2000).outputStates); // outputs switched off
}

TEST(Controller, ControlCommandsChangeTheLiveState) {
    Controller c(settings(), T0);
    struct Arm {
        int action;
        int code;
    };
    // Actions 0, 3 and 1 set the arm state to 2, 3 and 0 respectively.
    for (const Arm a : {Arm{0, 2}, Arm{3, 3}, Arm{1, 0}}) {
        EXPECT_EQ(0, status(c.answer(control(a.action, 0), T0)));
        EXPECT_EQ(a.code, c.state(T0).armState);
    }
    c.answer(control(2, 1, 1), T0); // relay 2 on
    c.answer(control(2, 6, 1), T0); // output 5 on
    // Target 1 is bit 1 and target 6 is bit 6, so the outputs read 0x02 | 0x40 = 0x42.
    EXPECT_EQ(0x42, c.state(T0).outputStates);
    // Parameter 2 switches the target off, leaving 0x02.
    c.answer(control(2, 6, 2), T0);
    EXPECT_EQ(0x02, c.state(T0).outputStates);

    c.answer(control(2, 0, 4), T0); // scenario 2 on relay 1: on, off, on, off, then off
    const int relay1[] = {1, 0, 1, 0, 0};
    // Sampled at the middle of each second, T0 + 500 to T0 + 4500, relay 1 reads 1, 0, 1, 0 and
    // then stays 0 once the scenario ends.
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(relay1[s], c.state(T0 + 500 + 1000 * s).outputStates & 1) << s;

    c.answer(control(4, 2), T0); // input 3 simulated for a while
    // Action 4 on target 2 sets input bit 0x04, and it has lapsed by 60 seconds.
    EXPECT_EQ(0x04, c.state(T0 + 100).inputStates);
    EXPECT_EQ(0, c.state(T0 + 60000).inputStates);

    // Each is refused with status 3: target 7, parameter 17 and parameter 0 for action 2, target
    // 16 for action 4, and the unknown action 5.
    for (const Request& bad :
         {control(2, 7, 1), control(2, 0, 17), control(2, 0, 0), control(4, 16), control(5, 0)})
        EXPECT_EQ(3, status(c.answer(bad, T0)));
}

TEST(Controller, ClockRunsFromTheSetTime) {
    Controller c(settings(), T0);
    // The six payload bytes are year, month, day, hour, minute and second, so 0x1e is year 30.
    c.answer(request(proto::SetClock, QByteArray::fromHex("1e0506070809")), T0); // 06.05.30 07:08:09
    // The clock keeps running, so up to five seconds of slack are allowed.
    EXPECT_LE(std::abs(QDateTime(QDate(2030, 5, 6), QTime(7, 8, 9)).secsTo(c.clock())), 5);
    const StateRecord s = c.state(T0);
    EXPECT_EQ(30, s.year);
    EXPECT_EQ(5, s.month);
    EXPECT_EQ(6, s.day);
    // 31.12.99 23:59:99, as the tool lets it through, rolls over into the next century's first minute.
    c.answer(request(proto::SetClock, QByteArray::fromHex("630c1f173b63")), T0);
    // Second 99 carries over: 23:59:00 plus 99 seconds is 00:00:39 of the next day, which turns
    // 31.12.2099 into 01.01.2100.
    EXPECT_LE(std::abs(QDateTime(QDate(2100, 1, 1), QTime(0, 0, 39)).secsTo(c.clock())), 5);
}

TEST(Controller, LiveValuesWanderAroundTheirLevels) {
    Controller c(settings(), T0);
    // Input numbers given to setInputLevel count from 1, so input 2 is inputs[1].
    c.setInputLevel(2, 3000);
    const StateRecord early = c.state(T0 + 100);
    // At T0 + 100 the modem state is still 0 with no signal bits, and by T0 + 10000 it reads 8.
    EXPECT_EQ(0, early.gsmState); // the modem starts, then registers
    EXPECT_EQ(0, early.signal & 0x1F);
    QSet<int> seen;
    for (int i = 0; i < 50; ++i) {
        const StateRecord s = c.state(T0 + 10000 + i);
        EXPECT_NEAR(3000, s.inputs[1], 20);
        EXPECT_NEAR(1200, s.inputs[0], 20);
        // supply is kept in tenths, as the console's "supply 13.8" reading back as 138 shows.
        EXPECT_NEAR(123, s.supply, 2);
        EXPECT_EQ(0x02, s.inputStates); // input 2 sits above mid-scale
        EXPECT_EQ(8, s.gsmState);
        EXPECT_GT(s.signal & 0x1F, 0);
        EXPECT_EQ(0x60, s.signal & 0x60); // mains and battery present
        EXPECT_EQ(0x03, s.valid);
        seen.insert(s.inputs[0]);
    }
    EXPECT_GT(seen.size(), 1); // it does move

    c.setSupply(0);
    c.setBattery(255);
    const StateRecord off = c.state(T0 + 20000);
    EXPECT_EQ(0, off.supply);
    EXPECT_EQ(0, off.signal & 0x60);
    // With supply 0 and battery 255, both presence bits clear and the modem state reads 2.
    EXPECT_EQ(2, off.gsmState);
}

TEST(Console, CommandsChangeTheControllerAndBadOnesAreRefused) {
    Controller c(settings(), T0);
    FaultPlan faults;
    const auto run = [&](const char* line) {
        // The last argument is the number of requests so far, and an empty error text means the
        // command was accepted.
        return runConsoleCommand(QString::fromLatin1(line), c, faults, 10).error;
    };
    EXPECT_EQ(QString(), run("key 0102030405060708"));
    EXPECT_EQ(QStringLiteral("0102030405060708"), c.keyRecord().codeText());
    EXPECT_TRUE(c.keyRecord().keyPresent());
    EXPECT_EQ(QString(), run("nokey"));
    EXPECT_FALSE(c.keyRecord().keyPresent());
    // Extra spaces around and between the words are tolerated.
    EXPECT_EQ(QString(), run("  input 16   4000 "));
    EXPECT_EQ(QString(), run("battery 254"));
    EXPECT_EQ(QString(), run("arm 1"));
    EXPECT_EQ(QString(), run("gsm 10"));
    EXPECT_EQ(QString(), run("supply 13.8"));
    const StateRecord s = c.state(T0);
    EXPECT_EQ(254, s.battery);
    EXPECT_EQ(1, s.armState);
    EXPECT_EQ(10, s.gsmState);
    EXPECT_NEAR(138, s.supply, 2);
    // "gsm auto" hands the modem state back to the simulation, which reads 0 at T0.
    EXPECT_EQ(QString(), run("gsm auto"));
    EXPECT_EQ(0, c.state(T0).gsmState);

    EXPECT_EQ(QString(), run("fault silent:2:0"));
    // With 10 requests counted, N = 2 makes request 12 the silent one, not request 11.
    EXPECT_FALSE(faults.hits(11).silent); // N counts from the next request
    EXPECT_TRUE(faults.hits(12).silent);
    EXPECT_EQ(QString(), run("fault clear"));
    EXPECT_FALSE(faults.hits(12).silent);

    // Each line is refused: a key of four bytes instead of eight, input 17, level 4096, a missing
    // value, a non-numeric arm state, gsm 256, supply 30, an unknown fault, an unknown command and
    // an empty line.
    for (const char* bad : {"key 01020304", "input 17 0", "input 1 4096", "battery", "arm x", "gsm 256",
                            "supply 30", "fault loud", "dance", ""})
        EXPECT_FALSE(run(bad).isEmpty()) << bad;
}

// Standard input is cut into lines however it arrives; a line that never ends is not kept whole.
TEST(Console, LinesAreCutWhereverTheInputBreaksAndAnOverlongOneIsRefused) {
    ConsoleLines lines;
    // An unfinished line is held back until its newline arrives.
    EXPECT_TRUE(lines.feed("bat").isEmpty());
    QList<ConsoleLines::Line> got = lines.feed("tery 5\narm 2\n\nsig");
    ASSERT_EQ(3, got.size());
    EXPECT_EQ("battery 5", got[0].bytes);
    EXPECT_EQ("arm 2", got[1].bytes);
    // An empty line between two newlines is still delivered, while the trailing "sig" waits for
    // its newline.
    EXPECT_EQ("", got[2].bytes);
    EXPECT_FALSE(got[0].tooLong || got[1].tooLong || got[2].tooLong);

    const QByteArray flood(10 * ConsoleLines::MaxLine, 'x');
    for (int i = 0; i < 100; ++i)
        EXPECT_TRUE(lines.feed(flood).isEmpty());
    got = lines.feed("x\nnokey\n");
    ASSERT_EQ(2, got.size());
    EXPECT_TRUE(got[0].tooLong);
    // The delivered line keeps its first MaxLine bytes, the held "sig" and MaxLine - 3 x's, and is
    // flagged tooLong.
    EXPECT_EQ(QByteArray("sig") + QByteArray(ConsoleLines::MaxLine - 3, 'x'), got[0].bytes);
    // The line after the overlong one is read normally.
    EXPECT_EQ("nokey", got[1].bytes);
    EXPECT_FALSE(got[1].tooLong);

    // Exactly MaxLine bytes still make a line.
    got = lines.feed(QByteArray(ConsoleLines::MaxLine, 'y') + '\n');
    ASSERT_EQ(1, got.size());
    EXPECT_FALSE(got[0].tooLong);
}

} // namespace
