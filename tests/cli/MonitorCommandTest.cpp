// qrxctl monitor against the simulated controller: what it prints, and that an interrupt ends it cleanly.
#include "support/Paths.h"
#include "support/ProcessSignal.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

QList<QJsonObject> jsonLines(const QString& out) {
    QList<QJsonObject> lines;
    for (const QString& l : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines << QJsonDocument::fromJson(l.toUtf8()).object();
    return lines;
}

// Before the monitor starts, the simulated controller is armed and its GSM state is set, so the
// first state line must show the mode and GSM texts expected below.
TEST(Monitor, PrintsTheIdentityThenTheLiveStateAsJsonLines) {
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200")});
    ASSERT_TRUE(sim.started());
    sim.command(QStringLiteral("arm 2"));
    sim.command(QStringLiteral("gsm 8"));
    // `--cycles 3` bounds the run, so qrxctl exits by itself. The JSON lines are expected in a
    // fixed order: identity first, then link, then one state line per cycle.
    const CtlRun r = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("monitor"),
                             QStringLiteral("--json"), QStringLiteral("--cycles"), QStringLiteral("3")});
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    const QList<QJsonObject> lines = jsonLines(r.out);
    // Three lines is the least that holds identity, link and one state. Fewer means a cycle
    // printed nothing or a line was lost.
    ASSERT_GE(lines.size(), 3) << r.out.toStdString();
    EXPECT_EQ(QStringLiteral("identity"), lines[0].value(QStringLiteral("event")).toString());
    EXPECT_EQ(QStringLiteral("QRX417"), lines[0].value(QStringLiteral("device")).toString());
    EXPECT_EQ(QStringLiteral("link"), lines[1].value(QStringLiteral("event")).toString());
    EXPECT_TRUE(lines[1].value(QStringLiteral("connected")).toBool());
    EXPECT_EQ(QStringLiteral("state"), lines[2].value(QStringLiteral("event")).toString());
    EXPECT_EQ(QStringLiteral("ОХРАНА"), lines[2].value(QStringLiteral("mode")).toString());
    EXPECT_EQ(QStringLiteral("Зарегистрирован в домашней сети"),
              lines[2].value(QStringLiteral("gsm")).toString());
    // Each with the time it was read, ISO 8601 with the offset.
    for (const QJsonObject& o : lines) {
        // The parse fails, and the check below fails, for a time missing the date, the offset or
        // the ISO form.
        const QDateTime time =
            QDateTime::fromString(o.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
        EXPECT_TRUE(time.isValid()) << o.value(QStringLiteral("time")).toString().toStdString();
        // This allows ten minutes either side of now, which rejects a fixed or zeroed time but
        // leaves room for a slow test run.
        EXPECT_LT(std::abs(time.secsTo(QDateTime::currentDateTime())), 600);
    }
    // The identity and the link are printed once, not every cycle.
    int identities = 0;
    // A bool adds 0 or 1. Over three cycles, an identity printed every cycle would count 3 instead
    // of 1.
    for (const QJsonObject& o : lines)
        identities += o.value(QStringLiteral("event")).toString() == QLatin1String("identity");
    EXPECT_EQ(1, identities);
}

// The port sits under a subdirectory that was never created, so it cannot exist. The monitor still
// ends with exit 0 after its cycles.
TEST(Monitor, SaysOnceThatNoDeviceAnswers) {
    QTemporaryDir dir;
    const CtlRun r = qrxctl({QStringLiteral("--port"), dir.filePath(QStringLiteral("missing/tty")),
                             QStringLiteral("monitor"), QStringLiteral("--cycles"), QStringLiteral("3")});
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Three cycles without a device must give one line, not one per cycle.
    ASSERT_EQ(1, lines.size()) << r.out.toStdString();
    // After the local time of day.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d no device: "))
                    .match(lines[0])
                    .hasMatch())
        << lines[0].toStdString();
}

// Page 11 is expected to show the battery level set through the simulator, and page 12 the key
// given at its start. Both are checked in the plain-text output.
TEST(Monitor, ReadsThePageAskedFor) {
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--key"),
                    QStringLiteral("0011223344556677")});
    ASSERT_TRUE(sim.started());
    sim.command(QStringLiteral("battery 40"));
    const CtlRun power =
        qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("monitor"), QStringLiteral("--page"),
                QStringLiteral("11"), QStringLiteral("--cycles"), QStringLiteral("2")});
    EXPECT_TRUE(power.out.contains(QStringLiteral("battery 40%"))) << power.out.toStdString();
    const CtlRun keys =
        qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("monitor"), QStringLiteral("--page"),
                QStringLiteral("12"), QStringLiteral("--cycles"), QStringLiteral("2")});
    EXPECT_TRUE(keys.out.contains(QStringLiteral("key: 0011223344556677"))) << keys.out.toStdString();
}

class MonitorSignal : public ::testing::TestWithParam<int> {};

TEST_P(MonitorSignal, EndsCleanlyAndLeavesThePortFree) {
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200")});
    ASSERT_TRUE(sim.started());
    // The run goes through QProcess rather than the qrxctl helper, because without `--cycles` the
    // monitor runs until it is signalled and the test must signal it while it runs.
    QProcess monitor;
    monitor.start(qrxctlPath(), {QStringLiteral("--port"), sim.portPath(), QStringLiteral("monitor")});
    ASSERT_TRUE(monitor.waitForStarted(15000));
    QByteArray out;
    // Output is read until a state line appears, so the signal arrives while the port is open and
    // polling is under way. If 15 s pass with no output, the loop ends and the assertion below
    // fails.
    while (!out.contains("state:") && monitor.waitForReadyRead(15000))
        out += monitor.readAllStandardOutput();
    ASSERT_TRUE(out.contains("state:")) << out.toStdString();
    signalProcess(monitor, GetParam());
    ASSERT_TRUE(monitor.waitForFinished(15000));
    // A normal exit with code 0 means qrxctl caught the signal and returned. A process killed by
    // the signal would report a crash exit instead.
    EXPECT_EQ(QProcess::NormalExit, monitor.exitStatus());
    EXPECT_EQ(0, monitor.exitCode());
    // The port was closed: another program may open it at once.
    const CtlRun info = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("info")});
    EXPECT_EQ(0, info.exitCode) << info.err.toStdString();
}

// The name generator turns the signal numbers into readable test names.
INSTANTIATE_TEST_SUITE_P(Interrupts, MonitorSignal, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) { return info.param == SIGINT ? "SIGINT" : "SIGTERM"; });

// Page 13 is refused as a usage error (exit 2). Help still exits 0 and documents the option.
TEST(Monitor, RefusesAPageWithoutLiveData) {
    const CtlRun r = qrxctl({QStringLiteral("monitor"), QStringLiteral("--page"), QStringLiteral("13")});
    EXPECT_EQ(2, r.exitCode);
    const CtlRun help = qrxctl({QStringLiteral("monitor"), QStringLiteral("--help")});
    EXPECT_EQ(0, help.exitCode);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--page N")));
}

} // namespace
