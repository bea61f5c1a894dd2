// qrxctl diagnose: one archive for support, with what a support person asks for and without the password.
#include "files/ConfigFile.h"
#include "store/Text.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qrx;

TEST(Diagnose, WritesOneArchiveWithTheChecksTheFramesAndTheConfigurationWithoutItsPassword) {
    QTemporaryDir dir;
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200")});
    ASSERT_TRUE(sim.started());
    ConfigurationStore store;
    store.ResetStore();
    store.LoadDefaultImage();
    // Writes a password string at image offset 20, passing 9 as the width argument, so the
    // archived configuration can be checked below for its absence.
    writeTextField(store.data() + 20, 9, QStringLiteral("secret1"));
    // The file is named default.cnt inside the temporary folder, which is also qrxctl's working
    // folder for the run below. The archive is expected to carry a member of that same name.
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(store, dir.filePath(QStringLiteral("default.cnt"))));

    const QString archive = dir.filePath(QStringLiteral("support.tar.gz"));
    const CtlRun r = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("diagnose"),
                             QStringLiteral("-o"), archive, QStringLiteral("--json")},
                            dir.path());
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    EXPECT_EQ(archive, r.json().value(QStringLiteral("archive")).toString());
    struct stat st {};
    ASSERT_EQ(0, ::stat(QFile::encodeName(archive).constData(), &st));
    // Only the permission bits are compared: the archive must be readable and writable by its
    // owner alone.
    EXPECT_EQ(0600u, st.st_mode & 0777);

    // Extracts one member to standard output with tar -xzOf. A nonzero tar exit fails the check
    // and names the member. The bytes read are returned either way, so a missing member gives
    // empty output.
    const auto member = [&](const char* name) {
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QStringLiteral("-xzOf"), archive, QLatin1String(name)});
        EXPECT_TRUE(tar.waitForFinished(30000));
        EXPECT_EQ(0, tar.exitCode()) << name << " is not in the archive";
        return tar.readAllStandardOutput();
    };
    EXPECT_TRUE(member("versions.txt").startsWith("qrxctl "));
    EXPECT_TRUE(member("checks.txt").contains("All 5 checks passed."));
    // The frame log must hold a request whose cmd is 5, which the trailing message calls the
    // doctor's identity read.
    EXPECT_TRUE(member("line.jsonl").contains("\"cmd\":5")) << "the doctor's identity read";
    const QByteArray configuration = member("default.cnt");
    // Non-empty and free of the password: the configuration travels in the archive with the secret
    // dropped, not left out whole.
    EXPECT_FALSE(configuration.isEmpty());
    EXPECT_FALSE(configuration.contains("secret1"));

    // Nowhere to write it: nothing written, exit 3.
    const CtlRun refused = qrxctl({QStringLiteral("--port"), sim.portPath(), QStringLiteral("diagnose"),
                                   QStringLiteral("-o"), dir.filePath(QStringLiteral("no-folder/x.tar.gz"))},
                                  dir.path());
    EXPECT_EQ(3, refused.exitCode) << refused.err.toStdString();
}
