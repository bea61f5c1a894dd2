// The polling cycle against the simulated controller on a paced pseudo-terminal, seen through a recording
// display.
#include "commands/LiveDisplay.h"
#include "commands/LiveTexts.h"
#include "commands/PollingThread.h"
#include "link/IdentityTexts.h"
#include "store/Texts.h"
#include "support/SimProcess.h"
#include "support/Waiting.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace qrx;

namespace {

// Everything the cycle shows, one word a change, in the order it arrived.
class Recorder : public LiveDisplay {
public:
    // The page answered through shownPage. Tests switch it while the polling thread keeps cycling.
    std::atomic<int> page{0};
    // Answered through controllerTimeEditing; while it is true, the clock page must not overwrite
    // the controller time.
    bool editing = false;
    // Answered through password. The key-page test fills it only when it wants the login to
    // succeed.
    std::array<std::uint8_t, 9> pass{};

    // Checked by position, so tests can tell which change came first and where each cycle starts.
    QStringList events;
    QString lastMessage, refusal, lastKey, gsmText;
    bool refusalRed = false;
    StateRecord lastState, lastPower;
    // Stays -1 until an input reading arrives; lastLive keeps that reading's flag.
    int lastRaw = -1;
    bool lastLive = false;
    IdentityRecord lastIdentity;
    // Incremented by each question asked from a thread other than the Recorder's own; every test
    // that checks it expects 0.
    int questionsOffThread = 0;

    int shownPage() const override {
        count();
        return page;
    }
    bool controllerTimeEditing() const override {
        count();
        return editing;
    }
    std::array<std::uint8_t, 9> password() const override {
        count();
        return pass;
    }

    // The device name is part of the event, so tests can tell the "--------" placeholder shown
    // without a device from a real name.
    void showIdentity(const IdentityRecord& r) override {
        lastIdentity = r;
        events << QStringLiteral("identity:") + identityTexts(r).deviceName;
    }
    void showLink(bool answering, const QString& m) override {
        lastMessage = m;
        events << (answering ? QStringLiteral("link:on") : QStringLiteral("link:off"));
    }
    void showLastMessage(const QString& m) override {
        lastMessage = m;
        events << QStringLiteral("message");
    }
    // An empty text that is not red is how a cycle clears the action line.
    void showRefusal(const QString& t, bool red) override {
        refusal = t;
        refusalRed = red;
        events << QStringLiteral("refusal");
    }
    void showControllerState(const StateRecord& s, const QString& g) override {
        lastState = s;
        gsmText = g;
        events << QStringLiteral("state");
    }
    void showControllerStateLost() override { events << QStringLiteral("state-lost"); }
    void showPcTime(const QDateTime&) override { events << QStringLiteral("pc-time"); }
    void showControllerTime(const StateRecord&) override { events << QStringLiteral("controller-time"); }
    // The event carries the battery byte, so the ordering test can read the levels back from
    // events alone.
    void showPower(const StateRecord& s) override {
        lastPower = s;
        events << QStringLiteral("power:") + QString::number(s.battery);
    }
    void showPowerLost() override { events << QStringLiteral("power-lost"); }
    void showInputReading(int input, int raw, bool live) override {
        lastRaw = raw;
        lastLive = live;
        events << QStringLiteral("input%1").arg(input);
    }
    void showKeyTitles(bool red) override {
        events << (red ? QStringLiteral("titles:red") : QStringLiteral("titles"));
    }
    void showLoginRefused() override { events << QStringLiteral("login-refused"); }
    void showKey(const QString& code) override {
        lastKey = code;
        events << QStringLiteral("key");
    }

    // count matches whole events only. has matches prefixes, so has("state") is also true for
    // "state-lost".
    int count(const QString& e) const { return int(events.count(e)); }
    bool has(const QString& prefix) const {
        for (const QString& e : events)
            if (e.startsWith(prefix)) return true;
        return false;
    }

private:
    // The questions are answered on the display's own thread.
    void count() const {
        // The questions are const overrides, hence the const_cast to bump the counter. The check
        // compares the caller's thread with the object's thread.
        if (QThread::currentThread() != thread()) ++const_cast<Recorder*>(this)->questionsOffThread;
    }
};

// The default supported versions decide which identities the unsupported tests see refused.
LinkContext linkTo(const QString& port) {
    return {port, DefaultOperationMessages(), DefaultSupportedVersions()};
}

class PollingTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Recorder display;
    std::unique_ptr<SimProcess> sim;
    std::unique_ptr<PollingThread> polling;

    void TearDown() override {
        polling.reset(); // stops the thread before the simulator goes
        sim.reset();
    }

