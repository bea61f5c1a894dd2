// qrxctl's line log (--log FILE, QRX_LOG): what went over the line, frame for frame as the simulated
// controller saw it, with the administrative password masked on both sides.
#include "files/ConfigFile.h"
#include "store/Text.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qrx;

namespace {

// The frames of a log in order that went one way ("rx" to the controller, "tx" from it), as hex.
QStringList framesOf(const QString& log, const QString& dir) {
    QStringList frames;
    QFile f(log);
    if (!f.open(QIODevice::ReadOnly)) return frames;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QJsonObject o = QJsonDocument::fromJson(line).object();
        if (o.value(QStringLiteral("event")) == QStringLiteral("frame") &&
            o.value(QStringLiteral("dir")) == dir)
            frames << o.value(QStringLiteral("hex")).toString();
    }
    return frames;
}

// Whether every item of `part` is in `whole`, in the same order.
bool inOrderWithin(const QStringList& part, const QStringList& whole) {
    qsizetype at = 0;
    for (const QString& item : part) {
        at = whole.indexOf(item, at);
        if (at < 0) return false;
        ++at;
    }
    return true;
}

QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(LineLog, HoldsTheFramesTheControllerSawWithThePasswordMasked) {
    QTemporaryDir dir;
    const QString simLog = dir.filePath(QStringLiteral("sim.jsonl"));
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--password"),
                    QStringLiteral("secret1"), QStringLiteral("--log"), simLog});
    ASSERT_TRUE(sim.started());
    ConfigurationStore store;
    store.ResetStore();
    store.LoadDefaultImage();
    writeTextField(store.data() + 20, 9, QStringLiteral("secret1"));
    const QString site = dir.filePath(QStringLiteral("site.cnt"));
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(store, site));
    const QString passwordFile = dir.filePath(QStringLiteral("pw"));
    {
        QFile f(passwordFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("secret1");
    }

    // The option, and the environment variable for a second command into the same file.
    const QString log = dir.filePath(QStringLiteral("line.jsonl"));
    const CtlRun program = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("--log"), log,
                                   QStringLiteral("program"), site, QStringLiteral("--password-file"),
                                   passwordFile, QStringLiteral("--no-restart")});
    ASSERT_EQ(0, program.exitCode) << program.err.toStdString();
    const CtlRun info = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("info")}, dir.path(),
                               {QStringLiteral("env"), QStringLiteral("QRX_LOG=") + log});
    ASSERT_EQ(0, info.exitCode) << info.err.toStdString();
    sim.stop();

    // Every request as the controller took it. A reply the tool logs is one the controller sent; on a loaded
    // machine a reply may come late and is then logged as stale bytes, not as the request's reply.
    const QStringList requests = framesOf(log, QStringLiteral("rx"));
    EXPECT_EQ(framesOf(simLog, QStringLiteral("rx")), requests);
    EXPECT_GE(requests.size(), 1 + 1 + 21 + 21 + 1 + 1)
        << "login, 21 writes, 21 read-backs, reconfigure, info";
    EXPECT_TRUE(inOrderWithin(framesOf(log, QStringLiteral("tx")), framesOf(simLog, QStringLiteral("tx"))));
    const QByteArray text = contentsOf(log);
    EXPECT_FALSE(text.contains(QByteArray("secret1").toHex())) << "the password in a login or an image block";
    EXPECT_TRUE(text.contains("**"));
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(log).constData(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);

    // A log that cannot be written stops the command before the line is touched.
    const CtlRun refused = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("--log"),
                                   dir.path(), QStringLiteral("info"), QStringLiteral("--json")});
    EXPECT_EQ(3, refused.exitCode);
    EXPECT_EQ(QStringLiteral("file-unwritable"), refused.json().value(QStringLiteral("reason")).toString());
}

// A late reply is read off as stale bytes; when it may hold the password (the image block that carries it),
// the whole chunk is masked, since where in the reply the chunk begins is unknown.
TEST(LineLog, MasksALateReplyThatCarriesThePassword) {
    QTemporaryDir dir;
    // Request 2 is the read of image block 0, which holds the password.
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--password"),
                    QStringLiteral("secret1"), QStringLiteral("--fault"), QStringLiteral("late=1500:2")});
    ASSERT_TRUE(sim.started());
    const QString log = dir.filePath(QStringLiteral("line.jsonl"));
    const CtlRun read = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("--log"), log,
                                QStringLiteral("read"), dir.filePath(QStringLiteral("site.cnt"))});
    ASSERT_EQ(0, read.exitCode) << read.err.toStdString();
    const QByteArray text = contentsOf(log);
    EXPECT_TRUE(text.contains("\"stale\"")) << "the late reply is in the log";
    EXPECT_FALSE(text.contains(QByteArray("secret1").toHex()));
}
