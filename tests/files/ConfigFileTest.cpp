/*
 * Saving and loading configuration files is checked here, along with the layout they share on
 * disk: a 35-byte header, the 5292-byte image, then one check byte chosen so that the XOR of the
 * image bytes plus the check byte wraps to zero. The helpers defaultStore and validFile build
 * stores and file bytes in memory. Tests save a store and load it back or compare bytes, and they
 * hand the loader damaged files. A rejected load must leave the store byte for byte as it was.
 */
#include "files/ConfigFile.h"
#include "store/DefaultImage.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace qrx;

namespace {

// Each call gives an independent store reset to defaults, so a load compared against another fresh
// store starts from the same bytes.
std::unique_ptr<ConfigurationStore> defaultStore() {
    auto s = std::make_unique<ConfigurationStore>();
    s->ResetStore();
    return s;
}

// A valid file for an image whose byte 100 is `marker`.
QByteArray validFile(std::uint8_t marker) {
    auto s = defaultStore();
    s->bytes[100] = marker;
    // configFileBytes builds the file contents in memory without writing, so cases can edit them
    // before writing them out.
    return configFileBytes(s->image());
}

} // namespace

class ConfigFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
};

TEST_F(ConfigFile, SavedFileHasHeaderImageAndCheckByteAndNoPassword) {
    auto store = defaultStore();
    // Copies "secret12" and its terminating NUL, 9 bytes, into image bytes 20..28; saving must
    // zero them both in the file and in the store itself.
    std::memcpy(store->data() + 20, "secret12", 9);
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path("a.cnt")));

    const QByteArray bytes = readAll(path("a.cnt"));
    ASSERT_EQ(ConfigFileSize, bytes.size());
    EXPECT_EQ(QByteArray("[QRXControllerConfiguration_v01.02]"), bytes.left(35));
    // The check byte at 5327 (35 + 5292) must balance the image: if the image bytes XOR to 0x3C,
    // the check byte is 0xC4, and 0x3C + 0xC4 wraps to 0.
    std::uint8_t imageXor = 0;
    for (int i = 35; i < 35 + 5292; ++i)
        imageXor ^= std::uint8_t(bytes[i]);
    EXPECT_EQ(0, std::uint8_t(imageXor + std::uint8_t(bytes[5327])));
    for (int i = 20; i <= 28; ++i) {
        // Image byte i lies at file offset 35 + i, so the password sits at offsets 55..63.
        EXPECT_EQ(0, bytes[35 + i]) << "password byte " << i << " in the file";
        EXPECT_EQ(0, store->bytes[i]) << "password byte " << i << " in the store";
    }

    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path("b.cnt")));
    // Identical bytes on a second save show nothing varying, such as a time, goes into the file.
    EXPECT_EQ(bytes, readAll(path("b.cnt"))) << "saving twice without changes gives identical files";
}

TEST_F(ConfigFile, LoadsWhatWasSavedAndIgnoresTrailingBytes) {
    auto store = defaultStore();
    store->bytes[1000] = 0x5A;
    // 5291 is the last image byte, so the save and load must carry the whole image to its end.
    store->bytes[5291] = 0x11;
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path("a.cnt")));
    // Bytes after the check byte are not part of the format; the load must still succeed and give
    // the same image.
    writeAll(path("long.cnt"), readAll(path("a.cnt")) + QByteArray("trailing garbage"));

    for (const char* name : {"a.cnt", "long.cnt"}) {
        auto loaded = defaultStore();
        ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(*loaded, path(name))) << name;
        EXPECT_EQ(0, std::memcmp(loaded->data(), store->data(), ConfigurationStore::ImageSize)) << name;
    }
}

TEST_F(ConfigFile, SaveReplacesAFileAndFailsCleanly) {
    auto store = defaultStore();
    writeAll(path("old.cnt"), "old contents");
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path("old.cnt")));
    EXPECT_EQ(ConfigFileSize, readAll(path("old.cnt")).size());

    // A folder named like the target makes the save fail, and so does a missing parent folder,
    // which is not created along the way.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.cnt")));
    EXPECT_EQ(SaveResult::Failed, SaveConfigFile(*store, path("folder.cnt")))
        << "a folder in place of the file";
    EXPECT_EQ(SaveResult::Failed, SaveConfigFile(*store, path("missing/x.cnt")))
        << "a folder that does not exist";
    EXPECT_FALSE(QFile::exists(path("missing")));
}

