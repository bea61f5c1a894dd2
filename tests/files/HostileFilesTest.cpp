// Files that are too big to read and writes that break off half-way.
#include "files/ConfigFile.h"
#include "files/SettingsFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qrx;

namespace {

constexpr qint64 HugeSize = 3LL << 30; // 3 GB, sparse: it takes no room on the disk

std::unique_ptr<ConfigurationStore> storeWithMarker(std::uint8_t marker) {
    auto s = std::make_unique<ConfigurationStore>();
    s->ResetStore();
    s->bytes[700] = marker;
    return s;
}

// Writes `head` and stretches the file to `size` bytes without writing the rest.
void writeSparse(const QString& path, const QByteArray& head, qint64 size) {
    writeAll(path, head);
    QFile f(path);
    ASSERT_TRUE(f.resize(size)) << path.toStdString();
}

long peakResidentKb() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Runs `body` in a child process that may not make any file longer than `limit` bytes: a write past it
// fails (EFBIG) the way a full disk does, half-way through. Returns what `body` returned.
bool withFileSizeLimit(rlim_t limit, const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of the process dying
        const rlimit r{limit, limit};
        ::_exit(::setrlimit(RLIMIT_FSIZE, &r) == 0 && body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

class HostileFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
};

// A reader takes what its format holds and no more: a 3 GB file that begins like a good one reads as the good
// one (the rest is ignored, as any bytes after the check byte are), without being read whole.
TEST_F(HostileFiles, HugeFilesAreReadOnlyAsFarAsTheirFormatGoes) {
    const auto saved = storeWithMarker(0x5A);
    writeSparse(path("huge.cnt"), configFileBytes(saved->image()), HugeSize);
    ASSERT_EQ(SaveResult::Saved, SaveSettings(path("QRXConfig.cfg"), QStringLiteral("ttyUSB10")));
    writeSparse(path("QRXConfig.cfg"), readAll(path("QRXConfig.cfg")), HugeSize);
    writeSparse(path("QRXConfig.port"), "ttyUSB10", HugeSize); // a name the length of the whole file
    writeSparse(path("zeros.cnt"), {}, HugeSize);

    const long before = peakResidentKb();
    auto store = storeWithMarker(0);
    EXPECT_EQ(ConfigFileResult::Loaded, LoadConfigFile(*store, path("huge.cnt")));
    EXPECT_EQ(0x5A, store->bytes[700]);
    EXPECT_EQ(ConfigFileResult::UnknownFormat, LoadConfigFile(*store, path("zeros.cnt")));
    QString port;
    EXPECT_EQ(SettingsResult::Loaded, LoadSettings(path("QRXConfig.cfg"), port));
    EXPECT_EQ(QStringLiteral("ttyUSB1"), port) << "a long-name file of 3 GB names no port";
    EXPECT_LT(peakResidentKb() - before, 256 * 1024) << "a reader took the whole file into memory";
}

// A write that breaks off half-way (a full disk, a quota) fails and leaves the file that stood there as it
// was, with no temporary file beside it; that holds for a file written through a link it replaces, too.
TEST_F(HostileFiles, AWriteThatFailsHalfWayLeavesTheOldFileIntact) {
    const auto old = storeWithMarker(0x11);
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(*old, path("default.cnt")));
    const QByteArray oldBytes = readAll(path("default.cnt"));
    writeAll(path("target.cnt"), oldBytes);
    ASSERT_TRUE(QFile::link(path("target.cnt"), path("link.cnt")));

    // 1000 bytes: less than a configuration file, more than nothing, so the write starts and then fails.
    for (const char* name : {"default.cnt", "link.cnt"}) {
        const LinkPolicy links = QByteArray(name) == "link.cnt" ? LinkPolicy::Replace : LinkPolicy::Follow;
        EXPECT_FALSE(withFileSizeLimit(1000,
                                       [&] {
                                           auto store = storeWithMarker(0x22);
                                           return SaveConfigFile(*store, path(name), links) ==
                                                  SaveResult::Saved;
                                       }))
            << name << ": the write was to fail";
        EXPECT_EQ(oldBytes, readAll(path(name))) << name;
    }
    EXPECT_EQ(oldBytes, readAll(path("target.cnt")));
    EXPECT_TRUE(QFileInfo(path("link.cnt")).isSymLink());
    EXPECT_EQ((QStringList{QStringLiteral("default.cnt"), QStringLiteral("link.cnt"),
                           QStringLiteral("target.cnt")}),
              entries());

    // Within the limit the same write succeeds: the limit, not the test, made it fail.
    EXPECT_TRUE(withFileSizeLimit(1 << 20, [&] {
        auto store = storeWithMarker(0x22);
        return SaveConfigFile(*store, path("default.cnt")) == SaveResult::Saved;
    }));
    EXPECT_NE(oldBytes, readAll(path("default.cnt")));
}
