/*
 * Checks the connection pages of the main window against the configuration image in the form's
 * Store. Each test selects a node, which loads one connection record into the controls, changes
 * controls or image bytes, and then selects node 0, which makes the page store back. It then
 * compares bytes through the record layout from layout::connections(). The helpers in the
 * anonymous namespace address a record by its 1-based connection number and read or write named
 * bit fields inside it. Node k+1 shows connection k. Node 1 holds general fields, and the CSD
 * check starts from node 10.
 */
#include "support/WindowFixture.h"

#include "layout/CsdCheck.h"
#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "window/TMaskEdit.h"
#include "window/pages/ConnectionPage.h"

#include <QComboBox>

#include <algorithm>
#include <cstring>

using namespace qrx;

namespace {

// Every helper goes through this field group, so record offsets and field positions come from the
// layout rather than from numbers in the tests.
const FieldGroup& records() {
    return layout::connections();
}

// Tests count connections from 1 while the layout counts records from 0, so connection 1 maps to
// record 0.
int recordBase(int connection) {
    return records().recordBase(connection - 1);
}

// Field offsets are relative to the record, so the bits are read from the record base rather than
// from the image start.
std::uint64_t fieldOf(const TForm1& f, int connection, const char* name) {
    return readBits(f.Store.data() + recordBase(connection), records().at(name));
}

// Writes straight into the image, bypassing the page; a later show() then loads this value into
// the controls.
void setField(TForm1& f, int connection, const char* name, std::uint64_t v) {
    writeBits(f.Store.data() + recordBase(connection), records().at(name), v);
}

// Returns a raw copy of count bytes, so text fields are compared with their NUL padding and any
// stale tail.
QByteArray bytesAt(const TForm1& f, int offset, int count) {
    return QByteArray(reinterpret_cast<const char*>(f.Store.data() + offset), count);
}

// A phone field as the controller expects it: the digits, then NUL to the end of the 16 bytes.
QByteArray phoneField(const char* digits) {
    QByteArray b(digits);
    // resize both pads with NUL and would cut anything past 16; the cases here stay at 15
    // characters or fewer.
    b.resize(16, '\0');
    return b;
}

// Fills the image with a pattern no page would write, so that any byte a store touches by mistake shows.
void fillPattern(TForm1& f) {
    // The byte at i is (i*37+11) mod 256: byte 0 is 11, byte 1 is 48 and byte 7 is 14. Because 37
    // is odd, every run of 256 bytes holds each value once, so no stretch of the image is all
    // zeros.
    for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
        f.Store.bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
}

} // namespace

// Gives short names to fixture steps: show enters a node, and leave selects node 0, which makes
// the page being left store its controls.
class ConnectionPageTest : public WindowFixture {
protected:
    TForm1& f() { return *form; }
    void show(int node) { form->selectNode(node); }
    void leave() { form->selectNode(0); }
    QComboBox* list(const char* name) { return ctl<QComboBox>(name); }
    // Uses findChild with a QString because the input box names are built at run time with a
    // number appended.
    QCheckBox* box(const QString& name) { return form->findChild<QCheckBox*>(name); }
};

// The factory image must come back unchanged after every connection page has been loaded and
// stored.
TEST_F(ConnectionPageTest, DefaultImageStoresBackByteIdenticalFromEveryPage) {
    start();
    // The image must start as the default, so the final comparison measures only what the pages
    // wrote.
    ASSERT_TRUE(std::equal(DefaultImage().begin(), DefaultImage().end(), f().Store.data()));
    for (int node = 1; node <= 9; ++node) {
        show(node);
        if (node >= 2) {
            // Node 2 is connection 1 at list index 0, so connection k sits at index k-1.
            EXPECT_EQ(node - 2, list("ComboBoxGroupNum")->currentIndex()) << "connection k is in group k";
            EXPECT_EQ(QStringLiteral("Русский"), list("ComboBoxLang")->currentText());
            EXPECT_EQ(QStringLiteral("10 Min."), list("ComboBoxDialTranspWaitTime")->currentText());
        }
    }
    // Leaving stores the last page visited, node 9, before the comparison.
    leave();
    // ASSERT stops at the first differing byte and reports its index.
    for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
        ASSERT_EQ(DefaultImage()[i], f().Store.bytes[i]) << "image byte " << i;
}

