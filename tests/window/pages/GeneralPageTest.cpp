/*
 * Checks the general page, node 1, against the general fields of the configuration image. Fields
 * are located through layout::general(). Text fields are compared as whole byte runs built by
 * textField for their size, so NUL padding and stale tails count. The tests cover the
 * administrative password, which is kept only while its box is ticked, numbers clamped to their
 * field width or range, balance presets, blank removal in the SMS centre number, and the rule that
 * a store touches only the general bytes and leaves the preserved bits alone.
 */
#include "support/WindowFixture.h"

#include "layout/ImageLayout.h"
#include "store/Text.h"
#include "window/TMaskEdit.h"
#include "window/pages/GeneralPage.h"

#include <QRadioButton>

#include <cstring>

using namespace qrx;

namespace {

// Looks up a general field by name; its offset is counted from the start of the image.
const Field& general(const char* name) {
    return layout::general().at(name);
}

} // namespace

class GeneralPageTest : public WindowFixture {
protected:
    TForm1& f() { return *form; }
    void show() { form->selectNode(1); }
    void leave() { form->selectNode(0); }
    QLineEdit* edit(const char* name) { return ctl<QLineEdit>(name); }
    // Copies the whole field, so a text is checked with its NUL padding as well.
    QByteArray bytes(const char* field) {
        const Field& fd = general(field);
        return QByteArray(reinterpret_cast<const char*>(f().Store.data() + fd.offset), fd.byteCount());
    }
    // General field offsets are absolute, so bits are read from the image start.
    std::uint64_t value(const char* field) { return readBits(f().Store.data(), general(field)); }
    // Writes a text into the image directly, before any page load.
    void setText(const char* field, const QString& text) {
        const Field& fd = general(field);
        writeTextField(f().Store.data() + fd.offset, fd.size, text);
    }
};

TEST_F(GeneralPageTest, AdministrativePasswordIsKeptOnlyWhileItsBoxIsTicked) {
    start();
    auto* use = ctl<QCheckBox>("CheckBoxSysPassword");
    auto* password = edit("MaskEditSysPassword");
    auto* warning = ctl<QLabel>("LabelSharedParWarningMsg");

    // A configuration that holds a password: shown, but off, and gone once the page is left unticked.
    setText("SysPassword", QStringLiteral("secret12"));
    show();
    EXPECT_FALSE(use->isChecked());
    EXPECT_EQ(QStringLiteral("secret12"), password->text());
    EXPECT_FALSE(password->isEnabled());
    EXPECT_FALSE(ctl<QLabel>("Label84")->isEnabled());
    leave();
    // Leaving the page unticked writes 9 NUL bytes over the password.
    EXPECT_EQ(QByteArray(9, '\0'), bytes("SysPassword"));

    // Ticking turns the edit on and explains the password; the box itself is not part of the image.
    show();
    // click() acts like the user, so the page's handler runs, which setChecked with no signal
    // handling would not show.
    use->click();
    EXPECT_TRUE(password->isEnabled());
    EXPECT_TRUE(ctl<QLabel>("Label84")->isEnabled());
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral(
        "Административный пароль необходим для использования расширенного набора команд через SMS")));
    EXPECT_TRUE(
        warning->text().endsWith(QStringLiteral("Этот пароль не сохраняется в файле конфигурации его нужно "
                                                "будет вводить при каждом запуске программы.")));
    // The explanation is checked with isVisibleTo because the window itself is not shown.
    EXPECT_TRUE(warning->isVisibleTo(ctl<QWidget>("Panel1")));
    password->setText(QStringLiteral("pass1234"));
    leave();
    // The password is stored only because the box was ticked when the page was left.
    EXPECT_EQ(textField(QStringLiteral("pass1234"), 9), bytes("SysPassword"));
    show();
    // The tick survives a page change while the program runs, although it is never written to the
    // image.
    EXPECT_TRUE(use->isChecked());
    EXPECT_TRUE(password->isEnabled());
    EXPECT_EQ(QStringLiteral("pass1234"), password->text());

    // Unticking turns the edit off, leaves the explanation, and the next store clears the password.
    use->click();
    EXPECT_FALSE(password->isEnabled());
    EXPECT_TRUE(warning->text().startsWith(QStringLiteral("Административный пароль")));
    leave();
    EXPECT_EQ(QByteArray(9, '\0'), bytes("SysPassword"));
}

