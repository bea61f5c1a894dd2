/*
 * Checks how the main window shows a controller's identity record and how it treats texts that
 * look like markup. IdentityDisplay fills the identity labels and status panel 2 from the record;
 * NoDeviceIdentity() brings back the dash placeholders. The second test builds every page and
 * several dialogs as children of the window, so a single findChildren call reaches all their
 * labels.
 */
#include "support/WindowFixture.h"

#include "link/Records.h"
#include "store/DefaultImage.h"
#include "window/DifferencesDialog.h"
#include "window/ReportDialog.h"
#include "window/TAboutBox.h"
#include "window/TFormCOMPortConfig.h"
#include "window/TFormCalibration.h"
#include "window/TFormClearConfig.h"

class IdentityDisplay : public WindowFixture {};

TEST_F(IdentityDisplay, StartsWithPlaceholdersAndShowsWhateverItIsGiven) {
    TForm1& f = start();
    EXPECT_EQ(QStringLiteral("- - - - - - - -"), ctl<QLabel>("iDeviceNameLabel")->text());
    EXPECT_EQ(QStringLiteral("Устройство:"), ctl<QLabel>("Label48")->text());

    qrx::IdentityRecord r;
    r.deviceName = QStringLiteral("QRX417");
    r.modification = QStringLiteral("H");
    // Each version word is shown as its high and low byte in two hex digits each, joined by a dot:
    // 0x1302 becomes "13.02" and 0x00AB becomes "00.AB".
    r.hardware = 0x1302;
    r.firmware = 0x0102;
    r.bootLoader = 0x00AB;
    r.date = QStringLiteral("01.02.2025");
    r.countryCode = QStringLiteral("RU");
    // The four bound ids appear in iLabelDevSNLocked as ten-digit zero-padded numbers, two per
    // line, the second line after "\r\n ".
    r.boundId = {1, 2, 3, 4};
    r.imei = QStringLiteral("356938035643809");
    f.IdentityDisplay(r);
    struct Row {
        const char* label;
        QString text;
    };
    const Row rows[] = {
        {"iDeviceNameLabel", QStringLiteral("QRX417")},
        {"iModificationLabel", QStringLiteral("H")},
        {"iHardVerLabel", QStringLiteral("13.02")},
        {"iSoftVerLabel", QStringLiteral("01.02")},
        {"iBLLabel", QStringLiteral("00.AB")},
        {"iDateLabel", QStringLiteral("01.02.2025")},
        {"iLabelCountryCode", QStringLiteral("RU")},
        {"iLabelDevSNLocked", QStringLiteral("0000000001 0000000002\r\n 0000000003 0000000004")},
        {"iGSMIMEILabel", QStringLiteral("356938035643809")},
        {"iLabelDevSN",
         QStringLiteral("- - - - - - - -  - - - - - - - -\r\n  - - - - - - - -  - - - - - - - -")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.text, ctl<QLabel>(row.label)->text()) << row.label;
    // Panel 2 joins the modification and the firmware version: "H", a dot, then "01.02".
    EXPECT_EQ(QStringLiteral("H.01.02"), f.statusText(2));

    // With no device, the locked-id label becomes 48 spaces and a single dash, and panel 2 shows
    // dashes in place of each part.
    f.IdentityDisplay(qrx::NoDeviceIdentity());
    EXPECT_EQ(QStringLiteral("--------"), ctl<QLabel>("iDeviceNameLabel")->text());
    EXPECT_EQ(QStringLiteral("--.--"), ctl<QLabel>("iHardVerLabel")->text());
    EXPECT_EQ(QString(48, QLatin1Char(' ')) + QLatin1Char('-'), ctl<QLabel>("iLabelDevSNLocked")->text());
    EXPECT_EQ(QStringLiteral("--------.--.--"), f.statusText(2));
}

// What the controller, a file or the language file says is shown as it is: an IMEI of "<h1>BIG</h1>" is no
// heading. Every label of the window and of its dialogs, the status bar's panels included, shows plain text.
TEST_F(IdentityDisplay, ControllerTextsAreShownAsPlainText) {
    TForm1& f = start();
    qrx::IdentityRecord r = qrx::NoDeviceIdentity();
    // Both strings would render as markup under rich text, so an unchanged text proves the labels
    // show them literally.
    r.imei = QStringLiteral("<h1>BIG</h1>");
    r.modification = QStringLiteral("<b>H</b>");
    f.IdentityDisplay(r);
    EXPECT_EQ(QStringLiteral("<h1>BIG</h1>"), ctl<QLabel>("iGSMIMEILabel")->text());
    EXPECT_EQ(QStringLiteral("<b>H</b>.--.--"), f.statusText(2));

    const auto* image = qrx::DefaultImage().data();
    // Every dialog is parented to f so that f's findChildren reaches its labels; the unique_ptrs
    // delete them when the test ends.
    const std::unique_ptr<QWidget> dialogs[] = {
        std::make_unique<TAboutBox>(&f, QStringLiteral("QRX417"), QStringList{QStringLiteral("H.01.02")}),
        std::make_unique<TFormCOMPortConfig>(f, &f),
        std::make_unique<TFormCalibration>(&f),
        std::make_unique<TFormClearConfig>(&f),
        std::make_unique<DifferencesDialog>(&f, image, image),
        std::make_unique<ReportDialog>(&f, QStringLiteral("report.pdf")),
    };
    // Every page is built first so its labels exist; the count above 100 guards against a search
    // that found too few labels to mean anything.
    f.buildAllPages();
    const QList<QLabel*> labels = f.findChildren<QLabel*>();
    EXPECT_GT(labels.size(), 100);
    for (const QLabel* label : labels)
        EXPECT_EQ(Qt::PlainText, label->textFormat())
            << label->objectName().toStdString() << ": " << label->text().toStdString();
}