// Checks each of the 8 connections in turn: a store may change only its own 36 bytes, and only the
// bits outside the masks below.
TEST_F(ConnectionPageTest, StoreWritesOnlyItsOwnRecordAndKeepsThePreservedBits) {
    // Byte and bits a connection page must never change: preserved bits of the record, byte 21, and
    // everything outside the 36 bytes (the neighbouring records; byte 356 after connection 8 belongs to the
    // inputs).
    struct Preserved {
        int offset;
        std::uint8_t mask;
    };
    // Offsets are relative to the record base. A mask bit set means the page must keep that bit,
    // so 0xFF on byte 21 keeps the whole byte and 0xC0 keeps bits 6 and 7.
    const Preserved preserved[] = {{16, 0xC0}, {17, 0xC0}, {20, 0xFC}, {21, 0xFF},
                                   {27, 0xF0}, {28, 0xF0}, {29, 0xC0}, {35, 0xE0}};
    start();
    for (int k = 1; k <= 8; ++k) {
        // The pattern is refilled for each connection, so a byte changed in an earlier round
        // cannot hide a change made in this one.
        fillPattern(f());
        // A by-value copy of the byte array that later comparisons use as the reference.
        const auto before = f().Store.bytes;
        show(k + 1);
        // The number has 15 characters, the longest that still leaves one NUL in the 16-byte
        // field.
        ctl<TMaskEdit>("MaskEditPhone")->setText(QStringLiteral("+79161234567890"));
        ctl<QCheckBox>("CheckBoxCallEn")->setChecked(true);
        ctl<QCheckBox>("CheckBoxMaskSProfile")->setChecked(true);
        list("ComboBoxGroupNum")->setCurrentIndex(7);
        leave();
        const int base = recordBase(k);
        // Every byte outside [base, base+36) must be untouched; for connection 8 that includes the
        // inputs' byte at base+36.
        for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
            if (i < base || i >= base + 36) {
                ASSERT_EQ(before[i], f().Store.bytes[i]) << "connection " << k << " byte " << i;
            }
        for (const Preserved& p : preserved)
            EXPECT_EQ(before[base + p.offset] & p.mask, f().Store.bytes[base + p.offset] & p.mask)
                << "connection " << k << " offset " << p.offset;
        EXPECT_EQ(phoneField("+79161234567890"), bytesAt(f(), base, 16)) << k;
        // The stored GroupNum equals the list index chosen, here 7.
        EXPECT_EQ(7u, fieldOf(f(), k, "GroupNum"));
        EXPECT_EQ(1u, fieldOf(f(), k, "CallEn"));
        EXPECT_EQ(1u, fieldOf(f(), k, "MaskSProfile"));
    }
}

// Blanks typed into a phone number are removed before storing, and the write must not spill into
// the byte after the record.
TEST_F(ConnectionPageTest, PhoneNumbersLoseTheirBlanksAndTheNextRecordIsUntouched) {
    struct Case {
        int connection;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {1, "8 916 123 45 67", "89161234567"},
        {4, "+7 916 1234 567", "+79161234567"},
        {8, "+79161234567890", "+79161234567890"}, // all 15 characters; the 16th byte stays NUL
    };
    start();
    for (const Case& c : cases) {
        // A marker in the first byte after the record; it must survive the store even when the
        // number fills 15 bytes.
        const int next = recordBase(c.connection) + 36; // connection 8: the inputs' byte 356
        f().Store.bytes[next] = 0xA5;
        show(c.connection + 1);
        ctl<TMaskEdit>("MaskEditPhone")->setText(QString::fromLatin1(c.typed));
        leave();
        // For example, "8 916 123 45 67" loses its four blanks and is stored as the 11 digits
        // "89161234567" followed by five NUL bytes.
        EXPECT_EQ(phoneField(c.stored), bytesAt(f(), recordBase(c.connection), 16)) << c.typed;
        EXPECT_EQ(0xA5, f().Store.bytes[next]) << c.connection;
    }

    // Blanks held in the image (an older file) close up on the next store, and the old tail is cleared.
    const QByteArray held("8 800 1 2\0\0\0\0\0XY", 16);
    // Connection 2 is written directly into the image and then loaded and stored with no edit, so
    // the cleanup comes from load and store alone.
    std::memcpy(f().Store.data() + recordBase(2), held.constData(), 16);
    show(3);
    leave();
    // "8 800 1 2" closes up to "880012", and the "XY" tail is replaced by NUL.
    EXPECT_EQ(phoneField("880012"), bytesAt(f(), recordBase(2), 16));
}

