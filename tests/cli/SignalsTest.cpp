// Ctrl-C, SIGTERM and SIGHUP during qrxctl's device commands: the frame on the line is answered, the command
// stops there and says what the controller holds; a second signal ends qrxctl at once.
#include "commands/DeviceCommands.h"
#include "files/ConfigFile.h"
#include "support/Paths.h"
#include "support/ProcessSignal.h"
#include "support/Qrxctl.h"
#include "support/Transcript.h"
#include "support/Waiting.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace qrx;

namespace {

class CtlSignals : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString log = dir.filePath(QStringLiteral("line.jsonl"));
    std::unique_ptr<SimProcess> sim;
    QProcess ctl;

    // The simulator loses the requests from `lostFrom` on, `lost` of them: the command sits in that frame's
    // attempts long enough for a signal to arrive in the middle of it.
    void startSim(int lostFrom, int lost) {
        QFile::remove(log);
        sim = std::make_unique<SimProcess>(
            QStringList{QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--log"), log,
                        QStringLiteral("--fault"), QStringLiteral("silent:%1:%2").arg(lostFrom).arg(lost)});
        ASSERT_TRUE(sim->started());
    }
    void startCtl(const QStringList& args) {
        ctl.setWorkingDirectory(dir.path());
        ctl.start(qrxctlPath(), QStringList{QStringLiteral("--port"), sim->portPath()} + args);
        ASSERT_TRUE(ctl.waitForStarted(15000));
    }
    // Signals qrxctl once the simulator has received request `frame`.
    void signalAtFrame(int frame, int signal) {
        ASSERT_TRUE(waitUntil([&] { return int(receivedFrames(log).size()) >= frame; }))
            << commandSequence(log).toStdString();
        signalProcess(ctl, signal);
    }
    QJsonObject finished() {
        EXPECT_TRUE(ctl.waitForFinished(30000));
        return QJsonDocument::fromJson(ctl.readAllStandardOutput()).object();
    }
    // Every request arrived whole: the simulator skipped no stray bytes.
    bool wholeFramesOnly() const {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) && !f.readAll().contains("\"event\":\"skip\"");
    }
    QString configFile() {
        ConfigurationStore store;
        store.ResetStore();
        store.LoadDefaultImage();
        store.data()[4000] ^= 0x01;
        const QString path = dir.filePath(QStringLiteral("site.cnt"));
        EXPECT_EQ(SaveResult::Saved, SaveConfigFile(store, path));
        return path;
    }
};

struct Stop {
    int signal;
    const char* name;
};

class CtlProgramSignals : public CtlSignals, public ::testing::WithParamInterface<Stop> {};

// Chunk 3 of the image is lost twice, and the signal comes while qrxctl tries it again: the third attempt is
// answered, chunk 4 never goes out, and neither does a restart or a reconfigure. The next command finds the
// line as it should be.
TEST_P(CtlProgramSignals, AWriteStopsAfterTheFrameOnTheLineAndSaysItIsPartlyWritten) {
    startSim(5, 2);
    startCtl({QStringLiteral("program"), configFile(), QStringLiteral("--password"), QString(),
              QStringLiteral("--no-restart"), QStringLiteral("--json")});
    signalAtFrame(5, GetParam().signal);
    const QJsonObject json = finished();
    EXPECT_EQ(QProcess::NormalExit, ctl.exitStatus());
    EXPECT_EQ(130, ctl.exitCode());
    EXPECT_EQ(130, json.value(QStringLiteral("exitCode")).toInt());
    EXPECT_EQ(QStringLiteral("interrupted"), json.value(QStringLiteral("reason")).toString());
    EXPECT_EQ(QStringLiteral("partly-written"), json.value(QStringLiteral("controller")).toString());
    EXPECT_EQ(interruptedText(Interruption::PartlyWritten), json.value(QStringLiteral("message")).toString());
    EXPECT_EQ(QStringLiteral("05 11 06x5"), commandSequence(log)) << "chunks 1 and 2, chunk 3 three times";
    EXPECT_TRUE(wholeFramesOnly());

    const CtlRun next = qrxctl({QStringLiteral("--port"), sim->portPath(), QStringLiteral("info")});
    EXPECT_EQ(0, next.exitCode) << next.err.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, CtlProgramSignals,
                         ::testing::Values(Stop{SIGINT, "SIGINT"}, Stop{SIGTERM, "SIGTERM"},
                                           Stop{SIGHUP, "SIGHUP"}),
                         [](const auto& info) { return info.param.name; });

// A read stops the same way and leaves no file, not even part of one.
TEST_F(CtlSignals, AReadStopsWithoutAFile) {
    startSim(4, 2);
    const QString file = dir.filePath(QStringLiteral("read.cnt"));
    startCtl({QStringLiteral("read"), file, QStringLiteral("--json")});
    signalAtFrame(4, SIGINT);
    const QJsonObject json = finished();
    EXPECT_EQ(130, ctl.exitCode());
    EXPECT_EQ(QStringLiteral("interrupted"), json.value(QStringLiteral("reason")).toString());
    EXPECT_EQ(QStringLiteral("unchanged"), json.value(QStringLiteral("controller")).toString());
    EXPECT_EQ(interruptedText(Interruption::ReadStopped), json.value(QStringLiteral("message")).toString());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(QStringLiteral("05 07x5"), commandSequence(log));
}

// Asked twice, qrxctl does not wait for the frame: the second signal ends it as the signal itself would.
TEST_F(CtlSignals, ASecondSignalEndsItAtOnce) {
    startSim(5, 3); // chunk 3 is never answered: the first signal alone would end the command a second later
    startCtl({QStringLiteral("program"), configFile(), QStringLiteral("--password"), QString()});
    signalAtFrame(5, SIGINT);
    // The first signal is told at once; a second one sent before it was taken would be merged into it.
    QByteArray err;
    ASSERT_TRUE(waitUntil([&] {
        err += ctl.readAllStandardError();
        return err.contains("stopping");
    })) << err.toStdString();
    signalProcess(ctl, SIGINT);
    EXPECT_TRUE(ctl.waitForFinished(30000));
    EXPECT_EQ(QProcess::CrashExit, ctl.exitStatus()) << "ended by the signal, exit code " << ctl.exitCode();
}

} // namespace
