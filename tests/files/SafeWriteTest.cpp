#include "files/SafeWrite.h"
#include "files/ConfigFile.h"
#include "files/SettingsFile.h"
#include "support/FileBytes.h"
#include "support/Unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

using namespace qrx;

namespace {

unsigned modeOf(const QString& path) {
    struct stat st;
    EXPECT_EQ(0, ::lstat(QFile::encodeName(path).constData(), &st)) << path.toStdString();
    return st.st_mode & 07777;
}

void setMode(const QString& path, unsigned mode) {
    ASSERT_EQ(0, ::chmod(QFile::encodeName(path).constData(), mode)) << path.toStdString();
}

std::unique_ptr<ConfigurationStore> storeWithMarker(std::uint8_t marker) {
    auto s = std::make_unique<ConfigurationStore>();
    s->ResetStore();
    s->bytes[700] = marker;
    return s;
}

} // namespace

class SafeWrite : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

// Configuration files hold the SIM PIN and the SMS password.
TEST_F(SafeWrite, NewFilesAreReadableByTheirOwnerOnlyAndOldOnesKeepTheirMode) {
    auto store = storeWithMarker(1);
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path("new.cnt")));
    EXPECT_EQ(0600u, modeOf(path("new.cnt")));
    ASSERT_EQ(SaveResult::Saved, SaveSettings(path("QRXConfig.cfg"), QStringLiteral("ttyUSB10")));
    EXPECT_EQ(0600u, modeOf(path("QRXConfig.cfg")));
    EXPECT_EQ(0600u, modeOf(path("QRXConfig.port")));

    writeAll(path("shared.cnt"), "old");
    setMode(path("shared.cnt"), 0644);
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path("shared.cnt")));
    EXPECT_EQ(0644u, modeOf(path("shared.cnt")));
    EXPECT_EQ(ConfigFileSize, readAll(path("shared.cnt")).size());
}

// A folder the user may not write to cannot hold a temporary file; the file itself, writable, is written in
// place. A new file there fails, and says so.
TEST_F(SafeWrite, AReadOnlyFolderStillTakesItsWritableFile) {
    const QString folder = path("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/default.cnt");
    writeAll(target, "old contents");
    setMode(target, 0666);
    setMode(dir.path(), 0755);
    setMode(folder, 0555);

    const QByteArray expected = configFileBytes(storeWithMarker(0x5A)->image());
    EXPECT_TRUE(inUnprivilegedChild([&] {
        auto store = storeWithMarker(0x5A);
        return SaveConfigFile(*store, target) == SaveResult::Saved;
    }));
    EXPECT_FALSE(inUnprivilegedChild([&] {
        auto store = storeWithMarker(0x5A);
        return SaveConfigFile(*store, folder + QStringLiteral("/other.cnt")) == SaveResult::Saved;
    }));
    setMode(folder, 0755);
    EXPECT_EQ(expected, readAll(target));
    EXPECT_EQ(0666u, modeOf(target));
    EXPECT_EQ(QStringList{QStringLiteral("default.cnt")},
              QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System));
}

TEST_F(SafeWrite, ALinkIsReplacedOrFollowedAsAsked) {
    writeAll(path("elsewhere.txt"), "someone else's file");
    ASSERT_TRUE(QFile::link(path("elsewhere.txt"), path("default.cnt")));
    ASSERT_TRUE(writeFileAtomically(path("default.cnt"), "configuration", LinkPolicy::Replace));
    EXPECT_FALSE(QFileInfo(path("default.cnt")).isSymLink());
    EXPECT_EQ(QByteArray("configuration"), readAll(path("default.cnt")));
    EXPECT_EQ(0600u, modeOf(path("default.cnt")));
    EXPECT_EQ(QByteArray("someone else's file"), readAll(path("elsewhere.txt")));

    // A file the user chose through a link is the file the link names.
    ASSERT_TRUE(QFile::link(path("elsewhere.txt"), path("chosen.cnt")));
    ASSERT_TRUE(writeFileAtomically(path("chosen.cnt"), "chosen", LinkPolicy::Follow));
    EXPECT_TRUE(QFileInfo(path("chosen.cnt")).isSymLink());
    EXPECT_EQ(QByteArray("chosen"), readAll(path("elsewhere.txt")));
}

