/*
 * Checks the power page against raw bytes of the configuration image: battery limits, temperature
 * bounds and levels, event lists and flag bits. Tests write bytes into the form's store, enter
 * node 11, and read the sliders, lists and labels; after node 0 or StorePage they check the bytes
 * written back. The battery sliders run inverted, so percent() reads 100 minus the value, and
 * pick() stands in for a user choice on a list. Cases cover clamping, the coupling of paired
 * controls, bits no control owns, and the factory image and settings surviving a page change, a
 * file and a restart.
 */
#include "support/WindowFixture.h"

#include "store/DefaultImage.h"
#include "window/pages/PowerPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

#include <cstring>

using namespace qrx;

namespace {
constexpr int PowerNode = 11;
constexpr int AlarmOffset = 2812; // second battery limit, bit 7 its message
constexpr int WarnOffset = 2813;  // first battery limit
// The bounds at 2843 and 2844 and the levels at 2845 and 2847 are read as signed degrees.
constexpr int LowBorderOffset = 2843;
constexpr int HiBorderOffset = 2844;
constexpr int LoLevelOffset = 2845;
constexpr int HiLevelOffset = 2847;
} // namespace

class PowerPageTest : public WindowFixture {
protected:
    std::uint8_t& image(int offset) { return form->Store.bytes[offset]; }
    // The cast reads the stored byte as two's complement, so 0xE0 gives -32.
    std::int8_t signedAt(int offset) { return static_cast<std::int8_t>(image(offset)); }
    QSlider* bar(const char* name) { return ctl<QSlider>(name); }
    // Slider value 60 means 40 %, and setValue(100 - p) sets p %.
    int percent(const char* name) { return 100 - bar(name)->value(); }
    static void pick(QComboBox* list, int item) {
        list->setCurrentIndex(item);
        // QComboBox emits activated only for user choices, not for setCurrentIndex, so the signal
        // is emitted by hand for the page to react.
        Q_EMIT list->activated(item);
    }
};

TEST_F(PowerPageTest, StoredBatteryLimitsAreMadeConsistentOnLoad) {
    struct Case {
        int warn, alarm;           // stored percentages of the first and second limit
        int warnShown, alarmShown; // and what the page shows and stores back
    };
    // The first limit is held to at most 90 % and is raised to the second when lower, and the
    // second follows it down. With 40/95, the first rises to 95, is held at 90, and the second
    // drops to 90.
    const Case cases[] = {
        {40, 20, 40, 20}, // factory values
        {95, 20, 90, 20}, // the first limit is at most 90 %
        {30, 50, 50, 50}, // a second limit above the first raises the first
        {40, 95, 90, 90}, // ... but not above 90 %, and the second follows it down
        {20, 20, 20, 20},
    };
    start();
    for (const Case& c : cases) {
        image(WarnOffset) = static_cast<std::uint8_t>(0x80 | c.warn); // bit 7: the limit's message
        image(AlarmOffset) = static_cast<std::uint8_t>(c.alarm);
        form->selectNode(PowerNode);
        EXPECT_EQ(c.warnShown, percent("TrackBarDischargeWarn")) << c.warn << "/" << c.alarm;
        EXPECT_EQ(c.alarmShown, percent("TrackBarDischargeAlarm")) << c.warn << "/" << c.alarm;
        EXPECT_EQ(QStringLiteral("%1%").arg(c.warnShown), ctl<QLabel>("Label4")->text());
        EXPECT_EQ(QStringLiteral("%1%").arg(c.alarmShown), ctl<QLabel>("Label14")->text());
        // Leaving the page stores the adjusted limits in place of the inconsistent ones, with bit
        // 7 of the first limit kept.
        form->selectNode(0);
        EXPECT_EQ(0x80 | c.warnShown, image(WarnOffset)) << c.warn << "/" << c.alarm;
        EXPECT_EQ(c.alarmShown, image(AlarmOffset)) << c.warn << "/" << c.alarm;
    }
}

