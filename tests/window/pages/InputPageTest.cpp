/*
 * Checks the input pages against their 92-byte records in the configuration image. Input n is
 * shown on node 13+n. Tests read and write record bytes through the offset constants: 16-bit words
 * are little-endian, and scale ends are 4-byte floats copied with memcpy. A store is made either
 * by selecting another node or by calling StorePage directly. Test steps either set controls as a
 * user would or call page methods such as showCurrentValue directly. The tests cover names, scale
 * ends, sensor type, bounds, where each control's bits land, values with no list item, recovery
 * time, the readout and its colour, the unit button, list contents, byte preservation over a walk
 * and a restart, and wheel handling.
 */
#include "support/PlatformInput.h"
#include "support/Typing.h"
#include "support/WindowFixture.h"

#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "store/Text.h"
#include "window/TMaskEdit.h"
#include "window/TUpDown.h"
#include "window/pages/InputPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QValidator>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace qrx;

namespace {

// Input 1 is node 14, so input 4 is node 17 and input 16 is node 29.
constexpr int FirstInputNode = 14;
int nodeOf(int input) {
    return FirstInputNode + input - 1;
}

// Offsets inside an InputRecord.
enum : int {
    // The three names are 17-byte fields at 0, 17 and 34, which leaves byte 51 to no control; the
    // tests plant 0x5A there.
    NameAt = 0,
    ActNameAt = 17,
    PassNameAt = 34,
    LevelsAt = 52,   // averaging, active level, 24-hour zone
    RecoveryAt = 53, // recovery time in bits 0-5
    DelayAt = 54,    // delay, relay control
    TypeAt = 55,     // restricted arming in bit 0, sensor type in bits 1-3
    // The lower and upper bounds are little-endian 16-bit words at 58-59 and 60-61.
    LoAt = 58,
    HiAt = 60,
    TriggerAt = 62, // activations, no arming while active, listening connection
    PowerAt = 63,   // sensor power, alarm tries, the two hidden mode changes
    FilterAt = 64,  // filter time, GPS
    // The scale ends are 4-byte floats at 68-71 and 72-75.
    MinAt = 68,
    MaxAt = 72,
    // Seven reaction bytes per state, one per output: 76-82 for active and 83-89 for passive;
    // bytes 90-91 belong to no control.
    ActReleAt = 76,
    PassReleAt = 83,
    // Tests compare records over this whole length.
    RecordSize = 92,
};

// A number as the readout writes it: with the system's decimal separator.
QString local(const char* text) {
    QString s = QString::fromUtf8(text);
    // On a locale whose decimal point is a comma, "83.33° C" becomes "83,33° C", matching the
    // readout.
    return s.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

std::vector<std::uint8_t> text17(const QString& s) {
    // Zero-filled first, so after writeTextField every byte past the text is NUL.
    std::vector<std::uint8_t> field(17, 0);
    writeTextField(field.data(), 17, s);
    return field;
}

} // namespace

class InputPageTest : public WindowFixture {
protected:
    // The layout counts records from 0, so input n maps to record n-1.
    std::uint8_t* record(int input) { return form->Store.data() + layout::inputs().recordBase(input - 1); }
    InputPage* page() const { return form->page<InputPage>(); }
    // memcpy avoids both aliasing and alignment problems when reading the unaligned float.
    float floatAt(int input, int at) {
        float v;
        std::memcpy(&v, record(input) + at, 4);
        return v;
    }
    void setFloat(int input, int at, float v) { std::memcpy(record(input) + at, &v, 4); }
    // Little-endian: 4000 is stored as 0xA0, 0x0F.
    int wordAt(int input, int at) { return record(input)[at] | record(input)[at + 1] << 8; }
    void setWord(int input, int at, int v) {
        record(input)[at] = static_cast<std::uint8_t>(v);
        record(input)[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    QSlider* bar(const char* name) { return ctl<QSlider>(name); }
    QString labelText(const char* name) { return ctl<QLabel>(name)->text(); }
    TMaskEdit* edit(const char* name) { return ctl<TMaskEdit>(name); }
    static void pick(QComboBox* list, int item) {
        list->setCurrentIndex(item);
        // setCurrentIndex alone does not emit activated, so the user's choice is completed by
        // hand.
        Q_EMIT list->activated(item);
    }
    static void click(QWidget* w, QPoint at) { clickAt(w, at); }
    void setBounds(int lo, int hi) {
        // The upper bar goes to 4095 first, so that setting the lower bar never meets a smaller
        // upper bound and pulls it along; the upper bar then takes its value.
        bar("TrackBarHiBarrier")->setValue(4095);
        bar("TrackBarLoBarrier")->setValue(lo);
        bar("TrackBarHiBarrier")->setValue(hi);
    }
    // The readout's colour when it is not marked red.
    QColor buttonFace() const { return QApplication::palette().color(QPalette::Button); }
};

TEST_F(InputPageTest, NamesHoldSixteenCharactersAndEndWithNul) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"ГОСТИНАЯ 2 ЭТАЖА", "ГОСТИНАЯ 2 ЭТАЖА"},  // 16 characters fill bytes 0-15
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"}, // 17 are cut to 16
        {" ДВЕРЬ ", " ДВЕРЬ "},                    // not trimmed
        {"", ""},
    };
    start();
    form->selectNode(nodeOf(4));
    for (const Case& c : cases) {
        for (const char* list : {"ComboBoxSensName", "ComboBoxSensActSt", "ComboBoxSensPassSt"})
            ctl<QComboBox>(list)->setEditText(QString::fromUtf8(c.typed));
        // StorePage writes the page into the image without leaving it, so the loop can keep
        // editing node 17.
        form->StorePage(nodeOf(4));
        // A 16-character name fills bytes 0-15 and byte 16 stays NUL; a 17th character is dropped
        // and blanks are kept.
        const std::vector<std::uint8_t> expected = text17(QString::fromUtf8(c.stored));
        for (int at : {NameAt, ActNameAt, PassNameAt})
            EXPECT_EQ(0, std::memcmp(expected.data(), record(4) + at, 17)) << c.typed << " at " << at;
    }

