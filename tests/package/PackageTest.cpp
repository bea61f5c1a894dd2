// The Debian package, built from this build tree as `cmake --build build --target package` builds it: what it
// installs, what it depends on, and the one version everything shows.
#include "store/ToolVersion.h"
#include "support/Paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Outcome {
    int exitCode;
    QString out;
};

Outcome run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000)) return {-1, p.errorString()};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// Builds the package once for all tests of the suite, into a folder of its own.
class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir;
        const Outcome cpack =
            run(QStringLiteral(QRX_CPACK),
                {QStringLiteral("--config"), QStringLiteral(QRX_BUILD_DIR "/CPackConfig.cmake"),
                 QStringLiteral("-B"), folder_->path()});
        const QStringList debs = QDir(folder_->path()).entryList({QStringLiteral("*.deb")});
        log_ = cpack.out;
        if (cpack.exitCode == 0 && debs.size() == 1) deb_ = folder_->filePath(debs.first());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    void SetUp() override { ASSERT_FALSE(deb_.isEmpty()) << log_.toStdString(); }

    static QString field(const char* name) {
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb_, QLatin1String(name)})
            .out.trimmed();
    }
    // The package's contents unpacked into a folder.
    static QString unpacked() {
        const QString root = folder_->filePath(QStringLiteral("root"));
        if (!QDir(root).exists()) run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root});
        return root;
    }

    static inline QTemporaryDir* folder_ = nullptr;
    static inline QString deb_, log_;
};

} // namespace

TEST_F(Package, InstallsTheProgramsTheirDesktopEntryIconManPageAndLanguageFile) {
    QStringList want = {
        QStringLiteral("./usr/bin/qrxconf"),
        QStringLiteral("./usr/bin/qrxctl"),
        QStringLiteral("./usr/bin/qrx-sim"),
        QStringLiteral("./usr/share/applications/qrxconf.desktop"),
        QStringLiteral("./usr/share/icons/hicolor/scalable/apps/qrxconf.svg"),
        QStringLiteral("./usr/share/man/man1/qrxconf.1.gz"),
        QStringLiteral("./usr/share/man/man1/qrxctl.1.gz"),
        QStringLiteral("./usr/share/mime/packages/qrxconf.xml"),
        QStringLiteral("./usr/share/man/man1/qrx-sim.1.gz"),
        QStringLiteral("./usr/share/bash-completion/completions/qrxctl"),
        QStringLiteral("./usr/share/doc/qrxconf/copyright"),
        QStringLiteral("./usr/share/doc/qrxconf/changelog.gz"),
    };
    if (QFile::exists(sourcePath(QStringLiteral("lng/en/lng.txt"))))
        want << QStringLiteral("./usr/share/qrxconf/lng/en/lng.txt");
    // Files only (a line of `dpkg-deb -c` ends in the path; directories end in "/").
    QStringList files;
    for (const QString& line :
         run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb_}).out.split(QLatin1Char('\n'))) {
        const QString path = line.section(QLatin1Char(' '), -1);
        if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) files << path;
        if (!path.isEmpty()) {
            EXPECT_TRUE(line.contains(QStringLiteral("root/root"))) << line.toStdString();
        }
    }
    files.sort();
    want.sort();
    EXPECT_EQ(want, files) << "nothing missing, and nothing else (tests, benchmarks) shipped";

    // The desktop entry starts the packaged program and names the packaged icon.
    QFile desktop(unpacked() + QStringLiteral("/usr/share/applications/qrxconf.desktop"));
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
    const QString entry = QString::fromUtf8(desktop.readAll());
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=qrxconf\n")));
    // It takes the file a file manager opens with it, and claims the configuration files' type, which the
    // package declares for *.cnt.
    EXPECT_TRUE(entry.contains(QStringLiteral(" qrxconf %f\n"))) << entry.toStdString();
    EXPECT_TRUE(entry.contains(QStringLiteral("\nMimeType=application/x-qrxconf-config;\n")));
    QFile types(unpacked() + QStringLiteral("/usr/share/mime/packages/qrxconf.xml"));
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    const QString declared = QString::fromUtf8(types.readAll());
    EXPECT_TRUE(declared.contains(QStringLiteral("type=\"application/x-qrxconf-config\"")));
    EXPECT_TRUE(declared.contains(QStringLiteral("<glob pattern=\"*.cnt\"/>")));

    // Every program's man page renders, with the sections a reader looks for.
    for (const char* program : {"qrxconf", "qrxctl", "qrx-sim"}) {
        const Outcome man = run(QStringLiteral("man"),
                                {QStringLiteral("-l"), unpacked() + QStringLiteral("/usr/share/man/man1/") +
                                                           QLatin1String(program) + QStringLiteral(".1.gz")});
        EXPECT_EQ(0, man.exitCode) << man.out.toStdString();
        for (const char* section : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS",
                                    "ENVIRONMENT", "FILES", "EXAMPLES", "SEE ALSO"})
            EXPECT_TRUE(man.out.contains(QLatin1Char('\n') + QLatin1String(section) + QLatin1Char('\n')))
                << program << " lacks " << section;
        EXPECT_TRUE(man.out.contains(QStringLiteral("QRX_PASSWORD"))) << program;
    }
    const Outcome qrxctl =
        run(QStringLiteral("man"),
            {QStringLiteral("-l"), unpacked() + QStringLiteral("/usr/share/man/man1/qrxctl.1.gz")});
    EXPECT_TRUE(qrxctl.out.contains(QStringLiteral("doctor"))) << "every command's help is in it";
    EXPECT_TRUE(qrxctl.out.contains(QStringLiteral("Exit codes: 0 success"))) << "its help's exit codes";
}

