// qrxctl as a script would use it: exit codes, results on standard output, texts on standard error.
#include "support/Qrxctl.h"
#include "files/SettingsFile.h"
#include "link/SerialLine.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace {
// `--quiet` keeps progress texts off standard error, so standard output holds only the JSON object
// that the failure checks parse.
QStringList infoJson(const QString& port) {
    return {QStringLiteral("--port"), port, QStringLiteral("--quiet"), QStringLiteral("info"),
            QStringLiteral("--json")};
}

// The fields every failure object carries.
void expectFailure(const CtlRun& r, int exitCode, const char* reason, const QString& message) {
    // The exit code is checked both as the process status and inside the JSON object, so the two
    // cannot disagree unnoticed. Each check prints the relevant stream if it fails.
    EXPECT_EQ(exitCode, r.exitCode) << r.err.toStdString();
    const QJsonObject o = r.json();
    EXPECT_EQ(exitCode, o.value(QStringLiteral("exitCode")).toInt()) << r.out.toStdString();
    EXPECT_EQ(QLatin1String(reason), o.value(QStringLiteral("reason")).toString()) << r.out.toStdString();
    EXPECT_EQ(message, o.value(QStringLiteral("message")).toString()) << r.out.toStdString();
}
} // namespace

// The plain run prints the identity on standard output and the progress text on standard error.
// The `--quiet --json` run must leave standard error empty and give the fields as JSON.
TEST(Qrxctl, InfoPrintsTheIdentityOfASupportedController) {
    SimProcess sim({QStringLiteral("--imei"), QStringLiteral("356938035643809")});
    ASSERT_TRUE(sim.started());
    const CtlRun r = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("info")});
    EXPECT_EQ(0, r.exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Устройство:")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("QRX417")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("356938035643809")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Версия устройства считана")));

    const CtlRun j = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("--quiet"),
                             QStringLiteral("info"), QStringLiteral("--json")});
    ASSERT_EQ(0, j.exitCode);
    EXPECT_TRUE(j.err.isEmpty());
    const QJsonObject o = QJsonDocument::fromJson(j.out.toUtf8()).object();
    EXPECT_EQ(QStringLiteral("QRX417"), o.value(QStringLiteral("device")).toString());
    EXPECT_EQ(QStringLiteral("H.01.02"), o.value(QStringLiteral("version")).toString());
    EXPECT_EQ(QStringLiteral("13.02"), o.value(QStringLiteral("hardware")).toString());
    EXPECT_TRUE(o.value(QStringLiteral("supported")).toBool());
}

// The controller's texts reach the terminal as plain text, whatever they hold: no escape sequence clears
// the screen or recolours it, no line break starts a line of its own; the rest of the text is shown. A
// refused controller's name is in the refusal on standard error too.
TEST(Qrxctl, ControllerTextsArePrintedWithoutTheirControlCharacters) {
    // Each case passes one controller text through a simulator option and runs one command.
    // `exitCode` is the expected status: 4 marks the case whose name the tool refuses, and that
    // case must also show the name on standard error.
    struct Case {
        const char* option;
        const char* text;
        QStringList command;
        int exitCode;
        const char* shown; // in the output, the control characters replaced by U+FFFD
    };
    const QStringList info{QStringLiteral("info")};
    // Cases two and four carry plain control characters: carriage return, line feed and bell. The
    // last case checks the monitor's IMEI line as well as `info`. The case with an empty
    // `--password` value still exits 0.
    const Case cases[] = {
        {"--imei", "\x1b[2J\x1b[H1234", info, 0, "\uFFFD[2J\uFFFD[H1234"},
        {"--date", "1\r2\n3", info, 0, "1\uFFFD2\uFFFD3"},
        {"--name", "\x1b[31mQRX", info, 4, "\uFFFD[31mQRX"},
        {"--imei",
         "\x07\x1b]0;x\x07",
         {QStringLiteral("imei"), QStringLiteral("--password"), QString()},
         0,
         "\uFFFD\uFFFD]0;x\uFFFD"},
        {"--imei",
         "\x1b[2J\x1b[H1234",
         {QStringLiteral("monitor"), QStringLiteral("--cycles"), QStringLiteral("1")},
         0,
         "IMEI \uFFFD[2J\uFFFD[H1234"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(std::string(c.option) + " " + c.command.join(QLatin1Char(' ')).toStdString());
        // A fresh simulator per case means one case's text cannot leak into the next.
        SimProcess sim({QString::fromLatin1(c.option), text});
        ASSERT_TRUE(sim.started()) << sim.output().toStdString();
        const CtlRun r = qrxctl(QStringList{QStringLiteral("--port"), sim.portPath()} + c.command);
        EXPECT_EQ(c.exitCode, r.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.shown))) << r.out.toStdString();
        for (const QString& output : {r.out, r.err}) {
            const auto control = std::find_if(output.begin(), output.end(), [](QChar ch) {
                return ch != QLatin1Char('\n') &&
                       (ch < QChar(0x20) || (ch >= QChar(0x7F) && ch <= QChar(0x9F)));
            });
            EXPECT_EQ(output.end(), control)
                << "U+" << std::hex << int(control->unicode()) << " in " << output.toStdString();
        }
        // Only a refusal repeats the controller's text on standard error, so only that case checks
        // it there.
        if (c.exitCode == 4) {
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.shown))) << r.err.toStdString();
        }
    }
}