    // A field without its NUL is shown and stored back as its first 16 characters.
    for (int at : {NameAt, ActNameAt, PassNameAt})
        std::memset(record(5) + at, 'Z', 17);
    form->selectNode(nodeOf(5));
    EXPECT_EQ(QString(16, QLatin1Char('Z')), ctl<QComboBox>("ComboBoxSensName")->currentText());
    form->selectNode(0);
    for (int at : {NameAt, ActNameAt, PassNameAt}) {
        // After the store, byte 15 still holds the 16th 'Z' and byte 16 is NUL again.
        EXPECT_EQ('Z', record(5)[at + 15]);
        EXPECT_EQ(0, record(5)[at + 16]);
    }
}

// Each case types the two ends as text and checks the floats stored: equal ends are moved 1 apart,
// a comma counts as a point and a non-number counts as 0.
TEST_F(InputPageTest, ScaleEndsAreStoredAsSinglesAndNeverEqual) {
    struct Case {
        const char* min;
        const char* max;
        float minStored, maxStored;
    };
    const Case cases[] = {
        {"5", "5", 4.0f, 6.0f},     // equal ends are moved one apart
        {"2,5", "10", 2.5f, 10.0f}, // a decimal comma counts as a point
        {"-1.5e2", "3,25", -150.0f, 3.25f},
        {"abc", "", -1.0f, 1.0f}, // no numbers: both 0, then moved apart
        {" 7 ", "8", 7.0f, 8.0f},
        {"0.1", "0.1000000001", -0.9f, 1.1f}, // equal once they are singles
    };
    start();
    form->selectNode(nodeOf(2));
    for (const Case& c : cases) {
        edit("MaskEditMinVal")->setText(QString::fromUtf8(c.min));
        edit("MaskEditMaxVal")->setText(QString::fromUtf8(c.max));
        form->StorePage(nodeOf(2));
        EXPECT_EQ(c.minStored, floatAt(2, MinAt)) << c.min << " / " << c.max;
        EXPECT_EQ(c.maxStored, floatAt(2, MaxAt)) << c.min << " / " << c.max;
    }
}

TEST_F(InputPageTest, AStoredScaleComesBackBitForBitWhileItsTextIsUnchanged) {
    // The next float above 1.0 is shown as "1". If the store parsed that text it would write 1.0f,
    // so bit-for-bit equality proves the unchanged text is not parsed again.
    const float moreThanSevenDigits = std::nextafter(1.0f, 2.0f); // shown as "1"
    const float longText = 1.2345678e-20f;                        // "1.234568e-20", beyond 10 characters
    start();
    setFloat(6, MinAt, moreThanSevenDigits);
    setFloat(6, MaxAt, longText);
    setFloat(7, MinAt, std::numeric_limits<float>::quiet_NaN());
    setFloat(7, MaxAt, 5.0f);
    std::uint8_t before[8];
    // Keeps the 8 bytes of both ends of input 6, for comparison after the page has been stored by
    // moving to input 7.
    std::memcpy(before, record(6) + MinAt, 8);
    form->selectNode(nodeOf(6));
    EXPECT_EQ(QStringLiteral("1"), edit("MaskEditMinVal")->text());
    EXPECT_EQ(local("1.234568e-20"), edit("MaskEditMaxVal")->text());
    form->selectNode(nodeOf(7));
    EXPECT_EQ(0, std::memcmp(before, record(6) + MinAt, 8));
    form->selectNode(0);
    // A NaN end of input 7 also survives a load and store.
    EXPECT_TRUE(std::isnan(floatAt(7, MinAt)));
    EXPECT_EQ(5.0f, floatAt(7, MaxAt));

    // A changed text is read as typed.
    form->selectNode(nodeOf(6));
    // Once its text changes, an end is parsed as typed; the untouched upper end keeps its exact
    // bits.
    edit("MaskEditMinVal")->setText(QStringLiteral("1,5"));
    form->selectNode(0);
    EXPECT_EQ(1.5f, floatAt(6, MinAt));
    EXPECT_EQ(longText, floatAt(6, MaxAt));
}

TEST_F(InputPageTest, ChoosingRtd03ReplacesTheRangeButLoadingItDoesNot) {
    start();
    // The sensor type sits in bits 1-3 of TypeAt, so type 4 is stored as 4<<1.
    record(3)[TypeAt] = 4 << 1; // "Термодатчик RTD-03" with the factory range 0..10
    form->selectNode(nodeOf(3));
    auto* type = ctl<QComboBox>("ComboBoxSensType");
    EXPECT_EQ(4, type->currentIndex());
    EXPECT_EQ(QStringLiteral("0"), edit("MaskEditMinVal")->text());
    EXPECT_EQ(QStringLiteral("10"), edit("MaskEditMaxVal")->text());
    // Loading type 4 keeps the stored 0..10, and the store made by this move writes 0 and 10 back.
    form->selectNode(nodeOf(1));
    EXPECT_EQ(0.0f, floatAt(3, MinAt));
    EXPECT_EQ(10.0f, floatAt(3, MaxAt));

    // Picking another type, here 2, leaves the range as it was; picking type 4 sets -50..150.
    pick(type, 2); // analogue: the range stays
    EXPECT_EQ(QStringLiteral("10"), edit("MaskEditMaxVal")->text());
    pick(type, 4);
    EXPECT_EQ(QStringLiteral("-50"), edit("MaskEditMinVal")->text());
    EXPECT_EQ(QStringLiteral("150"), edit("MaskEditMaxVal")->text());
    // The upper bar is at 2730 of 4095, and 2730/4095 × 200 − 50 = 83.33.
    EXPECT_EQ(local("83.33° C"), labelText("LabelHiBarrier")); // the factory bound 2730 on -50..150
    form->selectNode(0);
    // Only bits 1-3 are compared, because the other bits of that byte are not set by this test.
    EXPECT_EQ(4 << 1, record(1)[TypeAt] & 0x0E);
    EXPECT_EQ(-50.0f, floatAt(1, MinAt));
    EXPECT_EQ(150.0f, floatAt(1, MaxAt));
}

