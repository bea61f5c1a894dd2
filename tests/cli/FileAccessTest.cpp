// How qrxctl's file commands reach their files: read-only files open, and a failed open says why.
#include "support/FileBytes.h"
#include "support/Qrxctl.h"

#include "files/ConfigFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace qrx;

namespace {

class CtlFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString configFile(const char* name) {
        ConfigurationStore store;
        store.ResetStore();
        EXPECT_EQ(0, SaveConfigFile(store, file(name)));
        return file(name);
    }
};

} // namespace

// Permissions bind root in nothing: as root the command runs as nobody.
TEST_F(CtlFiles, AReadOnlyFileIsReadAndAForbiddenOneSaysWhy) {
    ASSERT_EQ(0, ::chmod(QFile::encodeName(dir.path()).constData(), 0755));
    ASSERT_TRUE(QFile::setPermissions(configFile("read-only.cnt"),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(configFile("private.cnt"), {}));
    const QStringList program = ::geteuid() == 0 ? asNobody() : QStringList();

    const CtlRun readOnly = qrxctl({QStringLiteral("dump"), file("read-only.cnt")}, dir.path(), program);
    EXPECT_EQ(0, readOnly.exitCode) << readOnly.err.toStdString();

    const CtlRun forbidden =
        qrxctl({QStringLiteral("dump"), file("private.cnt"), QStringLiteral("--json")}, dir.path(), program);
    EXPECT_EQ(3, forbidden.exitCode);
    EXPECT_EQ(QStringLiteral("permission"), forbidden.json().value(QStringLiteral("cause")).toString());
    EXPECT_TRUE(forbidden.err.contains(QStringLiteral(": Невозможно открыть файл (permission denied)")))
        << forbidden.err.toStdString();
}
