// The catalogue of named fields: every image bit named once, the bytes no page edits listed, captions and
// values as a person reads them, and field-level differences.
#include "layout/Catalogue.h"
#include "layout/ImageLayout.h"
#include "layout/TreeNodes.h"
#include "store/ConfigurationStore.h"
#include "store/DefaultImage.h"
#include "store/Text.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

using namespace qrx;
using namespace qrx::layout;

namespace {

using Image = std::array<std::uint8_t, ConfigurationStore::ImageSize>;

// Searches the catalogue by name. When nothing matches it records a failure and still returns the
// first entry, so callers get a valid reference and the test goes on.
const CatalogueEntry& entry(const QString& name) {
    for (const CatalogueEntry& e : catalogue())
        if (e.name() == name) return e;
    ADD_FAILURE() << "no field " << name.toStdString();
    return catalogue().front();
}

// Writes the value through the entry's field description at the entry's base offset, leaving the
// other bits of those bytes alone.
void set(Image& image, const char* name, std::uint64_t value) {
    const CatalogueEntry& e = entry(QString::fromLatin1(name));
    writeBits(image.data() + e.base(), *e.field, value);
}

// Bytes and bits that no page edits, from the controller's documentation of each record: base, record
// stride and count, offset in the record, mask of the bits.
struct Unedited {
    int base, stride, count, offset;
    std::uint8_t mask;
};
// Single fields use base 0, stride 0 and count 1, so their offset is absolute. A record row
// repeats count times: {68, 36, 8, 16, 0xC0} covers bits 6 and 7 of bytes 84, 120, and so on up to
// 68 + 36 × 7 + 16 = 320.
const Unedited UneditedBits[] = {
    {0, 0, 1, 9, 0xFF},       {0, 0, 1, 10, 0xFF},       {0, 0, 1, 11, 0xFF}, // header
    {0, 0, 1, 13, 0xE0},      {0, 0, 1, 15, 0xFF},       {0, 0, 1, 16, 0xFF},
    {0, 0, 1, 17, 0xFF},                           // general
    {0, 0, 1, 18, 0xFF},      {0, 0, 1, 19, 0xFF}, //
    {68, 36, 8, 16, 0xC0},    {68, 36, 8, 17, 0xC0},     {68, 36, 8, 20, 0xFC},
    {68, 36, 8, 21, 0xFF}, // connections
    {68, 36, 8, 27, 0xF0},    {68, 36, 8, 28, 0xF0},     {68, 36, 8, 29, 0xC0},
    {68, 36, 8, 35, 0xE0},                                                     //
    {0, 0, 1, 357, 0xF8},     {0, 0, 1, 358, 0xFF},      {0, 0, 1, 359, 0xFF}, // common input parameters
    {360, 92, 16, 51, 0xFF},  {360, 92, 16, 53, 0xC0},   {360, 92, 16, 55, 0xF0},
    {360, 92, 16, 56, 0xFF}, // inputs
    {360, 92, 16, 57, 0xFF},  {360, 92, 16, 62, 0x08},   {360, 92, 16, 64, 0xE0},
    {360, 92, 16, 65, 0xFF}, //
    {360, 92, 16, 66, 0xFF},  {360, 92, 16, 67, 0xFF},   {360, 92, 16, 90, 0xFF},
    {360, 92, 16, 91, 0xFF}, //
    {0, 0, 1, 2673, 0xFE},    {0, 0, 1, 2674, 0xFF},     {0, 0, 1, 2675, 0xFF},
    {0, 0, 1, 2679, 0xFF}, // clock
    {2680, 16, 8, 1, 0xFF},   {2680, 16, 8, 2, 0xFF},    {2680, 16, 8, 3, 0xFF},
    {2680, 16, 8, 4, 0x80}, // scheduler
    {2680, 16, 8, 5, 0xE0},   {2680, 16, 8, 6, 0xC0},    {2680, 16, 8, 7, 0xFF},
    {2680, 16, 8, 8, 0xFF}, //
    {2680, 16, 8, 9, 0xFF},   {2680, 16, 8, 10, 0xFF},   {2680, 16, 8, 11, 0xFF},
    {2680, 16, 8, 15, 0xFF}, //
    {0, 0, 1, 2809, 0xFE},    {0, 0, 1, 2814, 0xFE},     {0, 0, 1, 2817, 0x70},
    {0, 0, 1, 2818, 0xFF}, // power
    {0, 0, 1, 2819, 0xFF},    {0, 0, 1, 2841, 0xFF},     {0, 0, 1, 2842, 0xFE},
    {0, 0, 1, 2849, 0xFC},                                                         //
    {0, 0, 1, 2851, 0xFF},                                                         //
    {0, 0, 1, 3291, 0xFF},                                                         // perimeters
    {3292, 32, 32, 26, 0xF0}, {3292, 32, 32, 27, 0xFF},  {3292, 32, 32, 28, 0xFF}, // keys
    {3292, 32, 32, 29, 0xFF}, {3292, 32, 32, 30, 0xFF},  {3292, 32, 32, 31, 0xFF}, //
    {4316, 122, 8, 17, 0xFF}, {4316, 122, 8, 121, 0xFF},                           // profiles
};

// Expands the table into byte offset to mask, OR-ing so that rows hitting the same byte combine.
std::map<int, std::uint8_t> expectedUncovered() {
    std::map<int, std::uint8_t> out;
    for (const Unedited& u : UneditedBits)
        for (int r = 0; r < u.count; ++r)
            out[u.base + u.stride * r + u.offset] |= u.mask;
    for (int p = 0; p < ProfileCount; ++p) // the two spare bytes of each profile's sixteen input entries
        for (int i = 1; i <= 16; ++i) {
            // For profile 0, input entry 1 starts at 4316 + 12 + 6 = 4334, so bits 1 to 7 of byte
            // 4334 and all of 4335 stay unnamed.
            const int entryAt = 4316 + 122 * p + 12 + 6 * i;
            out[entryAt] |= 0xFE;
            out[entryAt + 1] |= 0xFF;
        }
    return out;
}

} // namespace

