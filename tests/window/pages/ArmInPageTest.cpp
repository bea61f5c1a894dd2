/*
 * Tests the page for node 12 against the configuration image: each test writes bytes into
 * form->Store, selects the node so the page loads them, works the page's controls, then leaves or
 * stores and checks the bytes. The page covers perimeter record one (delay, mode, 28 reaction
 * bytes, 4 profile bytes), bit 0 of the restricted-arming byte of inputs 1..8, and a table of
 * 32-byte key records: an 8-byte code most significant byte first, a 17-byte name at 8, flags at
 * 25, the profile in the low nibble of 26 and bytes 27..31 passed through. KeyCapture is tested
 * for the first free row, a repeated key and a full table.
 */
#include "support/Typing.h"
#include "support/WindowFixture.h"

#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "window/TStringGrid.h"
#include "window/pages/ArmInPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTabWidget>

#include <cstring>

using namespace qrx;

namespace {
// Node the navigation selects to show the page; selecting node 0 leaves it, which stores the page.
constexpr int ArmInNode = 12;
// The name runs from 3087 up to DelayARM at 3104, which is exactly 17 bytes.
constexpr int PerimeterName = 3087; // name of record 1, 17 bytes
constexpr int DelayARM = 3104;
constexpr int ArmInMode = 3105;
// Four groups of 7 bytes fill 3106..3133, so the profile bytes start right after them at 3134.
constexpr int FirstReaction = 3106;   // ArmToRele, DisarmToRele, CDtoRele, RAtoRele: 7 bytes each
constexpr int FirstProfile = 3134;    // ArmTo, DisarmTo, CDto, RAto
// 3138 is FirstProfile plus its four bytes; everything from here to KeyTable must stay untouched
// by the page.
constexpr int OtherPerimeters = 3138; // records 2..4 and the byte after them, up to the key table
constexpr int KeyTable = 3292;
// A row's record lies at KeyTable + 32 * (row - 1), so the 32 rows used by the tests span 1024
// bytes.
constexpr int KeySize = 32;
// Offset inside an input record, not inside the image; restricted() adds the record base.
constexpr int RestrictedByte = 55; // of an InputRecord

// Grid columns of the key table; cell(col, row) counts data rows from 1, row 0 being the fixed
// header row.
enum Col { Code = 1, Name = 2, Arm = 3, Disarm = 4, Profile = 5 };

// What a free row's code cell shows after loading: sixteen spaces, not an empty string.
QString blanks() {
    return QString(16, QLatin1Char(' '));
}

} // namespace

class ArmInPageTest : public WindowFixture {
protected:
    // A reference into the image itself, so a write made before show() is what the page loads.
    std::uint8_t& image(int offset) { return form->Store.bytes[offset]; }
    // Row is 1-based: row 1 starts at KeyTable, row 32 at KeyTable + 992.
    std::uint8_t* key(int row) { return form->Store.data() + KeyTable + KeySize * (row - 1); }
    // Input is 1-based while recordBase takes a 0-based record index.
    std::uint8_t& restricted(int input) {
        return image(layout::inputs().recordBase(input - 1) + RestrictedByte);
    }
    ArmInPage* page() const { return form->page<ArmInPage>(); }
    TStringGrid* grid() const { return page()->KeyGrid; }
    // Returns null when the cell's control is not a check box.
    QCheckBox* flag(int col, int row) const { return qobject_cast<QCheckBox*>(grid()->object(col, row)); }
    void show() { form->selectNode(ArmInNode); }
    void leave() { form->selectNode(0); }
    // Stores without leaving the page and loads again, so the grid shows what the store made of
    // the typed cells.
    void storeAndReload() {
        form->StorePage(ArmInNode);
        form->LoadPage(ArmInNode);
    }
    // Big-endian: code 0x1005 becomes bytes 00 00 00 00 00 00 10 05.
    void setCode(int row, std::uint64_t code) {
        for (int i = 0; i < 8; ++i)
            key(row)[i] = static_cast<std::uint8_t>(code >> (56 - 8 * i));
    }
    QByteArray bytes(int offset, int size) {
        return QByteArray(reinterpret_cast<const char*>(form->Store.data() + offset), size);
    }
    QByteArray keyBytes(int row, int offset, int size) {
        return QByteArray(reinterpret_cast<const char*>(key(row) + offset), size);
    }
    // Rows 1..used hold keys whose codes are their row numbers.
    void fillKeys(int used) {
        // Row r gets code 0x1000 + r, so row 7 holds 0x1007, the code a later test presents as a
        // known key.
        for (int r = 1; r <= used; ++r)
            setCode(r, 0x1000 + r);
    }
};

