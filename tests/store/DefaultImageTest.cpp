/*
 * Pins the factory default image three ways: hand-worked byte runs at chosen offsets, the group
 * byte of each of the eight connections, and a SHA-256 digest over every byte. A failing byte
 * reports its run's description and its absolute offset, so a change in a table or layout shows
 * where it diverges.
 */
#include "store/DefaultImage.h"
#include "store/Text.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace qrx;

namespace {
// Expected bytes worked out by hand from the controller's factory settings, independent of the tables.
struct Bytes {
    // Absolute offset in the image of the run's first byte; the run is compared from here for its
    // whole length.
    int offset;
    // Held as int so literal lists, zero-filled vectors and cp1251z output share one type.
    std::vector<int> bytes;
    const char* what;
};

// Encodes the text with toCp1251, then pads it with zeros or cuts it to width, like a fixed text
// field; "ВХОД1" at width 17 gives five encoded bytes and twelve zeros.
std::vector<int> cp1251z(const char* utf8, int width) {
    const QByteArray b = toCp1251(QString::fromUtf8(utf8));
    std::vector<int> out(width, 0);
    // Stops at width even when the text is longer, so a text that fills the field is left with no
    // terminating zero.
    for (int i = 0; i < b.size() && i < width; ++i)
        out[i] = std::uint8_t(b[i]);
    return out;
}
} // namespace

TEST(DefaultImage, MatchesTheFactorySettingsByteForByte) {
    const auto& img = DefaultImage();
    // Offsets step by record size: connections are 36 bytes apart from 68 (connection 8 at 68 + 36
    // × 7 = 320), inputs 92 apart from 360, scenarios 34 apart from 2196 (scenario 5 at 2332), and
    // profiles 122 apart from 4316.
    std::vector<Bytes> cases = {
        {0, {1, 'v', '.', '0', '1', '.', '0', '2', 0}, "format number and version"},
        {12, {0x39, 0x1F, 0x01}, "dialling policy flags, outdated time 30 min + V.110, ModBus 1"},
        {15, {0, 0, 0, 0, 0}, "unedited bytes"},
        {20, std::vector<int>(18, 0), "no administrative password, no PIN"},
        {68 + 16, {0x00, 0x09}, "connection 1: group 1, 10 min"},
        {68 + 28, {0x09, 0x05}, "connection 1: SMS 10 min, Russian, user name"},
        {320 + 16, {0x1C, 0x09}, "connection 8 is in group 8"},
        {356, {0x07, 0x00, 0x00, 0x00}, "common input parameters"},
        {360, cp1251z("ВХОД1", 17), "input 1 name"},
        {360 + 17, cp1251z("АКТИВЕН", 17), "active state name"},
        {360 + 52, {0x22, 0x00, 0x40, 0x02}, "averaging 240 ms, free level, relays by event, discrete"},
        {360 + 58, {0x55, 0x05, 0xAA, 0x0A}, "bounds 1365 and 2730"},
        {360 + 63, {0x02}, "sensor power: other"},
        {360 + 68, {0, 0, 0, 0, 0, 0, 0x20, 0x41}, "scale 0.0 to 10.0"},
        {1740, cp1251z("ВХОД16", 17), "input 16 name"},
        {1832, cp1251z("РЕЛЕ1", 17), "relay 1 name"},
        {1832 + 51, {0xA0}, "relay 1 enabled and remote-controlled"},
        {2144, cp1251z("ВЫХОД5", 17), "output 5 name"},
        {2196, {0x00, 0x00, 0x01, 0x80, 0x01, 0x00, 0x00, 0x00}, "scenario 1: endless H1 L1"},
        {2196 + 34 * 4, {0x01, 0x00, 0x01, 0x00, 0x01, 0x80, 0x02, 0x00, 0x00, 0x80}, "scenario 5: L1 H1 L2"},
        {2196 + 34 * 7, {0x01, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00}, "scenario 8"},
        {2196 + 34 * 13, {0x01, 0x00, 0x01, 0x80, 0x00, 0x00, 0x00, 0x80}, "scenario 14"},
        {2672, {3, 0}, "Moscow time, no daylight saving"},
        {2808, {0xC9, 0x00, 0x00, 0x00, 0x94, 0xA8, 0x00, 0x00, 0x00, 0x04}, "power and battery"},
        {2842, {0x01, 0xE7, 0x3C, 0xEC, 0x00, 0xF1, 0x00, 0x01, 0x00, 0x00}, "temperature and tamper"},
        {2852, cp1251z("internet.apn.ru", 16), "access point name"},
        {2885, {'u', 's', 'r', 0}, "access user"},
        {2902, {'p', 'w', 'd', 0}, "access password"},
        {2934, {0xFF, 0x1B, 0x03, 0x03}, "server flags"},
        {2980, {0x90}, "server block 1"},
        {3024, {0x90}, "server block 2"},
        {3068, {0x90}, "server block 3"},
        {3080, {0x10, 0x0E, 0x64, 0x00, 0x3C, 0x00, 0x00}, "server timing"},
        {3087, cp1251z("ПЕРИМЕТР1", 17), "perimeter 1 name"},
        {3240, cp1251z("ПЕРИМЕТР4", 17), "perimeter 4 name"},
        {3292, std::vector<int>(32, 0), "key 1 empty"},
        {4316, cp1251z("КОМФОРТ", 17), "profile 1 name"},
        {4316 + 18, {0, 0, 0x55, 0x05, 0xAA, 0x0A}, "profile 1 input 1 bounds"},
        {5170, cp1251z("ПРОФИЛЬ8", 17), "profile 8 name"},
        {5170 + 114, std::vector<int>(8, 0), "profile 8 actions and the last byte"},
    };
    // Each byte is checked on its own, so one run can report several mismatches, each with its own
    // offset.
    for (const Bytes& c : cases)
        for (size_t i = 0; i < c.bytes.size(); ++i)
            EXPECT_EQ(c.bytes[i], img[c.offset + i]) << c.what << " at " << (c.offset + i);
}

TEST(DefaultImage, ConnectionGroupsFollowTheirNumbers) {
    // Connection k's record starts at 32 + 36k, so its group byte lies 16 further on and holds (k
    // − 1) shifted left by 2; connection 8 gives offset 336 and value 0x1C, agreeing with the
    // table above.
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ((k - 1) << 2, DefaultImage()[32 + 36 * k + 16]) << k;
}

// Every byte, not only those above: the image as the factory tables gave it when it was checked against a
// controller fresh from the factory.
TEST(DefaultImage, IsUnchangedInEveryByte) {
    const auto& img = DefaultImage();
    // The hash covers img.size() bytes from img.data(), so a change to any byte or to the size
    // alters the digest.
    const QByteArray digest = QCryptographicHash::hash(QByteArrayView(img.data(), qsizetype(img.size())),
                                                       QCryptographicHash::Sha256);
    // Compared as lowercase hex, the form toHex produces.
    EXPECT_EQ(std::string("2d2098edcdd295a2338291ef15fc52c8dbfe1723e54f7a434a12b6f787dce99b"),
              digest.toHex().toStdString());
}