// Builds a mask of the bits each entry claims and reports any bit claimed twice, naming both
// fields. The bits left unclaimed must then match the expected table exactly, both ways, and
// uncoveredBytes must list the same set. Its text merges runs of whole bytes and shows partial
// bytes with their bit range, so 9, 10, 11 become "9-11" and mask 0xE0 on byte 13 becomes
// "13[5-7]".
TEST(Catalogue, NamesEveryImageBitOnceAndListsTheRest) {
    std::array<std::uint8_t, ConfigurationStore::ImageSize> claimed{};
    std::map<int, QString> claimedBy;
    std::set<QString> names;
    for (const CatalogueEntry& e : catalogue()) {
        EXPECT_TRUE(names.insert(e.name()).second) << "two fields named " << e.name().toStdString();
        for (const CoveredByte& c : coveredBytes(e)) {
            // An offset beyond the image stops the test here, before claimed is indexed with it.
            ASSERT_LT(c.offset, ConfigurationStore::ImageSize) << e.name().toStdString();
            EXPECT_EQ(0, claimed[c.offset] & c.mask)
                << "byte " << c.offset << " bits " << int(claimed[c.offset] & c.mask) << " claimed by "
                << claimedBy[c.offset].toStdString() << " and " << e.name().toStdString();
            claimed[c.offset] |= c.mask;
            claimedBy[c.offset] = e.name();
        }
    }
    std::map<int, std::uint8_t> unnamed;
    for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
        if (claimed[i] != 0xFF) unnamed[i] = static_cast<std::uint8_t>(~claimed[i]);
    const std::map<int, std::uint8_t> expected = expectedUncovered();
    for (const auto& [offset, mask] : unnamed)
        EXPECT_EQ(expected.count(offset) ? expected.at(offset) : 0, mask)
            << "unnamed bits of byte " << offset;
    for (const auto& [offset, mask] : expected)
        EXPECT_TRUE(unnamed.count(offset)) << "byte " << offset << " is named but no page edits it";

    std::map<int, std::uint8_t> listed;
    for (const CoveredByte& c : uncoveredBytes())
        listed[c.offset] = c.mask;
    EXPECT_EQ(unnamed, listed);
    EXPECT_TRUE(uncoveredText(uncoveredBytes())
                    .startsWith(QStringLiteral("9-11, 13[5-7], 15-19, 84[6-7], 85[6-7], 88[2-7], 89, ")))
        << uncoveredText(uncoveredBytes()).left(80).toStdString();
}