// Dragging one bar past the other makes the other follow, so lo ≤ hi always holds on the page and
// in the record.
TEST_F(InputPageTest, BoundsNeverCross) {
    struct Case {
        const char* moved;
        int to;
        int lo, hi;
    };
    // From 1365..2730: dragging hi to 500 pulls lo to 500, while dragging hi to 2000 leaves lo at
    // 1365.
    const Case cases[] = {
        {"TrackBarHiBarrier", 500, 500, 500},    // dragged below the lower bound: it follows
        {"TrackBarLoBarrier", 3500, 3500, 3500}, // dragged above the upper bound: it follows
        {"TrackBarHiBarrier", 2000, 1365, 2000}, {"TrackBarLoBarrier", 0, 0, 2730},
        {"TrackBarLoBarrier", 2730, 2730, 2730},
    };
    start();
    form->selectNode(nodeOf(8));
    for (const Case& c : cases) {
        setBounds(1365, 2730);
        bar(c.moved)->setValue(c.to);
        EXPECT_EQ(c.lo, bar("TrackBarLoBarrier")->value()) << c.moved << " " << c.to;
        EXPECT_EQ(c.hi, bar("TrackBarHiBarrier")->value()) << c.moved << " " << c.to;
        form->StorePage(nodeOf(8));
        EXPECT_EQ(c.lo, wordAt(8, LoAt)) << c.moved << " " << c.to;
        EXPECT_EQ(c.hi, wordAt(8, HiAt)) << c.moved << " " << c.to;
    }

    // Stored bounds that cross are shown, and stored back, as one value.
    setWord(2, LoAt, 3000);
    setWord(2, HiAt, 1000);
    form->selectNode(nodeOf(2));
    form->selectNode(0);
    EXPECT_EQ(1000, wordAt(2, LoAt));
    EXPECT_EQ(1000, wordAt(2, HiAt));
}

// Sets every control of input 3 to a known value, then compares all 92 bytes: each control's bits
// must land in their place and the planted bytes must stay.
TEST_F(InputPageTest, EveryControlLandsInItsBitsAndNothingElseChanges) {
    start();
    std::uint8_t* r = record(3);
    // Bytes and bits that belong to no control of this page
    r[51] = 0x5A;
    r[RecoveryAt] = 0x80;
    r[TypeAt] = 0x50 | 0x01; // bits 4-7 and the restricted-arming bit of the Arm In page
    r[56] = 0x11;
    r[57] = 0x22;
    r[FilterAt] = 0x20;
    r[65] = 0x33;
    r[66] = 0x44;
    r[67] = 0x55;
    r[90] = 0x66;
    r[91] = 0x77;
    // The expected record starts as the current one, so planted bytes and untouched defaults are
    // expected unchanged.
    std::vector<std::uint8_t> expected(r, r + RecordSize);
    form->selectNode(nodeOf(3));

    ctl<QComboBox>("ComboBoxSensName")->setEditText(QStringLiteral("ОКНО КУХНИ"));
    ctl<QComboBox>("ComboBoxSensActSt")->setEditText(QStringLiteral("ОТКРЫТА"));
    ctl<QComboBox>("ComboBoxSensPassSt")->setEditText(QStringLiteral("ЗАКРЫТА"));
    struct Pick {
        const char* list;
        int item;
    };
    const Pick picks[] = {
        {"ComboBoxAverageTime", 9},   {"ComboBoxSensActLevel", 5},    {"ComboBoxDelayTime", 12},
        {"ComboBoxReleToAlarm", 2},   {"ComboBoxSensType", 2},        {"ComboBoxActiveTriggerNum", 2},
        {"ComboBoxListenNum", 5},     {"ComboBoxSensorPwrSource", 0}, {"ComboBoxAlarmTry", 2},
        {"ComboBoxActArmDisMode", 3}, {"ComboBoxPassArmDisMode", 1},  {"ComboBoxAlarmDelayTime", 11},
    };
    for (const Pick& p : picks)
        pick(ctl<QComboBox>(p.list), p.item);
    ctl<QCheckBox>("CheckBox24HZone")->setChecked(true);
    ctl<QCheckBox>("CheckBoxNotArmingAsActive")->setChecked(true);
    ctl<QCheckBox>("CheckBoxActiveToGPS")->setChecked(true);
    ctl<QLineEdit>("EditRecoveryTime")->setText(QStringLiteral("17"));
    setBounds(100, 4000);
    edit("MaskEditMinVal")->setText(QStringLiteral("-2,5"));
    edit("MaskEditMaxVal")->setText(QStringLiteral("97.5"));
    // Reaction items are stored as their list index, so 16, the last item, is stored as 16.
    const int act[7] = {16, 0, 1, 2, 3, 9, 4};
    const int pass[7] = {0, 16, 15, 14, 13, 12, 11};
    for (int o = 0; o < 7; ++o) {
        pick(ctl<QComboBox>(QStringLiteral("ComboBoxActRele%1").arg(o + 1).toLatin1().constData()), act[o]);
        pick(ctl<QComboBox>(QStringLiteral("ComboBoxPassRele%1").arg(o + 1).toLatin1().constData()), pass[o]);
    }
    form->selectNode(0);

    auto put = [&expected](int at, const std::vector<std::uint8_t>& bytes) {
        std::copy(bytes.begin(), bytes.end(), expected.begin() + at);
    };
    put(NameAt, text17(QStringLiteral("ОКНО КУХНИ")));
    put(ActNameAt, text17(QStringLiteral("ОТКРЫТА")));
    put(PassNameAt, text17(QStringLiteral("ЗАКРЫТА")));
    // 24-hour zone in bit 7, active level 5 in bits 4-6, averaging item 9 in bits 0-3.
    expected[LevelsAt] = 0x80 | 5 << 4 | 9;
    // Bit 7 kept from the plant, with 17 minutes in bits 0-5.
    expected[RecoveryAt] = 0x80 | 17;
    // Relay control item 2 in bits 6-7, delay item 12 below them.
    expected[DelayAt] = 2 << 6 | 12;
    // Kept bits 4-7 and bit 0, with type 2 in bits 1-3.
    expected[TypeAt] = 0x50 | 2 << 1 | 0x01;
    put(LoAt, {100, 0});
    put(HiAt, {4000 & 0xFF, 4000 >> 8});
    // Listening connection 5 in bits 4-7, no arming while active in bit 2, activations item 2 in
    // bits 0-1.
    expected[TriggerAt] = 5 << 4 | 0x04 | 2;
    // Passive mode 1 in bits 6-7, active mode 3 in bits 4-5, alarm tries 2 in bits 2-3, power
    // source 0 in bits 0-1.
    expected[PowerAt] = 1 << 6 | 3 << 4 | 2 << 2 | 0;
    // Planted bit 5 kept, GPS in bit 4, alarm delay item 11 in bits 0-3.
    expected[FilterAt] = 0x20 | 0x10 | 11;
    const float min = -2.5f, max = 97.5f;
    std::memcpy(expected.data() + MinAt, &min, 4);
    std::memcpy(expected.data() + MaxAt, &max, 4);
    for (int o = 0; o < 7; ++o) {
        expected[ActReleAt + o] = static_cast<std::uint8_t>(act[o]);
        expected[PassReleAt + o] = static_cast<std::uint8_t>(pass[o]);
    }
    for (int at = 0; at < RecordSize; ++at)
        EXPECT_EQ(int(expected[at]), int(r[at])) << "byte " << at;
}

