/*
 * Tests SingleInstance, which allows one running copy per name through a lock file in the
 * temporary folder. A second object with the same name is refused while the first lives and
 * allowed once it is gone. A lock naming a dead process does not block. A refused copy can ask the
 * first, through notifyRunning, to emit activationRequested.
 */
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The lock lives in the temporary folder; each test points it at a folder of its own.
class SingleInstanceTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Read when the fixture is constructed, before SetUp overrides TMPDIR, so TearDown can put the
    // old value back.
    QByteArray previous = qgetenv("TMPDIR");
    void SetUp() override { qputenv("TMPDIR", tmp.path().toLocal8Bit()); }
    void TearDown() override { qputenv("TMPDIR", previous); }
};

TEST_F(SingleInstanceTest, SecondInstanceIsRefusedUntilTheFirstEnds) {
    auto first = std::make_unique<SingleInstance>(QStringLiteral("QRX Mirantel"));
    EXPECT_TRUE(first->isFirst());
    {
        SingleInstance second(QStringLiteral("QRX Mirantel"));
        EXPECT_FALSE(second.isFirst());
    }
    // Destroying the first instance releases the lock, so the third construction becomes first
    // again.
    first.reset();
    SingleInstance third(QStringLiteral("QRX Mirantel"));
    EXPECT_TRUE(third.isFirst());
}

TEST_F(SingleInstanceTest, ALockLeftByACrashedRunDoesNotBlock) {
    // Forge the lock of a process that no longer exists.
    const QString lockPath = SingleInstance::lockFilePath(QStringLiteral("QRX Mirantel"));
    ASSERT_TRUE(lockPath.startsWith(tmp.path()));
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // The lock uses this machine's own host name, so only the dead process id separates it from a
    // live lock.
    lock.write("999999\nqrxconf\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    lock.close();
    SingleInstance next(QStringLiteral("QRX Mirantel"));
    EXPECT_TRUE(next.isFirst());
}

TEST_F(SingleInstanceTest, ASecondStartAsksTheRunningOneToShowItself) {
    SingleInstance first(QStringLiteral("QRX Mirantel"));
    ASSERT_TRUE(first.isFirst());
    int asked = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++asked; });
    SingleInstance second(QStringLiteral("QRX Mirantel"));
    ASSERT_FALSE(second.isFirst());
    second.notifyRunning();
    // The request arrives through the event loop, so events are pumped in 50 ms slices for up to
    // ten seconds.
    QDeadlineTimer deadline(10000);
    while (asked == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(1, asked);
}