// The header is checked, the image's own version text (bytes 3..7) is not: a file the tool accepts with
// another text there must come back after the tool saved it, not be refused at the next start.
TEST_F(ConfigFile, AnAcceptedFileWithAnotherVersionTextReadsBackAfterSaving) {
    QByteArray bytes = validFile(0x42);
    // Image bytes 3..7 sit at file offset ConfigHeaderSize + 3; after this edit the check byte
    // must be recomputed over the image bytes only.
    bytes.replace(ConfigHeaderSize + 3, 5, "01.03");
    std::uint8_t x = 0;
    for (int i = ConfigHeaderSize; i < ConfigFileSize - 1; ++i)
        x ^= std::uint8_t(bytes[i]);
    // The check byte is the negated XOR: if x is 0x10, the byte is 0xF0, and the sum wraps to
    // zero.
    bytes[ConfigFileSize - 1] = char(std::uint8_t(-x));
    writeAll(path("other.cnt"), bytes);

    auto store = defaultStore();
    ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(*store, path("other.cnt")));
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*store, path("saved.cnt")));
    // The save writes the expected header, not the version text taken from the image, while the
    // image keeps "01.03", as the final check shows.
    EXPECT_EQ(QByteArray(ConfigHeaderExpected), readAll(path("saved.cnt")).left(ConfigHeaderSize));
    auto reread = defaultStore();
    ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(*reread, path("saved.cnt")));
    EXPECT_EQ(0, std::memcmp(store->data(), reread->data(), ConfigurationStore::ImageSize));
    EXPECT_EQ(QByteArray("01.03"), QByteArray(reinterpret_cast<const char*>(reread->data()) + 3, 5));
}

// Every malformed file gives its result code and leaves the store exactly as it was.
TEST_F(ConfigFile, RejectsMalformedFilesWithoutTouchingTheStore) {
    // make creates whatever stands at the path; problem is the reason a load that cannot open
    // reports, and None for every other case.
    struct Case {
        const char* name;
        std::function<void(const QString&)> make;
        ConfigFileResult expected;
        FileProblem problem = FileProblem::None; // why it could not be opened
    };
    const QByteArray good = validFile(0x42);
    const std::vector<Case> cases = {
        {"empty file reads as a version mismatch", [&](const QString& p) { writeAll(p, {}); },
         ConfigFileResult::VersionMismatch},
        {"other version",
         [&](const QString& p) {
             QByteArray b = good;
             // Offset 29 lies inside the header, where its version text takes offsets 29..33, so
             // this changes the header's version, not the image's.
             b.replace(29, 5, "01.03");
             writeAll(p, b);
         },
         ConfigFileResult::VersionMismatch},
        {"header cut inside the version", [&](const QString& p) { writeAll(p, good.left(31)); },
         ConfigFileResult::VersionMismatch},
        {"foreign header",
         [&](const QString& p) {
             QByteArray b = good;
             // Byte 1 starts the name in the header, so the file is no longer recognised at all
             // rather than taken for another version.
             b[1] = 'X';
             writeAll(p, b);
         },
         ConfigFileResult::UnknownFormat},
        {"a picture", [&](const QString& p) { writeAll(p, QByteArray("\x89PNG\r\n\x1a\n", 8) + good); },
         ConfigFileResult::UnknownFormat},
        {"changed image byte",
         [&](const QString& p) {
             QByteArray b = good;
             // Flipping one bit of image byte 700 (file offset 735) is enough to unbalance the
             // check byte.
             b[35 + 700] = char(b[35 + 700] ^ 0x01);
             writeAll(p, b);
         },
         ConfigFileResult::UnknownFormat},
        {"check byte missing", [&](const QString& p) { writeAll(p, good.left(5327)); },
         ConfigFileResult::UnknownFormat},
        {"header only", [&](const QString& p) { writeAll(p, good.left(35)); },
         ConfigFileResult::UnknownFormat},
        {"missing file", [](const QString&) {}, ConfigFileResult::CannotOpen, FileProblem::Missing},
        {"folder in place of the file", [&](const QString& p) { QDir().mkpath(p); },
         ConfigFileResult::CannotOpen, FileProblem::Folder},
        {"a pipe in place of the file",
         [&](const QString& p) { ::mkfifo(QFile::encodeName(p).constData(), 0600); },
         ConfigFileResult::CannotOpen, FileProblem::NotAFile},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes its own file, so nothing left by one case can reach the next.
        const QString p = dir.filePath(QStringLiteral("case%1.cnt").arg(n++));
        c.make(p);
        auto store = defaultStore();
        // 0x99 differs from the 0x42 the valid bytes carry, so any partial copy into the store
        // shows up when compared with the snapshot.
        store->bytes[100] = 0x99;
        const auto before = store->bytes;
        // Failed is expected by no case, so each result proves the loader set the problem, None
        // included.
        FileProblem problem = FileProblem::Failed;
        EXPECT_EQ(c.expected, LoadConfigFile(*store, p, &problem)) << c.name;
        EXPECT_EQ(c.problem, problem) << c.name;
        EXPECT_TRUE(before == store->bytes) << c.name << ": the store changed";
    }
}
