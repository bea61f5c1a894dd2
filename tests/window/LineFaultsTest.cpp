// Faults on the line while the window programs, reads, compares, resets to the factory configuration and
// polls, against the simulated controller on a paced line: the cable pulled at each stage, the adapter
// pulled, a controller that goes silent, replies with noise, cut or corrupt replies, and a controller that
// restarts in the middle of a polling cycle. Whatever happens, the window says so in red, leaves the store
// as the command leaves it, gives the commands back, keeps no port open and no thread behind, and polling
// finds the controller again by itself once it is back.
#include "commands/PollingThread.h"
#include "store/DefaultImage.h"
#include "support/SimProcess.h"
#include "support/Waiting.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <optional>

namespace {

enum class Command { None, Program, Read, Compare, FactoryReset };
// How the controller comes back: the line's faults cleared, or the simulator started again on the same path
// (the adapter plugged in again, the controller powered up again).
enum class Back { ClearFaults, Restart };
// What the store holds after the command: as before it, or the factory image the reset loaded before writing.
enum class StoreAfter { Unchanged, Defaults };

// Descriptors of this process that lead to a pseudo-terminal (standard input and output left aside).
QStringList openTerminals() {
    QStringList found;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd :
         fds.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (fd.toInt() <= 2) continue;
        const QString target = QFileInfo(fds.filePath(fd)).symLinkTarget();
        if (target.startsWith(QLatin1String("/dev/pts/"))) found << target;
    }
    return found;
}

// The threads of this process that are ours: Qt names a thread after its class. Threads of the runtime and
// of Qt (a sanitizer's background thread, Qt's helpers) come and go on their own and are not counted.
int ourThreadCount() {
    const QDir tasks(QStringLiteral("/proc/self/task"));
    int n = 0;
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly)) continue;
        const QByteArray name = comm.readAll();
        if (name.contains("TReadData") || name.contains("TMainPanel")) ++n;
    }
    return n;
}

class LineFaults : public WindowFixture {
protected:
    std::unique_ptr<SimProcess> sim;
    QString link;

