/*
 * Drives the input calibration dialog, the unit button of other sensor types, the leading-number
 * parser, the about box and the support mail link through the main window. A modal dialog's own
 * event loop blocks the click that opened it, so DialogAnswer answers it from a timer. Links are
 * recorded by replacing the window's openUrl hook after start. Expected numbers are written with
 * '.' and converted to the system decimal point before they are compared.
 */
#include "support/Typing.h"
#include "support/WindowFixture.h"

#include "window/Binding.h"
#include "window/SupportLinks.h"
#include "window/TFormCalibration.h"
#include "window/pages/InputPage.h"
#include "window/pages/RootPage.h"

#include <QAction>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

constexpr int FirstInputNode = 14;

// The scale edits hold locale-formatted numbers, so "9.98779" is expected as "9,98779" where the
// decimal point is a comma.
QString local(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale::system().decimalPoint());
}

// Runs `answer` on the next modal dialog the window opens, once it is shown; gives up when it goes out of
// scope, so that a dialog that never came cannot be answered by a later test.
class DialogAnswer {
public:
    // The zero-interval timer also ticks inside the dialog's exec loop. The first tick that finds
    // an active modal widget stops the timer before answering, so the answer runs once. The timer
    // is a member, so it dies with this object.
    explicit DialogAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                timer_.stop();
                answer_(dialog);
            }
        });
        timer_.start(0);
    }

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
};

void click(QWidget* w) {
    clickAt(w, w->rect().center());
}

} // namespace

class CalibrationAndAboutTest : public WindowFixture {
protected:
    std::vector<QUrl> opened;
    template <class W> W* ctl(const char* name) { return component<W>(form.get(), name); }
    void startRecordingLinks() {
        start();
        // Set after start() so that links clicked in these tests are recorded in `opened` rather
        // than opened.
        form->Dialogs.openUrl = [this](const QUrl& url) { opened.push_back(url); };
    }
    // The sensor type is chosen before InputReadout runs, and the raw value is shown after it. Raw
    // 2048 on a 0..100 scale is the reading 50.01 used by the first case below.
    void showInput(int sensorType, int raw) {
        form->show();
        form->selectNode(FirstInputNode);
        ctl<QComboBox>("ComboBoxSensType")->setCurrentIndex(sensorType);
        form->page<InputPage>()->InputReadout();
        form->page<InputPage>()->showCurrentValue(raw, true);
    }
};

TEST_F(CalibrationAndAboutTest, ScaledInputsShiftTheirScaleToTheTypedValue) {
    start();
    const struct {
        int sensorType;
        const char *scaleMin, *scaleMax; // the scale as the edits hold it before
        const char* typed;
        int key;
        const char *min, *max;
    } cases[] = {
        {2, "0", "100", "60", Qt::Key_Return, "9.98779", "109.9878"},   // the reading 50.01 becomes 60
        {4, "0", "100", "60,5", Qt::Key_Enter, "10.48779", "110.4878"}, // a comma is the decimal point
        {2, "0", "100", "60", Qt::Key_Escape, "0", "100"},              // Escape leaves the scale
        // Each text is read up to the first character that belongs to no number, an empty one as 0.
        {2, "-5x", "95,0 units", "60abc", Qt::Key_Return, "9.98779", "109.9878"},
        {2, "", "100", "60", Qt::Key_Return, "9.98779", "109.9878"},
    };
    // Typing 60 over the reading 50.01221 moves both ends by 9.98779. 0 becomes 9.98779, and 100
    // becomes 109.9878 as the edit shows it.
    for (const auto& c : cases) {
        showInput(c.sensorType, 2048);
        ctl<QLineEdit>("MaskEditMinVal")->setText(QString::fromUtf8(c.scaleMin));
        ctl<QLineEdit>("MaskEditMaxVal")->setText(QString::fromUtf8(c.scaleMax));
        QString title;
        DialogAnswer answer([&](QWidget* dialog) {
            title = dialog->windowTitle();
            auto* edit = component<QLineEdit>(dialog, "MaskEditNeedVal");
            EXPECT_EQ(QStringLiteral("0"), edit->text());
            edit->selectAll();
            typeText(edit, QString::fromUtf8(c.typed));
            pressKey(edit, c.key);
            // If the key in the edit has not already closed the dialog, the same key goes to the
            // dialog itself. Escape must then still leave the scale as it was.
            if (dialog->isVisible()) pressKey(dialog, c.key);
        });
        // This click returns only after the DialogAnswer has closed the dialog.
        click(ctl<QPushButton>("ButtonVoltPerc"));
        EXPECT_EQ(QStringLiteral("Калибровка входа"), title);
        EXPECT_EQ(local(c.min), ctl<QLineEdit>("MaskEditMinVal")->text()) << c.typed;
        EXPECT_EQ(local(c.max), ctl<QLineEdit>("MaskEditMaxVal")->text()) << c.typed;
    }
}