// A value with no list item loads as no selection and is stored back unchanged; picking an item
// replaces only that field's bits.
TEST_F(InputPageTest, ValuesWithoutAnItemKeepTheirBitsUntilAnItemIsPicked) {
    start();
    std::uint8_t* r = record(5);
    // Each planted value is beyond the items of its list.
    r[TypeAt] = 7 << 1;            // no sensor type 7
    r[LevelsAt] = 6 << 4 | 2;      // no active level 6
    r[DelayAt] = 3 << 6;           // no relay control 3
    r[TriggerAt] = 12 << 4 | 0x08; // no connection 12; bit 3 is no control's
    r[ActReleAt + 2] = 40;         // no reaction 40
    r[PassReleAt + 6] = 200;
    const std::vector<std::uint8_t> before(r, r + RecordSize);
    form->selectNode(nodeOf(5));
    for (const char* list : {"ComboBoxSensType", "ComboBoxSensActLevel", "ComboBoxReleToAlarm",
                             "ComboBoxListenNum", "ComboBoxActRele3", "ComboBoxPassRele7"})
        EXPECT_EQ(-1, ctl<QComboBox>(list)->currentIndex()) << list;
    form->selectNode(0);
    EXPECT_EQ(before, std::vector<std::uint8_t>(r, r + RecordSize));

    form->selectNode(nodeOf(5));
    pick(ctl<QComboBox>("ComboBoxSensType"), 1);
    pick(ctl<QComboBox>("ComboBoxListenNum"), 0);
    pick(ctl<QComboBox>("ComboBoxActRele3"), 3);
    form->selectNode(0);
    // Type 1 replaces bits 1-3 and the other TypeAt bits were zero, so the byte is exactly 1<<1.
    EXPECT_EQ(1 << 1, r[TypeAt]);
    // Listening connection 0 clears bits 4-7, and bit 3, which belongs to no control, stays set.
    EXPECT_EQ(0x08, r[TriggerAt]);
    EXPECT_EQ(3, r[ActReleAt + 2]);
    // Reaction 7 was never picked, so 200 survives the store.
    EXPECT_EQ(200, r[PassReleAt + 6]);
}