// Changes every control for perimeter record one and checks that only the delay, mode, reaction
// and profile bytes move.
TEST_F(ArmInPageTest, ListsAndDelayLandInPerimeterRecordOneAlone) {
    start();
    // Fills all 17 name bytes with 0xC0 and leaves no terminating zero.
    for (int b = PerimeterName; b < DelayARM; ++b)
        image(b) = 0xC0; // a name without its zero: the page never touches it
    // b * 7 gives neighbouring bytes different values, so any stray write into records 2..4 shows
    // in the comparison.
    for (int b = OtherPerimeters; b < KeyTable; ++b)
        image(b) = static_cast<std::uint8_t>(b * 7);
    const QByteArray name = bytes(PerimeterName, 17);
    const QByteArray others = bytes(OtherPerimeters, KeyTable - OtherPerimeters);
    show();
    ctl<QSpinBox>("UpDownDelayARM")->setValue(240);
    ctl<QComboBox>("ComboBoxArmInMode")->setCurrentIndex(4);
    // Combo box names are a group name followed by 1..7.
    const char* groups[] = {"ComboBoxArmToRele", "ComboBoxDisarmToRele", "ComboBoxCDtoRele",
                            "ComboBoxRAtoRele"};
    for (int g = 0; g < 4; ++g)
        for (int o = 1; o <= 7; ++o)
            ctl<QComboBox>(qPrintable(QStringLiteral("%1%2").arg(groups[g]).arg(o)))
                ->setCurrentIndex((g * 7 + o) % 17);
    const char* profiles[] = {"ComboBoxArmToProfile", "ComboBoxDisarmToProfile", "ComboBoxCDtoProfile",
                              "ComboBoxRAtoProfile"};
    for (int p = 0; p < 4; ++p)
        ctl<QComboBox>(profiles[p])->setCurrentIndex(8 - p);
    leave();

    EXPECT_EQ(240, image(DelayARM));
    EXPECT_EQ(4, image(ArmInMode));
    for (int i = 0; i < 28; ++i)
        EXPECT_EQ((i + 1) % 17, image(FirstReaction + i)) << "reaction byte " << i;
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(8 - p, image(FirstProfile + p)) << "profile byte " << p;
    EXPECT_EQ(name, bytes(PerimeterName, 17));
    EXPECT_EQ(others, bytes(OtherPerimeters, KeyTable - OtherPerimeters));
}

// A stored value with no matching list item leaves the list at -1, and leaving the page writes the
// original byte back.
TEST_F(ArmInPageTest, StoredValuesWithoutAnItemKeepTheirBytes) {
    start();
    image(ArmInMode) = 5;        // five modes, 0..4
    image(FirstReaction) = 17;   // seventeen reactions, 0..16
    image(FirstProfile + 3) = 9; // "Не применять профиль" and eight profiles
    show();
    EXPECT_EQ(-1, ctl<QComboBox>("ComboBoxArmInMode")->currentIndex());
    EXPECT_EQ(-1, ctl<QComboBox>("ComboBoxArmToRele1")->currentIndex());
    EXPECT_EQ(-1, ctl<QComboBox>("ComboBoxRAtoProfile")->currentIndex());
    leave();
    EXPECT_EQ(5, image(ArmInMode));
    EXPECT_EQ(17, image(FirstReaction));
    EXPECT_EQ(9, image(FirstProfile + 3));
}

// Text typed into the delay edit moves the up-down, and the store writes the up-down's value.
TEST_F(ArmInPageTest, DelayEditMovesItsUpDown) {
    struct Case {
        const char* text;
        int position;
    };
    // An empty text gives 0, and the largest accepted value is 240, the up-down's maximum.
    const Case cases[] = {{"75", 75}, {"", 0}, {"240", 240}, {"0", 0}, {"7", 7}};
    start();
    show();
    auto* edit = ctl<QLineEdit>("EditDelayARM");
    auto* upDown = ctl<QSpinBox>("UpDownDelayARM");
    EXPECT_EQ(240, upDown->maximum());
    for (const Case& c : cases) {
        // Starting each case from 100 makes every expected value, 0 included, a real change.
        upDown->setValue(100);
        edit->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(c.position, upDown->value()) << c.text;
        form->StorePage(ArmInNode);
        EXPECT_EQ(c.position, image(DelayARM)) << c.text;
    }
}

