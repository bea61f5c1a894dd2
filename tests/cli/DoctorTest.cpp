// qrxctl doctor: each step of a port's check, where it stops, and what it tells the person to do.
#include "link/SerialLine.h"
#include "store/ToolVersion.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <memory>

namespace {

struct Outcome {
    int passedSteps;   // 5: all passed
    const char* cause; // "cause" of a failed port step; nullptr for the others
    QString advice;    // part of the advice
};

// Checks the JSON report: the steps up to the failing one passed, that one failed, the rest were skipped.
void expectReport(const CtlRun& r, const Outcome& want, const char* name) {
    static const char* const steps[] = {"exists", "may-open", "opens", "answers", "supported"};
    SCOPED_TRACE(name);
    const QJsonObject o = r.json();
    EXPECT_EQ(want.passedSteps == 5 ? 0 : 1, r.exitCode) << r.out.toStdString() << r.err.toStdString();
    EXPECT_EQ(want.passedSteps == 5, o.value(QStringLiteral("passed")).toBool());
    const QJsonArray got = o.value(QStringLiteral("steps")).toArray();
    ASSERT_EQ(5, got.size()) << r.out.toStdString();
    for (int i = 0; i < 5; ++i) {
        const char* outcome = i < want.passedSteps ? "pass" : i == want.passedSteps ? "fail" : "skipped";
        EXPECT_EQ(QLatin1String(steps[i]), got[i][QStringLiteral("step")].toString());
        EXPECT_EQ(QLatin1String(outcome), got[i][QStringLiteral("outcome")].toString())
            << steps[i] << ": " << got[i][QStringLiteral("detail")].toString().toStdString();
    }
    if (want.passedSteps == 5) return;
    EXPECT_EQ(QLatin1String(steps[want.passedSteps]), o.value(QStringLiteral("failedStep")).toString());
    EXPECT_EQ(want.cause ? QString::fromLatin1(want.cause) : QString(),
              o.value(QStringLiteral("cause")).toString());
    EXPECT_TRUE(o.value(QStringLiteral("advice")).toString().contains(want.advice)) << r.out.toStdString();
}

CtlRun doctor(const QString& port, const QStringList& program = {}) {
    return qrxctl({QStringLiteral("--port"), port, QStringLiteral("doctor"), QStringLiteral("--json")},
                  QString(), program);
}

} // namespace

TEST(Doctor, StopsAtTheFirstStepThatFailsAndSaysWhatToDo) {
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("ttyPlain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    struct Case {
        const char* name;
        QStringList simOptions; // a simulator on the port when given (an empty list: a plain one)
        QString port;           // else this port
        Outcome want;
    };
    const QStringList plainSim{QStringLiteral("--imei"), QStringLiteral("356938035643809")};
    const Case cases[] = {
        {"missing",
         {},
         dir.filePath(QStringLiteral("ttyGone")),
         {0, "missing", QStringLiteral("plugged in")}},
        {"directory", {}, dir.path(), {0, "other", QStringLiteral("`qrxctl ports`")}},
        {"plain file", {}, plain.fileName(), {0, "other", QStringLiteral("device path")}},
        {"no terminal", {}, QStringLiteral("/dev/null"), {0, "other", QStringLiteral("device path")}},
        {"silent controller",
         {QStringLiteral("--fault"), QStringLiteral("silent:1:0")},
         {},
         {3, nullptr, QStringLiteral("powered")}},
        {"another model",
         {QStringLiteral("--name"), QStringLiteral("QRX209")},
         {},
         {4, nullptr, QStringLiteral("QRX417 only")}},
        {"another version",
         {QStringLiteral("--fw"), QStringLiteral("02.00")},
         {},
         {4, nullptr, QStringLiteral("H.01.02, H-VELKO.01.02, H-VELKO.01.03, H.01.04")}},
        {"all well", plainSim, {}, {5, nullptr, {}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<SimProcess> sim;
        QString port = c.port;
        if (port.isEmpty()) {
            sim = std::make_unique<SimProcess>(c.simOptions);
            ASSERT_TRUE(sim->started()) << c.name;
            port = sim->portPath();
        }
        expectReport(doctor(port), c.want, c.name);
    }
}

// The same checks for people: one line a step with its outcome, then what to do.
TEST(Doctor, PrintsEachStepAndWhatToDo) {
    const CtlRun missing =
        qrxctl({QStringLiteral("--port"), QStringLiteral("/dev/qrx-missing"), QStringLiteral("doctor")});
    EXPECT_EQ(1, missing.exitCode);
    EXPECT_TRUE(missing.out.contains(
        QStringLiteral("[FAIL]  the port exists         /dev/qrx-missing: no such device")))
        << missing.out.toStdString();
    EXPECT_EQ(4, missing.out.count(QStringLiteral("not checked")));
    EXPECT_TRUE(missing.out.contains(QStringLiteral("What to do: Is the adapter plugged in?")));

    SimProcess sim;
    ASSERT_TRUE(sim.started());
    const CtlRun well = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("doctor")});
    EXPECT_EQ(0, well.exitCode) << well.out.toStdString();
    EXPECT_EQ(5, well.out.count(QStringLiteral("[ ok ]")));
    EXPECT_TRUE(well.out.contains(QStringLiteral("QRX417, firmware H.01.02: supported")));
    EXPECT_TRUE(well.out.contains(QStringLiteral("All 5 checks passed.")));
    EXPECT_TRUE(well.err.isEmpty()) << "the device check's texts are in its steps";

    SimProcess other({QStringLiteral("--name"), QStringLiteral("QRX209")});
    ASSERT_TRUE(other.started());
    const CtlRun refused = qrxctl({QStringLiteral("--port"), other.portPath(), QStringLiteral("doctor")});
    EXPECT_TRUE(refused.out.contains(
        QStringLiteral("[ ok ]  a controller answers    Версия устройства считана: QRX209")))
        << refused.out.toStdString();
    EXPECT_TRUE(refused.out.contains(
        QStringLiteral("[FAIL]  model and version       Устройство QRX209 не поддерживается")));
}