// Each class of failure gets its own code: 4 for an unsupported model, 1 for a port that cannot be
// opened (with nothing on standard output), and 2 for any usage error.
TEST(Qrxctl, ExitCodesTellWhatWentWrong) {
    SimProcess other({QStringLiteral("--name"), QStringLiteral("QRX209")});
    ASSERT_TRUE(other.started());
    const CtlRun refused = qrxctl({QStringLiteral("--port"), other.portPath(), QStringLiteral("info")});
    EXPECT_EQ(4, refused.exitCode);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Устройство QRX209 не поддерживается")));

    const CtlRun missing =
        qrxctl({QStringLiteral("--port"), QStringLiteral("/dev/qrx-missing"), QStringLiteral("info")});
    EXPECT_EQ(1, missing.exitCode);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Невозможно открыть /dev/qrx-missing")));
    EXPECT_TRUE(missing.out.isEmpty());

    // The usage errors covered are: no arguments, an unknown command, an unknown option, `--port`
    // with no value, an empty port, and `--port=` with nothing after it.
    for (const QStringList& bad : {QStringList{}, QStringList{QStringLiteral("frobnicate")},
                                   QStringList{QStringLiteral("info"), QStringLiteral("--bogus")},
                                   QStringList{QStringLiteral("--port")},
                                   QStringList{QStringLiteral("--port"), QString(), QStringLiteral("info")},
                                   QStringList{QStringLiteral("--port="), QStringLiteral("info")}}) {
        const CtlRun r = qrxctl(bad);
        EXPECT_EQ(2, r.exitCode) << bad.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("Usage: qrxctl")));
    }
    // Help goes where a pager reads it, and says how the port is chosen.
    for (const QStringList& help : {QStringList{QStringLiteral("--help")},
                                    QStringList{QStringLiteral("info"), QStringLiteral("--help")},
                                    QStringList{QStringLiteral("ports"), QStringLiteral("--help")}}) {
        const CtlRun h = qrxctl(help);
        EXPECT_EQ(0, h.exitCode);
        EXPECT_TRUE(h.out.contains(QStringLiteral("Usage: qrxctl")));
        EXPECT_TRUE(h.err.isEmpty());
    }
    const QString help = qrxctl({QStringLiteral("--help")}).out;
    EXPECT_TRUE(help.contains(QStringLiteral("QRXConfig.cfg")));
    // Help must name the settings file and the platform's default port that is used otherwise.
    EXPECT_TRUE(help.contains(QStringLiteral("else ") + qrx::DefaultPortName())) << help.toStdString();
}