TEST_F(InputPageTest, RecoveryTimeEditAndArrowsMoveTheStoredMinutes) {
    struct Case {
        const char* typed;
        int minutes;
        const char* shownAfterEditing;
    };
    // 99 is held to 63, an empty text counts as 0 and "05" is shown back as "5".
    const Case cases[] = {{"7", 7, "7"}, {"63", 63, "63"}, {"99", 63, "63"}, {"", 0, "0"}, {"05", 5, "5"}};
    start();
    // Bit 6 is planted to show that the store keeps bits 6-7.
    record(1)[RecoveryAt] = 0x40; // bits 6-7 are no control's
    form->selectNode(nodeOf(1));
    auto* edit = ctl<QLineEdit>("EditRecoveryTime");
    auto* upDown = ctl<TUpDown>("UpDownRecoveryTime");
    EXPECT_EQ(QStringLiteral("0"), edit->text());
    for (const Case& c : cases) {
        edit->setText(QString::fromUtf8(c.typed));
        // The up-down follows the text as it is typed, before editing finishes.
        EXPECT_EQ(c.minutes, upDown->value()) << c.typed;
        // editingFinished rewrites the text to the corrected number.
        Q_EMIT edit->editingFinished();
        EXPECT_EQ(QString::fromUtf8(c.shownAfterEditing), edit->text()) << c.typed;
        form->StorePage(nodeOf(1));
        EXPECT_EQ(0x40 | c.minutes, record(1)[RecoveryAt]) << c.typed;
    }
    // Letters and a third digit cannot be typed.
    for (QString typed : {QStringLiteral("1a"), QStringLiteral("123")}) {
        int cursor = 0;
        EXPECT_EQ(QValidator::Invalid, edit->validator()->validate(typed, cursor)) << typed.toStdString();
    }

    // With a 22-pixel height, y=3 falls in the upper arrow and y=19 in the lower one.
    upDown->resize(15, 22);
    edit->setText(QStringLiteral("62"));
    click(upDown, {7, 3});
    EXPECT_EQ(QStringLiteral("63"), edit->text());
    click(upDown, {7, 3}); // stays at the top of the range
    EXPECT_EQ(63, upDown->value());
    click(upDown, {7, 19});
    click(upDown, {7, 19});
    EXPECT_EQ(QStringLiteral("61"), edit->text());
    // Moving to input 2 stores 61 for input 1 and loads input 2's own time of 0.
    form->selectNode(nodeOf(2));
    EXPECT_EQ(0x40 | 61, record(1)[RecoveryAt]);
    EXPECT_EQ(QStringLiteral("0"), edit->text()); // input 2's own time
}

// The readout turns bar values (0..4095) into text by sensor type and unit caption. Voltage is
// v/4095 × 10 V, and an analogue type scales v/4095 across the min..max ends.
TEST_F(InputPageTest, ReadoutConvertsBoundsAndValueByTheSensorType) {
    struct Case {
        int type;
        const char* caption; // of the unit button before the readout
        const char* min;
        const char* max;
        int hi, lo, value;
        const char* hiText;
        const char* loText;
        const char* valueText;
        const char* captionAfter; // empty: the button is hidden
        bool scaleShown;
    };
    // Type 0 with caption %: 2048 reads 2048/4095 × 10 ≈ 5 V, and a value of 5000 is cut at the
    // bar's end, 10 V. Type 1 with caption % shows volts (1000 → 2.44 V), with В it shows percent
    // (1365 → 33.3 %), and K is treated as В. Type 2 on "abc".."2,5" reads 1638 as 1638/4095 × 2.5
    // = 1. Type 4 on -50..150 reads 2048 as 50.02° C. Type 3 hides the unit button and the scale.
    const Case cases[] = {
        {0, "%", "0", "10", 4095, 0, 2048, "10 В", "0 В", "5 В", "%", false},
        {0, "%", "0", "10", 4095, 0, 5000, "10 В", "0 В", "10 В", "%", false}, // stops at the bar's end
        {1, "%", "0", "10", 2730, 1365, 1000, "6.67 В", "3.33 В", "2.44 В", "%", false},
        {1, "В", "0", "10", 4095, 1365, 2048, "100 %", "33.3 %", "50 %", "В", false},
        {1, "K", "0", "10", 4095, 0, 0, "100 %", "0 %", "0 %", "В", false},
        {2, "%", "0", "100", 4095, 0, 2048, "100", "0", "50.01", "K", true},
        {2, "В", "abc", "2,5", 4095, 0, 1638, "2.5", "0", "1", "K", true},
        {4, "%", "-50", "150", 4095, 0, 2048, "150° C", "-50° C", "50.02° C", "K", true},
        {3, "%", "0", "10", 2048, 0, 1000, "117° C", "-50.2° C", "31.4° C", "", false},
    };
    start();
    form->selectNode(nodeOf(1));
    auto* unit = ctl<QPushButton>("ButtonVoltPerc");
    for (const Case& c : cases) {
        ctl<QComboBox>("ComboBoxSensType")->setCurrentIndex(c.type);
        unit->setText(QString::fromUtf8(c.caption));
        edit("MaskEditMinVal")->setText(QString::fromUtf8(c.min));
        edit("MaskEditMaxVal")->setText(QString::fromUtf8(c.max));
        setBounds(c.lo, c.hi);
        // The second argument false marks the value as not live.
        page()->showCurrentValue(c.value, false);
        EXPECT_EQ(local(c.hiText), labelText("LabelHiBarrier")) << "type " << c.type << " " << c.caption;
        EXPECT_EQ(local(c.loText), labelText("LabelLoBarrier")) << "type " << c.type << " " << c.caption;
        EXPECT_EQ(local(c.valueText), labelText("LabelCurrentVal")) << "type " << c.type << " " << c.caption;
        EXPECT_EQ(*c.captionAfter == 0, unit->isHidden()) << "type " << c.type;
        if (*c.captionAfter) {
            EXPECT_EQ(QString::fromUtf8(c.captionAfter), unit->text()) << "type " << c.type;
        }
        EXPECT_EQ(c.scaleShown, !ctl<QWidget>("PanelAnalogue")->isHidden()) << "type " << c.type;
    }

    // With no sensor type chosen nothing is converted: the texts of input 1 stay.
    record(2)[TypeAt] = 6 << 1;
    setWord(2, HiAt, 4095);
    form->selectNode(nodeOf(2));
    EXPECT_EQ(local("31.4° C"), labelText("LabelCurrentVal"));
}

