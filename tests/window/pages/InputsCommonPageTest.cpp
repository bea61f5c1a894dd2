/*
 * Tests the common inputs page through the window fixture: each test calls start() and selects
 * node 13 to load the page from the byte image, and tests that check stores then select node 0 so
 * the page writes back. They cover how four lists pack into bytes 356 and 357 without touching
 * other bits or bytes, the lists' item texts, the port power hint, the optional picture file, and
 * a factory image round trip.
 */
#include "support/WindowFixture.h"

#include "store/DefaultImage.h"
#include "window/PictureBox.h"
#include "window/pages/InputsCommonPage.h"

#include <QComboBox>
#include <QFile>
#include <QImage>

#include <cstring>

using namespace qrx;

namespace {
constexpr int CommonNode = 13;
constexpr int PowerByte = 356;   // port power, loop power reset time, polling pause after arming
constexpr int PowerUpByte = 357; // polling pause after power-up in bits 0-2; bits 3-7 belong to no control
const char* const PictureFile = "QRX417-H-Inputs.wmf";
} // namespace

class InputsCommonPageTest : public WindowFixture {
protected:
    // Returns a reference into the store, so a test can seed a byte before the page loads it and
    // read it after the page stores.
    std::uint8_t& image(int offset) { return form->Store.bytes[offset]; }
    // Emits activated as a user pick would, since setCurrentIndex alone does not emit it; handlers
    // tied to that signal then run.
    static void pick(QComboBox* list, int item) {
        list->setCurrentIndex(item);
        Q_EMIT list->activated(item);
    }
};

TEST_F(InputsCommonPageTest, ListsShareTheirBytesAndLeaveTheRestAlone) {
    struct Case {
        int portPower, loopReset, afterArm, afterReset;
        std::uint8_t powerByte;
    };
    // The expected bytes imply bit 0 for port power, bits 1-3 for loop reset and bits 4-7 for the
    // after-arm pause, e.g. 1 | 0<<1 | 9<<4 = 0x91.
    const Case cases[] = {
        {1, 3, 0, 0, 0x07},  // factory
        {0, 7, 15, 7, 0xFE}, // every bit of 356 used
        {1, 0, 9, 2, 0x91},
    };
    start();
    image(PowerUpByte) = 0xA8; // bits 3-7 are kept
    image(358) = 0x5A;         // 358 and 359 belong to no page
    image(359) = 0xC3;
    for (const Case& c : cases) {
        form->selectNode(CommonNode);
        ctl<QComboBox>("ComboBoxPortPwrSensAllOn")->setCurrentIndex(c.portPower);
        ctl<QComboBox>("ComboBoxLoopPwrResetTime")->setCurrentIndex(c.loopReset);
        ctl<QComboBox>("ComboBoxNoScaningTimeAftArm")->setCurrentIndex(c.afterArm);
        ctl<QComboBox>("ComboBoxNoScaningTimeAftReset")->setCurrentIndex(c.afterReset);
        // Leaving the node is what stores the lists, so the byte checks follow it.
        form->selectNode(0);
        EXPECT_EQ(c.powerByte, image(PowerByte));
        EXPECT_EQ(0xA8 | c.afterReset, image(PowerUpByte));
        EXPECT_EQ(0x5A, image(358));
        EXPECT_EQ(0xC3, image(359));
        // Reselecting reloads the page from the stored bytes, checking the values survive a round
        // trip.
        form->selectNode(CommonNode);
        EXPECT_EQ(c.loopReset, ctl<QComboBox>("ComboBoxLoopPwrResetTime")->currentIndex());
        EXPECT_EQ(c.afterArm, ctl<QComboBox>("ComboBoxNoScaningTimeAftArm")->currentIndex());
    }
}

TEST_F(InputsCommonPageTest, ListsCarryTheControllersItems) {
    start();
    form->selectNode(CommonNode);
    // Each entry gives a list name, its expected item count, an item index and that item's text.
    expectListItems({
        {"ComboBoxPortPwrSensAllOn", 2, 0, "Зависит от режима (Охрана - включен, Наблюдение - выключен)"},
        {"ComboBoxPortPwrSensAllOn", 2, 1, "Питание всегда подано"},
        {"ComboBoxLoopPwrResetTime", 8, 7, "80  Sec."},
        {"ComboBoxNoScaningTimeAftArm", 16, 15, "150  Sec."},
        {"ComboBoxNoScaningTimeAftReset", 8, 0, "0 Sec."},
        {"ComboBoxNoScaningTimeAftReset", 8, 1, "15 Sec."},
        {"ComboBoxNoScaningTimeAftReset", 8, 2, "30  Sec."},
        {"ComboBoxNoScaningTimeAftReset", 8, 7, "105  Sec."},
    });
}

TEST_F(InputsCommonPageTest, PortPowerListNamesItsItemInItsHint) {
    start();
    // Bit 0 is clear, so the page loads item 0 and its hint should match that item's text.
    image(PowerByte) = 0x06; // "Зависит от режима ..."
    form->selectNode(CommonNode);
    auto* list = ctl<QComboBox>("ComboBoxPortPwrSensAllOn");
    EXPECT_EQ(list->itemText(0), list->toolTip());
    pick(list, 1);
    EXPECT_EQ(QStringLiteral("Питание всегда подано"), list->toolTip());
}

TEST_F(InputsCommonPageTest, APictureFileReplacesTheDrawingOnlyWhereItCanBeRead) {
    struct Case {
        const char* what;
        QByteArray contents; // empty: no file
        bool shown;
    };
    QByteArray png;
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QFile f(path(QStringLiteral("picture.png")));
        // The PNG is saved and read back so the readable case has real PNG bytes.
        ASSERT_TRUE(picture.save(&f, "PNG"));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        png = f.readAll();
    }
    // A placeable metafile header: this platform cannot draw it, so the drawing stays.
    const QByteArray metafile = QByteArray::fromHex("d7cdc69a0000000000004006c003e803000000003a5f");
    const Case cases[] = {{"no file", {}, false}, {"metafile", metafile, false}, {"readable", png, true}};
    for (const Case& c : cases) {
        // Each case starts with no picture file, and start() runs after the file is written, so
        // the page is built with that case's file.
        QFile::remove(path(QString::fromLatin1(PictureFile)));
        if (!c.contents.isEmpty()) {
            QFile f(path(QString::fromLatin1(PictureFile)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        }
        start();
        form->selectNode(CommonNode);
        PictureBox* picture = form->page<InputsCommonPage>()->ImageQRX417InsBase;
        // In every case the box stays visible with a nonzero width; only a readable file replaces
        // the built-in drawing.
        EXPECT_FALSE(picture->isHidden()) << c.what;
        EXPECT_EQ(c.shown, !picture->showsBuiltIn()) << c.what;
        EXPECT_GT(picture->sizeHint().width(), 0) << c.what;
    }
}

TEST_F(InputsCommonPageTest, FactoryImageStoresBackUnchanged) {
    start();
    form->selectNode(CommonNode);
    form->selectNode(0);
    // Only the first DefaultImage().size() bytes are compared.
    EXPECT_EQ(0, std::memcmp(DefaultImage().data(), form->Store.data(), DefaultImage().size()));
}