// Values the page cannot show must still be written back unchanged. These are list values with no
// item, and fields whose controls are hidden.
TEST_F(ConnectionPageTest, HiddenFieldsAndValuesWithoutAnItemSurviveLoadAndStore) {
    struct Case {
        const char* field;
        const char* control;
        std::uint64_t value;
        // shownIndex -1 marks a list with no item for that value; the last ConnectionType case is
        // a value that does have an item.
        int shownIndex; // -1: the list shows no selection
    };
    const Case cases[] = {
        {"ConnectionType", "ComboBoxConnectionType", 3, -1},
        {"TransportPriority", "ComboBoxTransportPriority", 3, -1},
        {"GroupNum", "ComboBoxGroupNum", 15, -1},
        {"OnLineTime", "ComboBoxOnLineTime", 63, -1},
        {"ICToOUOutN", "ComboBoxICToOUOutN", 7, -1},
        {"ICToOUScnN", "ComboBoxICToOUScnN", 31, -1},
        {"ConnectionType", "ComboBoxConnectionType", 2, 2},
        {"JointUse", "", 1, 0},
        {"MaskDGPS", "", 1, 0},
        {"MaskSGPS", "", 1, 0},
        {"MaskDArm3", "", 1, 0},
        {"MaskSDisarm4", "", 1, 0},
    };
    start();
    for (const Case& c : cases) {
        // Each case starts from the pattern, so the field under test is the only deliberate change
        // to connection 5, which node 6 shows.
        fillPattern(f());
        setField(f(), 5, c.field, c.value);
        show(6);
        // An empty control name marks a field that has no list to inspect; only the stored value
        // is checked for it.
        if (*c.control) {
            EXPECT_EQ(c.shownIndex, list(c.control)->currentIndex()) << c.field;
        }
        leave();
        EXPECT_EQ(c.value, fieldOf(f(), 5, c.field)) << c.field;
    }
}

// Each of the 8 input boxes is tri-state and is stored as one bit in each of two words, the
// selected word and the full word.
TEST_F(ConnectionPageTest, InputBoxesWriteTheSelectedAndTheFullMask) {
    struct Group {
        const char* prefix;
        const char* field; // the "selected" word; the "full" word sits at offset2
    };
    const Group groups[] = {{"CheckBoxMaskDInput", "MaskDInput"}, {"CheckBoxMaskSInput", "MaskSInput"}};
    const Qt::CheckState states[8] = {Qt::Checked,   Qt::PartiallyChecked, Qt::Unchecked,        Qt::Checked,
                                      Qt::Unchecked, Qt::Unchecked,        Qt::PartiallyChecked, Qt::Checked};
    // Checked: in both words; grayed: in the selected word only; unchecked: in neither.
    const std::uint64_t sel = 0b11001011, full = 0b10001001;
    start();
    for (const Group& g : groups) {
        // The full word has the same shape as the selected word and is read by copying the field
        // and moving its offset to offset2.
        const Field& selField = records().at(g.field);
        Field fullField = selField;
        fullField.offset = selField.offset2;
        std::uint8_t* record = f().Store.data() + recordBase(3);
        // Both words are first filled with ones, so any bit the store fails to clear shows in the
        // result, including bits 8-15.
        writeBits(record, selField, 0xFFFF);
        writeBits(record, fullField, 0xFFFF);
        show(4);
        for (int i = 0; i < 8; ++i)
            box(QStringLiteral("%1%2").arg(QLatin1String(g.prefix)).arg(i + 1))->setCheckState(states[i]);
        leave();
        EXPECT_EQ(sel, readBits(record, selField)) << g.field << ": bits 8-15 are written 0";
        EXPECT_EQ(full, readBits(record, fullField)) << g.field;

        // Loading ignores the high byte and shows the three states back.
        writeBits(record, selField, sel | 0xFF00);
        writeBits(record, fullField, full | 0x7F00);
        show(4);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(states[i],
                      box(QStringLiteral("%1%2").arg(QLatin1String(g.prefix)).arg(i + 1))->checkState())
                << g.prefix << i + 1;
        leave();
    }
}

// Language codes 2 and 3 both show the third item, and storing that item writes 3, so a stored 2
// comes back as 3.
TEST_F(ConnectionPageTest, LanguageCodeThreeStandsForTheThirdItem) {
    struct Case {
        std::uint64_t code;
        int index;
        std::uint64_t storedBack;
    };
    // Each case is a stored code, the index shown and the code written back: {2, 2, 3} shows index
    // 2 and stores 3.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 3}, {3, 2, 3}};
    start();
    for (const Case& c : cases) {
        setField(f(), 2, "Lang", c.code);
        show(3);
        EXPECT_EQ(c.index, list("ComboBoxLang")->currentIndex()) << c.code;
        leave();
        EXPECT_EQ(c.storedBack, fieldOf(f(), 2, "Lang")) << c.code;
    }
    EXPECT_EQ(QStringLiteral("Tavrix"), list("ComboBoxLang")->itemText(2));
}