TEST_F(CalibrationAndAboutTest, OtherInputsToggleTheUnit) {
    start();
    for (int type : {0, 1}) {
        showInput(type, 1000);
        auto* unit = ctl<QPushButton>("ButtonVoltPerc");
        const QString first = unit->text();
        bool dialogOpened = false;
        // Any dialog that opens is rejected, so a wrong dialog fails the check instead of blocking
        // the test.
        DialogAnswer answer([&](QWidget* dialog) {
            dialogOpened = true;
            static_cast<QDialog*>(dialog)->reject();
        });
        click(unit);
        const QString second = unit->text();
        click(unit);
        EXPECT_EQ((QStringList{QStringLiteral("В"), QStringLiteral("%")}).contains(first), true);
        EXPECT_NE(first, second);
        EXPECT_EQ(first, unit->text());
        // Gives the timer one more tick, so that a dialog opened late is still noticed.
        QApplication::processEvents();
        EXPECT_FALSE(dialogOpened);
        // Closes any leftover modal dialog before the next sensor type is tried.
        if (QWidget* stray = QApplication::activeModalWidget()) static_cast<QDialog*>(stray)->reject();
    }
}

// A comma or a dot works as the decimal point and an exponent is read. Text after the number is
// ignored. Empty or non-numeric text gives 0, and ",5" gives 0.5.
TEST(LeadingNumberTest, ReadsTheNumberAtTheStart) {
    const std::pair<const char*, double> cases[] = {
        {"60", 60},    {"12,5", 12.5}, {"-3.25", -3.25}, {"7 V", 7},
        {"1e3", 1000}, {"", 0},        {"abc", 0},       {",5", 0.5},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(value, qrx::leadingNumber(QString::fromUtf8(text))) << text;
}

TEST_F(CalibrationAndAboutTest, TheAboutBoxShowsTheProgramAndItsLinks) {
    startRecordingLinks();
    form->Texts.AboutCaption = QStringLiteral("About");
    form->Texts.VersionsCaption = QStringLiteral("for device versions");
    QStringList seen;
    DialogAnswer answer([&](QWidget* box) {
        // Lets pending events run before the box's texts are read.
        QApplication::processEvents();
        seen << box->windowTitle() << component<QLabel>(box, "Label1")->text()
             << component<QLabel>(box, "Label3")->text() << component<QLabel>(box, "Label2")->text()
             << component<QPlainTextEdit>(box, "MemoVersionList")->toPlainText();
        // Label4 and Label5 each record one link, in this order, before OK closes the box.
        click(component<QLabel>(box, "Label4"));
        click(component<QLabel>(box, "Label5"));
        click(component<QPushButton>(box, "OKButton"));
    });
    // Returns only after OKButton has closed the box.
    form->About->trigger();
    EXPECT_EQ((QStringList{"About", "Конфигуратор GSM контроллера QRX417", "Ver. " QRX_PROJECT_VERSION,
                           "for device versions", "H.01.02\nH-VELKO.01.02\nH-VELKO.01.03\nH.01.04"}),
              seen);
    ASSERT_EQ(2u, opened.size());
    EXPECT_EQ(QUrl(QStringLiteral("https://www.example.com/")), opened[0]);
    EXPECT_EQ(QStringLiteral("mailto:support@example.com?subject=QRX417"),
              opened[1].toString(QUrl::FullyEncoded));
}

TEST_F(CalibrationAndAboutTest, TheSupportMailNamesTheController) {
    startRecordingLinks();
    auto subjectOf = [](const QUrl& url) {
        const QString s = url.toString(QUrl::FullyEncoded);
        // Takes everything after "?subject=" (9 characters) and percent-decodes it, so the
        // serial's CR LF compares as "\r\n".
        return QUrl::fromPercentEncoding(s.mid(s.indexOf(QStringLiteral("?subject=")) + 9).toUtf8());
    };
    // Before any identification the labels hold their placeholders, which name no controller either.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"--------", "QRX417, нет информации о версии устройства"},
        {"QRX417", "QRX417-H-h1.02-s1.04-2024-07-01-643-d1.1-IDi:ABCD\r\nEF-IMEI:356938035643809"},
    };
    const std::pair<const char*, const char*> labels[] = {
        {"iModificationLabel", "H"},   {"iHardVerLabel", "1.02"},
        {"iSoftVerLabel", "1.04"},     {"iDateLabel", "2024-07-01"},
        {"iLabelCountryCode", "643"},  {"iBLLabel", "1.1"},
        {"iLabelDevSN", "ABCD\r\nEF"}, {"iGSMIMEILabel", "356938035643809"},
    };
    // The subject joins these labels with dashes: modification, "h" with hardware, "s" with
    // software, date, country code, "d" with iBLLabel, then "IDi:" with the serial and "IMEI:"
    // with the IMEI.
    for (const auto& [name, text] : labels)
        ctl<QLabel>(name)->setText(QString::fromUtf8(text));
    for (const auto& c : cases) {
        opened.clear();
        ctl<QLabel>("iDeviceNameLabel")->setText(QString::fromUtf8(c.name));
        click(ctl<QPushButton>("Button21"));
        // Each click on Button21 opens exactly one link.
        ASSERT_EQ(1u, opened.size());
        EXPECT_EQ(QStringLiteral("mailto"), opened[0].scheme());
        EXPECT_EQ(QStringLiteral("support@example.com"), opened[0].path());
        EXPECT_EQ(QString::fromUtf8(c.expected), subjectOf(opened[0]));
    }
}