// Only the boxes for inputs 1..8 are shown and stored; toggling boxes 9..16 while they are hidden
// must not reach the image.
TEST_F(ArmInPageTest, RestrictedArmingSetsOnlyBitZeroOfInputsOneToEight) {
    start();
    for (int k = 1; k <= 16; ++k)
        restricted(k) = static_cast<std::uint8_t>(k % 2 ? 0xF0 : 0x0F); // odd inputs off, even ones on
    show();
    EXPECT_FALSE(ctl<QGroupBox>("GroupBoxProtectModeLink")->isHidden());
    EXPECT_FALSE(ctl<QGroupBox>("GroupBox43")->isHidden());
    for (int k = 1; k <= 16; ++k) {
        auto* box = ctl<QCheckBox>(qPrintable(QStringLiteral("CheckBoxRestrArmMode%1").arg(k)));
        EXPECT_EQ(k > 8, box->isHidden()) << k;
        EXPECT_EQ(QStringLiteral("Вх. %1").arg(k), box->text());
        if (k <= 8) {
            EXPECT_EQ(k % 2 == 0, box->isChecked()) << k;
        }
        box->setChecked(!box->isChecked()); // turn every box over, hidden ones included
    }
    leave();
    for (int k = 1; k <= 16; ++k) {
        const int turned = k <= 8 ? 1 : 0;
        // Input 3: 0xF0 with bit 0 set becomes 0xF1; input 12 keeps 0x0F because its box is
        // hidden.
        const int expected = (k % 2 ? 0xF0 : 0x0F) ^ turned;
        EXPECT_EQ(expected, restricted(k)) << "input " << k;
    }
}

// The code cell is read as up to 64 bits of hex, with surrounding spaces allowed; anything else
// gives code 0, and a row with code 0 loads as free.
TEST_F(ArmInPageTest, KeyCodeIsStoredMostSignificantByteFirst) {
    struct Case {
        const char* typed;
        std::uint64_t code; // 0: not a code, the row reloads empty
    };
    const Case cases[] = {
        {"123456789", 0x123456789ULL}, // nine digits, right-aligned
        {" ABCDEF0123456789 ", 0xABCDEF0123456789ULL},
        {"abcdef", 0xABCDEF},
        {"FFFFFFFFFFFFFFFF", ~0ULL},
        {"00000000000000001", 1}, // a leading zero more still fits
        {"1FFFFFFFFFFFFFFFF", 0}, // 65 bits
        {"12G4", 0},
        {"0x12", 0},
        {"-1", 0},
        {"12 34", 0},
        {"", 0},
    };
    start();
    show();
    for (const Case& c : cases) {
        // With Arm checked and Disarm unchecked the flags byte must become exactly 0x01, whatever
        // its upper bits held before.
        key(3)[25] = 0xFC; // bits 2-7 of the flags are written 0
        grid()->setCell(Code, 3, QString::fromLatin1(c.typed));
        grid()->setCell(Name, 3, QStringLiteral("ИВАН"));
        flag(Arm, 3)->setChecked(true);
        flag(Disarm, 3)->setChecked(false);
        grid()->setCell(Profile, 3, QStringLiteral("4"));
        // The name, flags and profile are written even when the code is rejected, as the checks
        // after this line expect.
        storeAndReload();
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ((c.code >> (56 - 8 * i)) & 0xFF, key(3)[i]) << c.typed << " byte " << i;
        EXPECT_EQ(textField(QStringLiteral("ИВАН"), 17), keyBytes(3, 8, 17)) << c.typed;
        EXPECT_EQ(0x01, key(3)[25]) << c.typed;
        EXPECT_EQ(4, key(3)[26]) << c.typed;
        if (c.code) {
            // A reloaded code shows as 16 upper-case digits, zero padded: 0xABCDEF shows as
            // 0000000000ABCDEF.
            EXPECT_EQ(QStringLiteral("%1").arg(c.code, 16, 16, QLatin1Char('0')).toUpper(),
                      grid()->cell(Code, 3));
            EXPECT_EQ(QStringLiteral("ИВАН"), grid()->cell(Name, 3));
            EXPECT_TRUE(flag(Arm, 3)->isChecked());
            EXPECT_EQ(QStringLiteral("4"), grid()->cell(Profile, 3));
        } else {
            EXPECT_EQ(blanks(), grid()->cell(Code, 3)) << c.typed;
            EXPECT_EQ(QString(), grid()->cell(Name, 3)) << c.typed;
            EXPECT_FALSE(flag(Arm, 3)->isChecked()) << c.typed;
            EXPECT_EQ(QStringLiteral("-"), grid()->cell(Profile, 3)) << c.typed;
        }
    }
}