TEST_F(SafeWrite, ARefusedFileIsRenamedAsideAndALinkIsNotFollowed) {
    writeAll(path("default.cnt"), "refused");
    writeAll(path("default.cnt.rejected"), "an older one");
    EXPECT_EQ(path("default.cnt.rejected"), setRejectedAside(path("default.cnt")).value);
    EXPECT_FALSE(QFileInfo::exists(path("default.cnt")));
    EXPECT_EQ(QByteArray("refused"), readAll(path("default.cnt.rejected")));

    writeAll(path("archive.txt"), "the archive's file");
    ASSERT_TRUE(QFile::link(path("archive.txt"), path("QRXConfig.cfg")));
    EXPECT_EQ(path("QRXConfig.cfg.rejected"), setRejectedAside(path("QRXConfig.cfg")).value);
    EXPECT_TRUE(QFileInfo(path("QRXConfig.cfg.rejected")).isSymLink());
    EXPECT_EQ(QByteArray("the archive's file"), readAll(path("archive.txt")));

    // Where it cannot be renamed, it stays, and the caller hears why.
    writeAll(path("x.cnt"), "stays");
    ASSERT_TRUE(QDir().mkpath(path("x.cnt.rejected/inside")));
    const FileOutcome<QString> blocked = setRejectedAside(path("x.cnt"));
    EXPECT_TRUE(blocked.value.isEmpty());
    EXPECT_EQ(FileProblem::Folder, blocked.problem);
    EXPECT_EQ(QByteArray("stays"), readAll(path("x.cnt")));
    const FileOutcome<QString> missing = setRejectedAside(path("missing.cnt"));
    EXPECT_TRUE(missing.value.isEmpty());
    EXPECT_EQ(FileProblem::Missing, missing.problem);
}

// Read-only files are common on sticks and shares: both readers open them for reading only. One that may not
// be read at all says so.
TEST_F(SafeWrite, ReadOnlyFilesAreReadAndAForbiddenOneSaysWhy) {
    setMode(dir.path(), 0755);
    auto saved = storeWithMarker(0x5A);
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*saved, path("read-only.cnt")));
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*saved, path("private.cnt")));
    ASSERT_EQ(SaveResult::Saved, SaveSettings(path("QRXConfig.cfg"), QStringLiteral("ttyS1")));
    setMode(path("read-only.cnt"), 0444);
    setMode(path("QRXConfig.cfg"), 0444);
    setMode(path("private.cnt"), 0000);

    EXPECT_TRUE(inUnprivilegedChild([&] {
        auto store = storeWithMarker(0);
        return LoadConfigFile(*store, path("read-only.cnt")) == ConfigFileResult::Loaded &&
               store->bytes[700] == 0x5A;
    }));
    EXPECT_TRUE(inUnprivilegedChild([&] {
        QString port;
        return LoadSettings(path("QRXConfig.cfg"), port) == SettingsResult::Loaded &&
               port == QStringLiteral("ttyS1");
    }));
    EXPECT_TRUE(inUnprivilegedChild([&] {
        auto store = storeWithMarker(0);
        FileProblem problem = FileProblem::None;
        return LoadConfigFile(*store, path("private.cnt"), &problem) == ConfigFileResult::CannotOpen &&
               problem == FileProblem::NotAllowed;
    }));
}

// A write killed before its rename leaves its temporary file behind: the next write of that file clears it
// away once it is old, and leaves alone what may be a write going on now and whatever is not ours.
TEST_F(SafeWrite, AStaleTemporaryFileOfOursGoesWithTheNextWrite) {
    const struct {
        const char* name;
        bool old;
        bool stays;
    } files[] = {
        {".out.cnt.qrxtmp.AbCdEf", true, false},  // left by a kill
        {".out.cnt.qrxtmp.Gh1234", false, true},  // perhaps being written now
        {"out.cnt.backup", true, true},           // the user's own
        {".other.cnt.qrxtmp.Ij5678", true, true}, // another file's, cleared when that file is written
    };
    const time_t hourAgo = ::time(nullptr) - 3600;
    for (const auto& f : files) {
        writeAll(path(f.name), "a complete configuration, never renamed into place");
        const utimbuf times{hourAgo, hourAgo};
        if (f.old) {
            ASSERT_EQ(0, ::utime(QFile::encodeName(path(f.name)).constData(), &times));
        }
    }
    auto store = storeWithMarker(0x5A);
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path("out.cnt")));
    for (const auto& f : files)
        EXPECT_EQ(f.stays, QFileInfo::exists(path(f.name))) << f.name;
    EXPECT_EQ(configFileBytes(store->image()), readAll(path("out.cnt")));
}
