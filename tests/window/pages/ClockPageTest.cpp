/*
 * Tests the clock page for node 10. Each scheduler grid row maps to the record at
 * layout::scheduler().recordBase(row - 1), with the enable flag in byte 0, the days in byte 4, the
 * time in bytes 5 and 6, the action code in bits 2..7 of byte 12 beside two flag bits, a parameter
 * in byte 13 and a reaction in byte 14. Fixed image bytes hold the time zone, daylight saving and
 * the information-message inputs and outputs. Each test seeds bytes, selects the node, works the
 * controls, then stores or leaves and checks that bits outside each field keep their values.
 */
#include "support/Typing.h"
#include "support/WindowFixture.h"

#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "window/TMaskEdit.h"
#include "window/TStringGrid.h"
#include "window/pages/ClockPage.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>

#include <cstring>

using namespace qrx;

namespace {
constexpr int ClockNode = 10;
// A signed byte; the list covers -12..+13.
constexpr int TimeZoneOffset = 2672;
constexpr int DstOffset = 2673;
// Two bytes: bit i - 1 of the 16-bit little-endian value is input i.
constexpr int InfoInOffset = 2676;
constexpr int InfoROffset = 2678;
} // namespace

class ClockPageTest : public WindowFixture {
protected:
    TStringGrid* grid() const { return form->page<ClockPage>()->SchedulerGrid; }
    QCheckBox* box(int col, int row) const { return qobject_cast<QCheckBox*>(grid()->object(col, row)); }
    QComboBox* action(int row) const { return qobject_cast<QComboBox*>(grid()->object(12, row)); }
    QComboBox* reaction(int row) const { return qobject_cast<QComboBox*>(grid()->object(13, row)); }
    // Row is 1-based; the grid's row 1 is record 0.
    std::uint8_t* entry(int row) { return form->Store.data() + layout::scheduler().recordBase(row - 1); }
    std::uint8_t& image(int offset) { return form->Store.bytes[offset]; }

    // As the user picks an item: the list changes and its change handler runs.
    static void pick(QComboBox* list, int item) {
        list->setCurrentIndex(item);
        Q_EMIT list->activated(item);
    }
    void storeAndReload() {
        form->StorePage(ClockNode);
        form->LoadPage(ClockNode);
    }
};

// The time cell is parsed on store: the hour keeps its low 5 bits and the minute its low 6, and
// the bits above them in each byte are kept.
TEST_F(ClockPageTest, TaskTimeIsReadFromTheCellAndKeepsTheUpperBits) {
    struct Case {
        const char* cell;
        int hour, minute;
        const char* reloaded;
    };
    const Case cases[] = {
        {"07:05", 7, 5, "07:05"},  {"7:05", 7, 5, "07:05"},  {"23:59", 23, 59, "23:59"},
        {"", 0, 0, "00:00"},       {"ab:cd", 0, 0, "00:00"}, {"33:00", 1, 0, "01:00"}, // 33 keeps 5 bits
        {"12:70", 12, 6, "12:06"}, {"0705", 7, 5, "07:05"}, // no separator: read by position
    };
    start();
    form->selectNode(ClockNode);
    for (const Case& c : cases) {
        // 0xE0 covers bits 5..7 and 0xC0 covers bits 6..7; these must be ORed back unchanged.
        entry(3)[5] = 0xE0; // bits 5-7 of the hour byte and 6-7 of the minute byte are not the time's
        entry(3)[6] = 0xC0;
        grid()->setCell(2, 3, QString::fromUtf8(c.cell));
        storeAndReload();
        EXPECT_EQ(0xE0 | c.hour, entry(3)[5]) << c.cell;
        EXPECT_EQ(0xC0 | c.minute, entry(3)[6]) << c.cell;
        EXPECT_EQ(QString::fromUtf8(c.reloaded), grid()->cell(2, 3)) << c.cell;
    }
}

// Only column 2, the time, gets an editor, and that editor is a TMaskEdit; every other column
// listed returns null.
TEST_F(ClockPageTest, TimeColumnAloneIsEditedThroughTheMask) {
    start();
    form->selectNode(ClockNode);
    QAbstractItemDelegate* delegate = grid()->itemDelegate();
    auto cellIndex = [this](int col, int row) { return grid()->model()->index(row - 1, col); };
    for (int col : {0, 1, 3, 11, 12, 13})
        EXPECT_EQ(nullptr, delegate->createEditor(grid()->viewport(), {}, cellIndex(col, 4))) << col;

    std::unique_ptr<QWidget> widget(delegate->createEditor(grid()->viewport(), {}, cellIndex(2, 4)));
    auto* editor = dynamic_cast<TMaskEdit*>(widget.get());
    ASSERT_NE(nullptr, editor);
    typeText(editor, QStringLiteral("7x"));
    // Committing "7" stores hour 7 and minute 0.
    EXPECT_EQ(QStringLiteral("7"), editor->text()) << "the time mask takes digits only";
    // Only the first hour digit typed: the hour is still 7.
    delegate->setModelData(editor, grid()->model(), cellIndex(2, 4));
    form->StorePage(ClockNode);
    EXPECT_EQ(7, entry(4)[5]);
    EXPECT_EQ(0, entry(4)[6]);
}

