// qrxctl as a script would use it: exit codes, results on standard output, texts on standard error.
#include "support/SimProcess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Everything one qrxctl run leaves behind: its exit code and both output streams, decoded with the
// local 8-bit codec.
struct CtlRun {
    int exitCode;
    QString out, err;
};

CtlRun qrxctl(const QStringList& args, const QString& folder = QString()) {
    QProcess p;
    // An empty folder keeps the test's own working directory, which matters because qrxctl looks
    // for its settings file in the current folder.
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    p.start(QStringLiteral(QRXCTL_PATH), args);
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}
} // namespace

TEST(Qrxctl, InfoPrintsTheIdentityOfASupportedController) {
    SimProcess sim({QStringLiteral("--imei"), QStringLiteral("356938035643809")});
    ASSERT_TRUE(sim.started());
    // The simulator serves on a port of its own. info prints the identity as labelled text on
    // standard output, and its progress text goes to standard error.
    const CtlRun r = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("info")});
    EXPECT_EQ(0, r.exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("Устройство:")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("QRX417")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("356938035643809")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("Версия устройства считана")));

    // With --quiet and --json, standard error stays empty and standard output holds a single JSON
    // object that a script can parse.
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

TEST(Qrxctl, ExitCodesTellWhatWentWrong) {
    SimProcess other({QStringLiteral("--name"), QStringLiteral("QRX209")});
    ASSERT_TRUE(other.started());
    const CtlRun refused = qrxctl({QStringLiteral("--port"), other.portPath(), QStringLiteral("info")});
    // Exit code 4 marks a controller that answered but whose device name is not supported.
    EXPECT_EQ(4, refused.exitCode);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("Устройство QRX209 не поддерживается")));

    const CtlRun missing =
        qrxctl({QStringLiteral("--port"), QStringLiteral("/dev/qrx-missing"), QStringLiteral("info")});
    // Exit code 1 marks a port that cannot be opened, and nothing is printed to standard output.
    EXPECT_EQ(1, missing.exitCode);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Невозможно открыть /dev/qrx-missing")));
    EXPECT_TRUE(missing.out.isEmpty());

    // Exit code 2 covers usage errors: no command, an unknown command, an unknown option, and an
    // option missing its value.
    for (const QStringList& bad : {QStringList{}, QStringList{QStringLiteral("frobnicate")},
                                   QStringList{QStringLiteral("info"), QStringLiteral("--bogus")},
                                   QStringList{QStringLiteral("--port")}}) {
        EXPECT_EQ(2, qrxctl(bad).exitCode) << bad.join(QLatin1Char(' ')).toStdString();
    }
    // Help for the tool or for one command exits 0 and is written to standard error.
    for (const QStringList& help : {QStringList{QStringLiteral("--help")},
                                    QStringList{QStringLiteral("info"), QStringLiteral("--help")},
                                    QStringList{QStringLiteral("ports"), QStringLiteral("--help")}}) {
        const CtlRun h = qrxctl(help);
        EXPECT_EQ(0, h.exitCode);
        EXPECT_TRUE(h.err.contains(QStringLiteral("Usage: qrxctl")));
    }
}

TEST(Qrxctl, ThePortDefaultsToTheSettingsFileOfTheCurrentFolder) {
    QTemporaryDir folder;
    // A settings file naming a port that does not exist here: qrxctl tries exactly that one.
    QFile settings(folder.filePath(QStringLiteral("QRXConfig.cfg")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // Raw bytes: the section name, then the port name ttyQX9 with zero bytes after it, then
    // further bytes this test does not examine.
    settings.write(QByteArray("[QRXProgCfg]ttyQX9\0\0\x86\x42\xB8\x20", 24));
    settings.close();
    // Without --port, qrxctl must take ttyQX9 from the settings file in its working folder, fail
    // to open it, and exit with code 1.
    const CtlRun r = qrxctl({QStringLiteral("info")}, folder.path());
    EXPECT_EQ(1, r.exitCode);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Невозможно открыть ttyQX9"))) << r.err.toStdString();
}