// isVisibleTo(panel) tells whether a control would be visible once the panel is shown; isHidden
// tells whether it was hidden explicitly. This works without the window being shown.
TEST_F(ConnectionPageTest, EnteringAConnectionShowsItsControlsAndKeepsTheOthersHidden) {
    start();
    show(5);
    QWidget* panel = ctl<QWidget>("Panel5");
    for (const char* name :
         {"Label85", "ComboBoxTransportPriority", "GroupBoxInCallToOutsAction", "CheckBoxMaskDInput8",
          "CheckBoxMaskSInput5", "CheckBoxMaskCRestrictedArm", "CheckBoxMaskSRestrictedArm",
          "CheckBoxMaskSProfile", "CheckBoxMaskDTest", "GroupBoxConDial", "GroupBoxConSMS"})
        EXPECT_TRUE(ctl<QWidget>(name)->isVisibleTo(panel)) << name;
    for (const char* name : {"ComboBoxConnectionType", "CheckBoxJointUse", "CheckBoxMaskDGPS",
                             "CheckBoxMaskSGPS", "CheckBoxMaskDArm2", "CheckBoxMaskDArm4",
                             "CheckBoxMaskSDisarm3", "CheckBoxMaskDInput9", "CheckBoxMaskSInput16"})
        EXPECT_TRUE(ctl<QWidget>(name)->isHidden()) << name;
}

// The two long lists carry the text of their current item as a tooltip, set on load and updated on
// a user's choice.
TEST_F(ConnectionPageTest, LongListsShowTheirChosenItemAsHint) {
    start();
    setField(f(), 1, "IncomungCallAction", 3);
    setField(f(), 1, "TransportPriority", 1);
    show(2);
    EXPECT_EQ(QStringLiteral("Отбить и изменить режим (ОХРАНА/НАБЛЮДЕНИЕ)"),
              list("ComboBoxIncomungCallAction")->toolTip());
    EXPECT_EQ(list("ComboBoxTransportPriority")->itemText(1), list("ComboBoxTransportPriority")->toolTip());

    // The user's choice refreshes the hint; only the list that changed.
    for (const char* name : {"ComboBoxIncomungCallAction", "ComboBoxTransportPriority"}) {
        QComboBox* l = list(name);
        l->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to act as a
        // user's choice.
        Q_EMIT l->activated(2);
        EXPECT_EQ(l->itemText(2), l->toolTip()) << name;
    }
}

// The CSD check fails on the lowest-numbered connection whose type is 1, for the hardware versions
// that reject it. It then moves the form to that connection and shows one warning.
TEST_F(ConnectionPageTest, CsdCheckStopsAtTheFirstPathorixConnectionOfOldHardware) {
    struct Case {
        const char* version;
        std::vector<std::pair<int, std::uint64_t>> types; // connection, ConnectionType
        bool passes;
        int stoppedAt;
    };
    // In the first case connections 5 and 3 have type 1 and the check stops at 3, the lowest
    // number, not the first one set. Type 2 and type 3 never stop it. Version 12.03 and "--.--"
    // pass with type 1.
    const Case cases[] = {
        {"12.02", {{5, 1}, {3, 1}, {2, 2}}, false, 3},
        {"13.02", {{8, 1}, {1, 3}}, false, 8},
        {"12.02", {{2, 2}, {4, 3}}, true, 0},
        {"12.03", {{1, 1}}, true, 0},
        {"--.--", {{1, 1}}, true, 0},
    };
    start();
    for (const Case& c : cases) {
        show(10);
        // The image is reset for each case, so types set in earlier cases do not carry over.
        f().Store.LoadDefaultImage();
        for (auto [k, type] : c.types)
            setField(f(), k, "ConnectionType", type);
        warnings.clear();
        EXPECT_EQ(c.passes, f().page<ConnectionPage>()->CheckCsdSupport(QString::fromLatin1(c.version)))
            << c.version;
        // On success the form stays on node 10; on failure it moves to node stoppedAt+1, the page
        // of that connection.
        EXPECT_EQ(c.passes ? 10 : c.stoppedAt + 1, f().selectedNode()) << c.version;
        ASSERT_EQ(c.passes ? 0u : 1u, warnings.size()) << c.version;
        if (!c.passes) {
            EXPECT_EQ(QStringLiteral("Проверка конфигурации"), warnings[0].caption);
        }
    }

    // The warning text names both the hardware version and the connection number it was given.
    EXPECT_EQ(
        QStringLiteral("Контроллер аппаратной версии 13.02 не поддерживает функцию передачи данных CSD.\n"
                       "На вкладке \"Соединение 8\", установите параметр \"Тип соединения\" в состояние "
                       "отличное от \"Pathorix\"."),
        csdWarningText(QStringLiteral("13.02"), 8));
}