// Entries must be sorted by tree node, and entries without a page come last because NoPage is
// counted as NodeCount. Fields whose encoding picks from items must carry an item list.
TEST(Catalogue, EveryFieldHasACaptionAPageInTreeOrderAndItsItems) {
    int last = -1;
    for (const CatalogueEntry& e : catalogue()) {
        const std::string name = e.name().toStdString();
        EXPECT_FALSE(e.field->caption.empty()) << name;
        const Enc enc = e.field->enc;
        if (enc == Enc::List || enc == Enc::Linear || enc == Enc::Lang || enc == Enc::Mask) {
            EXPECT_NE(nullptr, e.field->items) << name;
        }
        const int order = e.node == NoPage ? NodeCount : e.node;
        EXPECT_LE(last, order) << name << " is out of the tree's order";
        last = order;
    }
    const struct {
        const char* name;
        int node;
    } pages[] = {
        {"General.SMSCA", 1},
        {"General.ReqPeriodH", 1},
        {"Connection[3].Phone", 4},
        {"Clock.TimeZone", 10},
        {"SchedulerEntry[8].TaskEn", 10},
        {"Power.TamperActScnN", 11},
        {"Input[1].RestrArmMode", 12},
        {"Perimeter[1].ArmInMode", 12},
        {"Key[32].KeyCode", 12},
        {"InputsCommon.PortPwrSensAllOn", 13},
        {"Input[8].SensName", 21},
        {"Output[7].ReleEn", 29},
        {"Scenario[14].ScnStep16", 30},
        {"Profile[8].ProfileToR7", 39},
        {"Profile[1].ProfHiBarrier8", 32},
        {"Header.FormatVersion", NoPage},
        {"Input[9].SensName", NoPage},
        {"Input[9].RestrArmMode", NoPage},
        {"Perimeter[1].PerimName", NoPage},
        {"Perimeter[2].ArmInMode", NoPage},
        {"Profile[1].ProfInEn9", NoPage},
        {"PacketData.ServerBlock", NoPage},
    };
    for (const auto& p : pages)
        EXPECT_EQ(p.node, entry(QString::fromLatin1(p.name)).node) << p.name;
    // Record indices in names start at 1, so Connection[2] belongs to the page "Соединение 2".
    EXPECT_EQ(QStringLiteral("Соединение 2"), entry(QStringLiteral("Connection[2].CallEn")).page());
    EXPECT_EQ(QStringLiteral("без страницы"), entry(QStringLiteral("Input[16].SensType")).page());
    EXPECT_EQ(QStringLiteral("Планировщик задач: Время (строка 3, часы)"),
              entry(QStringLiteral("SchedulerEntry[3].TaskHour")).caption());
    EXPECT_EQ(QStringLiteral("Разрешен"), entry(QStringLiteral("Output[3].ReleEn")).caption());
    EXPECT_EQ(QStringLiteral("Голосовое оповещение: Передавать сообщения от следующих источников: ОХРАНА 2 "
                             "(не отображается)"),
              entry(QStringLiteral("Connection[1].MaskDArm2")).caption());
    EXPECT_EQ(QStringLiteral("В режиме ЗАЩИТА контролируются следующие входы: Вх. 5"),
              entry(QStringLiteral("Input[5].RestrArmMode")).caption());
}