// The readout turns red only for a live value in the active zone, and the label's window colour
// follows the page's readout colour.
TEST_F(InputPageTest, ActiveZoneIsJudgedOnlyOnceALiveValueCame) {
    start();
    form->selectNode(nodeOf(1));
    setBounds(1000, 3000);
    auto* level = ctl<QComboBox>("ComboBoxSensActLevel");
    level->setCurrentIndex(1); // low
    page()->showCurrentValue(900, false);
    // With only a value that is not live, even 900 against a lower bound of 1000 stays at the
    // button colour.
    EXPECT_EQ(buttonFace(), page()->currentValueColour()) << "no live value yet";

    // Low with hysteresis: on at the lower bound, off at the upper one, unchanged between.
    level->setCurrentIndex(4);
    const struct {
        int value;
        // Level 4: 900 turns red, 2000 keeps red, 3100 clears, 2000 keeps it clear and 1000, the
        // lower bound itself, turns red again.
        bool red;
    } sequence[] = {{900, true}, {2000, true}, {3100, false}, {2000, false}, {1000, true}};
    for (const auto& step : sequence) {
        page()->showCurrentValue(step.value, true);
        EXPECT_EQ(step.red ? QColor(255, 0, 0) : buttonFace(), page()->currentValueColour()) << step.value;
        EXPECT_EQ(page()->currentValueColour(),
                  ctl<QLabel>("LabelCurrentVal")->palette().color(QPalette::Window));
    }

    struct Case {
        int level, value;
        bool red;
    };
    // Bounds are 1000..3000, and the bounds themselves count. Level 0 is red at either bound,
    // level 1 at or below 1000, level 2 at 1000 and 3000 but not at 999, and level 3 at or above
    // 3000. Level 5 keeps its state between steps, as level 4 does.
    const Case cases[] = {
        {0, 1000, true}, {0, 3000, true}, {0, 2000, false}, {1, 1000, true},  {1, 1001, false},
        {2, 1000, true}, {2, 3000, true}, {2, 999, false},  {3, 3000, true},  {3, 2999, false},
        {5, 3000, true}, {5, 2000, true}, {5, 1000, false}, {5, 2000, false},
    };
    for (const Case& c : cases) {
        level->setCurrentIndex(c.level);
        page()->showCurrentValue(c.value, true);
        EXPECT_EQ(c.red ? QColor(255, 0, 0) : buttonFace(), page()->currentValueColour())
            << "level " << c.level << " value " << c.value;
    }

    // Once a live value came, moving a bound judges again; without a live value now (0 is shown).
    level->setCurrentIndex(3);
    page()->showCurrentValue(2000, false);
    EXPECT_EQ(buttonFace(), page()->currentValueColour());
    // After a live value has come, moving a bound judges the zone again.
    bar("TrackBarHiBarrier")->setValue(1500);
    EXPECT_EQ(QColor(255, 0, 0), page()->currentValueColour());
}

// For types 0 and 1 the button toggles between percent and volts. For an analogue type it asks for
// a calibration value and shifts both scale ends.
TEST_F(InputPageTest, UnitButtonTogglesVoltsAndPercentOrShiftsTheScale) {
    start();
    form->selectNode(nodeOf(1));
    auto* unit = ctl<QPushButton>("ButtonVoltPerc");
    setBounds(0, 4095);
    page()->showCurrentValue(2048, false);
    EXPECT_EQ(QStringLiteral("%"), unit->text());
    unit->click();
    EXPECT_EQ(QStringLiteral("В"), unit->text());
    // Caption В means the readout now shows percent: 2048/4095 ≈ 50 %.
    EXPECT_EQ(QStringLiteral("50 %"), labelText("LabelCurrentVal"));
    unit->click();
    EXPECT_EQ(QStringLiteral("%"), unit->text());
    EXPECT_EQ(QStringLiteral("5 В"), labelText("LabelCurrentVal"));

    // Analogue: the button asks for the value the present measurement should read.
    pick(ctl<QComboBox>("ComboBoxSensType"), 2);
    edit("MaskEditMinVal")->setText(QStringLiteral("0"));
    edit("MaskEditMaxVal")->setText(QStringLiteral("100"));
    // InputReadout redraws with the analogue scale 0..100, so 2048 reads 50.01.
    page()->InputReadout();
    EXPECT_EQ(local("50.01"), labelText("LabelCurrentVal"));
    // The calibration dialog answered in place of a person (the dialog itself: CalibrationAndAboutTest).
    std::optional<double> answer;
    page()->AskCalibrationValue = [&answer] { return answer; };
    // An empty answer leaves both ends as they were, but the caption still becomes K.
    unit->click(); // cancelled
    EXPECT_EQ(QStringLiteral("K"), unit->text());
    EXPECT_EQ(QStringLiteral("100"), edit("MaskEditMaxVal")->text());
    EXPECT_EQ(QStringLiteral("0"), edit("MaskEditMinVal")->text());
    answer = 60.0;
    unit->click();
    // 2048 reads 50.0122 and should read 60, so both ends shift by 9.98779: 0 → 9.98779 and 100 →
    // 109.9878, which is shown to 7 significant digits.
    EXPECT_EQ(local("9.98779"), edit("MaskEditMinVal")->text());
    EXPECT_EQ(local("109.9878"), edit("MaskEditMaxVal")->text());
    EXPECT_EQ(QStringLiteral("60"), labelText("LabelCurrentVal"));
}

