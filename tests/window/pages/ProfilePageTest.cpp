/*
 * Tests the profile page by writing profile and input bytes straight into the form's store,
 * selecting a profile node so the page loads them, then driving its bars, labels, check boxes and
 * combo boxes. Each test reads the bytes back after leave() or StorePage, since writing the page
 * back is what puts its widgets into the store. Profiles are numbered from 1. Profile p lives at
 * store offset FirstProfile + ProfileSize * (p - 1) and at tree node FirstProfileNode + p - 1.
 * Within a profile, all multi-byte values are little-endian 16-bit words.
 */
#include "support/WindowFixture.h"

#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "window/pages/ProfilePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSlider>

#include <cstring>

using namespace qrx;

namespace {
// Tree node of profile 1, so show(3) selects node 34.
constexpr int FirstProfileNode = 32;
// Byte length of one profile record, so profile 2 starts at 4316 + 122 = 4438.
constexpr int ProfileSize = 122;
constexpr int FirstProfile = 4316;
// ToR + o is the byte behind combo box ComboBoxProfileToR(o + 1), so the seventh is at 120 and
// byte 121 lies past all of them.
constexpr int ToR = 114; // seven reaction bytes

// Entry i (1..16) of a profile: enable byte, a byte no page edits, lower and upper bound.
int entry(int input) {
    // Entry 1 starts at byte 18 and entry 16 at byte 108, so the sixteen entries fill bytes
    // 18..113 and end right before ToR. The bounds are the words at entry + 2 and entry + 4.
    return 12 + 6 * input;
}

QString localNumber(const char* text) {
    // Expected numbers are written with a dot. Putting the system locale's decimal point in its
    // place lets them match labels formatted for whatever locale the tests run under.
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}
} // namespace

