/*
 * Checks the configuration store and its text helpers. A reset over a buffer filled with 0xA5 must
 * write the default image, the version tag, zeroed system parameters and default control-phone
 * records, leaving the two gap bytes untouched. Sealing stores the negated XOR of a record's other
 * bytes. StripSpaces closes up a 16-byte number field without touching its neighbours, and text
 * fields are Windows-1251 with a NUL.
 */
#include "store/ConfigurationStore.h"
#include "store/DefaultImage.h"
#include "store/Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace qrx;

TEST(ConfigurationStore, ResetFillsEveryRegionAndLeavesTheGap) {
    auto store = std::make_unique<ConfigurationStore>();
    // The 0xA5 fill makes any byte the reset skips stand apart from what it writes.
    store->bytes.fill(0xA5);
    store->ResetStore();

    EXPECT_EQ(0, std::memcmp(store->data(), DefaultImage().data(), ConfigurationStore::ImageSize));
    const std::uint8_t tag[] = {0, 0, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0x40, 0};
    EXPECT_EQ(0, std::memcmp(store->versionTag(), tag, sizeof tag));
    EXPECT_EQ(0xA5, store->bytes[ConfigurationStore::GapOffset]);
    EXPECT_EQ(0xA5, store->bytes[ConfigurationStore::GapOffset + 1]);
    for (int i = 0; i < ConfigurationStore::SysParSize; ++i)
        EXPECT_EQ(0, store->sysParBlock()[i]);
    for (int i = 0; i < ConfigurationStore::ControlPhonesHeadSize; ++i)
        EXPECT_EQ(0, store->bytes[ConfigurationStore::ControlPhonesOffset + i]);
    for (int r = 0; r < ConfigurationStore::ControlPhoneRecordCount; ++r) {
        const std::uint8_t* rec = store->controlPhoneRecord(r);
        EXPECT_EQ(0, rec[32]) << r;
        EXPECT_EQ(0xFF, rec[24]);
        // Check byte 0 means the other 35 bytes must XOR to zero as well; adding 0 makes the byte
        // print as a number on failure.
        EXPECT_EQ(0, xorOf({rec, 36}) + 0) << "the XOR of a sealed default record is 0";
    }
}

TEST(ConfigurationStore, SealStoresTheNegatedXor) {
    struct Case {
        std::uint8_t x;
        std::uint8_t expected;
    };
    // The check byte is the negated XOR of the other 35 bytes, modulo 256: XOR 0x01 gives 0x100 −
    // 0x01 = 0xFF, 0x10 gives 0xF0, and 0x80 and 0x00 are their own negations.
    for (Case c : {Case{0x01, 0xFF}, Case{0x80, 0x80}, Case{0x00, 0x00}, Case{0x10, 0xF0}}) {
        auto store = std::make_unique<ConfigurationStore>();
        store->ResetStore();
        std::uint8_t* rec = store->controlPhoneRecord(7);
        std::memset(rec, 0, 36);
        rec[5] = c.x;
        rec[32] = 0x33; // ignored by the seal
        store->SealControlPhoneRecord(7);
        EXPECT_EQ(c.expected, rec[32]) << int(c.x);
        std::uint8_t others = 0;
        for (int i = 0; i < 36; ++i)
            if (i != 32) others ^= rec[i];
        // XOR plus check byte, taken modulo 256, is zero for every case.
        EXPECT_EQ(0, std::uint8_t(others + rec[32]));
    }
}

TEST(ConfigurationStore, StripSpacesClosesUpTheNumberWithinSixteenBytes) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"12 34  56", "123456"},
        {"               ", ""},
        {" +7 912 345 67 8", "+791234567"}, // the 16th character was already cut by the caller
        {"123456789012345", "123456789012345"},
    };
    for (const Case& c : cases) {
        // The field spans bytes 16 to 31 inside 48 bytes of 0x77, so any write before or after it
        // is caught.
        std::uint8_t buffer[48];
        std::memset(buffer, 0x77, sizeof buffer);
        std::uint8_t* field = buffer + 16;
        std::memset(field, 0, 16);
        std::memcpy(field, c.text, std::min<size_t>(std::strlen(c.text), 16));
        // Byte 15 is always NUL, as the caller leaves it, so at most 15 characters reach
        // StripSpaces.
        field[15] = 0;
        StripSpaces(field);
        EXPECT_STREQ(c.expected, reinterpret_cast<const char*>(field)) << c.text;
        // Every byte from the closed-up end to the field's end must be zero, with no leftover
        // characters.
        for (int i = int(std::strlen(c.expected)); i < 16; ++i)
            EXPECT_EQ(0, field[i]) << c.text;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(0x77, buffer[i]);
        for (int i = 32; i < 48; ++i)
            EXPECT_EQ(0x77, buffer[i]) << "byte after the field";
    }
}

TEST(Text, FieldsAreWindows1251AndNulTerminated) {
    std::uint8_t field[6];
    std::memset(field, 0xEE, sizeof field);
    // Six bytes hold five encoded characters and the NUL, so "ВХОД12345" is cut to "ВХОД1", each
    // Cyrillic letter taking one byte.
    writeTextField(field, 6, QStringLiteral("ВХОД12345"));
    const std::uint8_t expected[] = {0xC2, 0xD5, 0xCE, 0xC4, 0x31, 0x00};
    EXPECT_EQ(0, std::memcmp(field, expected, 6));
    EXPECT_EQ(QStringLiteral("ВХОД1"), readTextField(field, 6));
    const std::uint8_t full[] = {'A', 'B', 'C'};
    EXPECT_EQ(QStringLiteral("ABC"), readTextField(full, 3)) << "a field without NUL is cut at its end";
}