TEST_F(InputPageTest, ListsCarryTheControllersItems) {
    start();
    form->selectNode(nodeOf(1));
    expectListItems({
        {"ComboBoxSensName", 8, 7, "HALL"},
        {"ComboBoxSensActSt", 13, 12, "CLEAR"},
        {"ComboBoxSensPassSt", 13, 0, "ДВИЖЕНИЕ"},
        {"ComboBoxSensType", 5, 4, "Термодатчик RTD-03"},
        {"ComboBoxAverageTime", 16, 2, "240 mSec."},
        {"ComboBoxAverageTime", 16, 15, "15 Sec."},
        {"ComboBoxSensActLevel", 6, 0, "Низкий (Uвх. <= Нижн. гр.) или высокий (Uвх. >= Верхн. гр.)"},
        {"ComboBoxSensActLevel", 6, 5, "Высокий гистерезисный (Uвх. >= Верхн. гр.)"},
        {"ComboBoxDelayTime", 64, 63, "315 Sec."},
        {"ComboBoxReleToAlarm", 3, 2, "тревожным событием, без учета блокировки"},
        {"ComboBoxActiveTriggerNum", 4, 3, "4"},
        {"ComboBoxListenNum", 9, 0, " -"},
        {"ComboBoxListenNum", 9, 8, "8"},
        {"ComboBoxSensorPwrSource", 3, 1, "По шлейфу, со сбросом питания"},
        {"ComboBoxAlarmTry", 4, 3, "не более 7 раз"},
        {"ComboBoxActArmDisMode", 4, 3, "Противоположный"},
        {"ComboBoxAlarmDelayTime", 16, 15, "160 Сек."},
        {"ComboBoxActRele1", 17, 16, "сценарий 14"},
        {"ComboBoxPassRele7", 17, 0, "нет реакции"},
    });
    // These controls exist on the page but are hidden, while the power source list stays enabled.
    for (const char* hidden : {"ComboBoxActArmDisMode", "ComboBoxPassArmDisMode", "CheckBoxActiveToGPS"})
        EXPECT_TRUE(ctl<QWidget>(hidden)->isHidden()) << hidden;
    EXPECT_TRUE(ctl<QComboBox>("ComboBoxSensorPwrSource")->isEnabled());
    // Row captions of the seven outputs, in the same order in the active and passive columns.
    const char* const rows[] = {"Label102", "Label101", "Label24", "Label27",
                                "Label31",  "Label33",  "Label34"};
    const char* const passRows[] = {"Label98", "Label97", "Label36", "Label37",
                                    "Label38", "Label39", "Label40"};
    const char* const outputs[] = {"Реле 1", "Реле 2", "Выход 1", "Выход 2", "Выход 3", "Выход 4", "Выход 5"};
    for (int o = 0; o < 7; ++o) {
        EXPECT_EQ(QString::fromUtf8(outputs[o]), labelText(rows[o]));
        EXPECT_EQ(QString::fromUtf8(outputs[o]), labelText(passRows[o]));
    }
    EXPECT_EQ(QStringLiteral("Вход 1"), labelText("Label10"));
}

// Loading and storing every node from 13 to 21 must leave the whole factory image byte-identical.
TEST_F(InputPageTest, FactoryImageStoresBackUnchangedOnEveryInput) {
    start();
    for (int node = 13; node <= 21; ++node)
        form->selectNode(node);
    form->selectNode(0);
    EXPECT_EQ(0, std::memcmp(DefaultImage().data(), form->Store.data(), DefaultImage().size()));
}

// Every field of nodes 13..21 away from its factory value, inputs 9..16 and the bytes no page edits filled
// with patterns: a walk over all nodes and a restart change none of the bytes 356..1831.
TEST_F(InputPageTest, EveryFieldAwayFromItsDefaultSurvivesAWalkAndARestart) {
    start();
    std::uint8_t* image = form->Store.data();
    // Bytes 356-359 come before input 1's record.
    image[356] = 0x9A; // port power 0, loop reset 5, after arming 9
    image[357] = 0xFD; // after reset 5, bits 3-7 set
    image[358] = 0x12;
    image[359] = 0x34;
    for (int k = 1; k <= 16; ++k) {
        std::uint8_t* r = record(k);
        if (k > 8) {
            for (int at = 0; at < RecordSize; ++at)
                r[at] = static_cast<std::uint8_t>(k * 31 + at * 7);
            continue;
        }
        writeTextField(r + NameAt, 17, QStringLiteral("ДАТЧИК ДВЕРИ %1").arg(k));
        writeTextField(r + ActNameAt, 17, QStringLiteral("ОТКРЫТА"));
        writeTextField(r + PassNameAt, 17, QStringLiteral("ЗАКРЫТА %1").arg(k));
        r[51] = 0x5A;
        r[LevelsAt] = static_cast<std::uint8_t>(0x80 | (k % 6) << 4 | (15 - k));
        r[RecoveryAt] = static_cast<std::uint8_t>(0xC0 | (40 + k));
        r[DelayAt] = static_cast<std::uint8_t>(2 << 6 | (60 + k % 4));
        // k%5 keeps the type within items 0..4, and k&1 sets the restricted-arming bit of odd
        // inputs.
        r[TypeAt] = static_cast<std::uint8_t>(0xA0 | ((k % 5) << 1) | (k & 1));
        r[56] = 0x11;
        r[57] = 0x22;
        setWord(k, LoAt, 100 * k);
        setWord(k, HiAt, 4000 - k);
        r[TriggerAt] = static_cast<std::uint8_t>(k << 4 | 0x08 | 0x04 | 3);
        r[PowerAt] = static_cast<std::uint8_t>(3 << 6 | 2 << 4 | 3 << 2 | 1);
        r[FilterAt] = static_cast<std::uint8_t>(0xA0 | 0x10 | (16 - k));
        r[65] = 0x33;
        r[66] = 0x44;
        r[67] = 0x55;
        setFloat(k, MinAt, -12.5f * k);
        setFloat(k, MaxAt, 37.75f + k);
        for (int o = 0; o < 7; ++o) {
            // The reactions stay within the 17 items; the o==0 term only moves the first output's
            // value.
            r[ActReleAt + o] = static_cast<std::uint8_t>((k + o) % 17 + (o == 0 ? 1 : 0));
            r[PassReleAt + o] = static_cast<std::uint8_t>(16 - (k + o) % 17);
        }
        r[90] = 0x66;
        r[91] = 0x77;
    }
    // 356..1831 is 1476 bytes: the 4 leading bytes plus 16 records of 92.
    const std::vector<std::uint8_t> edited(image + 356, image + 1832);

    // Every node 0..40 is selected once, so every page is loaded and stored.
    for (int node = 0; node < 41; ++node)
        form->selectNode(node);
    // Ends on input 4, so the comparison runs while a page is loaded and its controls hold the
    // planted values.
    form->selectNode(nodeOf(4));
    EXPECT_EQ(edited, std::vector<std::uint8_t>(form->Store.data() + 356, form->Store.data() + 1832));

    // The close must succeed, and the image rebuilt by start() must hold every one of the 1476
    // bytes.
    ASSERT_TRUE(form->close());
    form.reset();
    start();
    const std::vector<std::uint8_t> reopened(form->Store.data() + 356, form->Store.data() + 1832);
    for (size_t i = 0; i < edited.size(); ++i)
        EXPECT_EQ(int(edited[i]), int(reopened[i])) << "byte " << 356 + i;
}