// With --json a script gets one object on standard output for every failure, with a reason it can test.
TEST(Qrxctl, FailuresInJsonCarryTheExitCodeAReasonAndTheText) {
    // The port path is inside a fresh temporary directory but never created, so the cause must be
    // "missing".
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("ttyGone"));
    CtlRun r = qrxctl(infoJson(missing));
    expectFailure(r, 1, "port-open", QStringLiteral("Невозможно открыть ") + missing);
    EXPECT_EQ(QStringLiteral("missing"), r.json().value(QStringLiteral("cause")).toString());
    EXPECT_TRUE(r.err.contains(QStringLiteral("no such device"))) << r.err.toStdString();

    // A directory is there but is no serial port.
    r = qrxctl(infoJson(dir.path()));
    expectFailure(r, 1, "port-open", QStringLiteral("Невозможно открыть ") + dir.path());
    EXPECT_EQ(QStringLiteral("other"), r.json().value(QStringLiteral("cause")).toString());

    // Each fault the simulator injects must map to its own reason, and the message must name the
    // port where one is involved.
    SimProcess silent({QStringLiteral("--fault"), QStringLiteral("silent:1:0")});
    ASSERT_TRUE(silent.started());
    expectFailure(qrxctl(infoJson(silent.portPath())), 1, "no-answer",
                  QStringLiteral("Нет ответа от устройства"));

    SimProcess vanishing({QStringLiteral("--fault"), QStringLiteral("vanish")});
    ASSERT_TRUE(vanishing.started());
    expectFailure(qrxctl(infoJson(vanishing.portPath())), 1, "port-error",
                  QStringLiteral("Ошибка порта ") + vanishing.portPath());

    SimProcess other({QStringLiteral("--name"), QStringLiteral("QRX209")});
    ASSERT_TRUE(other.started());
    r = qrxctl(infoJson(other.portPath()));
    expectFailure(r, 4, "refused-model", QStringLiteral("Устройство QRX209 не поддерживается"));
    EXPECT_EQ(QStringLiteral("QRX209"), r.json().value(QStringLiteral("device")).toString());

    // Firmware given as "02.00" is reported in the refusal as version "H.02.00".
    SimProcess newer({QStringLiteral("--fw"), QStringLiteral("02.00")});
    ASSERT_TRUE(newer.started());
    expectFailure(qrxctl(infoJson(newer.portPath())), 4, "refused-version",
                  QStringLiteral("Версия H.02.00 не поддерживается"));

    // `--json` comes before the bad option, so even a usage failure is reported as a JSON object
    // with reason "usage" and exit 2.
    r = qrxctl({QStringLiteral("info"), QStringLiteral("--json"), QStringLiteral("--bogus")});
    expectFailure(r, 2, "usage", QStringLiteral("unknown option --bogus"));
}

// A port another program holds is told apart from one the user may not open.
TEST(Qrxctl, APortThatCannotBeOpenedSaysWhetherItIsBusyOrForbidden) {
    // The test opens the port itself inside this block so that qrxctl finds it taken. Closing the
    // block releases it before the permission check below.
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    {
        QSerialPort held;
        ASSERT_TRUE(qrx::openLine(held, sim.portPath()));
        const CtlRun r = qrxctl(infoJson(sim.portPath()));
        expectFailure(r, 1, "port-open", QStringLiteral("Невозможно открыть ") + sim.portPath());
        EXPECT_EQ(QStringLiteral("busy"), r.json().value(QStringLiteral("cause")).toString());
        EXPECT_TRUE(r.err.contains(QStringLiteral("in use by another program"))) << r.err.toStdString();
    }
    // Only root can become another user; a pseudo-terminal is open to its owner only (and to its group for
    // writing).
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run qrxctl as another user";
    // Run as an unprivileged user, qrxctl must report the cause as "permission" rather than "busy"
    // or "missing".
    const CtlRun r = qrxctl(infoJson(sim.portPath()), QString(), asNobody());
    expectFailure(r, 1, "port-open", QStringLiteral("Невозможно открыть ") + sim.portPath());
    EXPECT_EQ(QStringLiteral("permission"), r.json().value(QStringLiteral("cause")).toString());
    // A pseudo-terminal's group may not read it, so joining that group would not help.
    EXPECT_TRUE(r.err.contains(QStringLiteral("only its owner may read and write it")))
        << r.err.toStdString();
    // No advice to join a group is given, because group membership would not grant read access
    // here.
    EXPECT_FALSE(r.err.contains(QStringLiteral("usermod"))) << r.err.toStdString();
}

// The settings file is written as 24 explicit bytes so the embedded NULs survive; a literal
// without a length would stop at the first NUL. qrxctl runs with the folder as its working
// directory and must try the named port, not fall back to the default.
TEST(Qrxctl, ThePortDefaultsToTheSettingsFileOfTheCurrentFolder) {
    QTemporaryDir folder;
    // A settings file naming a port that does not exist here: qrxctl tries exactly that one.
    QFile settings(folder.filePath(QStringLiteral("QRXConfig.cfg")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QByteArray("[QRXProgCfg]ttyQX9\0\0\x86\x42\xB8\x20", 24));
    settings.close();
    const CtlRun r = qrxctl({QStringLiteral("info")}, folder.path());
    EXPECT_EQ(1, r.exitCode);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Невозможно открыть ttyQX9"))) << r.err.toStdString();
}