// The newest changelog entry is the version being packaged, and the long description fits Debian's tools.
TEST_F(Package, ChangelogCarriesThisVersionAndDescriptionLinesFitEightyColumns) {
    const Outcome changelog =
        run(QStringLiteral("gzip"),
            {QStringLiteral("-dc"), unpacked() + QStringLiteral("/usr/share/doc/qrxconf/changelog.gz")});
    EXPECT_TRUE(
        changelog.out.startsWith(QStringLiteral("qrxconf (") + qrx::toolVersion() + QStringLiteral(") ")))
        << changelog.out.left(80).toStdString();

    const QStringList description = field("Description").split(QLatin1Char('\n'));
    EXPECT_GT(description.size(), 2);
    for (const QString& line : description)
        EXPECT_LE(line.size(), 80) << line.toStdString();
}

// Every library a packaged program links comes from a package the package depends on.
TEST_F(Package, DependsOnThePackagesOfTheLibrariesItsProgramsLink) {
    const QString depends = field("Depends");
    QSet<QString> declared;
    for (const QString& item : depends.split(QLatin1Char(',')))
        declared.insert(item.trimmed().section(QLatin1Char(' '), 0, 0));
    // The window cannot open on a minimal system without a platform plugin, which no library pulls in.
    for (const char* qt : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6serialport6", "libqt6svg6",
                           "qt6-qpa-plugins"})
        EXPECT_TRUE(declared.contains(QLatin1String(qt))) << qt << " in " << depends.toStdString();

    QSet<QString> checked;
    static const QRegularExpression needed(QStringLiteral("NEEDED\\s+(\\S+)"));
    for (const char* program : {"qrxconf", "qrxctl", "qrx-sim"}) {
        const Outcome dump =
            run(QStringLiteral("objdump"),
                {QStringLiteral("-p"), unpacked() + QStringLiteral("/usr/bin/") + QLatin1String(program)});
        ASSERT_EQ(0, dump.exitCode) << dump.out.toStdString();
        for (auto m = needed.globalMatch(dump.out); m.hasNext();) {
            const QString library = m.next().captured(1);
            if (checked.contains(library)) continue;
            checked.insert(library);
            // dpkg -S answers a line "package[:arch]: /path/library" for every copy (there may be one for
            // another architecture too); one of them is ours.
            const Outcome owners =
                run(QStringLiteral("dpkg"), {QStringLiteral("-S"), QStringLiteral("*/") + library});
            ASSERT_EQ(0, owners.exitCode) << library.toStdString();
            QStringList packages;
            for (const QString& line : owners.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                packages << line.section(QLatin1Char(':'), 0, 0).trimmed();
            EXPECT_TRUE(std::any_of(packages.begin(), packages.end(),
                                    [&](const QString& p) { return declared.contains(p); }))
                << program << " links " << library.toStdString() << " of "
                << packages.join(QLatin1Char(' ')).toStdString();
        }
    }
}

TEST_F(Package, CarriesTheVersionTheProgramsShow) {
    const QString version = qrx::toolVersion();
    EXPECT_EQ(version, field("Version"));
    EXPECT_EQ(QStringLiteral("qrxconf"), field("Package"));
    for (const char* program : {"qrxctl", "qrxconf"}) {
        const Outcome shown = run(unpacked() + QStringLiteral("/usr/bin/") + QLatin1String(program),
                                  {QStringLiteral("--version")});
        EXPECT_EQ(0, shown.exitCode) << program;
        EXPECT_EQ(QLatin1String(program) + QLatin1Char(' ') + version, shown.out.trimmed()) << program;
    }
}