TEST(Catalogue, ShowsValuesAsThePagesDo) {
    Image image = DefaultImage();
    set(image, "Connection[2].ConnectionType", 3);
    set(image, "Connection[3].Lang", 2);
    // The mask uses two bytes: the first marks selected inputs and the second those selected
    // fully. With 0x06 and 0x02, inputs 2 and 3 are selected and only input 3 is shown as partial.
    const Field& tri = connections().at("MaskDInput");
    // recordBase counts from 0, so record 3 is Connection[4]; the key code and input name below go
    // into Key[2] and Input[2] the same way.
    std::uint8_t* c4 = image.data() + connections().recordBase(3);
    c4[tri.offset] = 0x06;  // inputs 2 and 3 selected
    c4[tri.offset2] = 0x02; // input 2 fully
    set(image, "SchedulerEntry[1].TaskAction", 3);
    set(image, "SchedulerEntry[1].TaskParam", 4);
    set(image, "SchedulerEntry[1].TaskReaction", 4);
    set(image, "SchedulerEntry[2].TaskAction", 4);
    set(image, "SchedulerEntry[2].TaskParam", 7);
    set(image, "SchedulerEntry[3].TaskAction", 9);
    set(image, "SchedulerEntry[1].TaskDays", 0x15);
    set(image, "Clock.TimeZone", static_cast<std::uint8_t>(-5));
    set(image, "Power.HiBorderLevel", 100); // above 89: no item
    set(image, "Key[2].KeyProfile", 3);
    const std::uint8_t code[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    std::copy_n(code, 8, image.data() + keys().recordBase(1));
    // The newline must come back escaped as \x0a inside the quotes.
    writeTextField(image.data() + inputs().recordBase(1), 17, QStringLiteral("ОКНО\n2"));

    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"General.Call2CallPauseX10S", "10"},
        {"General.ACK", "да"},
        {"General.DialPriority", "Чередование от 1 до 8 по кольцу, без приоритета."},
        {"General.DTMFPass", "\"1234\""},
        {"General.ReqPeriodH", "0 ч"},
        {"Connection[1].Lang", "Русский"},
        {"Connection[1].GroupNum", "1"},
        {"Connection[8].GroupNum", "8"},
        {"Connection[1].Phone", "\"\""},
        {"Connection[2].ConnectionType", "3 (нет в списке)"},
        {"Connection[3].Lang", "Tavrix"},
        {"Connection[4].MaskDInput", "Вх.2, Вх.3 (частично)"},
        {"Connection[5].MaskDInput", "нет"},
        {"Clock.TimeZone", "(GMT-5:00)"},
        {"SchedulerEntry[1].TaskAction", "Управление Выходом 3"},
        {"SchedulerEntry[1].TaskParam", "Выход 3"},
        {"SchedulerEntry[1].TaskReaction", "сценарий 2"},
        {"SchedulerEntry[1].TaskDays", "Пн, Ср, Пт"},
        {"SchedulerEntry[2].TaskAction", "Применить профиль 8"},
        {"SchedulerEntry[2].TaskParam", "профиль 8"},
        {"SchedulerEntry[3].TaskAction", "9 (нет в списке)"},
        {"SchedulerEntry[4].TaskAction", "Нет действия"},
        {"Power.DischargeAlarm", "20%"},
        {"Power.TemperatLowBorder", "-25° C"},
        {"Power.LoBorderLevel", "-20° C"},
        {"Power.HiBorderLevel", "100 (нет в списке)"},
        {"Power.IndFunction", "Показывать состояние входов 1-8 на индикаторах In1-In8"},
        {"Input[1].SensName", "\"ВХОД1\""},
        {"Input[2].SensName", "\"ОКНО\\x0a2\""},
        {"Input[1].MaxVal", "10"},
        {"Input[1].SensRecoveryTime", "0 мин"},
        {"Input[1].DelayTime", "0 Sec."},
        {"Output[1].ReleName", "\"РЕЛЕ1\""},
        {"Scenario[1].ScnCycles", "ЦИКЛ 0 (бесконечно)"},
        {"Scenario[4].ScnCycles", "1 (однократно)"},
        {"Scenario[1].ScnStep1", "ВЫС 1 (0.1 с)"},
        {"Scenario[3].ScnStep4", "НИЗ 10 (1 с)"},
        {"Scenario[1].ScnStep3", "НИЗ 0 (конец)"},
        {"Key[1].KeyCode", "нет ключа"},
        {"Key[1].KeyProfile", "-"},
        {"Key[2].KeyCode", "0123456789ABCDEF"},
        {"Key[2].KeyProfile", "3"},
        {"Perimeter[1].ArmToProfile", "Не применять профиль"},
        {"PacketData.APN", "\"internet.apn.ru\""},
        {"Header.FormatNumber", "1"},
    };
    // Values outside the item list are shown as the number with "нет в списке". A scheduler
    // parameter reads according to its row's action: 4 under action 3 names an output, 7 under
    // action 4 a profile.
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.shown), entry(QString::fromLatin1(c.name)).value(image.data()))
            << c.name;
    // A block without a finer encoding is shown as space-separated hex bytes.
    EXPECT_TRUE(
        entry(QStringLiteral("PacketData.ServerBlock"))
            .value(image.data())
            .startsWith(QStringLiteral("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 FF 1B 03 03 00")));
}