// Column 1 is bit 0 of byte 0 and the byte's other bits are cleared (0xFE becomes 0x01). Columns
// 3..9 are Monday..Sunday, bits 0..6 of byte 4, with bit 7 kept. Columns 10 and 11 are bits 0 and
// 1 of byte 12.
TEST_F(ClockPageTest, TaskFlagsAndDaysKeepTheirNeighbouringBits) {
    start();
    entry(2)[0] = 0xFE; // bits 1-7 of the enable byte are written 0
    entry(2)[4] = 0x80; // bit 7 of the days is not a day
    form->selectNode(ClockNode);
    box(1, 2)->setChecked(true);
    box(3, 2)->setChecked(true); // Monday
    box(9, 2)->setChecked(true); // Sunday
    box(10, 2)->setChecked(true);
    box(11, 2)->setChecked(false);
    pick(action(2), 5); // an action change leaves the test and info bits alone
    form->StorePage(ClockNode);
    EXPECT_EQ(0x01, entry(2)[0]);
    // Monday is bit 0 and Sunday bit 6, giving 0x41, plus the kept 0x80.
    EXPECT_EQ(0x80 | 0x41, entry(2)[4]);
    EXPECT_EQ(0x01, entry(2)[12] & 0x03);
    // Action item 5 is encoded as code 3 in bits 2..7 of byte 12.
    EXPECT_EQ(3, entry(2)[12] >> 2);

    for (int c : {1, 3, 9, 10})
        box(c, 2)->setChecked(false);
    box(11, 2)->setChecked(true);
    // The boxes were changed after the store, so reloading must restore them from the image.
    form->LoadPage(ClockNode);
    for (int c : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        EXPECT_EQ(c == 1 || c == 3 || c == 9 || c == 10, box(c, 2)->isChecked()) << "column " << c;
    }
}

// Items 3..9 encode code 3 with item - 3 in the low nibble of byte 13 (upper nibble kept) and the
// reaction in byte 14. Items 10..17 encode code 4 with parameter item - 10. Other items zero the
// parameter, and byte 14 stays as it was.
TEST_F(ClockPageTest, ChosenActionIsEncodedIntoTheEntry) {
    struct Case {
        int actionItem;
        int reactionItem; // -1: left as the action handler leaves it
        int code, param, reactionByte;
        bool reactionShown;
    };
    // Byte 13 starts as 0xA9 and byte 14 as 0x55 in every case.
    const Case cases[] = {
        {7, 4, 3, 0xA4, 4, true}, // "Управление Выходом 3", "сценарий 2": upper nibble of 13 kept
        {3, 2, 3, 0xA0, 2, true},    // "Управление Реле 1", "выключить"
        {17, -1, 4, 7, 0x55, false}, // "Применить профиль 8"
        {10, -1, 4, 0, 0x55, false}, // "Применить профиль 1"
        {1, -1, 1, 0, 0x55, false},  // "Перейти в реж. Охрана": the parameter is reset
        {0, -1, 0, 0, 0x55, false},  // "Нет действия"
    };
    start();
    form->selectNode(ClockNode);
    for (const Case& c : cases) {
        // Setting reaction 9 first shows what the action handler leaves in the list when a case
        // sets no reaction.
        reaction(5)->setCurrentIndex(9);
        pick(action(5), c.actionItem);
        if (c.reactionItem >= 0) reaction(5)->setCurrentIndex(c.reactionItem);
        EXPECT_EQ(c.reactionShown, !reaction(5)->isHidden()) << c.actionItem;
        // Both flag boxes are checked, so the low two bits of byte 12 stay 0x03 around the code.
        entry(5)[12] = 0x03;
        entry(5)[13] = 0xA9;
        entry(5)[14] = 0x55;
        box(10, 5)->setChecked(true);
        box(11, 5)->setChecked(true);
        form->StorePage(ClockNode);
        EXPECT_EQ(c.code << 2 | 0x03, entry(5)[12]) << c.actionItem;
        EXPECT_EQ(c.param, entry(5)[13]) << c.actionItem;
        EXPECT_EQ(c.reactionByte, entry(5)[14]) << c.actionItem;
    }
}