// Values set on the pages come back after a page change, through a configuration file, and after a restart.
TEST_F(ConnectionPageTest, ValuesSurvivePageChangeFileAndRestart) {
    // Each value is a control on one node and the value it must show: a list index, a check state
    // stored as an int, or text.
    struct Value {
        int node;
        const char* control;
        QVariant value; // list index, check state or text
    };
    const Value values[] = {
        {1, "MaskEditPIN", QStringLiteral("4321")},
        {1, "MaskEditSMSCA", QStringLiteral("+79160001122")},
        {1, "ComboBoxDialPriority", 2},
        {1, "ComboBoxOutdatedMsgTime", 0},
        {1, "CheckBoxACK", int(Qt::Unchecked)},
        {1, "EditBalansMinVal", QStringLiteral("150")},
        {1, "MaskEditBalansIdWord", QStringLiteral("Баланс ")},
        {3, "MaskEditPhone", QStringLiteral("+79031234567")},
        {3, "ComboBoxGroupNum", 5},
        {3, "ComboBoxOnLineTime", 61},
        {3, "ComboBoxLang", 2},
        {3, "ComboBoxICToOUScnN", 16},
        {3, "CheckBoxCallEn", int(Qt::Checked)},
        {3, "CheckBoxMaskDInput7", int(Qt::PartiallyChecked)},
        {3, "CheckBoxMaskSArm", int(Qt::Checked)},
        {9, "ComboBoxTransportPriority", 2},
        {9, "CheckBoxMaskSInput8", int(Qt::Checked)},
    };
    // Sets a control by its kind. Mask edits take the QLineEdit branch here, but are read back
    // through maskedText in shown.
    auto set = [&](const Value& v) {
        QWidget* w = ctl<QWidget>(v.control);
        if (auto* c = qobject_cast<QComboBox*>(w))
            c->setCurrentIndex(v.value.toInt());
        else if (auto* b = qobject_cast<QCheckBox*>(w))
            b->setCheckState(Qt::CheckState(v.value.toInt()));
        else
            qobject_cast<QLineEdit*>(w)->setText(v.value.toString());
    };
    // The TMaskEdit test comes before the plain QLineEdit fallback, so a masked edit reports
    // maskedText rather than text.
    auto shown = [&](const Value& v) -> QVariant {
        QWidget* w = ctl<QWidget>(v.control);
        if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
        if (auto* b = qobject_cast<QCheckBox*>(w)) return int(b->checkState());
        if (auto* m = dynamic_cast<TMaskEdit*>(w)) return m->maskedText();
        return qobject_cast<QLineEdit*>(w)->text();
    };
    // Visiting each node also stores the page left behind, so each round checks both loading and
    // storing.
    auto expectAll = [&](const char* after) {
        for (const Value& v : values) {
            show(v.node);
            EXPECT_EQ(v.value, shown(v)) << after << ": " << v.control;
        }
    };

    start();
    for (const Value& v : values) {
        show(v.node);
        set(v);
    }
    // Leaving stores the last page set, so every value is in the image before the first check.
    leave();
    expectAll("page change");

    // saveAnswer and openAnswer are the file names that the save and open actions receive from the
    // fixture.
    saveAnswer = path(QStringLiteral("site.cnt"));
    f().FileSave1Execute();
    f().FileNew1Execute();
    show(3);
    // After FileNew connection 2 is back at its default group index 1, which proves the open step
    // below really restores the values.
    ASSERT_EQ(1, list("ComboBoxGroupNum")->currentIndex()) << "defaults between save and open";
    openAnswer = saveAnswer;
    f().FileOpen1Execute();
    // Opening the saved file must raise no warning.
    ASSERT_TRUE(warnings.empty());
    expectAll("file");

    show(9);
    // close() must succeed. The form is then destroyed, and start() builds a new one that must
    // show every value again.
    ASSERT_TRUE(form->close());
    form.reset();
    start();
    expectAll("restart");
}
