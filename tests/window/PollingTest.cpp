// The window's polling against the simulated controller: the root page as a live dashboard, the live values
// of the clock, power, input and touch-key pages, and stopping the thread in the middle of a cycle.
#include "commands/PollingThread.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"
#include "support/Transcript.h"
#include "support/Waiting.h"
#include "support/WindowFixture.h"
#include "window/TFormCOMPortConfig.h"
#include "window/TStringGrid.h"
#include "window/pages/RootLive.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>
#include <QTimer>
#include <QTreeWidget>
#include <atomic>

namespace {

class WindowPollingTest : public WindowFixture {
protected:
    std::unique_ptr<SimProcess> sim;

    void TearDown() override {
        if (form) form->StopPolling();
        sim.reset();
        WindowFixture::TearDown();
    }
    void startSim(QStringList options = {}) {
        sim = std::make_unique<SimProcess>(QStringList{QStringLiteral("--baud"), QStringLiteral("19200")} +
                                           options);
        ASSERT_TRUE(sim->started()) << sim->output().toStdString();
    }
    // The window as the program starts it, on `port`: RestartTimer starts polling.
    void startOn(const QString& port) {
        start();
        form->setPortName(port);
    }
    QString text(const char* label) const { return ctl<QLabel>(label)->text(); }
    QColor background(const char* panel) const {
        return ctl<QLabel>(panel)->palette().color(QPalette::Window);
    }
    QColor textColour(const char* label) const {
        return ctl<QLabel>(label)->palette().color(QPalette::WindowText);
    }
    // The cycles that ended since pollInASlowCycle, counted on the polling thread. Not captured by the slot:
    // a capture would be written here and read there with only Qt's own locking between, which
    // ThreadSanitizer cannot see.
    static inline std::atomic<int> ended{0};
    // Polls a connected controller whose replies then come late, and returns once a cycle is in the middle
    // of its identity read (past its sleep).
    QPointer<qrx::PollingThread> pollInASlowCycle() {
        ended = 0;
        startSim();
        startOn(sim->portPath());
        EXPECT_TRUE(waitUntil([&] { return connectedToSim(); }));
        sim->command(QStringLiteral("fault late=400:1:0"));
        QPointer<qrx::PollingThread> thread = form->MonitorThread;
        QObject::connect(
            thread, &qrx::PollingThread::cycleEnded, thread, [] { ++ended; }, Qt::DirectConnection);
        EXPECT_TRUE(waitUntil([&] { return ended > 0; }));
        QElapsedTimer inCycle;
        inCycle.start();
        waitUntil([&] { return inCycle.elapsed() > 200; });
        return thread;
    }
    bool connectedToSim() const {
        return form->statusText(1) != QLatin1String("NC") &&
               text("iDeviceNameLabel") == QLatin1String("QRX417");
    }
};

TEST_F(WindowPollingTest, Timer2StartsPollingAndEnablesTheCommands) {
    startOn(dir.filePath(QStringLiteral("missing/port")));
    form->DisableCommands();
    ASSERT_TRUE(waitUntil([&] { return form->MonitorThread != nullptr; }));
    EXPECT_FALSE(form->RestartTimer->isActive());
    EXPECT_TRUE(form->Program->isEnabled());
    EXPECT_TRUE(form->ComPortConfig->isEnabled());
    // No controller: the port panel says NC, the identity shows dashes, the action line stays empty.
    ASSERT_TRUE(waitUntil([&] { return form->MonitorThread->Cycles >= 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(QStringLiteral("NC"), form->statusText(1));
    EXPECT_EQ(QStringLiteral("--------"), text("iDeviceNameLabel"));
    EXPECT_EQ(QStringLiteral("--.--"), text("iSoftVerLabel"));
    EXPECT_TRUE(text("ActionName").isEmpty());
    EXPECT_FALSE(form->statusText(3).isEmpty());
    EXPECT_FALSE(form->Connected());
}

TEST_F(WindowPollingTest, RootPageShowsTheControllerLive) {
    startSim();
    sim->command(QStringLiteral("gsm 8"));
    sim->command(QStringLiteral("arm 2"));
    sim->command(QStringLiteral("input 3 3000"));
    startOn(sim->portPath());
    ASSERT_TRUE(waitUntil([&] { return connectedToSim() && !text("LabelGSMState").isEmpty(); }));
    EXPECT_TRUE(form->Connected());
    EXPECT_EQ(QStringLiteral("H.01.02"), form->statusText(2));
    EXPECT_EQ(QStringLiteral("Зарегистрирован в домашней сети"), text("LabelGSMState"));
    EXPECT_EQ(QStringLiteral("ОХРАНА"), text("PanelArmDisarmStatus"));
    EXPECT_EQ(RootLive::armed(), background("PanelArmDisarmStatus"));
    ASSERT_TRUE(waitUntil([&] { return background("PanelLed3") == RootLive::lit(); }));
    EXPECT_EQ(RootLive::unlit(), background("PanelLed1"));
    EXPECT_EQ(RootLive::unlit(), background("PanelOut1"));
    EXPECT_GT(ctl<QProgressBar>("ProgressBarSignalQuality")->value(), 0);
    EXPECT_TRUE(text("LabelBalans").startsWith(QStringLiteral("Баланс лицевого счета: 150")));
    EXPECT_TRUE(text("LabelModemTemperature").endsWith(QStringLiteral("° C")));

    // Code 1 (the mode is changing) blinks: red and the button face take turns from cycle to cycle.
    sim->command(QStringLiteral("arm 1"));
    ASSERT_TRUE(waitUntil([&] { return text("PanelArmDisarmStatus") == QStringLiteral("Смена режима"); }));
    bool sawRed = false, sawFace = false;
    ASSERT_TRUE(waitUntil([&] {
        const QColor c = background("PanelArmDisarmStatus");
        (c == RootLive::armed() ? sawRed : sawFace) = true;
        return sawRed && sawFace;
    }));
}

// Panel 1 names the port while a controller answers on it; a port that opens but stays silent is "NC" all
// along, not only between the cycles.
TEST_F(WindowPollingTest, PanelOneNamesThePortOnlyWhileAControllerAnswers) {
    startSim({QStringLiteral("--fault"), QStringLiteral("silent:1:0")});
    startOn(sim->portPath());
    ASSERT_TRUE(waitUntil([&] { return form->MonitorThread && form->MonitorThread->Cycles >= 1; }));
    QSet<QString> shown;
    ASSERT_TRUE(waitUntil([&] {
        shown.insert(form->statusText(1));
        return form->MonitorThread->Cycles >= 4;
    }));
    EXPECT_EQ(QSet<QString>{QStringLiteral("NC")}, shown);

    sim->command(QStringLiteral("fault clear"));
    ASSERT_TRUE(waitUntil([&] { return connectedToSim(); }));
    EXPECT_EQ(sim->portPath().mid(5), form->statusText(1));
}

// The port dialog stops polling while it tries the ports, so the port polling used is never "busy", and
// polling comes back on the port chosen.
TEST_F(WindowPollingTest, ThePortDialogHoldsPollingAndMovesItToThePortChosen) {
    startSim();
    startOn(sim->portPath());
    ASSERT_TRUE(waitUntil([&] { return connectedToSim(); }));
    QString choice = sim->portPath();
    form->PortDialogShown = [&](TFormCOMPortConfig& dialog) {
        dialog.PortList->setEditText(choice);
        dialog.okClicked();
    };
    for (int i = 0; i < 5; ++i) {
        form->ComPortConfig->trigger();
        ASSERT_TRUE(waitUntil([&] { return connectedToSim(); }));
    }
    EXPECT_TRUE(warnings.empty()) << "the port polling uses is not refused as busy";

    const QString log = dir.filePath(QStringLiteral("other.jsonl"));
    SimProcess other({QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--log"), log});
    ASSERT_TRUE(other.started());
    choice = other.portPath();
    form->ComPortConfig->trigger();
    EXPECT_EQ(other.portPath(), form->PortName);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(log).size() > 0 && connectedToSim(); }))
        << "polling asks the controller on the port chosen";
    EXPECT_EQ(other.portPath().mid(5), form->statusText(1));
}

// qrxctl on the port the window polls is told the configurator uses it and sends nothing, whichever moment
// of the cycle it comes in; the window keeps its controller. Once the window is closed, qrxctl has the port.
TEST_F(WindowPollingTest, QrxctlLeavesThePortTheWindowPollsAlone) {
    const QString log = dir.filePath(QStringLiteral("line.jsonl"));
    startSim({QStringLiteral("--log"), log});
    startOn(sim->portPath());
    ASSERT_TRUE(waitUntil([&] { return connectedToSim(); }));
    const auto ctl = [&](const char* command) {
        return qrxctl({QStringLiteral("--port"), sim->portPath(), QString::fromLatin1(command),
                       QStringLiteral("--json")});
    };
    for (int i = 0; i < 3; ++i) {
        const CtlRun info = ctl("info");
        EXPECT_EQ(1, info.exitCode) << info.out.toStdString() << info.err.toStdString();
        EXPECT_EQ("port-busy", info.json().value(QStringLiteral("reason")).toString().toStdString());
        const CtlRun doctor = ctl("doctor");
        EXPECT_EQ(1, doctor.exitCode);
        EXPECT_EQ("opens", doctor.json().value(QStringLiteral("failedStep")).toString().toStdString());
    }
    const int cycles = form->MonitorThread->Cycles;
    ASSERT_TRUE(waitUntil([&] { return form->MonitorThread->Cycles >= cycles + 2; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(connectedToSim());
    // The root page's cycle is an identity read and a state read: a third frame of either would be qrxctl's.
    const QString frames = commandSequence(log);
    EXPECT_FALSE(frames.contains(QLatin1Char('x'))) << frames.toStdString();

    EXPECT_TRUE(form->close());
    EXPECT_EQ(0, ctl("info").exitCode);
}

TEST_F(WindowPollingTest, UnsupportedControllersAreNamedInRed) {
    startSim({QStringLiteral("--name"), QStringLiteral("QRX209")});
    startOn(sim->portPath());
    ASSERT_TRUE(waitUntil([&] { return !text("ActionName").isEmpty(); }));
    EXPECT_EQ(QStringLiteral("Устройство QRX209 не поддерживается"), text("ActionName"));
    EXPECT_EQ(QColor(255, 0, 0), textColour("ActionName"));
    EXPECT_EQ(QStringLiteral("QRX209"), text("iDeviceNameLabel"));
}

TEST_F(WindowPollingTest, PowerClockAndInputPagesShowTheirLiveValues) {
    startSim();
    sim->command(QStringLiteral("battery 40"));
    sim->command(QStringLiteral("input 2 3000"));
    startOn(sim->portPath());
    form->selectNode(11);
    ASSERT_TRUE(waitUntil([&] { return text("Label17") == QLatin1String("40%"); }));
    EXPECT_EQ(40, ctl<QProgressBar>("ProgressBarBatCharge")->value());
    EXPECT_EQ(QStringLiteral("\nАккумулятор подключен"), text("LabelBatMsg"));
    EXPECT_TRUE(text("LabelMainPower").endsWith(QStringLiteral(" В")));
    EXPECT_EQ(QStringLiteral("Текущее значение"), text("LabelTemperature"));

    form->selectNode(10);
    const auto* pc = ctl<QLineEdit>("MaskEditPCCurTime");
    const auto* controller = ctl<QLineEdit>("MaskEditContrCurTime");
    ASSERT_TRUE(waitUntil([&] { return pc->text().size() == 17 && controller->text().size() == 17; }));
    EXPECT_EQ(QStringLiteral("."), controller->text().mid(2, 1));

    form->selectNode(15); // input 2
    const auto* bar = ctl<QProgressBar>("ProgressBarCurrentVal");
    ASSERT_TRUE(waitUntil([&] { return bar->value() > 2900; }));
    EXPECT_LE(bar->value(), 3100);
}

TEST_F(WindowPollingTest, AControllerTimeBeingTypedIsLeftAloneWhileThePcTimeTicks) {
    startSim();
    startOn(sim->portPath());
    form->selectNode(10);
    auto* pc = ctl<QLineEdit>("MaskEditPCCurTime");
    auto* controller = ctl<QLineEdit>("MaskEditContrCurTime");
    ASSERT_TRUE(waitUntil([&] { return controller->text().size() == 17; }));
    form->setControllerTimeEditing(true);
    const QString typed = QStringLiteral("11.11.11 11:11:11");
    controller->setText(typed);
    for (int second = 0; second < 2; ++second) {
        const QString before = pc->text();
        ASSERT_TRUE(waitUntil([&] { return pc->text() != before; }));
    }
    EXPECT_EQ(typed, controller->text());
    form->setControllerTimeEditing(false);
    ASSERT_TRUE(waitUntil([&] { return controller->text() != typed; }));
}

// Another window in front, or a menu, is no leaving the time field: polling keeps off it until the installer
// really leaves it.
TEST_F(WindowPollingTest, AControllerTimeBeingTypedSurvivesASwitchToAnotherWindow) {
    startSim();
    startOn(sim->portPath());
    form->show();
    QApplication::setActiveWindow(form.get());
    form->selectNode(10);
    auto* pc = ctl<QLineEdit>("MaskEditPCCurTime");
    auto* controller = ctl<QLineEdit>("MaskEditContrCurTime");
    ASSERT_TRUE(waitUntil([&] { return controller->text().size() == 17; }));
    controller->setFocus();
    const QString typed = QStringLiteral("11.11.11 11:11:11");
    controller->setText(typed);

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    for (int second = 0; second < 2; ++second) {
        const QString before = pc->text();
        ASSERT_TRUE(waitUntil([&] { return pc->text() != before; }));
    }
    EXPECT_EQ(typed, controller->text());
    EXPECT_TRUE(form->ControllerTimeEditing);

    QApplication::setActiveWindow(form.get());
    form->NavigationTree->setFocus();
    EXPECT_FALSE(form->ControllerTimeEditing);
    EXPECT_EQ(typed, form->ControllerTimeText);
    ASSERT_TRUE(waitUntil([&] { return controller->text() != typed; }));
}

TEST_F(WindowPollingTest, AKeyOnTheReaderEntersTheKeyTable) {
    startSim({QStringLiteral("--key"), QStringLiteral("0123456789ABCDEF")});
    startOn(sim->portPath());
    form->selectNode(12);
    auto* grid = form->findChild<TStringGrid*>(QStringLiteral("StringGrid1"));
    ASSERT_NE(nullptr, grid);
    ASSERT_TRUE(waitUntil([&] { return grid->cell(1, 1) == QLatin1String("0123456789ABCDEF"); }));
    EXPECT_EQ(QStringLiteral("KEY1"), grid->cell(2, 1));
    // Still on the reader in the next cycles: it is named as already in the table, and not entered twice.
    ASSERT_TRUE(waitUntil(
        [&] { return text("LabelTouchActionDiscription").contains(QStringLiteral("уже внесен")); }));
    EXPECT_NE(QStringLiteral("0123456789ABCDEF"), grid->cell(1, 2));
    EXPECT_TRUE(ctl<QLabel>("Label21")->autoFillBackground()); // the title is red while the key lies there
    sim->command(QStringLiteral("nokey"));
    ASSERT_TRUE(waitUntil([&] { return !ctl<QLabel>("Label21")->autoFillBackground(); }));
}

// With no password in the configuration the key page never presents an empty one, which a protected
// controller would take as the start of clearing its own password; it says that a password is needed.
TEST_F(WindowPollingTest, TheKeyPageNeverPresentsAnEmptyPassword) {
    const QString log = dir.filePath(QStringLiteral("line.jsonl"));
    startSim({QStringLiteral("--password"), QStringLiteral("secret1"), QStringLiteral("--log"), log});
    startOn(sim->portPath());
    form->selectNode(12);
    ASSERT_TRUE(
        waitUntil([&] { return text("LabelTouchActionDiscription").contains(QStringLiteral("пароля")); }));
    const int cycles = form->MonitorThread->Cycles;
    ASSERT_TRUE(waitUntil([&] { return form->MonitorThread->Cycles >= cycles + 2; }));
    form->StopPolling();
    sim->stop();
    EXPECT_TRUE(payloadsOf(log, 0x11).isEmpty());
    EXPECT_TRUE(commandSequence(log).contains(QStringLiteral("0e")));
}

TEST_F(WindowPollingTest, APulledCableShowsNoDeviceAndTheReplugIsFoundByItself) {
    const QString link = dir.filePath(QStringLiteral("qrx"));
    startSim({QStringLiteral("--link"), link});
    startOn(link);
    ASSERT_TRUE(waitUntil([&] { return connectedToSim(); }));
    sim.reset(); // the simulator stops: its terminal and the link are gone
    ASSERT_TRUE(waitUntil([&] { return form->statusText(1) == QLatin1String("NC"); }));
    EXPECT_EQ(QStringLiteral("--------"), text("iDeviceNameLabel"));
    EXPECT_FALSE(form->Connected());
    startSim({QStringLiteral("--link"), link});
    ASSERT_TRUE(waitUntil([&] { return connectedToSim(); }));
    EXPECT_TRUE(form->Connected());
}

TEST_F(WindowPollingTest, StopPollingDuringACycleReturnsWithNoThreadLeft) {
    QPointer<qrx::PollingThread> thread;
    ASSERT_NO_FATAL_FAILURE(thread = pollInASlowCycle());
    const int before = ended;
    // A repaint timer keeps firing while StopPolling waits: the window never blocks.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(20);
    form->StopPolling();
    EXPECT_EQ(before + 1, ended); // the cycle ran to its end, and none began after it
    EXPECT_EQ(nullptr, form->MonitorThread);
    EXPECT_TRUE(thread.isNull());
    EXPECT_GT(ticks, 0);
    // A new thread takes over from where the old one left.
    sim->command(QStringLiteral("fault clear"));
    form->StartPolling();
    ASSERT_TRUE(waitUntil([&] { return form->MonitorThread->Cycles >= 1 && connectedToSim(); }));
}

TEST_F(WindowPollingTest, ClosingTheWindowDuringACycleWaitsForIt) {
    QPointer<qrx::PollingThread> thread;
    ASSERT_NO_FATAL_FAILURE(thread = pollInASlowCycle());
    const int before = ended;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(before + 1, ended);
    EXPECT_TRUE(thread.isNull());
    EXPECT_EQ(nullptr, form->MonitorThread);
    form.reset();
}

} // namespace
