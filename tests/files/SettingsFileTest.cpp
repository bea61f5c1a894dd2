/*
 * Checks that the serial port name survives a trip through the 24-byte settings file: a 12-byte
 * header, an 8-byte zero-padded name field and a 4-byte trailer. Each test works inside the
 * fixture's own temporary folder. SaveSettings writes the file and LoadSettings reads it back into
 * a QString passed by reference. Damaged bytes must give Refused, a missing or unopenable file
 * CannotOpen, and a target that cannot be replaced Failed.
 */
#include "files/SettingsFile.h"
#include "support/FileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qrx;

namespace {
// Wraps an 8-byte name field in the header and trailer, so "COM12\0\0\0" gives 12 + 8 + 4 = 24
// bytes; any other field length makes a file of another size.
QByteArray settingsBytes(const QByteArray& port8) {
    return QByteArray("[QRXProgCfg]") + port8 + QByteArray("\x86\x42\xB8\x20", 4);
}
} // namespace

// Each test gets a fresh QTemporaryDir, so files written by one test are gone before the next
// begins.
class SettingsFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("QRXConfig.cfg")); }
};

TEST_F(SettingsFile, WritesTwentyFourBytesAndReadsTheNameBack) {
    ASSERT_EQ(SaveResult::Saved, SaveSettings(path(), QStringLiteral("COM12")));
    EXPECT_EQ(settingsBytes(QByteArray("COM12\0\0\0", 8)), readAll(path()));
    // The port starts with a value LoadSettings would never produce, so passing shows the call
    // really overwrote it.
    QString port = QStringLiteral("unchanged");
    EXPECT_EQ(SettingsResult::Loaded, LoadSettings(path(), port));
    EXPECT_EQ(QStringLiteral("COM12"), port);
}

// The settings file keeps its 24 bytes and the first seven characters; a longer name comes back whole from
// the file beside it, and never as another adapter ("ttyUSB10" cut to "ttyUSB1").
TEST_F(SettingsFile, LongPortNamesComeBackWhole) {
    // Four names are longer than seven characters, one of them a whole device path; the last two
    // fit, and coming after the long ones they check that a leftover long-name file does no harm.
    const char* const names[] = {"ttyUSB10", "ttyACM12", "ttyUSB123", "/dev/serial/by-id/usb-FTDI-if00-port0",
                                 "ttyUSB1",  "ttyS0"};
    const QString longFile = dir.filePath(QStringLiteral("QRXConfig.port"));
    for (const char* name : names) {
        const QString whole = QString::fromLatin1(name);
        ASSERT_EQ(SaveResult::Saved, SaveSettings(path(), whole)) << name;
        const QByteArray bytes = readAll(path());
        ASSERT_EQ(24, bytes.size()) << name;
        // The expected field keeps seven characters and pads to eight, so it ends in at least one
        // zero: "ttyUSB10" becomes "ttyUSB1\0".
        QByteArray field = whole.toLatin1().left(7);
        field.resize(8, '\0');
        EXPECT_EQ(field, bytes.mid(12, 8)) << name;
        // The side file must exist exactly while the saved name is too long for the field, so
        // saving "ttyUSB1" after "ttyUSB123" must leave none behind.
        EXPECT_EQ(whole.size() > 7, QFile::exists(longFile)) << name << ": the long name's file";
        QString port;
        EXPECT_EQ(SettingsResult::Loaded, LoadSettings(path(), port)) << name;
        EXPECT_EQ(whole, port) << name;
    }

    // A long-name file that does not continue the settings file's name is someone else's: the cut name stays.
    ASSERT_EQ(SaveResult::Saved, SaveSettings(path(), QStringLiteral("ttyUSB1")));
    // "ttyACM12" does not begin with the stored "ttyUSB1", so LoadSettings must ignore it.
    writeAll(longFile, "ttyACM12\n");
    QString port;
    EXPECT_EQ(SettingsResult::Loaded, LoadSettings(path(), port));
    EXPECT_EQ(QStringLiteral("ttyUSB1"), port);
    // This one does begin with the stored name, and is still refused because of its blank.
    writeAll(longFile, "ttyUSB1 0\n");
    EXPECT_EQ(SettingsResult::Loaded, LoadSettings(path(), port));
    EXPECT_EQ(QStringLiteral("ttyUSB1"), port) << "a name with a blank is no port";
}

// Every case is written over the same path and must be Refused rather than CannotOpen, since the
// file itself opens.
TEST_F(SettingsFile, RejectsDamagedFiles) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"empty", {}},
        {"ends after the header", QByteArray("[QRXProgCfg]")},
        {"constant missing", QByteArray("[QRXProgCfg]ttyS0\0\0\0", 20)},
        {"wrong constant", QByteArray("[QRXProgCfg]ttyS0\0\0\0\x86\x42\xB8\x21", 24)},
        {"foreign header", QByteArray("[QRXProgCfX]ttyS0\0\0\0\x86\x42\xB8\x20", 24)},
        {"empty port name", settingsBytes(QByteArray(8, '\0'))},
#ifndef Q_OS_WIN
        {"blank in the name", settingsBytes(QByteArray("tty S0\0\0", 8))},
        {"control character", settingsBytes(QByteArray("tty\x01S0\0\0", 8))},
        {"eight characters", settingsBytes(QByteArray("ttyUSB12", 8))},
#else
        {"no C, O and M", settingsBytes(QByteArray("LPT1\0\0\0\0", 8))},
#endif
    };
    for (const Case& c : cases) {
        writeAll(path(), c.bytes);
        QString port;
        EXPECT_EQ(SettingsResult::Refused, LoadSettings(path(), port)) << c.name;
    }
    QString port;
    QFile::remove(path());
    EXPECT_EQ(SettingsResult::CannotOpen, LoadSettings(path(), port)) << "missing file";
    // A folder at the file's path cannot be opened for reading, and SaveSettings cannot replace it
    // with a file.
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_EQ(SettingsResult::CannotOpen, LoadSettings(path(), port)) << "folder in place of the file";
    EXPECT_EQ(SaveResult::Failed, SaveSettings(path(), QStringLiteral("ttyS0"))) << "cannot be replaced";
}

TEST_F(SettingsFile, AcceptsDeviceNamesOfThisPlatform) {
#ifdef Q_OS_WIN
    // "MOC3" is accepted along with COM names, so this check does not demand the letters in the
    // order C, O, M.
    for (const char* name : {"COM1", "MOC3", "COM12"})
        EXPECT_TRUE(acceptablePortName(QString::fromLatin1(name)));
#else
    // Outside Windows, names with a slash or a dot and even "COM1" are accepted.
    for (const char* name : {"ttyUSB0", "ttyACM1", "ttyS0", "COM1", "pts/3", "tty.usb"})
        EXPECT_TRUE(acceptablePortName(QString::fromLatin1(name))) << name;
#endif
}
