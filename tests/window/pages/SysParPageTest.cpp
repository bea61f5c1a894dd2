/*
 * Tests the system-parameter page. Its data sits at ConfigurationStore::SysParOffset, outside the
 * ImageSize bytes compared as the configuration image. A 32-bit word there packs the calibration
 * value in bits 0-16 and the direction in bit 17, followed by switch bytes. The tests write those
 * bytes directly, drive the page's edits, combo boxes and check boxes, and check that only the
 * intended bits change. Editing starts locked behind a warning panel that one button press opens.
 */
#include "support/WindowFixture.h"

#include "window/pages/SysParPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>
#include <vector>

using namespace qrx;

namespace {
constexpr int SysParNode = 40;
constexpr int CalibrationWord = ConfigurationStore::SysParOffset; // CALVAL in bits 0-16, CALDIR in bit 17
} // namespace

class SysParPageTest : public WindowFixture {
protected:
    // memcpy reads the word in host byte order, the same order setCalibrationWord writes it in.
    std::uint32_t calibrationWord() const {
        std::uint32_t w;
        std::memcpy(&w, form->Store.data() + CalibrationWord, 4);
        return w;
    }
    void setCalibrationWord(std::uint32_t w) { std::memcpy(form->Store.data() + CalibrationWord, &w, 4); }
};

// The value is cut to 131071, the largest 17-bit number, and -1 keeps its low 17 bits, which is
// the same 131071. Non-numbers store 0. The edit keeps the typed text (trimmed) until LoadPage
// shows the stored number.
TEST_F(SysParPageTest, CalibrationValueIsClampedAndLeavesTheDirectionAlone) {
    struct Case {
        const char* typed;
        std::uint32_t value;
        const char* shownAfterStore;
    };
    const Case cases[] = {
        {"200000", 131071, "200000"},
        {"131072", 131071, "131072"},
        {"131071", 131071, "131071"},
        {"-1", 131071, "-1"},     // a negative value keeps its low 17 bits
        {" 1234 ", 1234, "1234"}, // trimmed and written back
        {"abc", 0, "abc"},
        {"", 0, ""},
    };
    start();
    // Bit 17 set selects direction index 1, and bits 18-31 set checks that storing never clears
    // them.
    setCalibrationWord(0xFFFE0000); // direction "вычесть 1 секунду" and the unused upper bits
    form->selectNode(SysParNode);
    auto* edit = ctl<QLineEdit>("EditCALVAL");
    EXPECT_EQ(1, ctl<QComboBox>("ComboBoxCALDIR")->currentIndex());
    for (const Case& c : cases) {
        edit->setText(QString::fromUtf8(c.typed));
        form->StorePage(SysParNode);
        // Bits 17-31 must survive each store unchanged.
        EXPECT_EQ(0xFFFE0000 | c.value, calibrationWord()) << c.typed;
        EXPECT_EQ(QString::fromUtf8(c.shownAfterStore), edit->text()) << c.typed;
        form->LoadPage(SysParNode);
        EXPECT_EQ(QString::number(c.value), edit->text()) << c.typed;
    }

    edit->setText(QStringLiteral("86400"));
    ctl<QComboBox>("ComboBoxCALDIR")->setCurrentIndex(0);
    form->StorePage(SysParNode);
    // Index 0 clears bit 17 only: 0xFFFE0000 becomes 0xFFFC0000.
    EXPECT_EQ(0xFFFC0000u | 86400, calibrationWord());
}

// The three bytes after the calibration word hold the switches in bit 0, and their other bits must
// be kept: 0xFE becomes 0xFF. Bytes 7 onward are not edited by the page.
TEST_F(SysParPageTest, SwitchesKeepTheirBytesUnusedBits) {
    start();
    for (int i = 0; i < 3; ++i)
        form->Store.bytes[CalibrationWord + 4 + i] = 0xFE;
    for (int i = 7; i < ConfigurationStore::SysParSize; ++i)
        form->Store.bytes[CalibrationWord + i] = 0x33;
    form->selectNode(SysParNode);
    ctl<QComboBox>("ComboBoxBatteryType")->setCurrentIndex(1);
    ctl<QCheckBox>("CheckBoxFWUpdateEnable")->setChecked(true);
    ctl<QCheckBox>("CheckBoxCRCCheckDisable")->setChecked(true);
    form->selectNode(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0xFF, form->Store.bytes[CalibrationWord + 4 + i]) << i;
    for (int i = 7; i < ConfigurationStore::SysParSize; ++i)
        EXPECT_EQ(0x33, form->Store.bytes[CalibrationWord + i]) << i;

    // Clearing byte 4 turns the battery type back to index 0, while the CRC switch, held in
    // another byte, stays checked.
    form->Store.bytes[CalibrationWord + 4] = 0x00;
    form->selectNode(SysParNode);
    EXPECT_EQ(0, ctl<QComboBox>("ComboBoxBatteryType")->currentIndex());
    EXPECT_TRUE(ctl<QCheckBox>("CheckBoxCRCCheckDisable")->isChecked());
}

TEST_F(SysParPageTest, StoringNeverTouchesTheConfigurationImage) {
    start();
    const std::vector<std::uint8_t> before(form->Store.data(),
                                           form->Store.data() + ConfigurationStore::ImageSize);
    form->selectNode(SysParNode);
    ctl<QLineEdit>("EditCALVAL")->setText(QStringLiteral("5000"));
    ctl<QComboBox>("ComboBoxCALDIR")->setCurrentIndex(1);
    ctl<QComboBox>("ComboBoxBatteryType")->setCurrentIndex(1);
    ctl<QCheckBox>("CheckBoxFWUpdateEnable")->setChecked(true);
    ctl<QCheckBox>("CheckBoxCRCCheckDisable")->setChecked(true);
    form->selectNode(0);
    // Bit 17 for direction 1 and 5000 in the low bits; every other bit was 0.
    EXPECT_EQ(0u | 1u << 17 | 5000, calibrationWord());
    // Storing the page changes nothing in the configuration image.
    EXPECT_EQ(0, std::memcmp(before.data(), form->Store.data(), before.size()));
}

TEST_F(SysParPageTest, EditingIsOpenedOnceByTheWarningButton) {
    start();
    form->selectNode(SysParNode);
    auto* warning = ctl<QWidget>("Panel13");
    auto* allow = ctl<QPushButton>("Button1");
    auto* fields = ctl<QLineEdit>("EditCALVAL");
    EXPECT_FALSE(warning->isHidden());
    // isEnabledTo checks the field's enabled state relative to the form, independent of whether
    // the form itself is shown.
    EXPECT_FALSE(fields->isEnabledTo(form.get()));
    EXPECT_TRUE(ctl<QPushButton>("BitBtnReadSysPar")->isEnabled());
    EXPECT_FALSE(ctl<QPushButton>("BitBtnProgSysPar")->isEnabled()) << "open only after a successful read";

    allow->click();
    EXPECT_TRUE(warning->isHidden());
    // The button disables itself after one press.
    EXPECT_FALSE(allow->isEnabled());
    EXPECT_TRUE(fields->isEnabledTo(form.get()));

    // Visiting another node and coming back keeps the warning hidden.
    form->selectNode(10);
    form->selectNode(SysParNode);
    EXPECT_TRUE(warning->isHidden()) << "for the rest of the run";
}