TEST_F(PowerPageTest, MovingABatteryLimitKeepsTheSecondAtOrBelowTheFirst) {
    struct Case {
        const char* moved;
        int percent;
        int warnAfter, alarmAfter;
    };
    // From 40 % and 20 %, raising the second to 60 % lifts the first to 60, and lowering the first
    // to 10 % pulls the second to 10. A value of 95 % on either slider is held at 90.
    const Case cases[] = {
        {"TrackBarDischargeAlarm", 60, 60, 60}, // the first limit follows the second up
        {"TrackBarDischargeWarn", 10, 10, 10},  // the second follows the first down
        {"TrackBarDischargeWarn", 95, 90, 20},  // 90 % at most
        {"TrackBarDischargeAlarm", 95, 90, 90},
    };
    start();
    form->selectNode(PowerNode);
    for (const Case& c : cases) {
        // Each case starts from slider values 60 and 80, that is 40 % and 20 %.
        bar("TrackBarDischargeWarn")->setValue(60);
        bar("TrackBarDischargeAlarm")->setValue(80);
        bar(c.moved)->setValue(100 - c.percent);
        EXPECT_EQ(c.warnAfter, percent("TrackBarDischargeWarn")) << c.moved << " " << c.percent;
        EXPECT_EQ(c.alarmAfter, percent("TrackBarDischargeAlarm")) << c.moved << " " << c.percent;
        EXPECT_EQ(QStringLiteral("%1%").arg(c.warnAfter), ctl<QLabel>("Label4")->text());
    }
}

TEST_F(PowerPageTest, TemperatureBoundsStayTwoDegreesApartWithinTheirRanges) {
    struct Case {
        const char* moved;
        int value;
        int low, high;
    };
    // Each case starts at low -25 and high 60, and high always stays at least low + 2. Low is held
    // to -32..80 and high to -30..82. For example, low 59 pushes high from 60 to 61, while high
    // -23 leaves low at -25, already two below.
    const Case cases[] = {
        {"TrackBarTemperatLowBorder", 80, 80, 82}, {"TrackBarTemperatHiBorder", -30, -32, -30},
        {"TrackBarTemperatHiBorder", 90, -25, 82}, {"TrackBarTemperatLowBorder", -40, -32, 60},
        {"TrackBarTemperatLowBorder", 59, 59, 61}, {"TrackBarTemperatHiBorder", -23, -25, -23},
    };
    start();
    form->selectNode(PowerNode);
    for (const Case& c : cases) {
        bar("TrackBarTemperatHiBorder")->setValue(60);
        bar("TrackBarTemperatLowBorder")->setValue(-25);
        bar(c.moved)->setValue(c.value);
        EXPECT_EQ(c.low, bar("TrackBarTemperatLowBorder")->value()) << c.moved << " " << c.value;
        EXPECT_EQ(c.high, bar("TrackBarTemperatHiBorder")->value()) << c.moved << " " << c.value;
        EXPECT_EQ(QStringLiteral("%1° C").arg(c.low), ctl<QLabel>("LabelLowBorder")->text());
        EXPECT_EQ(QStringLiteral("%1° C").arg(c.high), ctl<QLabel>("LabelHiBorder")->text());
        // Storing while the page stays selected puts each case's bounds at 2843 and 2844 before
        // the next case resets the sliders.
        form->StorePage(PowerNode);
        EXPECT_EQ(c.low, signedAt(LowBorderOffset));
        EXPECT_EQ(c.high, signedAt(HiBorderOffset));
    }
}

TEST_F(PowerPageTest, BorderLevelsAreEightyNineLessTheItemIndex) {
    struct Case {
        int stored, item, storedBack;
    };
    // Item i stands for 89 - i degrees, 129 items from 89 down to -39; for example, -15 is item
    // 104. A stored level outside that range selects nothing and is written back unchanged.
    const Case cases[] = {{89, 0, 89},
                          {-39, 128, -39},
                          {-15, 104, -15},
                          {0, 89, 0},
                          // outside 89..-39: no selection, and the stored level stays
                          {90, -1, 90},
                          {-40, -1, -40},
                          {127, -1, 127}};
    start();
    for (const Case& c : cases) {
        image(HiLevelOffset) = static_cast<std::uint8_t>(c.stored);
        image(LoLevelOffset) = static_cast<std::uint8_t>(c.stored);
        form->selectNode(PowerNode);
        EXPECT_EQ(c.item, ctl<QComboBox>("ComboBoxHiBorderLevel")->currentIndex()) << c.stored;
        EXPECT_EQ(c.item, ctl<QComboBox>("ComboBoxLoBorderLevel")->currentIndex()) << c.stored;
        form->selectNode(0);
        EXPECT_EQ(c.storedBack, signedAt(HiLevelOffset)) << c.stored;
        EXPECT_EQ(c.storedBack, signedAt(LoLevelOffset)) << c.stored;
    }
}

