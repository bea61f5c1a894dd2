// The configurator's claim on its port: one per device whatever the name, held until released or until its
// process is gone, and never written through a link planted in the shared folder.
#include "link/PortClaim.h"
#include "support/SimProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using qrx::PortClaim;

namespace {

// Claims in a folder of the test's own (the claims' folder follows TMPDIR, as the temporary folder does).
class PortClaimTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QByteArray previousTmp = qgetenv("TMPDIR");
    void SetUp() override { qputenv("TMPDIR", QFile::encodeName(folder.path())); }
    void TearDown() override {
        if (previousTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", previousTmp);
    }
};

// A process that claims `port` and is then killed without a word, as a crashed configurator.
void claimInAProcessThatDies(const QString& port) {
    int ready[2];
    ASSERT_EQ(0, ::pipe(ready));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PortClaim claim;
        const char answer = claim.claim(port) ? '1' : '0';
        (void)!::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    EXPECT_EQ(1, ::read(ready[0], &answer, 1));
    ::close(ready[0]);
    EXPECT_EQ('1', answer);
    EXPECT_TRUE(PortClaim::isClaimed(port)) << "held by the other process";
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

} // namespace

TEST_F(PortClaimTest, OneClaimPerDeviceWhateverItsName) {
    SimProcess sim, other;
    ASSERT_TRUE(sim.started() && other.started());
    const QString link = QDir(folder.path()).filePath(QStringLiteral("qrx"));
    ASSERT_TRUE(QFile::link(sim.portPath(), link));
    struct Case {
        QString a, b;
        bool same;
    };
    const Case cases[] = {
        {QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0"), true},
        {QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), true}, // not plugged in
        {link, sim.portPath(), true},
        {sim.portPath(), other.portPath(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.same, PortClaim::claimFile(c.a) == PortClaim::claimFile(c.b))
            << c.a.toStdString() << " and " << c.b.toStdString();
        EXPECT_EQ(folder.path(), QFileInfo(PortClaim::claimFile(c.a)).absolutePath());
    }

    PortClaim byLink;
    ASSERT_TRUE(byLink.claim(link));
    EXPECT_TRUE(PortClaim::isClaimed(sim.portPath()));
    EXPECT_FALSE(PortClaim::isClaimed(other.portPath()));
}

TEST_F(PortClaimTest, HeldUntilReleasedMovedOrItsProcessIsGone) {
    SimProcess sim, other;
    ASSERT_TRUE(sim.started() && other.started());
    const QString port = sim.portPath();
    EXPECT_FALSE(PortClaim::isClaimed(port));

    PortClaim window, second;
    ASSERT_TRUE(window.claim(port));
    EXPECT_TRUE(window.claim(port)) << "claiming again what is held";
    EXPECT_TRUE(PortClaim::isClaimed(port));
    EXPECT_FALSE(second.claim(port)) << "one holder at a time";

    ASSERT_TRUE(window.claim(other.portPath())); // the user chose another port
    EXPECT_FALSE(PortClaim::isClaimed(port));
    EXPECT_TRUE(PortClaim::isClaimed(other.portPath()));
    window.release();
    EXPECT_FALSE(PortClaim::isClaimed(other.portPath()));
    EXPECT_FALSE(QFileInfo::exists(PortClaim::claimFile(other.portPath())))
        << "a released claim leaves nothing";

    // A claim whose process was killed leaves its file behind, and blocks nobody.
    ASSERT_NO_FATAL_FAILURE(claimInAProcessThatDies(port));
    EXPECT_TRUE(QFileInfo::exists(PortClaim::claimFile(port)));
    EXPECT_FALSE(PortClaim::isClaimed(port));
    EXPECT_TRUE(second.claim(port)) << "taken over";
    EXPECT_TRUE(PortClaim::isClaimed(port));
}

// The folder is shared by every user: a link planted under the claim's name is neither followed nor
// replaced, and the claim is simply not had.
TEST_F(PortClaimTest, ALinkInPlaceOfTheClaimFileIsNotFollowed) {
    const QString target = QDir(folder.path()).filePath(QStringLiteral("victim"));
    const QString port = QStringLiteral("/dev/ttyS0");
    ASSERT_TRUE(QFile::link(target, PortClaim::claimFile(port)));
    PortClaim claim;
    EXPECT_FALSE(claim.claim(port));
    EXPECT_FALSE(QFileInfo::exists(target)) << "nothing created through the link";
    EXPECT_FALSE(PortClaim::isClaimed(port));
    EXPECT_TRUE(QFileInfo(PortClaim::claimFile(port)).isSymLink());
}