// Each case types into one edit, stores the page and then checks both the stored field and the
// text shown when the page is loaded again.
TEST_F(GeneralPageTest, NumbersAreTrimmedAndClampedToTheirFields) {
    struct Case {
        const char* edit;
        const char* field;
        const char* typed;
        std::uint64_t stored;
        const char* shownAfter;
    };
    // BalansMinVal saturates at 65535, ReqPeriodH saturates at 255 and treats an empty text as 0,
    // and ModBusAddress is held to 1..247, with non-numbers becoming 1.
    const Case cases[] = {
        {"EditBalansMinVal", "BalansMinVal", "65536", 65535, "65535"},
        {"EditBalansMinVal", "BalansMinVal", " 42 ", 42, "42"},
        {"EditBalansMinVal", "BalansMinVal", "abc", 0, "0"},
        {"EditBalansMinVal", "BalansMinVal", "-1", 65535, "65535"}, // low 16 bits
        {"EditReqPeriodH", "ReqPeriodH", "256", 255, "255"},
        {"EditReqPeriodH", "ReqPeriodH", "", 0, "0"},
        {"EditReqPeriodH", "ReqPeriodH", "24", 24, "24"},
        {"EditModBusAddress", "ModBusAddress", "0", 1, "1"},
        {"EditModBusAddress", "ModBusAddress", "248", 247, "247"},
        {"EditModBusAddress", "ModBusAddress", "-5", 1, "1"},
        {"EditModBusAddress", "ModBusAddress", "x", 1, "1"},
        {"EditModBusAddress", "ModBusAddress", "200", 200, "200"},
    };
    start();
    for (const Case& c : cases) {
        show();
        edit(c.edit)->setText(QString::fromLatin1(c.typed));
        leave();
        EXPECT_EQ(c.stored, value(c.field)) << c.edit << " '" << c.typed << "'";
        show();
        EXPECT_EQ(QString::fromLatin1(c.shownAfter), edit(c.edit)->text())
            << c.edit << " '" << c.typed << "'";
    }
    // Storing 255 in ReqPeriodH must not spill into the following byte.
    EXPECT_EQ(0, f().Store.bytes[2841]) << "the byte after the request period";
}

// The exit handler alone corrects the text, with no store: 999 becomes 247, and "" or "abc" become
// 1.
TEST_F(GeneralPageTest, ModBusAddressIsCorrectedOnLeavingTheEdit) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "1"},  {"248", "247"}, {"999", "247"}, {"abc", "1"},
        {"-3", "1"}, {"", "1"},      {"17", "17"},   {"247", "247"},
    };
    start();
    show();
    auto* page = f().page<GeneralPage>();
    for (auto [typed, shown] : cases) {
        edit("EditModBusAddress")->setText(QString::fromLatin1(typed));
        // Called directly, as leaving the edit would call it.
        page->EditModBusAddressExit();
        EXPECT_EQ(QString::fromLatin1(shown), edit("EditModBusAddress")->text()) << typed;
    }
}