// Profiles 1..8 go into the low nibble of byte 26; any other text, "9" and "0" included, stores 0,
// and the high nibble is kept.
TEST_F(ArmInPageTest, ProfileCellStoresOneToEightAndOtherwiseNone) {
    struct Case {
        const char* typed;
        int profile;
    };
    const Case cases[] = {{"1", 1}, {" 8 ", 8}, {"9", 0}, {"0", 0}, {"-", 0}, {"", 0}, {"x", 0}, {"3", 3}};
    start();
    // Row 6 needs a nonzero code, otherwise it would load as a free row.
    setCode(6, 0x66);
    show();
    for (const Case& c : cases) {
        key(6)[26] = 0xA5; // bits 4-7 are not the profile's
        grid()->setCell(Profile, 6, QString::fromLatin1(c.typed));
        form->StorePage(ArmInNode);
        // " 8 " gives 0xA8; "9" gives 0xA0.
        EXPECT_EQ(0xA0 | c.profile, key(6)[26]) << c.typed;
    }
}

// A stored low nibble of 9..15 is shown as its decimal value but stored back as 0; 8 stays 8.
TEST_F(ArmInPageTest, AStoredProfileBeyondEightIsShownAndStoredAsNone) {
    const struct {
        std::uint8_t stored;
        const char* shown;
        std::uint8_t after; // bits 4-7 are not the profile's and stay
    } cases[] = {{0x59, "9", 0x50}, {0x5C, "12", 0x50}, {0xAF, "15", 0xA0}, {0x58, "8", 0x58}};
    start();
    setCode(2, 0x22);
    for (const auto& c : cases) {
        key(2)[26] = c.stored;
        show();
        EXPECT_EQ(QString::fromLatin1(c.shown), grid()->cell(Profile, 2));
        leave();
        EXPECT_EQ(c.after, key(2)[26]) << c.shown;
    }
}

// Names are cut to 16 characters, kept untrimmed, and written as a 17-byte text field, while bytes
// 27..31 of the record keep their values.
TEST_F(ArmInPageTest, KeyNamesAreSixteenCharactersAndUneditedBytesPassThrough) {
    struct Case {
        QString typed, stored;
    };
    const Case cases[] = {
        {QStringLiteral("ПОЛЬЗОВАТЕЛЬ0016"), QStringLiteral("ПОЛЬЗОВАТЕЛЬ0016")},
        {QStringLiteral("ПОЛЬЗОВАТЕЛЬ00017"), QStringLiteral("ПОЛЬЗОВАТЕЛЬ0001")},
        {QStringLiteral(" Петров  "), QStringLiteral(" Петров  ")}, // kept untrimmed
        {QString(), QString()},
    };
    start();
    setCode(32, 0x3232);
    // Bytes 27..31 get 0xFB..0xFF, values that no other field of the page writes.
    for (int b = 27; b < 32; ++b)
        key(32)[b] = static_cast<std::uint8_t>(0xE0 + b);
    const QByteArray unedited = keyBytes(32, 27, 5);
    show();
    for (const Case& c : cases) {
        grid()->setCell(Name, 32, c.typed);
        storeAndReload();
        EXPECT_EQ(textField(c.stored, 17), keyBytes(32, 8, 17)) << c.typed.toStdString();
        EXPECT_EQ(c.stored, grid()->cell(Name, 32));
        EXPECT_EQ(unedited, keyBytes(32, 27, 5));
    }
}

// A name whose 17 bytes hold no zero shows its first 16 characters; right after loading, byte 24,
// the 17th name byte, is expected to read 0.
TEST_F(ArmInPageTest, NameWithoutItsZeroShowsSixteenCharacters) {
    start();
    setCode(1, 0xAB);
    std::memset(key(1) + 8, 'Z', 17);
    show();
    EXPECT_EQ(QString(16, QLatin1Char('Z')), grid()->cell(Name, 1));
    EXPECT_EQ(0, key(1)[24]);
    // A free row shows nothing of what its record holds.
    std::memset(key(2) + 8, 'Y', 19);
    form->LoadPage(ArmInNode);
    EXPECT_EQ(blanks(), grid()->cell(Code, 2));
    EXPECT_EQ(QString(), grid()->cell(Name, 2));
    EXPECT_FALSE(flag(Arm, 2)->isChecked());
    EXPECT_FALSE(flag(Disarm, 2)->isChecked());
    EXPECT_EQ(QStringLiteral("-"), grid()->cell(Profile, 2));
}

