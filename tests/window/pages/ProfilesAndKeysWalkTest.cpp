#include "support/WindowFixture.h"

#include "files/ConfigFile.h"
#include "layout/ImageLayout.h"
#include "store/Text.h"

#include <cstring>

using namespace qrx;

namespace {

void put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Every field of the arm-input and profile pages away from its factory value, and every byte around them
// that the pages do not edit filled with something a page would notice losing.
void writeEverythingNonDefault(std::uint8_t* image) {
    // Perimeter record 1 (its name is not the page's), records 2..4 and the byte after them.
    std::uint8_t* perimeter = image + layout::perimeters().recordBase(0);
    writeTextField(perimeter, 17, QStringLiteral("ДАЧА"));
    perimeter[17] = 200; // arming delay
    perimeter[18] = 3;   // arm input mode
    for (int i = 19; i <= 46; ++i)
        perimeter[i] = static_cast<std::uint8_t>(1 + (i % 16)); // reactions
    for (int i = 47; i <= 50; ++i)
        perimeter[i] = static_cast<std::uint8_t>(i - 42); // profiles 5..8
    for (int b = 3138; b < 3292; ++b)
        image[b] = static_cast<std::uint8_t>(b * 13 + 5);

    // Restricted arming: inputs 1..8 from the page, 9..16 passing through.
    for (int k = 0; k < layout::InputRecordCount; ++k)
        image[layout::inputs().recordBase(k) + 55] |= 0x01;

    // Thirty-two keys with codes, names of sixteen characters, flags, profiles and their spare bits.
    for (int r = 0; r < layout::KeyCount; ++r) {
        std::uint8_t* key = image + layout::keys().recordBase(r);
        for (int i = 0; i < 8; ++i)
            key[i] = static_cast<std::uint8_t>(0x80 + 8 * r + i);
        writeTextField(key + 8, 17, QStringLiteral("Сотрудник №%1").arg(r + 1, 5, 10, QLatin1Char('0')));
        key[25] = static_cast<std::uint8_t>(1 + r % 3);
        key[26] = static_cast<std::uint8_t>(0xA0 | (1 + r % 8));
        for (int b = 27; b < 32; ++b)
            key[b] = static_cast<std::uint8_t>(r + b);
    }

    // Eight profiles: names, bounds and flags of inputs 1..8 with their spare bits, entries 9..16, reactions.
    for (int p = 0; p < layout::ProfileCount; ++p) {
        std::uint8_t* profile = image + layout::profiles().recordBase(p);
        writeTextField(profile, 17, QStringLiteral("РЕЖИМ-ОБЪЕКТА-%1").arg(p + 1, 2, 10, QLatin1Char('0')));
        profile[17] = static_cast<std::uint8_t>(0x40 + p);
        for (int i = 1; i <= 16; ++i) {
            std::uint8_t* entry = profile + 12 + 6 * i;
            entry[0] = static_cast<std::uint8_t>(0xF1 - 2 * i);
            entry[1] = static_cast<std::uint8_t>(p * 16 + i);
            put16(entry + 2, 100 * i + p);
            put16(entry + 4, 4000 - 10 * i - p);
        }
        for (int o = 0; o < 7; ++o)
            profile[114 + o] = static_cast<std::uint8_t>(16 - o - p);
        profile[121] = static_cast<std::uint8_t>(0x70 + p);
    }
}

} // namespace

class ProfilesAndKeysWalkTest : public WindowFixture {};

TEST_F(ProfilesAndKeysWalkTest, FullConfigurationSurvivesAWalkOverAllNodesAndAClose) {
    start();
    writeEverythingNonDefault(form->Store.data());
    const QByteArray before(reinterpret_cast<const char*>(form->Store.data()), ConfigurationStore::ImageSize);
    for (int node = 0; node <= 40; ++node)
        form->selectNode(node);
    for (int node = 39; node >= 12; --node)
        form->selectNode(node);
    ASSERT_TRUE(form->close());
    form.reset();

    ConfigurationStore reread;
    reread.ResetStore();
    ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(reread, path(QStringLiteral("default.cnt"))));
    const QByteArray after(reinterpret_cast<const char*>(reread.data()), ConfigurationStore::ImageSize);
    ASSERT_EQ(before.size(), after.size());
    for (int b = 0; b < before.size(); ++b)
        EXPECT_EQ(std::uint8_t(before[b]), std::uint8_t(after[b])) << "image byte " << b;
}