// Each preset button overwrites both the request command and the key word, even when the key word
// already held "old".
TEST_F(GeneralPageTest, PresetsFillTheBalanceRequestAndTheKeyWordKeepsItsTrailingBlank) {
    struct Case {
        const char* button;
        QString command, keyWord;
    };
    // RadioButton3 empties the key word; the trailing blank in "Баланс " is part of the preset and
    // is stored.
    const Case cases[] = {
        {"RadioButton1", QStringLiteral("*100#"), QStringLiteral("Баланс:")},
        {"RadioButton2", QStringLiteral("*102#"), QStringLiteral("Баланс ")},
        {"RadioButton3", QStringLiteral("*100#"), QString()},
        {"RadioButton4", QStringLiteral("*105#"), QStringLiteral("OCTATOK ")},
    };
    start();
    for (const Case& c : cases) {
        show();
        edit("MaskEditBalansIdWord")->setText(QStringLiteral("old"));
        ctl<QRadioButton>(c.button)->click();
        EXPECT_EQ(c.command, edit("MaskEditBalansReqCMD")->text()) << c.button;
        EXPECT_EQ(c.keyWord, edit("MaskEditBalansIdWord")->text()) << c.button;
        leave();
        // Both fields are 9 bytes; the stored bytes match the shown text padded with NUL.
        EXPECT_EQ(textField(c.command, 9), bytes("BalansReqCMD")) << c.button;
        EXPECT_EQ(textField(c.keyWord, 9), bytes("BalansIdWord")) << c.button;
    }

    // Only leading blanks leave the key word; the command loses both ends.
    show();
    edit("MaskEditBalansIdWord")->setText(QStringLiteral(" Баланс "));
    edit("MaskEditBalansReqCMD")->setText(QStringLiteral(" *100# "));
    leave();
    EXPECT_EQ(textField(QStringLiteral("Баланс "), 9), bytes("BalansIdWord"));
    EXPECT_EQ(textField(QStringLiteral("*100#"), 9), bytes("BalansReqCMD"));
}

// SMSCA is 16 bytes from offset 52, so byte 68, just after it, is the first byte of connection 1's
// phone number.
TEST_F(GeneralPageTest, SmsCentreLosesItsBlanksAndConnectionOneIsUntouched) {
    start();
    f().Store.bytes[68] = '7'; // first byte of connection 1's phone number
    show();
    ctl<TMaskEdit>("MaskEditSMSCA")->setText(QStringLiteral("+7 916 000 11 2"));
    leave();
    // "+7 916 000 11 2" loses its four blanks and becomes "+7916000112".
    EXPECT_EQ(textField(QStringLiteral("+7916000112"), 16), bytes("SMSCA"));
    EXPECT_EQ('7', f().Store.bytes[68]);

    // Blanks held in the image close up as well.
    std::memcpy(f().Store.data() + 52, "8 800 555\0\0\0\0\0\0\0", 16);
    show();
    leave();
    EXPECT_EQ(textField(QStringLiteral("8800555"), 16), bytes("SMSCA"));
    EXPECT_EQ('7', f().Store.bytes[68]);
}

// A store from the general page may change only bytes 12-14, 20-67 and 2820-2840, and even inside
// byte 13 must keep bits 5-7.
TEST_F(GeneralPageTest, StoreWritesOnlyTheGeneralFieldsAndKeepsThePreservedBits) {
    start();
    // A different pattern from the connection tests, i*53+7: byte 0 is 7 and byte 1 is 60, so no
    // byte starts at zero.
    for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
        f().Store.bytes[i] = static_cast<std::uint8_t>(i * 53 + 7);
    const auto before = f().Store.bytes;
    show();
    ctl<QComboBox>("ComboBoxDialPriority")->setCurrentIndex(3);
    ctl<QCheckBox>("CheckBoxACK")->setChecked(false);
    edit("MaskEditPIN")->setText(QStringLiteral("1111"));
    edit("MaskEditBalansReqCMD")->setText(QStringLiteral("*100#"));
    leave();
    // The ranges that hold general fields; every byte outside them must keep its pattern value.
    auto inside = [](int i) {
        return (i >= 12 && i <= 14) || (i >= 20 && i <= 67) || (i >= 2820 && i <= 2840);
    };
    for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
        if (!inside(i)) {
            ASSERT_EQ(before[i], f().Store.bytes[i]) << "byte " << i;
        }
    // Byte 13 holds general fields in bits 0-4, and the pattern in bits 5-7 must survive.
    EXPECT_EQ(before[13] & 0xE0, f().Store.bytes[13] & 0xE0) << "bits 5-7 of byte 13";
    EXPECT_EQ(3u, value("DialPriority"));
    EXPECT_EQ(0u, value("ACK"));
    EXPECT_EQ(textField(QStringLiteral("1111"), 9), bytes("PIN"));
}