TEST_F(PowerPageTest, PickingALevelKeepsTheLowLevelAtOrBelowTheHighOne) {
    start();
    form->selectNode(PowerNode);
    auto* hi = ctl<QComboBox>("ComboBoxHiBorderLevel");
    auto* lo = ctl<QComboBox>("ComboBoxLoBorderLevel");
    // The factory low level is item 109, -20 °C, which the first pick leaves in place.
    pick(hi, 10); // 79 °C, above the low level: nothing moves
    EXPECT_EQ(109, lo->currentIndex());
    pick(hi, 120); // -31 °C, below the low level: the low level follows
    EXPECT_EQ(120, lo->currentIndex());
    pick(lo, 5); // 84 °C, above the high level: the high level follows
    EXPECT_EQ(5, hi->currentIndex());
}

TEST_F(PowerPageTest, LevelAndIndicationListsAreRefilledOnEveryEntry) {
    start();
    form->selectNode(PowerNode);
    form->selectNode(0);
    // The text changes between two entries, and the third indication item must show it, so the
    // list is rebuilt on entry.
    form->Texts.IndicationModes[7] = QStringLiteral("плата индикации");
    form->selectNode(PowerNode);
    for (const char* name : {"ComboBoxHiBorderLevel", "ComboBoxLoBorderLevel"}) {
        auto* level = ctl<QComboBox>(name);
        ASSERT_EQ(129, level->count()) << name;
        EXPECT_EQ(QStringLiteral("89° C"), level->itemText(0));
        EXPECT_EQ(QStringLiteral("-39° C"), level->itemText(128));
    }
    auto* indication = ctl<QComboBox>("ComboBoxIndFunction");
    ASSERT_EQ(3, indication->count());
    EXPECT_EQ(QStringLiteral("Показывать состояние входов 1-8 на индикаторах In1-In8"),
              indication->itemText(0));
    EXPECT_EQ(QStringLiteral("Показывать уровень GSM сигнала на индикаторах In1-In8"),
              indication->itemText(1));
    EXPECT_EQ(QStringLiteral("плата индикации"), indication->itemText(2));
}

TEST_F(PowerPageTest, ListsAndFlagsAreWrittenIntoTheirBytes) {
    start();
    image(2817) = 0x70; // bits 4-6 of the indication byte belong to no control
    form->selectNode(PowerNode);
    struct Pick {
        const char* list;
        int item;
    };
    // The picks land in packed bytes. Byte 2808 holds the averaging time in its low bits and the
    // recovery time from bit 4. Bytes 2810, 2850 and 2848 hold a scenario item above bit 3 and an
    // output item in the low three bits. Byte 2817 holds the indication item in its low bits.
    const Pick picks[] = {
        {"ComboBoxPowerSignAverTime", 7}, {"ComboBoxRecoveryTime", 5},  {"ComboBoxFltBrdArriveOut", 6},
        {"ComboBoxFltBrdArriveScn", 16},  {"ComboBoxTamperActOutN", 4}, {"ComboBoxTamperActScnN", 3},
        {"ComboBoxHiBorderOut", 1},       {"ComboBoxHiBorderScn", 2},   {"ComboBoxIndFunction", 2}};
    for (const Pick& p : picks)
        ctl<QComboBox>(p.list)->setCurrentIndex(p.item);
    ctl<QCheckBox>("CheckBoxExtPowerFault")->setChecked(false);
    ctl<QCheckBox>("CheckBoxExtPowerRec")->setChecked(true);
    ctl<QCheckBox>("CheckBoxAlarmBlinking")->setChecked(false);
    ctl<QCheckBox>("CheckBoxDisableLedsAtCoverClose")->setChecked(true);
    ctl<QCheckBox>("CheckBoxShowActiveInsToArmOut")->setChecked(true);
    form->selectNode(0);
    EXPECT_EQ(0x80 | 5 << 4 | 7, image(2808));
    EXPECT_EQ(16 << 3 | 6, image(2810));
    EXPECT_EQ(3 << 3 | 4, image(2850));
    EXPECT_EQ(2 << 3 | 1, image(2848));
    // Besides item 2 and the preset 0x70, the checkbox settings leave 0x80 and 0x08 set in 2817.
    EXPECT_EQ(0x80 | 0x70 | 0x08 | 2, image(2817));
}

