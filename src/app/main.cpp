#include "app/SingleInstance.h"

#include "link/LineLog.h"
#include "store/Texts.h"
#include "store/ToolVersion.h"
#include "window/CloseOnSignal.h"
#include "window/QtLanguage.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstring>

namespace {
// The program's icon (the one the desktop entry names), drawn at the sizes window systems ask for; drawn
// here so that no icon plugin is needed.
QIcon programIcon() {
    QSvgRenderer drawing(QStringLiteral(":/window/qrxconf.svg"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
} // namespace

int main(int argc, char* argv[]) {
    // Answered before the window system is needed, so that it works on a machine without a display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("qrxconf %s\n", qrx::toolVersion().toUtf8().constData());
            return 0;
        }
    QApplication app(argc, argv);
    const QString title = QString::fromUtf8(qrx::InstanceTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(qrx::toolVersion());
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("qrxconf"));
    // Before the first box: the one that says another instance runs has Qt's buttons too.
    installQtTranslations();

    QCommandLineParser options;
    options.setApplicationDescription(QString::fromUtf8(qrx::WindowCaption));
    options.addHelpOption();
    options.addOption({QStringLiteral("version"), QStringLiteral("Shows the version of qrxconf and exits.")});
    const QCommandLineOption port(
        QStringLiteral("port"),
        QStringLiteral("Serial port for this run, in place of the one in QRXConfig.cfg."),
        QStringLiteral("NAME"));
    options.addOption(port);
    options.process(app);

    // QRX_LOG: every frame of the line into that file as well, as qrxctl --log writes it.
    if (const QString log = qEnvironmentVariable("QRX_LOG"); !log.isEmpty()) {
        QString error;
        if (!qrx::LineLog::openFile(log, &error)) std::fprintf(stderr, "qrxconf: %s\n", qPrintable(error));
    }

    SingleInstance instance(title);
    if (!instance.isFirst()) {
        instance.notifyRunning();
        QMessageBox::warning(nullptr, title, QStringLiteral("Программа уже запущена"));
        return 0;
    }

    TForm1 form;
    form.PortOverride = options.value(port);
    QObject::connect(&instance, &SingleInstance::activationRequested, &form, [&form] {
        form.showNormal();
        form.raise();
        form.activateWindow();
    });
    form.FormCreate();
    // SIGTERM (a shutdown, kill), SIGHUP (the terminal went) and Ctrl-C close the window as a close does.
    CloseOnSignal closer(form);
    form.show();
    return app.exec();
}
