// Renders the main window once per navigation node into PNG files, for looking at the pages as a user
// would: pageshots OUTDIR [NODE...]. Runs in a scratch folder so no user file is touched.
#include "window/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);
    QTemporaryDir scratch;
    QDir::setCurrent(scratch.path());
    DialogHooks quiet;
    TForm1 form(quiet);
    form.FormCreate();
    form.show();
    QList<int> nodes;
    for (int i = 2; i < argc; ++i)
        nodes << QString::fromLocal8Bit(argv[i]).toInt();
    if (nodes.isEmpty())
        for (int i = 0; i < 41; ++i)
            nodes << i;
    for (int n : nodes) {
        form.selectNode(n);
        app.processEvents();
        form.grab().save(QStringLiteral("%1/node%2.png").arg(out).arg(n, 2, 10, QLatin1Char('0')));
    }
    return 0;
}