// The reverse direction: code 3 selects item 3 + (byte 13 & 0x0F), shows the reaction list and
// selects byte 14 in it. Code 4 selects item 10 + parameter. Codes it does not know load as item 0
// and store back as zero.
TEST_F(ClockPageTest, StoredActionsLoadIntoTheListsAndStoreBack) {
    struct Case {
        int code, param, reactionByte;
        int actionItem, reactionItem;
        bool reactionShown;
        int codeBack, paramBack; // byte 14 always comes back unchanged
    };
    // 0x14 has low nibble 4, so item 7; its upper nibble 1 is stored back unchanged.
    const Case cases[] = {
        {3, 0x14, 4, 7, 4, true, 3, 0x14},   // output 3 (index 4), "сценарий 2"
        {3, 0x01, 16, 4, 16, true, 3, 0x01}, // relay 2, "сценарий 14"
        {4, 7, 9, 17, 7, false, 4, 7},       // profile 8
        {1, 3, 9, 1, 3, false, 1, 3},        // mode change; the hidden parameter survives
        {5, 9, 2, 0, 0, false, 0, 0},        // unknown codes load as "Нет действия"
        {63, 200, 2, 0, 0, false, 0, 0},
        // Indexes with no item leave the list empty and the bytes as they were.
        {3, 0x0B, 2, -1, 2, false, 3, 0x0B}, // output index 11 is no profile
        {4, 12, 2, -1, 12, false, 4, 12},    // profile 13
        {0, 40, 2, 0, -1, false, 0, 40},     // parameter beyond the reactions
    };
    start();
    form->show(); // the grid lays out its cell controls again whenever it is shown or scrolled
    for (const Case& c : cases) {
        entry(6)[12] = static_cast<std::uint8_t>(c.code << 2 | 0x02);
        entry(6)[13] = static_cast<std::uint8_t>(c.param);
        entry(6)[14] = static_cast<std::uint8_t>(c.reactionByte);
        form->selectNode(ClockNode);
        // Lets the grid's pending layout of cell controls run before their visibility is read.
        QApplication::processEvents();
        EXPECT_EQ(c.actionItem, action(6)->currentIndex()) << "code " << c.code << " param " << c.param;
        EXPECT_EQ(c.reactionItem, reaction(6)->currentIndex()) << "code " << c.code << " param " << c.param;
        EXPECT_EQ(c.reactionShown, !reaction(6)->isHidden()) << "code " << c.code;
        form->selectNode(0);
        // The low bits 0x02 of byte 12 are kept around the stored code.
        EXPECT_EQ(c.codeBack << 2 | 0x02, entry(6)[12]) << "code " << c.code << " param " << c.param;
        EXPECT_EQ(c.paramBack, entry(6)[13]) << "code " << c.code << " param " << c.param;
        EXPECT_EQ(c.reactionByte, entry(6)[14]) << "code " << c.code;
    }
}

// The selected item is the stored zone + 12: -5 gives 7 and 13 gives 25. A zone with no item
// leaves the list at -1, and leaving writes the stored byte back.
TEST_F(ClockPageTest, TimeZoneIsTheItemIndexLessTwelve) {
    struct Case {
        int stored, item, storedBack;
    };
    const Case cases[] = {{-5, 7, -5},
                          {13, 25, 13},
                          {-12, 0, -12},
                          {0, 12, 0},
                          {3, 15, 3},
                          // outside -12..+13: no selection, and the stored zone stays
                          {14, -1, 14},
                          {-13, -1, -13},
                          {100, -1, 100}};
    start();
    auto* zone = ctl<QComboBox>("ComboBoxTimeZone");
    for (const Case& c : cases) {
        image(TimeZoneOffset) = static_cast<std::uint8_t>(c.stored);
        form->selectNode(ClockNode);
        EXPECT_EQ(c.item, zone->currentIndex()) << c.stored;
        form->selectNode(0);
        // Read back as a signed byte so that -12 and -13 compare as negative numbers.
        EXPECT_EQ(c.storedBack, static_cast<std::int8_t>(image(TimeZoneOffset))) << c.stored;
    }
}