TEST_F(PowerPageTest, HiddenBoxesKeepTheirBits) {
    start();
    image(2809) = 0xFF; // GPS on power change, bits 1-7 unused
    image(2814) = 0x81; // GPS on discharge
    image(2849) = 0xFE; // tamper message off, inversion on, bits 2-7 unused
    image(2842) = 0xFE; // temperature message off, bits 1-7 unused
    form->selectNode(PowerNode);
    for (const char* name :
         {"CheckBoxAsFaultSendGPSPos", "CheckBoxAsDischargeSendGPSPos", "CheckBoxTamperInversion"}) {
        // Hidden boxes still load their bits from the image.
        EXPECT_TRUE(ctl<QCheckBox>(name)->isHidden()) << name;
        EXPECT_TRUE(ctl<QCheckBox>(name)->isChecked()) << name;
    }
    // Enabling the tamper sets bit 0 of 2849, turning 0xFE into 0xFF, while the hidden boxes and
    // unused bits stay as loaded.
    ctl<QCheckBox>("CheckBoxTamperEnable")->setChecked(true);
    form->selectNode(0);
    EXPECT_EQ(0xFF, image(2809));
    EXPECT_EQ(0x81, image(2814));
    EXPECT_EQ(0xFF, image(2849));
    EXPECT_EQ(0xFE, image(2842));
}

TEST_F(PowerPageTest, DefaultImageStoresBackUnchanged) {
    start();
    form->selectNode(PowerNode);
    form->selectNode(0);
    EXPECT_EQ(0, std::memcmp(DefaultImage().data(), form->Store.data(), DefaultImage().size()));
}

TEST_F(PowerPageTest, SettingsSurvivePageChangeFileAndRestart) {
    start();
    form->selectNode(PowerNode);
    // Slider value 45 is 55 % for the first limit, the value expectSettings reads back.
    bar("TrackBarDischargeWarn")->setValue(45);
    bar("TrackBarTemperatHiBorder")->setValue(70);
    ctl<QComboBox>("ComboBoxHiBorderLevel")->setCurrentIndex(20);
    ctl<QComboBox>("ComboBoxDischWarnBrdArrScn")->setCurrentIndex(9);
    ctl<QCheckBox>("CheckBoxTamperEnable")->setChecked(false);

    auto expectSettings = [this](const char* when) {
        EXPECT_EQ(55, percent("TrackBarDischargeWarn")) << when;
        EXPECT_EQ(70, bar("TrackBarTemperatHiBorder")->value()) << when;
        EXPECT_EQ(20, ctl<QComboBox>("ComboBoxHiBorderLevel")->currentIndex()) << when;
        EXPECT_EQ(9, ctl<QComboBox>("ComboBoxDischWarnBrdArrScn")->currentIndex()) << when;
        EXPECT_FALSE(ctl<QCheckBox>("CheckBoxTamperEnable")->isChecked()) << when;
    };
    // The last lambda expects the factory first limit of 40 %, which differs from the 55 % set
    // here.
    expectKeptThroughPageFileAndRestart(PowerNode, expectSettings,
                                        [this] { ASSERT_EQ(40, percent("TrackBarDischargeWarn")); });
}