    // The simulator always runs at 19200 baud with the extra options appended. A failed start
    // prints the simulator's output.
    void startSim(QStringList options = {}) {
        sim = std::make_unique<SimProcess>(QStringList{QStringLiteral("--baud"), QStringLiteral("19200")} +
                                           options);
        ASSERT_TRUE(sim->started()) << sim->output().toStdString();
    }
    void poll(const QString& port) {
        // The thread keeps a pointer to the fixture's display, which is declared before polling,
        // so the display outlives the thread.
        polling = std::make_unique<PollingThread>(linkTo(port), &display);
        polling->start();
    }
    // Waits for `n` more cycles to end and their changes to arrive.
    bool cycles(int n) {
        // The target is counted from the cycles already run. The second wait's predicate delivers
        // any changes the thread has posted, so the Recorder holds them before this returns.
        const int target = polling->Cycles + n;
        return waitUntil([&] { return polling->Cycles >= target; }) && waitUntil([] {
                   QCoreApplication::sendPostedEvents();
                   return true;
               });
    }
    // "missing/port" lies in a subdirectory that does not exist, so opening that port fails every
    // time.
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(PollingTest, WithoutAControllerEveryCycleShowsNoDeviceAndKeepsSearching) {
    poll(path("missing/port"));
    ASSERT_TRUE(cycles(3));
    EXPECT_FALSE(polling->Connected);
    // Each cycle: no identity, the link lost with the read's text, the action line emptied; nothing else.
    ASSERT_GE(display.events.size(), 9);
    // Events are read in steps of three, one cycle each; any trailing partial cycle is left
    // unchecked.
    for (int i = 0; i + 2 < display.events.size(); i += 3) {
        EXPECT_EQ(QStringLiteral("identity:--------"), display.events[i]) << i;
        EXPECT_EQ(QStringLiteral("link:off"), display.events[i + 1]) << i;
        EXPECT_EQ(QStringLiteral("refusal"), display.events[i + 2]) << i;
    }
    // The last cycle left the action line empty and uncoloured, while lastMessage holds the failed
    // read's text.
    EXPECT_TRUE(display.refusal.isEmpty());
    EXPECT_FALSE(display.refusalRed);
    EXPECT_FALSE(display.lastMessage.isEmpty());
    EXPECT_EQ(0, display.questionsOffThread);
}

// The simulator option to set, its value, and the refusal the display must show for it.
struct Refused {
    const char* option;
    const char* value;
    const char* text;
};

class UnsupportedTest : public PollingTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(UnsupportedTest, ShowsTheRefusalInRedAndReadsNothingButTheIdentity) {
    // The simulator logs every frame it receives to this file as JSON lines.
    const QString log = path("line.jsonl");
    startSim({QStringLiteral("--") + QLatin1String(GetParam().option), QString::fromUtf8(GetParam().value),
              QStringLiteral("--log"), log});
    poll(sim->portPath());
    ASSERT_TRUE(cycles(3));
    EXPECT_TRUE(polling->Connected);
    EXPECT_EQ(QString::fromUtf8(GetParam().text), display.refusal);
    EXPECT_TRUE(display.refusalRed);
    EXPECT_FALSE(display.has(QStringLiteral("state")));
    // Stopping polling first means no frame is added while the log is read.
    polling.reset();
    const auto frames = receivedFrames(log);
    ASSERT_GE(frames.size(), 3u);
    for (const QJsonObject& f : frames)
        EXPECT_EQ(0x05, f.value(QStringLiteral("cmd")).toInt()); // identity reads only
}

// There is one case per identity field, each named after its option. The "mod" case shows the
// simulator's firmware as 01.02 when --fw is not given.
INSTANTIATE_TEST_SUITE_P(ModelAndVersion, UnsupportedTest,
                         ::testing::Values(Refused{"name", "QRX209", "Устройство QRX209 не поддерживается"},
                                           Refused{"fw", "01.03", "Версия H.01.03 не поддерживается"},
                                           Refused{"mod", "HX", "Версия HX.01.02 не поддерживается"}),
                         [](const auto& info) { return std::string(info.param.option); });

// The GSM, arm and input values are set before polling starts, so the first state already carries
// them.
TEST_F(PollingTest, ConnectedRootPageCycleShowsIdentityLinkAndStateInOrder) {
    startSim({QStringLiteral("--fw"), QStringLiteral("01.04")});
    sim->command(QStringLiteral("gsm 8"));
    sim->command(QStringLiteral("arm 2"));
    sim->command(QStringLiteral("input 3 3000"));
    poll(sim->portPath());
    ASSERT_TRUE(waitUntil([&] { return display.count(QStringLiteral("state")) >= 3; }));
    EXPECT_TRUE(polling->Connected);
    EXPECT_FALSE(polling->searching());
    // Every cycle's changes arrive whole and in the cycle's order, never interleaved with the next cycle's.
    const QStringList cycle = {QStringLiteral("identity:QRX417"), QStringLiteral("link:on"),
                               QStringLiteral("state")};
    // Any trailing partial cycle is skipped by the loop bound.
    for (int i = 0; i + 2 < display.events.size(); i += 3)
        for (int k = 0; k < 3; ++k)
            ASSERT_EQ(cycle[k], display.events[i + k]) << "event " << i + k;
    // GSM code 8 reads as the home-network registration text.
    EXPECT_EQ(QStringLiteral("Зарегистрирован в домашней сети"), display.gsmText);
    EXPECT_EQ(2, display.lastState.armState);
    // Input 3 at raw 3000 shows up as bit 0x04 of inputStates.
    EXPECT_EQ(0x04, display.lastState.inputStates & 0x04);
    EXPECT_EQ(QStringLiteral("H.01.04"), identityTexts(display.lastIdentity).versionId());
    EXPECT_EQ(0, display.questionsOffThread);
}

TEST_F(PollingTest, ChangesOfTheControllerArriveInTheOrderTheyHappened) {
    startSim();
    // Page 11 makes each cycle read and show power.
    display.page = 11;
    poll(sim->portPath());
    ASSERT_TRUE(waitUntil([&] { return display.has(QStringLiteral("power:")); }));
    for (int level : {40, 41, 42, 43}) {
        sim->command(QStringLiteral("battery %1").arg(level));
        ASSERT_TRUE(waitUntil([&] { return display.lastPower.battery == level; }));
    }
    // Once a level was shown, no older one follows it.
    QList<int> shown;
    // Levels other than the two excluded ones are gathered, with repeats from consecutive cycles
    // collapsed, and must match the set sequence exactly.
    for (const QString& e : display.events)
        if (e.startsWith(QLatin1String("power:")) && e != QLatin1String("power:87") &&
            e != QLatin1String("power:88"))
            if (shown.isEmpty() || shown.last() != e.mid(6).toInt()) shown << e.mid(6).toInt();
    EXPECT_EQ((QList<int>{40, 41, 42, 43}), shown);
}

// Each step switches the page under a running thread. Polling starts only on the first step.
TEST_F(PollingTest, PageStepsReadWhatTheirPageShows) {
    startSim();
    sim->command(QStringLiteral("input 2 2500"));
    struct Step {
        int page;
        const char* event;
    } steps[] = {{10, "controller-time"}, {11, "power:"}, {15, "input2"}, {22, ""}};
    for (const Step& s : steps) {
        display.events.clear();
        display.page = s.page;
        if (!polling) poll(sim->portPath());
        ASSERT_TRUE(cycles(3)) << s.page;
        // Skip the cycle that may have begun on the page before.
        const int from = int(display.events.lastIndexOf(QStringLiteral("identity:QRX417"), -4));
        const QStringList last = display.events.mid(from);
        // An empty event marks a page that adds nothing checked beyond identity and link.
        if (*s.event)
            EXPECT_TRUE(last.join(' ').contains(QLatin1String(s.event)))
                << s.page << " " << last.join(' ').toStdString();
        else
            EXPECT_EQ((QStringList{QStringLiteral("identity:QRX417"), QStringLiteral("link:on")}),
                      last.mid(0, 2));
    }
    // The reading must lie within 40 of the simulator's input 2 value and be marked as measured.
    EXPECT_NEAR(2500, display.lastRaw, 40);
    EXPECT_TRUE(display.lastLive);
}

TEST_F(PollingTest, ClockPageKeepsThePcTimeTickingAndLeavesAControllerTimeBeingTyped) {
    startSim();
    display.page = 10;
    display.editing = true;
    poll(sim->portPath());
    ASSERT_TRUE(cycles(3));
    // Three cycles on the clock page give at least three PC-time updates.
    EXPECT_GE(display.count(QStringLiteral("pc-time")), 3);
    EXPECT_EQ(0, display.count(QStringLiteral("controller-time")));
    display.editing = false;
    ASSERT_TRUE(cycles(2));
    // Once editing ends, the controller time shows again within two cycles.
    EXPECT_GE(display.count(QStringLiteral("controller-time")), 1);
}

TEST_F(PollingTest, InputsWithoutSupplyShowZeroAsNotMeasured) {
    startSim();
    sim->command(QStringLiteral("supply 0"));
    // Battery byte 200 lies in the range the battery view reads as not connected.
    sim->command(QStringLiteral("battery 200"));
    // Page 14 shows input readings.
    display.page = 14;
    poll(sim->portPath());
    ASSERT_TRUE(cycles(3));
    EXPECT_EQ(0, display.lastRaw);
    EXPECT_FALSE(display.lastLive);
}

TEST_F(PollingTest, KeyPageLogsInAndCapturesTheKeyOnTheReader) {
    startSim({QStringLiteral("--password"), QStringLiteral("pass1234"), QStringLiteral("--key"),
              QStringLiteral("0123456789ABCDEF")});
    display.page = 12;
    poll(sim->portPath());
    ASSERT_TRUE(cycles(2));
    EXPECT_GE(display.count(QStringLiteral("login-refused")), 1); // no password given yet
    EXPECT_EQ(0, display.count(QStringLiteral("key")));

    const QByteArray pass("pass1234");
    // The password has eight characters, copied into the first eight of the nine bytes.
    std::copy(pass.begin(), pass.end(), display.pass.begin());
    ASSERT_TRUE(waitUntil([&] { return display.count(QStringLiteral("key")) >= 1; }));
    EXPECT_EQ(QStringLiteral("0123456789ABCDEF"), display.lastKey);
    // The titles lose their colour after every login and turn red for the key found.
    const int key = int(display.events.indexOf(QStringLiteral("key")));
    // The event just before the first key is the uncoloured titles.
    EXPECT_EQ(QStringLiteral("titles"), display.events.at(key - 1));

    // With the key removed, the password is still set, so logins keep succeeding while no key is
    // reported.
    sim->command(QStringLiteral("nokey"));
    display.events.clear();
    ASSERT_TRUE(cycles(3));
    EXPECT_EQ(0, display.count(QStringLiteral("key")));
    EXPECT_EQ(0, display.count(QStringLiteral("login-refused")));
}

TEST_F(PollingTest, APulledCableShowsNoDeviceAndAReplugReconnectsByItself) {
    const QString link = path("qrx");
    // --link publishes the port at a fixed path, so the same path works again after the simulator
    // restarts.
    startSim({QStringLiteral("--link"), link});
    poll(link);
    ASSERT_TRUE(waitUntil([&] { return display.count(QStringLiteral("state")) >= 1; }));

    sim->command(QStringLiteral("fault vanish"));
    ASSERT_TRUE(
        waitUntil([&] { return display.events.endsWith(QStringLiteral("refusal")) && !polling->Connected; }));
    // When the port vanishes, the cycle ends with the placeholder identity, the link lost and the
    // refusal, in that order.
    EXPECT_EQ(QStringLiteral("identity:--------"), display.events.at(display.events.size() - 3));
    sim.reset();
    // Cycles go on without the simulator and stay disconnected.
    ASSERT_TRUE(cycles(2));
    EXPECT_FALSE(polling->Connected);

    display.events.clear();
    // The same path is published again, and polling must reconnect without being restarted.
    startSim({QStringLiteral("--link"), link});
    ASSERT_TRUE(waitUntil([&] { return display.count(QStringLiteral("state")) >= 1; }));
    EXPECT_TRUE(polling->Connected);
}

TEST_F(PollingTest, StopDuringACycleWaitsForItsEndAndLeavesNoThread) {
    startSim();
    poll(sim->portPath());
    ASSERT_TRUE(waitUntil([&] { return display.count(QStringLiteral("state")) >= 1; }));
    // The next replies come late: the cycle is in the middle of its exchanges when it is asked to stop.
    sim->command(QStringLiteral("fault late=400:1:0"));
    const int before = polling->Cycles;
    // The wait lets one cycle end after the fault is set, and the 150 ms pause lands inside the
    // next, slowed cycle.
    ASSERT_TRUE(waitUntil([&] { return polling->Cycles > before; }));
    QThread::msleep(150);
    polling->stop();
    // stop returns only after the thread has finished.
    EXPECT_TRUE(polling->isFinished());
    // Every change of the cycles that ran has arrived: none is left queued for the display.
    const int events = int(display.events.size());
    // Processing events now would deliver anything still queued, so an unchanged count shows
    // nothing was left behind.
    QCoreApplication::processEvents();
    EXPECT_EQ(events, display.events.size());
}

// Stopping right after start must end the thread before any cycle completes.
TEST_F(PollingTest, StopBeforeAnyCycleEndsAtOnce) {
    poll(path("missing/port"));
    polling->stop();
    EXPECT_TRUE(polling->isFinished());
    EXPECT_EQ(0, polling->Cycles);
}

} // namespace