// A port held by another program opens for nobody else.
TEST(Doctor, APortInUseFailsToOpen) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    QSerialPort held;
    ASSERT_TRUE(qrx::openLine(held, sim.portPath()));
    expectReport(doctor(sim.portPath()), {2, "busy", QStringLiteral("in use by another program")}, "busy");
}

// A serial port (the numbers of ttyS0; a console's would be refused as no port at all) whose group may read
// and write it, and a user outside that group; only root can set this up.
TEST(Doctor, APortTheUserMayNotOpenNamesTheGroupToJoin) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a device node and to run as another user";
    QTemporaryDir dir;
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755); // nobody may look inside
    const QString node = dir.filePath(QStringLiteral("ttyLocked"));
    const group* dialout = ::getgrnam("dialout");
    if (!dialout || ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0660, makedev(4, 64)) != 0 ||
        ::chown(QFile::encodeName(node).constData(), 0, dialout->gr_gid) != 0 ||
        ::chmod(QFile::encodeName(node).constData(), 0660) != 0) // past the umask
        GTEST_SKIP() << "cannot make a device node here";
    const CtlRun r = doctor(node, asNobody());
    expectReport(r, {1, "permission", QStringLiteral("sudo usermod -aG dialout $USER")}, "permission");
    EXPECT_TRUE(
        r.json().value(QStringLiteral("advice")).toString().contains(QStringLiteral("log out and in again")));

    // A pseudo-terminal's group may not read it: joining would not help, and the advice says so.
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    expectReport(doctor(sim.portPath(), asNobody()), {1, "permission", QStringLiteral("only its owner")},
                 "pty");
}

TEST(Doctor, PortsVerboseAndVersionAnswerWithoutADevice) {
    const CtlRun version = qrxctl({QStringLiteral("--version")});
    EXPECT_EQ(0, version.exitCode);
    EXPECT_EQ(QStringLiteral("qrxctl ") + qrx::toolVersion() + QLatin1Char('\n'), version.out);

    // A service that may take adapters is named once, with how to stop it.
    QTemporaryDir bin;
    NamedProcess brltty(bin.path(), QStringLiteral("brltty"));
    ASSERT_TRUE(brltty.started());
    const CtlRun ports = qrxctl({QStringLiteral("ports"), QStringLiteral("--verbose")});
    EXPECT_EQ(0, ports.exitCode) << ports.err.toStdString();
    EXPECT_EQ(1, ports.out.count(QStringLiteral("brltty is running"))) << ports.out.toStdString();
    EXPECT_TRUE(ports.out.contains(QStringLiteral("sudo apt remove brltty")));
}
