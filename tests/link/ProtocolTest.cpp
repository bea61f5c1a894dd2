#include "link/Protocol.h"
#include "link/Records.h"

#include <gtest/gtest.h>

using namespace qrx;

TEST(Protocol, FramesCarryTheirCheckByte) {
    EXPECT_EQ(QByteArray("\x05\x05\x00\x00\xFB", 5), proto::frame(proto::ReadIdentity));
    EXPECT_EQ(QByteArray("\x05\x10\x01\x00\x00\xEF", 6), proto::frame(proto::Restart, QByteArray(1, '\0')));
    EXPECT_EQ(QByteArray("\x05\x07\x08\x00\x00\x00\x00\x00\x00\x01\x00\x00\xF2", 13),
              proto::frame(proto::ReadImage, proto::blockReadPayload(0, 256)));
    const QByteArray f = proto::frame(proto::Login, QByteArray("pass\0\0\0\0\0", 9));
    EXPECT_TRUE(proto::checksumOk(f));
    QByteArray damaged = f;
    damaged[6] = char(damaged[6] ^ 0x40);
    EXPECT_FALSE(proto::checksumOk(damaged));
}

TEST(Protocol, AreasAreNamedByTheirCommands) {
    EXPECT_EQ(nullptr, proto::area(0));
    EXPECT_EQ(nullptr, proto::area(8));
    EXPECT_EQ(0x06, proto::area(1)->write);
    EXPECT_EQ(0x13, proto::area(5)->read);
    EXPECT_EQ(18032, proto::area(6)->length);
    EXPECT_EQ(4, proto::areaOfCommand(0x09)->id);
    EXPECT_EQ(nullptr, proto::areaOfCommand(0x05));
}

TEST(Records, RoundTripAndCutTextsAtTheirLastByte) {
    IdentityRecord id;
    id.deviceName = QStringLiteral("QRX417");
    id.modification = QStringLiteral("H");
    id.hardware = 0x1302;
    id.firmware = 0x0102;
    id.date = QStringLiteral("12.12.2026");
    id.countryCode = QStringLiteral("RU");
    id.boundId = {1, 2, 3, 4};
    id.imei = QStringLiteral("356938035643809");
    QByteArray bytes = id.encode();
    ASSERT_EQ(88, bytes.size());
    const IdentityRecord back = IdentityRecord::decode(bytes);
    EXPECT_EQ(id.deviceName, back.deviceName);
    EXPECT_EQ(0x1302, back.hardware);
    EXPECT_EQ(id.imei, back.imei);
    EXPECT_EQ(4u, back.boundId[3]);
    bytes.replace(0, 9, "ABCDEFGHI"); // a name that fills its whole field
    EXPECT_EQ(QStringLiteral("ABCDEFGH"), IdentityRecord::decode(bytes).deviceName);

    StateRecord s;
    s.temperature = -10;
    s.balance = 1234.5f;
    s.inputs[7] = 4095;
    const StateRecord sb = StateRecord::decode(s.encode());
    EXPECT_EQ(-10, sb.temperature);
    EXPECT_FLOAT_EQ(1234.5f, sb.balance);
    EXPECT_EQ(4095, sb.inputs[7]);

    KeyReadRecord k;
    k.code = {0x01, 0xAB, 0, 0, 0, 0, 0x12, 0xFF};
    k.flags = 3;
    EXPECT_EQ(QStringLiteral("01AB00000000"
                             "12FF"),
              KeyReadRecord::decode(k.encode()).codeText());
    EXPECT_TRUE(KeyReadRecord::decode(k.encode()).keyPresent());
}
