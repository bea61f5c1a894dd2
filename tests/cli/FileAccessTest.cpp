// How qrxctl's file commands reach their files: read-only files open, a failed open says why, and a name that
// begins with "-" is given after "--".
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

// Each test gets its own temporary folder. configFile saves a reset store (no default image
// loaded) under a name in it and returns the path; a failed save fails the test but does not stop
// it.
class CtlFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString configFile(const char* name) {
        ConfigurationStore store;
        store.ResetStore();
        EXPECT_EQ(SaveResult::Saved, SaveConfigFile(store, file(name)));
        return file(name);
    }
};

} // namespace

// Permissions bind root in nothing: as root the command runs as nobody.
TEST_F(CtlFiles, AReadOnlyFileIsReadAndAForbiddenOneSaysWhy) {
    // Opens the folder to every user so that a run as nobody can reach the files, leaving each
    // file's own mode to decide.
    ASSERT_EQ(0, ::chmod(QFile::encodeName(dir.path()).constData(), 0755));
    ASSERT_TRUE(QFile::setPermissions(configFile("read-only.cnt"),
                                      QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // An empty permission set: only the permission check itself stands between the reader and the
    // file.
    ASSERT_TRUE(QFile::setPermissions(configFile("private.cnt"), {}));
    // Root would read the file regardless of its mode, so as root the command runs through
    // asNobody's prefix; otherwise it runs as the current user.
    const QStringList program = ::geteuid() == 0 ? asNobody() : QStringList();

    const CtlRun readOnly = qrxctl({QStringLiteral("dump"), file("read-only.cnt")}, dir.path(), program);
    EXPECT_EQ(0, readOnly.exitCode) << readOnly.err.toStdString();

    const CtlRun forbidden =
        qrxctl({QStringLiteral("dump"), file("private.cnt"), QStringLiteral("--json")}, dir.path(), program);
    // A file that exists but cannot be opened exits 3 and reports the cause "permission" in JSON.
    EXPECT_EQ(3, forbidden.exitCode);
    EXPECT_EQ(QStringLiteral("permission"), forbidden.json().value(QStringLiteral("cause")).toString());
    EXPECT_TRUE(forbidden.err.contains(QStringLiteral(": Невозможно открыть файл (permission denied)")))
        << forbidden.err.toStdString();
}

TEST_F(CtlFiles, ANameThatBeginsWithADashFollowsTheEndOfTheOptions) {
    // Two files whose names look like options: the first is read below, and the second lets
    // "--json" after "--" name a real file.
    configFile("-x.cnt");
    configFile("--json");
    // Without "--", the name is parsed as an option and rejected with exit 2.
    const CtlRun refused = qrxctl({QStringLiteral("dump"), QStringLiteral("-x.cnt")}, dir.path());
    EXPECT_EQ(2, refused.exitCode);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("unknown option -x.cnt"))) << refused.err.toStdString();

    // "--" works after or before the command name, and options before it still apply. In the last
    // case diff compares "-x.cnt" with the file called "--json" and still prints JSON.
    for (const QStringList& args :
         {QStringList{QStringLiteral("dump"), QStringLiteral("--"), QStringLiteral("-x.cnt")},
          QStringList{QStringLiteral("--"), QStringLiteral("dump"), QStringLiteral("-x.cnt")},
          QStringList{QStringLiteral("diff"), QStringLiteral("--json"), QStringLiteral("--"),
                      QStringLiteral("-x.cnt"), QStringLiteral("--json")}}) {
        const CtlRun r = qrxctl(args, dir.path());
        EXPECT_EQ(0, r.exitCode) << args.join(QLatin1Char(' ')).toStdString() << ": " << r.err.toStdString();
        EXPECT_FALSE(r.out.isEmpty());
    }
    // After "--", "--json" is a file's name and asks for no JSON.
    const CtlRun text = qrxctl(
        {QStringLiteral("diff"), QStringLiteral("--"), QStringLiteral("-x.cnt"), QStringLiteral("--json")},
        dir.path());
    EXPECT_EQ(0, text.exitCode) << text.err.toStdString();
    // json() of plain-text output is an empty object, which shows that no JSON was asked for.
    EXPECT_TRUE(text.json().isEmpty()) << text.out.toStdString();
}
