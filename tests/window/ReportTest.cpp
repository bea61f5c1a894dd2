// "Файл → Отчет о конфигурации...": the window's report holds what the pages show, the file it came from and
// the connected controller.
#include "support/FileBytes.h"
#include "support/PdfText.h"
#include "support/WindowFixture.h"

#include <QAction>
#include <QMenuBar>

namespace {

// Records what the window's report dialogs were asked and what they were told, by replacing the
// hooks in Dialogs with lambdas.
class ConfigurationReport : public WindowFixture {
protected:
    // reportAnswer is the path the file dialog returns; reportPreset holds the name the window
    // offered in it.
    QString reportAnswer, reportPreset;
    bool reportChangedOnly = false;
    // One entry each time the window announces a report it has written.
    QStringList reportsWritten; // what the window said it wrote
    // The answer to "open the report?", which decides whether openUrl is called.
    bool openReport = false;
    QList<QUrl> opened;

    // Hooks are installed after start(), so they replace whatever the window set up, and the test
    // owns every answer.
    TForm1& startWithReportAnswers() {
        start();
        form->Dialogs.reportFile = [this](QWidget*, const QString& preset, bool& changedOnly) {
            reportPreset = preset;
            changedOnly = reportChangedOnly;
            return reportAnswer;
        };
        form->Dialogs.reportWritten = [this](QWidget*, const QString&, const QString& path) {
            reportsWritten << path;
            return openReport;
        };
        form->Dialogs.openUrl = [this](const QUrl& url) { opened << url; };
        return *form;
    }
};

// An identity for a connected controller; hardware 0x1302 appears in the report as "13.02".
qrx::IdentityRecord connectedController() {
    qrx::IdentityRecord r;
    r.deviceName = QStringLiteral("QRX417");
    r.modification = QStringLiteral("H");
    r.hardware = 0x1302;
    r.firmware = 0x0102;
    r.imei = QStringLiteral("356938035643809");
    return r;
}

} // namespace

TEST_F(ConfigurationReport, HoldsWhatThePageShowsTheFileAndTheController) {
    TForm1& f = startWithReportAnswers();
    QAction* entry = nullptr;
    for (QAction* a : f.menuBar()->findChildren<QAction*>())
        if (a->text() == QStringLiteral("Отчет о конфигурации...")) entry = a;
    ASSERT_NE(nullptr, entry) << "no report entry in the menus";

    // Node 2 is "Соединение 1", whose phone field is filled in but not yet stored, to show the
    // report reads what the page shows.
    f.selectNode(2);
    ctl<QLineEdit>("MaskEditPhone")->setText(QStringLiteral("+79161234567")); // typed, not yet stored
    reportAnswer = path(QStringLiteral("site.pdf"));
    openReport = true;
    entry->trigger();
    // The file dialog is offered default.pdf, named after default.cnt, in native separators.
    EXPECT_EQ(QDir::toNativeSeparators(path(QStringLiteral("default.pdf"))), reportPreset);
    EXPECT_EQ(QStringList{reportAnswer}, reportsWritten) << "the window says where it wrote the report";
    EXPECT_EQ(QList<QUrl>{QUrl::fromLocalFile(reportAnswer)}, opened) << "and opens it when asked";
    openReport = false;
    const QString report = pdfText(reportAnswer);
    for (const char* text : {"Отчет о конфигурации контроллера QRX417", "Файл конфигурации: default.cnt",
                             "Контроллер: не подключен", "Соединение 1", "\"+79161234567\""})
        EXPECT_TRUE(report.contains(QString::fromUtf8(text))) << text;

    f.IdentityDisplay(connectedController());
    reportChangedOnly = true;
    // site.pdf already exists, so the window asks whether to replace it, and Yes lets the second
    // report overwrite it.
    replaceAnswer = QMessageBox::Yes;
    f.FileReport1Execute();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Файл уже существует, заменить?"), warnings[0].text);
    const QString changed = pdfText(reportAnswer);
    for (const char* text :
         {"Подключенный контроллер Устройство: QRX417", "GSM IMEI: 356938035643809", "Аппаратная вер.: 13.02",
          "Только параметры, отличающиеся от заводских", "Номер", "\"+79161234567\"", "Заводское"})
        EXPECT_TRUE(changed.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(changed.contains(QStringLiteral("Соединение 2")));

    f.IdentityDisplay(qrx::NoDeviceIdentity());
    // With No, the file is left byte for byte as it was.
    replaceAnswer = QMessageBox::No; // the report already there is kept
    const QByteArray kept = readAll(reportAnswer);
    f.FileReport1Execute();
    EXPECT_EQ(kept, readAll(reportAnswer));
    EXPECT_FALSE(f.ConnectedIdentity.has_value());

    warnings.clear();
    reportAnswer = path(QStringLiteral("no-folder/site.pdf"));
    f.FileReport1Execute();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Невозможно сохранить файл"), warnings[0].text);
    EXPECT_EQ(QStringLiteral("Отчет о конфигурации"), warnings[0].caption);
    // Two announcements come from the first report and the replaced one; the declined and the
    // failed attempts add none.
    EXPECT_EQ(2, reportsWritten.size()) << "a report not written is not announced";
    EXPECT_EQ(1, opened.size()) << "nor opened";
}
