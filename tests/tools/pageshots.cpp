// Renders the main window once per navigation node into PNG files, for looking at the pages as a user
// would: pageshots OUTDIR [LANGUAGE-FILE] [NODE...]. With a language file (a "lng.txt" such as
// lng/en/lng.txt) the window starts in that language. The about box and the calibration dialog are rendered
// too (about.png, calibration.png), and the key table (node12-keys.png). Runs in a scratch folder so no user
// file is touched.
#include "window/TAboutBox.h"
#include "window/TForm1.h"
#include "window/TFormCalibration.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);
    int next = 2;
    QString languageFile;
    if (argc > 2 && QFileInfo(QString::fromLocal8Bit(argv[2])).isFile())
        languageFile = QFileInfo(QString::fromLocal8Bit(argv[next++])).absoluteFilePath();
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    if (!languageFile.isEmpty() && !QFile::copy(languageFile, scratch.filePath(QStringLiteral("lng.txt"))))
        return 3;
    DialogHooks quiet;
    TForm1 form(quiet);
    form.FormCreate();
    form.show();
    QList<int> nodes;
    for (int i = next; i < argc; ++i)
        nodes << QString::fromLocal8Bit(argv[i]).toInt();
    if (nodes.isEmpty())
        for (int i = 0; i < 41; ++i)
            nodes << i;
    for (int n : nodes) {
        form.selectNode(n);
        app.processEvents();
        form.grab().save(QStringLiteral("%1/node%2.png").arg(out).arg(n, 2, 10, QLatin1Char('0')));
    }

    // The key table lives on the arming input page's second sheet.
    form.selectNode(12);
    if (auto* sheets = form.findChild<QTabWidget*>(QStringLiteral("PageControlArmIn"))) {
        sheets->setCurrentIndex(1);
        app.processEvents();
        form.grab().save(out + QStringLiteral("/node12-keys.png"));
    }

    TAboutBox about(&form, form.windowTitle(), form.SupportedVersions);
    about.setWindowTitle(form.Texts.AboutCaption);
    about.VersionCaption = form.Texts.VersionsCaption;
    about.show();
    app.processEvents();
    about.grab().save(out + QStringLiteral("/about.png"));
    TFormCalibration calibration(&form);
    calibration.show();
    app.processEvents();
    calibration.grab().save(out + QStringLiteral("/calibration.png"));
    return 0;
}