    void TearDown() override {
        if (form) form->StopPolling();
        sim.reset();
        WindowFixture::TearDown();
    }
    void startSim() {
        riskyAnswer = true; // the simulator has no password: the empty login is asked for and taken
        sim = std::make_unique<SimProcess>(
            QStringList{QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--link"), link});
        ASSERT_TRUE(sim->started()) << sim->output().toStdString();
    }
    QLabel* actionName() const { return ctl<QLabel>("ActionName"); }
    bool commandsEnabled() const {
        for (QAction* a : {form->Program, form->ReadConf, form->CompareConf, form->FactoryConfig, form->Reset,
                           form->Reconfigure, form->FileOpen1, form->ComPortConfig})
            if (!a->isEnabled()) return false;
        return true;
    }
    bool polling() const { return form->MonitorThread && form->MonitorThread->isRunning(); }
};

} // namespace

TEST_F(LineFaults, EveryFaultEndsInRedWithThePortClosedAndPollingComingBack) {
    // Requests of a command, numbered from its first: programming sends 05 11 06x21 07x21 10 (the restart is
    // request 45), reading 05 07x21 (no password, no login), comparing 05 07x21, the factory reset 05 11
    // 06x21 07x21 08 09 0f. "hangup:N:0" pulls the cable during the reply to request N and keeps it pulled;
    // "vanish:N" pulls the adapter as request N arrives.
    const QString noReply = QStringLiteral("Нет ответа от устройства");
    // A block transfer that ends without its reply (or with a cut one), and one whose check byte is wrong.
    const QString transferLost = QStringLiteral("Ошибка передачи данных, код 1");
    const QString transferCorrupt = QStringLiteral("Ошибка передачи данных, код 2");
    struct Case {
        const char* name;
        Command command;
        const char* fault; // given on the simulator's standard input just before the command
        Back back;
        std::optional<QString> text; // the red text the command ends with; none: nothing to check
        StoreAfter store = StoreAfter::Unchanged;
    };
    const Case cases[] = {
        {"programming: cable pulled at the identity", Command::Program, "hangup:1:0", Back::ClearFaults,
         noReply},
        {"programming: at the login", Command::Program, "hangup:2:0", Back::ClearFaults, noReply},
        {"programming: during the image write", Command::Program, "hangup:10:0", Back::ClearFaults, noReply},
        {"programming: during the read-back", Command::Program, "hangup:30:0", Back::ClearFaults,
         transferLost},
        {"programming: at the restart", Command::Program, "hangup:45:0", Back::ClearFaults, std::nullopt},
        {"reading: cable pulled at the identity", Command::Read, "hangup:1:0", Back::ClearFaults, noReply},
        {"reading: at the first chunk", Command::Read, "hangup:2:0", Back::ClearFaults, transferLost},
        {"reading: during the image", Command::Read, "hangup:12:0", Back::ClearFaults, transferLost},
        {"reading: adapter pulled during the image", Command::Read, "vanish:12", Back::Restart, std::nullopt},
        {"factory reset: cable pulled at the identity", Command::FactoryReset, "hangup:1:0",
         Back::ClearFaults, noReply},
        {"factory reset: at the login", Command::FactoryReset, "hangup:2:0", Back::ClearFaults, noReply},
        {"factory reset: during the write", Command::FactoryReset, "hangup:10:0", Back::ClearFaults, noReply,
         StoreAfter::Defaults},
        {"factory reset: during the read-back", Command::FactoryReset, "hangup:30:0", Back::ClearFaults,
         transferLost, StoreAfter::Defaults},
        {"reading: a silent controller", Command::Read, "silent:1:0", Back::ClearFaults, noReply},
        {"reading: noise before every reply", Command::Read, "garbage:3:0", Back::ClearFaults, std::nullopt},
        {"reading: short replies", Command::Read, "short:3:0", Back::ClearFaults, transferLost},
        {"comparing: corrupt replies", Command::Compare, "badsum:2:0", Back::ClearFaults, transferCorrupt},
        {"polling: the controller restarts in the middle of a cycle", Command::None, "late=400:1:0",
         Back::Restart, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        link = path(QStringLiteral("port"));
        startSim();
        start();
        form->setPortName(link);
        ASSERT_TRUE(waitUntil([&] { return form->Connected(); })) << "polling finds the controller";
        form->StopPolling();
        form->Store.data()[100] ^= 0xFF; // differs from the controller's image
        const qrx::ConfigurationStore before = form->Store;

        sim->command(QStringLiteral("fault ") + QString::fromLatin1(c.fault));
        ASSERT_TRUE(sim->lastReply().startsWith(QLatin1String("ok"))) << sim->lastReply().toStdString();
        switch (c.command) {
        case Command::None: {
            form->StartPolling();
            // A cycle waits for a late reply when the controller goes away and comes back.
            QThread::msleep(200);
            sim.reset();
            EXPECT_TRUE(waitUntil([&] { return form->linkLost(); }));
            break;
        }
        case Command::Program:
            form->Program->trigger();
            break;
        case Command::Read:
            form->ReadConf->trigger();
            break;
        case Command::Compare:
            form->CompareConf->trigger();
            break;
        case Command::FactoryReset:
            form->FactoryConfig->trigger();
            break;
        }
        if (c.text) {
            EXPECT_EQ(c.text->toStdString(), actionName()->text().toStdString());
        }
        if (c.command != Command::None) {
            EXPECT_EQ(QColor(255, 0, 0), actionName()->palette().color(QPalette::WindowText));
        }
        if (c.store == StoreAfter::Unchanged) {
            EXPECT_EQ(before.bytes, form->Store.bytes);
        } else {
            EXPECT_TRUE(
                std::equal(qrx::DefaultImage().begin(), qrx::DefaultImage().end(), form->Store.data()));
        }
        // The commands come back (after a restart with RestartTimer) and polling with them.
        EXPECT_TRUE(waitUntil([&] { return commandsEnabled() && polling(); }));

        if (c.back == Back::Restart) {
            sim.reset();
            startSim();
        } else {
            sim->command(QStringLiteral("fault clear"));
        }
        EXPECT_TRUE(waitUntil([&] { return form->Connected(); })) << "polling finds the controller again";
        EXPECT_GE(ourThreadCount(), 1) << "the polling thread is found by its name";

        form->StopPolling();
        EXPECT_EQ(nullptr, form->MonitorThread);
        EXPECT_TRUE(openTerminals().isEmpty()) << qPrintable(openTerminals().join(QLatin1Char(' ')));
        QSerialPort port(link);
        EXPECT_TRUE(port.open(QIODevice::ReadWrite)) << "the port opens again at once";
        port.close();
        EXPECT_EQ(ourThreadCount(), 0) << "no thread left behind";
        form.reset();
        sim.reset();
    }
}