class ProfilePageTest : public WindowFixture {
protected:
    // p is 1-based and is not range-checked, so it must name an existing profile.
    std::uint8_t* profile(int p) { return form->Store.data() + FirstProfile + ProfileSize * (p - 1); }
    std::uint16_t word(int p, int rel) {
        // Low byte first: bytes 0x34, 0x12 read as 0x1234.
        return static_cast<std::uint16_t>(profile(p)[rel] | profile(p)[rel + 1] << 8);
    }
    void setWord(int p, int rel, int v) {
        profile(p)[rel] = static_cast<std::uint8_t>(v);
        profile(p)[rel + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void setBounds(int p, int input, int lo, int hi) {
        setWord(p, entry(input) + 2, lo);
        setWord(p, entry(input) + 4, hi);
    }
    QByteArray bytes(int p, int rel, int size) {
        return QByteArray(reinterpret_cast<const char*>(profile(p) + rel), size);
    }
    // The input's type and analogue range, as its page stores them.
    void setInput(int input, int type, float minVal, float maxVal) {
        // recordBase takes a 0-based index, so input 3 is record 2. Only bits 1-3 of byte 55,
        // which hold the type, are replaced; the range is written as the raw bytes of two floats
        // at 68 and 72.
        std::uint8_t* record = form->Store.data() + layout::inputs().recordBase(input - 1);
        record[55] = static_cast<std::uint8_t>((record[55] & ~0x0E) | type << 1);
        std::memcpy(record + 68, &minVal, 4);
        std::memcpy(record + 72, &maxVal, 4);
    }
    // Row widgets are indexed from 0, so input 5 is index 4.
    ProfileInputRows& rows() { return form->page<ProfilePage>()->profileRows(); }
    void show(int p) { form->selectNode(FirstProfileNode + p - 1); }
    // Node 0 takes the form off the profile page, which stores the page's widgets back into the
    // store.
    void leave() { form->selectNode(0); }
};

// A stored lower bound above the upper loads with the upper raised to meet it. For example,
// 3000/1000 shows and stores back as 3000/3000, while ordered or equal pairs are kept as they are.
TEST_F(ProfilePageTest, BoundsLoadWithTheLowerNeverAboveTheUpper) {
    struct Case {
        int lo, hi;         // stored
        int loBack, hiBack; // shown and stored back
    };
    const Case cases[] = {
        {1365, 2730, 1365, 2730}, {3000, 1000, 3000, 3000}, {4095, 0, 4095, 4095},
        {0, 4095, 0, 4095},       {2000, 2000, 2000, 2000}, {10, 20, 10, 20},
    };
    start();
    // Each case follows a profile whose bars stood elsewhere: nothing of it may carry over.
    setBounds(1, 5, 4000, 4095);
    setBounds(3, 5, 0, 5);
    for (const Case& c : cases) {
        // Showing profile 1 or 3 first puts far-off values on the bars, so anything carried over
        // into profile 2 would fail the checks.
        for (int before : {1, 3}) {
            show(before);
            // The bounds are written while another profile is shown, so selecting profile 2 reads
            // them fresh from the store.
            setBounds(2, 5, c.lo, c.hi);
            show(2);
            EXPECT_EQ(c.loBack, rows().ProfLoBars[4]->value()) << c.lo << "/" << c.hi << " after " << before;
            EXPECT_EQ(c.hiBack, rows().ProfHiBars[4]->value()) << c.lo << "/" << c.hi << " after " << before;
            leave();
            // Leaving stores the bars, so a raised upper bound is also written back to the store.
            EXPECT_EQ(c.loBack, word(2, entry(5) + 2)) << c.lo << "/" << c.hi;
            EXPECT_EQ(c.hiBack, word(2, entry(5) + 4)) << c.lo << "/" << c.hi;
        }
    }
}

// Moving one bar past the other drags the other bar to the same value. Upper to 1000, below the
// lower 1365, takes the lower to 1000; lower to 0 stays in order and leaves the upper at 2730.
TEST_F(ProfilePageTest, DraggingABoundAcrossTheOtherTakesItAlong) {
    struct Case {
        bool upper; // which bar moves
        int to;
        int lo, hi;
    };
    const Case cases[] = {
        {true, 1000, 1000, 1000}, {false, 3000, 3000, 3000}, {true, 3000, 1365, 3000}, {false, 0, 0, 2730}};
    start();
    show(4);
    for (const Case& c : cases) {
        // Every case starts from 1365..2730. The upper is set first so that setting the lower
        // never crosses it.
        rows().ProfHiBars[7]->setValue(2730);
        rows().ProfLoBars[7]->setValue(1365);
        (c.upper ? rows().ProfHiBars : rows().ProfLoBars)[7]->setValue(c.to);
        EXPECT_EQ(c.lo, rows().ProfLoBars[7]->value()) << c.upper << " " << c.to;
        EXPECT_EQ(c.hi, rows().ProfHiBars[7]->value()) << c.upper << " " << c.to;
        // StorePage writes profile 4's page without leaving it, so the same bars keep being
        // driven.
        form->StorePage(FirstProfileNode + 3);
        EXPECT_EQ(c.lo, word(4, entry(8) + 2));
        EXPECT_EQ(c.hi, word(4, entry(8) + 4));
    }
}

// Labels convert a raw 0..4095 bound by the input's type. Types 0 and 1 show volts over 0..10, for
// example 2730 as 6.67. Type 2 maps onto the input's range, for example 2048 over -20..80 as -20 +
// 100 * 2048 / 4095 = 30.01.
TEST_F(ProfilePageTest, BoundsAreShownAsTheInputMeasuresThem) {
    struct Case {
        const char* what;
        int type;
        float minVal, maxVal;
        int hi, lo;
        const char *hiText, *loText;
    };
    const Case cases[] = {
        {"disabled", 0, 0, 10, 4095, 0, "10 В", "0 В"},
        {"discrete", 1, 0, 10, 2730, 1365, "6.67 В", "3.33 В"},
        {"analogue 0..10", 2, 0, 10, 4095, 0, "10", "0"},
        {"analogue -20..80", 2, -20, 80, 2048, 1, "30.01", "-19.98"},
        {"RTD-02", 3, 0, 10, 4095, 615, "284° C", "0° C"},
        {"RTD-02 lowest", 3, 0, 10, 0, 0, "-50.2° C", "-50.2° C"},
        {"RTD-03", 4, -50, 150, 4095, 1024, "150° C", "0.01221° C"},
    };
    start();
    // Each case ends with leave(), so the next setInput and setBounds are picked up by the
    // following show.
    for (const Case& c : cases) {
        setInput(3, c.type, c.minVal, c.maxVal);
        setBounds(6, 3, c.lo, c.hi);
        show(6);
        EXPECT_EQ(localNumber(c.hiText), rows().ProfHiLabels[2]->text()) << c.what;
        EXPECT_EQ(localNumber(c.loText), rows().ProfLoLabels[2]->text()) << c.what;
        leave();
    }
    // Types 5 to 7 have no display: the labels keep what they showed.
    setInput(3, 6, 0, 10);
    setBounds(6, 3, 100, 200);
    show(6);
    EXPECT_EQ(QStringLiteral("150° C"), rows().ProfHiLabels[2]->text());
    EXPECT_EQ(200, rows().ProfHiBars[2]->value());
}

// Labels follow the bars as they move, each row using its own input's type: input 1 as type 3
// shows 615 as 0° C, and input 2 as type 2 over 0..100 shows 4095 as 100.
TEST_F(ProfilePageTest, RowDisplayFollowsTheBarsAndEachRowItsOwnInput) {
    start();
    setInput(1, 3, 0, 10);
    setInput(2, 2, 0, 100);
    show(1);
    rows().ProfHiBars[0]->setValue(615);
    rows().ProfHiBars[1]->setValue(4095);
    EXPECT_EQ(QStringLiteral("0° C"), rows().ProfHiLabels[0]->text());
    EXPECT_EQ(QStringLiteral("100"), rows().ProfHiLabels[1]->text());
    EXPECT_EQ(localNumber("3.33 В"), rows().ProfLoLabels[2]->text()); // input 3 keeps its factory type
}

// A typed name is stored in the 17-byte text field at profile offset 0, cut to sixteen characters.
// Spaces are kept, and an empty name is stored empty.
TEST_F(ProfilePageTest, NameIsSixteenCharactersAtMost) {
    struct Case {
        QString typed, stored;
    };
    const Case cases[] = {
        {QStringLiteral("ПРОФИЛЬ-НОМЕР-16"), QStringLiteral("ПРОФИЛЬ-НОМЕР-16")},
        {QStringLiteral("ПРОФИЛЬ-НОМЕР-017"), QStringLiteral("ПРОФИЛЬ-НОМЕР-01")},
        {QStringLiteral(" ЭКОНОМ "), QStringLiteral(" ЭКОНОМ ")},
        {QString(), QString()},
    };
    start();
    show(7);
    auto* name = ctl<QComboBox>("ComboBoxProfileName");
    EXPECT_TRUE(name->isEditable());
    // The name box is editable and offers exactly two items.
    ASSERT_EQ(2, name->count());
    EXPECT_EQ(QStringLiteral("ПРОФИЛЬ7"), name->currentText());
    for (const Case& c : cases) {
        name->setEditText(c.typed);
        leave();
        EXPECT_EQ(textField(c.stored, 17), bytes(7, 0, 17)) << c.typed.toStdString();
        show(7);
        EXPECT_EQ(c.stored, name->currentText());
    }
    // A name without its zero shows sixteen characters.
    leave();
    // Eighteen 'N' bytes remove the field's terminator and also cover byte 17, which lies outside
    // the name.
    std::memset(profile(8), 'N', 18);
    show(8);
    EXPECT_EQ(QString(16, QLatin1Char('N')), name->currentText());
    // Loading puts a zero at byte 16 but leaves byte 17's 'N', so only the name field is touched.
    EXPECT_EQ(0, profile(8)[16]);
    EXPECT_EQ('N', profile(8)[17]);
}

// Only the enable bit of each entry and the six edited reactions may change. The entries' other
// bits, the bounds, byte 17, byte 121 and entries 9..16 must come back as they were.
TEST_F(ProfilePageTest, ReactionsAndFlagsKeepEveryOtherBit) {
    start();
    for (int b = 0; b < ProfileSize; ++b)
        profile(5)[b] = static_cast<std::uint8_t>(0x30 + b);
    for (int i = 1; i <= 8; ++i) {
        profile(5)[entry(i)] = 0xFE; // enable off, bits 1-7 not the profile's
        setBounds(5, i, 100 * i, 200 * i);
    }
    profile(5)[ToR + 6] = 17; // no item
    const QByteArray byte17 = bytes(5, 17, 1), last = bytes(5, 121, 1);
    const QByteArray upperEntries = bytes(5, entry(9), 6 * 8);
    show(5);
    // A reaction value with no matching item loads as no selection. Because it is not edited, its
    // byte stays 17 when stored.
    EXPECT_EQ(-1, ctl<QComboBox>("ComboBoxProfileToR7")->currentIndex());
    for (int o = 1; o <= 6; ++o)
        ctl<QComboBox>(qPrintable(QStringLiteral("ComboBoxProfileToR%1").arg(o)))->setCurrentIndex(17 - o);
    for (int i = 0; i < 8; i += 2)
        rows().ProfInEnBoxes[i]->setChecked(true);
    leave();
    for (int o = 0; o < 6; ++o)
        EXPECT_EQ(16 - o, profile(5)[ToR + o]) << o;
    EXPECT_EQ(17, profile(5)[ToR + 6]);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(i % 2 ? 0xFF : 0xFE, profile(5)[entry(i)]) << i;
        EXPECT_EQ(0x30 + entry(i) + 1, profile(5)[entry(i) + 1]) << i;
        EXPECT_EQ(100 * i, word(5, entry(i) + 2)) << i;
        EXPECT_EQ(200 * i, word(5, entry(i) + 4)) << i;
    }
    EXPECT_EQ(byte17, bytes(5, 17, 1));
    EXPECT_EQ(last, bytes(5, 121, 1));
    EXPECT_EQ(upperEntries, bytes(5, entry(9), 6 * 8));
}

TEST_F(ProfilePageTest, DefaultImageStoresBackUnchanged) {
    start();
    // Nodes 31 to 39 are each loaded and stored in turn, and the store must still equal the
    // default image byte for byte.
    for (int node = 31; node <= 39; ++node)
        form->selectNode(node);
    leave();
    EXPECT_EQ(0, std::memcmp(DefaultImage().data(), form->Store.data(), DefaultImage().size()));
    // Node 31 shows a memo whose text starts with the profile description.
    form->selectNode(31);
    EXPECT_TRUE(ctl<QPlainTextEdit>("Memo1")->toPlainText().startsWith(
        QStringLiteral("Профиль - это совокупность параметров объединенных в группу")));
}

TEST_F(ProfilePageTest, SettingsSurvivePageChangeFileAndRestart) {
    start();
    show(3);
    ctl<QComboBox>("ComboBoxProfileName")->setEditText(QStringLiteral("НОЧЬ"));
    ctl<QComboBox>("ComboBoxProfileToR3")->setCurrentIndex(14);
    rows().ProfInEnBoxes[5]->setChecked(true);
    // The upper bar is set before the lower so that neither drags the other.
    rows().ProfHiBars[5]->setValue(3500);
    rows().ProfLoBars[5]->setValue(500);

    auto expectSettings = [this](const char* when) {
        EXPECT_EQ(QStringLiteral("НОЧЬ"), ctl<QComboBox>("ComboBoxProfileName")->currentText()) << when;
        EXPECT_EQ(14, ctl<QComboBox>("ComboBoxProfileToR3")->currentIndex()) << when;
        EXPECT_TRUE(rows().ProfInEnBoxes[5]->isChecked()) << when;
        EXPECT_EQ(3500, rows().ProfHiBars[5]->value()) << when;
        EXPECT_EQ(500, rows().ProfLoBars[5]->value()) << when;
    };
    // Node 34 is profile 3. The second lambda asserts that the name reads the factory ПРОФИЛЬ3.
    expectKeptThroughPageFileAndRestart(FirstProfileNode + 2, expectSettings, [this] {
        ASSERT_EQ(QStringLiteral("ПРОФИЛЬ3"), ctl<QComboBox>("ComboBoxProfileName")->currentText());
    });
}