// KeyCapture switches to the keys tab and fills the lowest free row (5 here, not 7) with the code,
// the name KEY<row>, both flags and no profile; the image changes only when the page is stored.
TEST_F(ArmInPageTest, KeyCaptureEntersANewKeyInTheFirstFreeRow) {
    start();
    fillKeys(4);
    setCode(7, 0x1007); // rows 5 and 6 free, 7 used
    show();
    ctl<QTabWidget>("PageControlArmIn")->setCurrentIndex(0);
    // The tab is moved off the keys sheet first, so the check below shows that the capture
    // switched to it.
    page()->KeyCapture(QStringLiteral("00000000000ABCDE"));
    EXPECT_EQ(ctl<QWidget>("TabSheetKeys"), ctl<QTabWidget>("PageControlArmIn")->currentWidget());
    EXPECT_EQ(QStringLiteral("00000000000ABCDE"), grid()->cell(Code, 5));
    EXPECT_EQ(QStringLiteral("KEY5"), grid()->cell(Name, 5));
    EXPECT_TRUE(flag(Arm, 5)->isChecked());
    EXPECT_TRUE(flag(Disarm, 5)->isChecked());
    EXPECT_EQ(QStringLiteral("-"), grid()->cell(Profile, 5));
    EXPECT_EQ(QString(), ctl<QLabel>("LabelTouchActionDiscription")->text());
    EXPECT_EQ(blanks(), grid()->cell(Code, 6));
    EXPECT_EQ(0, key(5)[0]) << "the image changes with the next store";

    // The same key a second time: only the message.
    page()->KeyCapture(QStringLiteral("00000000000ABCDE"));
    EXPECT_EQ(QStringLiteral("Ключ с кодом: 00000000000ABCDE, уже внесен в таблицу"),
              ctl<QLabel>("LabelTouchActionDiscription")->text());
    EXPECT_EQ(blanks(), grid()->cell(Code, 6));

    leave();
    // The captured text is stored as 0x0ABCDE, most significant byte first.
    const std::uint8_t stored[] = {0, 0, 0, 0, 0, 0x0A, 0xBC, 0xDE};
    EXPECT_EQ(0, std::memcmp(stored, key(5), 8));
    EXPECT_EQ(textField(QStringLiteral("KEY5"), 17), keyBytes(5, 8, 17));
    // 0x03 means Arm and Disarm both set; byte 26 is 0 because the profile cell shows "-".
    EXPECT_EQ(0x03, key(5)[25]);
    EXPECT_EQ(0, key(5)[26]);
}

// Code 0x1007 is already in row 7, so the capture only shows a message: row 9 stays free and the
// key table is unchanged after the store.
TEST_F(ArmInPageTest, KeyCaptureOfAKnownKeyOnlySaysSo) {
    start();
    fillKeys(8);
    show();
    page()->KeyCapture(QStringLiteral("0000000000001007"));
    EXPECT_EQ(QStringLiteral("Ключ с кодом: 0000000000001007, уже внесен в таблицу"),
              ctl<QLabel>("LabelTouchActionDiscription")->text());
    EXPECT_EQ(blanks(), grid()->cell(Code, 9));
    const QByteArray before = bytes(KeyTable, 32 * KeySize);
    leave();
    EXPECT_EQ(before, bytes(KeyTable, 32 * KeySize));
    // Entering the page again clears the message.
    show();
    EXPECT_EQ(QString(), ctl<QLabel>("LabelTouchActionDiscription")->text());
}