// The wheel changes only a control that has the keyboard focus (an up-down's is its edit's). Over any other
// it scrolls the page, and the store keeps every byte: a page scrolled with the pointer over its lists and
// bars stays as it was.
TEST_F(InputPageTest, TheWheelChangesOnlyTheFocusedControlAndElsewhereScrollsThePage) {
    const char* const controls[] = {"ComboBoxDelayTime", "ComboBoxActRele1", "ComboBoxSensName",
                                    "TrackBarHiBarrier", "UpDownRecoveryTime"};
    start();
    // Smaller than the default size, where the page fits: the page scrolls.
    form->resize(925, 360);
    form->show();
    // An active window is needed for the focus changes below to take effect.
    QApplication::setActiveWindow(form.get());
    form->selectNode(nodeOf(2));
    auto* sheets = ctl<QTabWidget>("PageControlInput");
    // Switches to the tab that contains the control and processes events, so the layout and scroll
    // range are up to date.
    const auto showSheetOf = [sheets](QWidget* w) {
        for (int i = 0; i < sheets->count(); ++i)
            if (sheets->widget(i)->isAncestorOf(w)) sheets->setCurrentIndex(i);
        QApplication::processEvents();
    };
    QWidget* inside = ctl<QWidget>("GroupBox10");
    // Walks up from a group box on the page to the scroll area that holds it.
    while (inside && !qobject_cast<QScrollArea*>(inside))
        inside = inside->parentWidget();
    auto* area = qobject_cast<QScrollArea*>(inside);
    ASSERT_NE(nullptr, area);
    QScrollBar* scroll = area->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0) << "the page scrolls";
    const auto valueOf = [](QWidget* w) {
        if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentIndex();
        return static_cast<QAbstractSlider*>(w)->value();
    };
    // A middle value, which the wheel would move either way.
    for (const char* name : controls) {
        // A middle value leaves room for the wheel to move the control either way.
        auto* w = ctl<QWidget>(name);
        if (auto* list = qobject_cast<QComboBox*>(w))
            list->setCurrentIndex(list->count() / 2);
        else
            static_cast<QAbstractSlider*>(w)->setValue(static_cast<QAbstractSlider*>(w)->maximum() / 2);
    }
    form->StorePage(nodeOf(2));
    // The image as stored with the middle values; an unfocused wheel must leave every byte of it.
    const ConfigurationStore shown = form->Store;

    for (bool focused : {false, true}) {
        for (const char* name : controls) {
            SCOPED_TRACE(std::string(name) + (focused ? " focused" : " unfocused"));
            auto* w = ctl<QWidget>(name);
            showSheetOf(w);
            auto* upDown = dynamic_cast<TUpDown*>(w);
            // Unfocused means focus sits on the navigation tree; focused means the control itself,
            // or the edit an up-down is tied to.
            QWidget* focus = form->NavigationTree;
            if (focused) focus = upDown ? upDown->associate() : w;
            focus->setFocus();
            area->ensureWidgetVisible(w);
            const int position = scroll->value(), value = valueOf(w);
            // The wheel direction is chosen so that the scroll bar can move: it reverses when the
            // bar is already at its maximum.
            platformWheel(w, position < scroll->maximum() ? -1 : 1);
            flushPlatformInput();
            if (focused) {
                EXPECT_EQ(position, scroll->value());
                EXPECT_NE(value, valueOf(w));
            } else {
                EXPECT_NE(position, scroll->value()) << "the page scrolls";
                EXPECT_EQ(value, valueOf(w));
                form->StorePage(nodeOf(2));
                // mismatch returns the first differing byte, so a failure reports its index.
                const auto kept =
                    std::mismatch(shown.bytes.begin(), shown.bytes.end(), form->Store.bytes.begin());
                EXPECT_TRUE(kept.first == shown.bytes.end()) << "byte " << kept.first - shown.bytes.begin();
            }
        }
    }
}
