// Backups taken before programming: ordinary configuration files, the newest twenty kept.
#include "files/Backups.h"
#include "files/ConfigFile.h"
#include "store/DefaultImage.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

using namespace qrx;

namespace {

// Each test gets a fresh temporary directory, and the backup folder nested inside it does not
// exist yet, so saveBackup has to create it.
class Backups : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString folder() const { return dir.filePath(QStringLiteral("data/qrxconf/backups")); }
    // Starts as the default image of ConfigurationStore::ImageSize bytes; tests change single
    // bytes to tell one saved image from another.
    std::array<std::uint8_t, ConfigurationStore::ImageSize> image = DefaultImage();
    // A fixed time keeps file names predictable; tests derive later times from it with addSecs and
    // addDays.
    const QDateTime start{QDate(2026, 12, 13), QTime(10, 15, 0)};
};

TEST_F(Backups, AreConfigurationFilesNamedByTimeAndImeiThatReadBack) {
    image[100] = 0x5A;
    const QString path = saveBackup(folder(), image, QStringLiteral("8612 3456-7890123"), start).value;
    // The name is the time, with an underscore between date and time, then only the IMEI's digits,
    // so the space and hyphen given are dropped.
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("2026-12-13_10-15-00_861234567890123.cnt"));
    ConfigurationStore read;
    read.ResetStore();
    // A backup reads back through the ordinary loader, and byte 100 proves this image was written,
    // not the default.
    ASSERT_EQ(LoadConfigFile(read, path), ConfigFileResult::Loaded);
    EXPECT_EQ(read.data()[100], 0x5A);
    // An empty IMEI puts a fixed word in its place, and one second later gives a new file rather
    // than overwriting the first.
    EXPECT_EQ(QFileInfo(saveBackup(folder(), image, QString(), start.addSecs(1)).value).fileName(),
              QStringLiteral("2026-12-13_10-15-01_без-IMEI.cnt"));
}

TEST_F(Backups, KeepTheNewestTwentyAndNeverTouchOtherFiles) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    writeAll(QDir(folder()).filePath(QStringLiteral("site.cnt")), "mine");
    for (int i = 0; i < BackupsKept + 2; ++i)
        ASSERT_TRUE(saveBackup(folder(), image, QStringLiteral("1"), start.addSecs(60 * i)).ok());
    const QStringList kept = backupFiles(folder());
    ASSERT_EQ(kept.size(), BackupsKept);
    EXPECT_TRUE(kept.front().endsWith(QStringLiteral("10-17-00_1.cnt"))); // the first two are gone
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath(QStringLiteral("site.cnt"))));
}

// A clock set back (or summer time ending, or backups from another computer) puts twenty backups after "now":
// the one just written sorts first by name, and is kept all the same, as it was reported saved.
TEST_F(Backups, OneWrittenWhileTheClockIsBehindIsKept) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    writeAll(QDir(folder()).filePath(QStringLiteral("site.cnt")), "mine");
    // Thirty days later, so every one of these backups sorts after the one written at start.
    const QDateTime later = start.addDays(30);
    for (int i = 0; i < BackupsKept; ++i)
        ASSERT_TRUE(saveBackup(folder(), image, QStringLiteral("1"), later.addSecs(60 * i)).ok());
    // Now the oldest by name, this backup would be the first pruned, yet it stays, and the count
    // still drops back to BackupsKept.
    const QString now = saveBackup(folder(), image, QStringLiteral("1"), start).value;
    ASSERT_FALSE(now.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(now));
    const QStringList kept = backupFiles(folder());
    EXPECT_EQ(BackupsKept, kept.size());
    EXPECT_EQ(now, kept.front());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath(QStringLiteral("site.cnt"))));
}

// Whatever stands under the next backup's name, a link above all, is never written through nor replaced:
// the backup fails and says why, and nothing outside the folder changes.
TEST_F(Backups, ALinkOrAnythingElseUnderTheNameRefusesTheBackup) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString outside = dir.filePath(QStringLiteral("outside.cnt"));
    const QString existing = dir.filePath(QStringLiteral("someone-elses.txt"));
    writeAll(existing, "someone else's file");
    // backupFileName gives exactly the name saveBackup will choose for start and IMEI "1", so each
    // case plants its object there.
    const QString name = QDir(folder()).filePath(backupFileName(start, QStringLiteral("1")));
    const struct {
        const char* what;
        std::function<bool()> plant;
    } cases[] = {
        {"a link that leads nowhere", [&] { return QFile::link(outside, name); }},
        {"a link to a file", [&] { return QFile::link(existing, name); }},
        {"a folder", [&] { return QDir().mkpath(name); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes both a file or link and a folder, as the previous case may have left either
        // kind.
        QFile::remove(name);
        QDir(name).removeRecursively();
        ASSERT_TRUE(c.plant());
        const FileOutcome<QString> saved = saveBackup(folder(), image, QStringLiteral("1"), start);
        EXPECT_TRUE(saved.value.isEmpty());
        EXPECT_EQ(FileProblem::NameTaken, saved.problem);
        // outside would appear only if the dangling link had been written through.
        EXPECT_FALSE(QFileInfo::exists(outside));
        EXPECT_EQ(QByteArray("someone else's file"), readAll(existing));
        EXPECT_TRUE(backupFiles(folder()).isEmpty());
    }
}

TEST_F(Backups, TwoInOneSecondAreBothKeptInOrder) {
    const QString first = saveBackup(folder(), image, QStringLiteral("7"), start).value;
    // Same time twice: the second backup needs a different name, and the listing keeps the order
    // they were written.
    const QString second = saveBackup(folder(), image, QStringLiteral("7"), start).value;
    EXPECT_NE(first, second);
    EXPECT_EQ(backupFiles(folder()), (QStringList{first, second}));
}

TEST_F(Backups, AFolderThatCannotBeMadeGivesNoPath) {
    // A plain file named data blocks creating the backup folder below it, which must give an empty
    // path and MissingFolder.
    writeAll(dir.filePath(QStringLiteral("data")), "a file where the folder should be");
    const FileOutcome<QString> saved = saveBackup(folder(), image, QStringLiteral("1"), start);
    EXPECT_TRUE(saved.value.isEmpty());
    EXPECT_EQ(FileProblem::MissingFolder, saved.problem);
}

TEST_F(Backups, TheOptionIsRememberedBesideTheSettingsFile) {
    const QString settings = dir.filePath(QStringLiteral("QRXConfig.cfg"));
    // With nothing saved yet, the option reads as off.
    EXPECT_FALSE(loadBackupOption(settings));
    ASSERT_TRUE(saveBackupOption(settings, true));
    EXPECT_TRUE(loadBackupOption(settings));
    ASSERT_TRUE(saveBackupOption(settings, false));
    EXPECT_FALSE(loadBackupOption(settings));
    // The option lives in its own file beside the settings path, so the settings file is never
    // created.
    EXPECT_FALSE(QFileInfo::exists(settings)); // the settings file itself is not touched
}

} // namespace