// With all 32 rows used, the capture shows the memory-full message and changes no row.
TEST_F(ArmInPageTest, KeyCaptureWithAFullTableSaysTheMemoryIsUsed) {
    start();
    fillKeys(32);
    show();
    page()->KeyCapture(QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(QStringLiteral("Вся память использована"), ctl<QLabel>("LabelTouchActionDiscription")->text());
    for (int r = 1; r <= 32; ++r)
        EXPECT_EQ(QStringLiteral("%1").arg(0x1000 + r, 16, 16, QLatin1Char('0')).toUpper(),
                  grid()->cell(Code, r));
    const QByteArray before = bytes(KeyTable, 32 * KeySize);
    leave();
    EXPECT_EQ(before, bytes(KeyTable, 32 * KeySize));
}

// Erasing a code through the real cell editor frees its row; later captures take free rows from
// the lowest up, not in the order they were erased.
TEST_F(ArmInPageTest, AKeyCodeErasedInTheEditorLeavesAFreeRow) {
    start();
    fillKeys(32);
    form->show();
    show();
    // Two codes erased as a person does it: the whole code selected and deleted.
    for (int row : {9, 3}) {
        // setCurrentCell and item take 0-based model rows, one less than the cell() row numbering.
        grid()->setCurrentCell(row - 1, Code);
        grid()->editItem(grid()->item(row - 1, Code));
        auto* editor = qobject_cast<QLineEdit*>(grid()->openEditor());
        ASSERT_NE(nullptr, editor);
        editor->selectAll();
        pressKey(editor, Qt::Key_Delete);
        grid()->commitEditor();
    }
    // Presented keys take the erased rows, the first one first; then the memory is full again.
    const struct {
        QString code;
        int row;
    } presented[] = {{QStringLiteral("00000000000000A1"), 3}, {QStringLiteral("00000000000000A2"), 9}};
    for (const auto& p : presented) {
        page()->KeyCapture(p.code);
        EXPECT_EQ(p.code, grid()->cell(Code, p.row));
        EXPECT_EQ(QStringLiteral("KEY%1").arg(p.row), grid()->cell(Name, p.row));
    }
    EXPECT_EQ(QString(), ctl<QLabel>("LabelTouchActionDiscription")->text());
    page()->KeyCapture(QStringLiteral("00000000000000A3"));
    EXPECT_EQ(QStringLiteral("Вся память использована"), ctl<QLabel>("LabelTouchActionDiscription")->text());
}

// Leaving the page while the cell editor is still open keeps the typed code; model row 3 is key
// row 4.
TEST_F(ArmInPageTest, TypedKeyIsKeptWhenTheEditorIsStillOpen) {
    start();
    form->show();
    show();
    grid()->setCurrentCell(3, Code);
    grid()->editItem(grid()->item(3, Code));
    auto* editor = qobject_cast<QLineEdit*>(grid()->indexWidget(grid()->currentIndex()));
    ASSERT_NE(nullptr, editor);
    editor->setText(QStringLiteral("0102030405060708"));
    leave();
    const std::uint8_t stored[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(0, std::memcmp(stored, key(4), 8));
}

// Loading and storing the default image without changes must reproduce it byte for byte.
TEST_F(ArmInPageTest, DefaultImageStoresBackUnchanged) {
    start();
    show();
    leave();
    EXPECT_EQ(0, std::memcmp(DefaultImage().data(), form->Store.data(), DefaultImage().size()));
}

// Checks that settings survive a page change, a file save and a restart; the captured key goes to
// row 1 as KEY1 with both flags set.
TEST_F(ArmInPageTest, SettingsSurvivePageChangeFileAndRestart) {
    start();
    show();
    ctl<QComboBox>("ComboBoxArmInMode")->setCurrentIndex(2);
    ctl<QComboBox>("ComboBoxCDtoRele5")->setCurrentIndex(11);
    ctl<QCheckBox>("CheckBoxRestrArmMode6")->setChecked(true);
    page()->KeyCapture(QStringLiteral("FEDCBA9876543210"));
    grid()->setCell(Profile, 1, QStringLiteral("7"));

    auto expectSettings = [this](const char* when) {
        EXPECT_EQ(2, ctl<QComboBox>("ComboBoxArmInMode")->currentIndex()) << when;
        EXPECT_EQ(11, ctl<QComboBox>("ComboBoxCDtoRele5")->currentIndex()) << when;
        EXPECT_TRUE(ctl<QCheckBox>("CheckBoxRestrArmMode6")->isChecked()) << when;
        EXPECT_EQ(QStringLiteral("FEDCBA9876543210"), grid()->cell(Code, 1)) << when;
        EXPECT_EQ(QStringLiteral("KEY1"), grid()->cell(Name, 1)) << when;
        EXPECT_TRUE(flag(Disarm, 1)->isChecked()) << when;
        EXPECT_EQ(QStringLiteral("7"), grid()->cell(Profile, 1)) << when;
    };
    expectKeptThroughPageFileAndRestart(ArmInNode, expectSettings,
                                        [this] { ASSERT_EQ(blanks(), grid()->cell(Code, 1)); });
}
