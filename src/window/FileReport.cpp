// "Файл → Отчет о конфигурации...": the window's front end of the configuration report.
#include "report/ConfigReport.h"
#include "window/ReportDialog.h"
#include "window/TForm1.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

void TForm1::FileReport1Execute() {
    const QString title = ReportDialog::caption();
    // The page on screen holds what was typed there last; the report shows it.
    StorePage(selectedNode());
    // Loading the page again right after storing it makes the screen show what was stored, which
    // is the image the report reads.
    LoadPage(selectedNode());
    const QString source = statusText(0);
    // A relative source name is resolved against StartDirectory. The extension is replaced by
    // .pdf: "conf/a.b.cfg" gives ".../conf/a.b.pdf", because completeBaseName keeps "a.b".
    const QFileInfo sourceInfo(QDir(StartDirectory).absoluteFilePath(source));
    const QString preset = QDir::toNativeSeparators(sourceInfo.absolutePath() + QLatin1Char('/') +
                                                    sourceInfo.completeBaseName() + QStringLiteral(".pdf"));
    bool changedOnly = false;
    const QString path = Dialogs.reportFile(this, preset, changedOnly);
    if (path.isEmpty()) return;
    // An existing file is replaced only after a Yes; any other answer ends without writing.
    if (QFileInfo::exists(path) && warning(title, QStringLiteral("Файл уже существует, заменить?"),
                                           QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    qrx::ReportInput in;
    in.image = Store.data();
    in.fileName = source;
    in.date = QDateTime::currentDateTime();
    in.identity = ConnectedIdentity;
    in.changedOnly = changedOnly;
    if (!qrx::writeReportPdf(path, in)) {
        warning(title, QStringLiteral("Невозможно сохранить файл"), QMessageBox::Ok);
        return;
    }
    // Either hook may be empty; then nothing is asked or opened.
    if (Dialogs.reportWritten && Dialogs.reportWritten(this, title, path) && Dialogs.openUrl)
        Dialogs.openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}