// Comparing an image with itself gives no differences. The changed image then alters three named
// fields and two unnamed places, and the fields come back in catalogue order with both shown
// values.
TEST(Catalogue, DifferencesNameTheFieldsWithBothValuesAndTheUnnamedBytes) {
    const Image defaults = DefaultImage();
    EXPECT_TRUE(differences(defaults.data(), defaults.data()).empty());

    Image changed = defaults;
    writeTextField(changed.data() + connections().recordBase(0), 16, QStringLiteral("+79161234567"));
    set(changed, "Power.TamperEnable", 0);
    set(changed, "Scenario[2].ScnStep1", 0x8000 | 7);
    changed[15] = 0x42;    // no page edits byte 15
    changed[2673] |= 0x80; // nor bit 7 of the daylight-saving byte
    const ImageDifferences d = differences(defaults.data(), changed.data());
    ASSERT_EQ(3u, d.fields.size());
    const struct {
        const char* name;
        const char* page;
        const char* a;
        const char* b;
    } expected[] = {
        {"Connection[1].Phone", "Соединение 1", "\"\"", "\"+79161234567\""},
        {"Power.TamperEnable", "Питание, температура, индикация, контроль вскрытия", "да", "нет"},
        {"Scenario[2].ScnStep1", "Сценарии управления", "ВЫС 2 (0.2 с)", "ВЫС 7 (0.7 с)"},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(QString::fromLatin1(expected[i].name), d.fields[i].entry->name());
        EXPECT_EQ(QString::fromUtf8(expected[i].page), d.fields[i].entry->page());
        EXPECT_EQ(QString::fromUtf8(expected[i].a), d.fields[i].a);
        EXPECT_EQ(QString::fromUtf8(expected[i].b), d.fields[i].b);
    }
    ASSERT_EQ(2u, d.unnamed.size());
    EXPECT_EQ(15, d.unnamed[0].offset);
    EXPECT_EQ(0x42, d.unnamed[0].b);
    EXPECT_EQ(2673, d.unnamed[1].offset);
    // The reported mask is all of the byte's unnamed bits, 0xFE, not only the bit 7 that changed.
    EXPECT_EQ(0xFE, d.unnamed[1].mask);
}

// The administrative password shows only whether it is set (the controller takes the characters before the
// first zero byte); two different ones still differ, without either being shown.
TEST(Catalogue, TheAdministrativePasswordShowsOnlyWhetherItIsSet) {
    const Image defaults = DefaultImage();
    Image mine = defaults, other = defaults;
    // Eight characters go into the nine-byte password field at byte 20.
    writeTextField(mine.data() + 20, 9, QStringLiteral("s3cretPw"));
    writeTextField(other.data() + 20, 9, QStringLiteral("0therPw1"));
    const CatalogueEntry& password = entry(QStringLiteral("General.SysPassword"));
    const struct {
        const Image& a;
        const Image& b;
        const char* shownA;
        const char* shownB;
    } cases[] = {
        {defaults, mine, "не задан", "задан"},
        {mine, other, "задан", "задан (отличается)"},
    };
    // Both cases must report only the password field; two set passwords are marked as different,
    // yet neither value appears.
    for (const auto& c : cases) {
        const ImageDifferences d = differences(c.a.data(), c.b.data());
        ASSERT_EQ(1u, d.fields.size());
        EXPECT_EQ(&password, d.fields[0].entry);
        EXPECT_EQ(QString::fromUtf8(c.shownA), d.fields[0].a);
        EXPECT_EQ(QString::fromUtf8(c.shownB), d.fields[0].b);
    }
}