// Daylight saving is bit 0 of its byte and the other bits are kept. Inputs 9..16 are hidden and
// keep their bits. The output byte is written from seven boxes with bit 7 cleared, and the bytes
// between the fields are not touched.
TEST_F(ClockPageTest, InformationMessageAndDaylightSavingKeepHiddenAndUnusedBits) {
    start();
    image(DstOffset) = 0xFE;
    image(InfoInOffset) = 0x5A;     // inputs 1..8
    image(InfoInOffset + 1) = 0xA5; // inputs 9..16: hidden boxes
    image(InfoROffset) = 0xFF;      // bit 7 is no output
    for (int unused : {2674, 2675, 2679})
        image(unused) = 0x77;
    form->selectNode(ClockNode);

    for (int i = 1; i <= 16; ++i) {
        auto* in = ctl<QCheckBox>(qPrintable(QStringLiteral("CheckBoxInfoIn%1").arg(i)));
        EXPECT_EQ(i > 8, in->isHidden()) << "Вх. " << i;
        // 0xA55A is the two input bytes read as one little-endian value, input i being bit i - 1.
        EXPECT_EQ(((0xA55A >> (i - 1)) & 1) != 0, in->isChecked()) << "Вх. " << i;
    }
    for (int i = 1; i <= 7; ++i)
        EXPECT_FALSE(ctl<QCheckBox>(qPrintable(QStringLiteral("CheckBoxInfoR%1").arg(i)))->isHidden()) << i;
    EXPECT_FALSE(ctl<QCheckBox>("CheckBoxDSTEnable")->isChecked());

    ctl<QCheckBox>("CheckBoxInfoIn1")->setChecked(true);
    ctl<QCheckBox>("CheckBoxInfoR7")->setChecked(false);
    ctl<QCheckBox>("CheckBoxDSTEnable")->setChecked(true);
    form->selectNode(0);
    // Checking input 1 sets bit 0: 0x5A becomes 0x5B.
    EXPECT_EQ(0x5B, image(InfoInOffset));
    EXPECT_EQ(0xA5, image(InfoInOffset + 1));
    // Unchecking output 7 clears bit 6, and bit 7 is written 0: 0xFF becomes 0x3F.
    EXPECT_EQ(0x3F, image(InfoROffset));
    // 0xFE loads as unchecked; checking the box sets bit 0 and keeps bits 1..7, giving 0xFF.
    EXPECT_EQ(0xFF, image(DstOffset));
    for (int unused : {2674, 2675, 2679})
        EXPECT_EQ(0x77, image(unused)) << unused;
}

// Loading and storing the default image without changes must reproduce it byte for byte.
TEST_F(ClockPageTest, DefaultImageStoresBackUnchanged) {
    start();
    form->selectNode(ClockNode);
    form->selectNode(0);
    EXPECT_EQ(0, std::memcmp(DefaultImage().data(), form->Store.data(), DefaultImage().size()));
}

// While the controller-time edit has focus, ControllerTimeEditing is set; the typed text reaches
// ControllerTimeText only when focus leaves, not during typing.
TEST_F(ClockPageTest, ControllerTimeEditHoldsOffTheLiveClockWhileFocused) {
    start();
    form->selectNode(ClockNode);
    auto* edit = ctl<TMaskEdit>("MaskEditContrCurTime");
    EXPECT_EQ(QStringLiteral("--.--.-- --:--:--"), edit->placeholderText());
    EXPECT_TRUE(ctl<TMaskEdit>("MaskEditPCCurTime")->isReadOnly());

    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(edit, &in);
    EXPECT_TRUE(form->ControllerTimeEditing);
    edit->setText(QStringLiteral("01.02.24 10:20:30"));
    EXPECT_TRUE(form->ControllerTimeText.isEmpty()) << "copied on leaving, not while typing";
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(edit, &out);
    EXPECT_FALSE(form->ControllerTimeEditing);
    EXPECT_EQ(QStringLiteral("01.02.24 10:20:30"), form->ControllerTimeText);
}

// Grid time, day, action and reaction, time zone and an output box must survive a page change, a
// file save and a restart.
TEST_F(ClockPageTest, SettingsSurvivePageChangeFileAndRestart) {
    start();
    form->selectNode(ClockNode);
    grid()->setCell(2, 8, QStringLiteral("18:30"));
    box(4, 8)->setChecked(true);
    pick(action(8), 8); // "Управление Выходом 4"
    reaction(8)->setCurrentIndex(6);
    ctl<QComboBox>("ComboBoxTimeZone")->setCurrentIndex(20);
    ctl<QCheckBox>("CheckBoxInfoR3")->setChecked(true);

    auto expectSettings = [this](const char* when) {
        EXPECT_EQ(QStringLiteral("18:30"), grid()->cell(2, 8)) << when;
        EXPECT_TRUE(box(4, 8)->isChecked()) << when;
        EXPECT_EQ(8, action(8)->currentIndex()) << when;
        EXPECT_EQ(6, reaction(8)->currentIndex()) << when;
        EXPECT_EQ(20, ctl<QComboBox>("ComboBoxTimeZone")->currentIndex()) << when;
        EXPECT_TRUE(ctl<QCheckBox>("CheckBoxInfoR3")->isChecked()) << when;
    };
    expectKeptThroughPageFileAndRestart(ClockNode, expectSettings,
                                        [this] { ASSERT_EQ(0, action(8)->currentIndex()); });
}
