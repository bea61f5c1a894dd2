/*
 * Drives the main window's file commands through the WindowFixture: open, save, new, open-backup,
 * and the backup check box across runs. Each test builds the form with start(), sets the answers
 * the fixture returns for the open, save and replace prompts, runs a command, and then checks
 * three things: the warnings the fixture collected, the store's bytes and status panel 0. Byte
 * 1500 of the image carries a marker, so a test can tell which file ended up in the store. The
 * backup-box test closes, resets and restarts the form so its settings are written and read back.
 */
#include "support/WindowFixture.h"

#include "files/Backups.h"
#include "files/ConfigFile.h"
#include "store/DefaultImage.h"

#include <QCheckBox>
#include <QFile>

#include <cstring>

using namespace qrx;

class FileCommands : public WindowFixture {
protected:
    // Saves a reset store whose byte 1500 is `marker` and returns the file's path, so a later load
    // shows which file was taken.
    QString writeConfig(const QString& name, std::uint8_t marker) {
        auto s = std::make_unique<ConfigurationStore>();
        s->ResetStore();
        s->bytes[1500] = marker;
        const QString p = path(name);
        EXPECT_EQ(SaveResult::Saved, SaveConfigFile(*s, p));
        return p;
    }
    // Writes the bytes exactly as given, without SaveConfigFile, so malformed or empty files can
    // be made.
    void writeRaw(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// A read-only file (on a stick, a share) opens like any other.
TEST_F(FileCommands, OpenLoadsTheFileAndNamesItInPanelZero) {
    TForm1& f = start();
    openAnswer = writeConfig(QStringLiteral("site.cnt"), 0x3E);
    // Only read permission is left for everyone, so the open must not need write access to the
    // file.
    ASSERT_TRUE(QFile::setPermissions(openAnswer, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    f.FileOpen1Execute();
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(0x3E, f.Store.bytes[1500]);
    // The panel shows the path with the platform's native separators, not the form used to open
    // the file.
    EXPECT_EQ(QDir::toNativeSeparators(openAnswer), f.statusText(0));
}

TEST_F(FileCommands, OpenReportsEachFailureAndChangesNothing) {
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    // The first header differs from the accepted tag and is refused as an unknown format. The
    // older version tag is refused as a version mismatch. An empty file is also reported as a
    // version mismatch, not as an unknown format.
    const Case cases[] = {
        {"bad.cnt", QByteArray("[QRXControllerConfiguratioX_v01.02]"), "Неизвестный формат файла"},
        {"old.cnt", QByteArray("[QRXControllerConfiguration_v01.01]"),
         "Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства."},
        {"empty.cnt", QByteArray(),
         "Несоответствие версий! Файл не может быть использован для "
         "конфигурирования этого устройства."},
    };
    TForm1& f = start();
    // A known panel name and marker are set first, so each failure can be shown to leave both
    // untouched.
    f.setStatusText(0, QStringLiteral("keep.cnt"));
    f.Store.bytes[1500] = 0x11;
    for (const Case& c : cases) {
        warnings.clear();
        writeRaw(QString::fromLatin1(c.name), c.bytes);
        openAnswer = path(QString::fromLatin1(c.name));
        f.FileOpen1Execute();
        ASSERT_EQ(1u, warnings.size()) << c.name;
        EXPECT_EQ(QStringLiteral("Открытие файла конфигурации"), warnings[0].caption);
        EXPECT_EQ(QString::fromUtf8(c.message), warnings[0].text) << c.name;
        EXPECT_EQ(0x11, f.Store.bytes[1500]);
        EXPECT_EQ(QStringLiteral("keep.cnt"), f.statusText(0));
    }
    // A file that cannot be opened: the reason on a second line.
    QDir(dir.path()).mkdir(QStringLiteral("folder.cnt"));
    // A folder and a missing path cannot be opened at all, so the generic message comes first and
    // the reason follows on a second line.
    for (const auto& [name, reason] :
         {std::pair{"folder.cnt", "Это папка, а не файл."}, std::pair{"missing.cnt", "Файл не найден."}}) {
        warnings.clear();
        openAnswer = path(QString::fromLatin1(name));
        f.FileOpen1Execute();
        ASSERT_EQ(1u, warnings.size()) << name;
        EXPECT_EQ(QStringLiteral("Невозможно открыть файл\n") + QString::fromUtf8(reason), warnings[0].text);
        EXPECT_EQ(0x11, f.Store.bytes[1500]);
    }

    warnings.clear();
    // An empty answer counts as a cancelled dialog and must produce no warning.
    openAnswer.clear(); // cancelled
    f.FileOpen1Execute();
    EXPECT_TRUE(warnings.empty());
}

TEST_F(FileCommands, SaveAsksBeforeReplacingAndClearsThePassword) {
    TForm1& f = start();
    // Nine bytes from offset 20 take the eight characters and their terminating zero; the save
    // must zero all of them in the store.
    std::memcpy(f.Store.data() + 20, "admin123", 9);
    f.setStatusText(0, QStringLiteral("default.cnt"));
    saveAnswer = path(QStringLiteral("out.cnt"));
    f.FileSave1Execute();
    // lastSavePreset is the name the save dialog was offered, taken from panel 0.
    EXPECT_EQ(QStringLiteral("default.cnt"), lastSavePreset);
    EXPECT_TRUE(warnings.empty()) << "a new file is not questioned";
    EXPECT_EQ(QDir::toNativeSeparators(saveAnswer), f.statusText(0));
    for (int i = 20; i <= 28; ++i)
        EXPECT_EQ(0, f.Store.bytes[i]);

    // Existing file: No keeps it, Yes replaces it.
    f.Store.bytes[1500] = 0x44;
    // The second save goes to the path just written, so it now exists and the replace question
    // comes up; answering No must leave the earlier marker in the file.
    replaceAnswer = QMessageBox::No;
    f.FileSave1Execute();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Сохранение конфигурации"), warnings[0].caption);
    EXPECT_EQ(QStringLiteral("Файл уже существует, заменить?"), warnings[0].text);
    auto check = std::make_unique<ConfigurationStore>();
    ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(*check, saveAnswer));
    EXPECT_NE(0x44, check->bytes[1500]);
    replaceAnswer = QMessageBox::Yes;
    f.FileSave1Execute();
    ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(*check, saveAnswer));
    EXPECT_EQ(0x44, check->bytes[1500]);
}

TEST_F(FileCommands, SaveFailureIsReportedAndThePanelKeepsItsName) {
    TForm1& f = start();
    f.setStatusText(0, QStringLiteral("keep.cnt"));
    saveAnswer = path(QStringLiteral("no/such/folder/x.cnt"));
    f.FileSave1Execute();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Невозможно сохранить файл"), warnings[0].text);
    EXPECT_EQ(QStringLiteral("keep.cnt"), f.statusText(0));
}

TEST_F(FileCommands, NewRestoresTheFactoryImageOnly) {
    TForm1& f = start();
    f.Store.bytes[100] = 0x01;
    f.Store.bytes[ConfigurationStore::SysParOffset] = 0x09;
    f.Store.bytes[ConfigurationStore::VersionTagOffset] = 0x07;
    f.setStatusText(0, QStringLiteral("x.cnt"));
    // New must bring the first 5292 bytes back to the factory image, while the bytes at
    // SysParOffset and VersionTagOffset keep the values written above.
    f.FileNew1Execute();
    EXPECT_EQ(0, std::memcmp(f.Store.data(), DefaultImage().data(), 5292));
    EXPECT_EQ(0x09, f.Store.bytes[ConfigurationStore::SysParOffset]);
    EXPECT_EQ(0x07, f.Store.bytes[ConfigurationStore::VersionTagOffset]);
    EXPECT_EQ(QStringLiteral("default.cnt"), f.statusText(0));
}

// "Открыть резервную копию..." is an ordinary open that starts in the backup folder, made when missing.
TEST_F(FileCommands, OpenBackupStartsInTheBackupFolder) {
    TForm1& f = start();
    f.BackupFolder = path(QStringLiteral("backups"));
    QString shownFolder;
    // The open dialog is given a lambda that records the directory it was offered and returns a
    // freshly written file marked 0x3E inside the backup folder.
    f.Dialogs.openFile = [&](QWidget*, const QString&, const QString& directory, const QString&) {
        shownFolder = directory;
        return writeConfig(QStringLiteral("backups/2026-12-13_10-15-00_1.cnt"), 0x3E);
    };
    f.FileOpenBackup1->trigger();
    EXPECT_EQ(f.BackupFolder, shownFolder);
    // The backup folder did not exist before the command, so the command must have created it.
    EXPECT_TRUE(QFileInfo(f.BackupFolder).isDir());
    EXPECT_EQ(0x3E, f.Store.bytes[1500]);
    EXPECT_EQ(QStringLiteral("Открыть резервную копию..."), f.FileOpenBackup1->text());
}

// The backup box starts unticked and keeps its state from one run to the next.
TEST_F(FileCommands, TheBackupBoxIsRememberedBetweenRuns) {
    // The box is looked up again on each call because every start() builds a new form with new
    // widgets.
    const auto box = [this] { return ctl<QCheckBox>("CheckBoxBackupBeforeProgramming"); };
    start();
    EXPECT_FALSE(box()->isChecked());
    EXPECT_EQ(QStringLiteral("Сохранять резервную копию конфигурации контроллера перед программированием"),
              box()->text());
    for (bool on : {true, false}) {
        box()->setChecked(on);
        // Closing writes the settings, reset() destroys the form, and the next start() builds one
        // that reads them back.
        form->close();
        form.reset();
        start();
        EXPECT_EQ(on, box()->isChecked());
    }
}
