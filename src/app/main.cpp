#include "app/SingleInstance.h"

#include "files/LanguageFile.h"
#include "link/LineLog.h"
#include "store/Texts.h"
#include "store/ToolVersion.h"
#include "window/CloseOnSignal.h"
#include "window/TForm1.h"
#include "window/WindowLanguage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>

#include <cstdio>
#include <cstring>

namespace {
// The program's icon (the one the desktop entry names), drawn at the sizes window systems ask a window for;
// drawn here so that no icon plugin is needed. Larger pictures (task switchers, menus of programs) come from
// the installed scalable icon; drawing them at every start would cost more than all the others together.
QIcon programIcon() {
    QSvgRenderer drawing(QStringLiteral(":/window/qrxconf.svg"));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}
const QCommandLineOption
    PortOption(QStringLiteral("port"),
               QStringLiteral("Serial port for this run, in place of the one in QRXConfig.cfg."),
               QStringLiteral("NAME"));

// The options, in English throughout: Qt's translations, which would put its own lines of the help into
// Russian, are installed only after parsing.
void describeOptions(QCommandLineParser& options) {
    options.setApplicationDescription(QStringLiteral("GSM controller configurator ") +
                                      QString::fromUtf8(qrx::SupportedDeviceName));
    options.addHelpOption();
    options.addOption({QStringLiteral("version"), QStringLiteral("Shows the version of qrxconf and exits.")});
    options.addOption(PortOption);
    options.addPositionalArgument(QStringLiteral("FILE"),
                                  QStringLiteral("Configuration file (*.cnt) to open, as File > Open would."),
                                  QStringLiteral("[FILE]"));
}

} // namespace

int main(int argc, char* argv[]) {
    // Answered before the window system is needed, so that they work on a machine without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("qrxconf %s\n", qrx::toolVersion().toUtf8().constData());
            return 0;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ||
            std::strcmp(argv[i], "-?") == 0 || std::strcmp(argv[i], "--help-all") == 0) {
            QCoreApplication core(argc, argv);
            QCommandLineParser options;
            describeOptions(options);
            options.process(core); // prints the help and exits
        }
    }
    QApplication app(argc, argv);
    const QString title = QString::fromUtf8(qrx::InstanceTitle);
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(qrx::toolVersion());
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("qrxconf"));

    QCommandLineParser options;
    describeOptions(options);
    options.process(app);
    // Before the first box: the one that says another instance runs has Qt's buttons too. The window speaks
    // English exactly when a language file is in force, as it will find it.
    windowlanguage::use(qrx::language::readLanguageFile(QString::fromLatin1(qrx::language::FileName))
                            ? windowlanguage::Language::English
                            : windowlanguage::Language::Russian);

    // QRX_LOG: every frame of the line into that file as well, as qrxctl --log writes it.
    if (const QString log = qEnvironmentVariable("QRX_LOG"); !log.isEmpty()) {
        if (const qrx::StepResult opened = qrx::LineLog::openFile(log); !opened.ok())
            std::fprintf(stderr, "qrxconf: %s\n", qPrintable(opened.error));
    }

    SingleInstance instance(title);
    if (!instance.isFirst()) {
        instance.notifyRunning();
        QMessageBox::warning(nullptr, title,
                             windowlanguage::translated(QStringLiteral("Программа уже запущена")));
        return 0;
    }

    TForm1 form;
    form.PortOverride = options.value(PortOption);
    QObject::connect(&instance, &SingleInstance::activationRequested, &form, [&form] {
        // Back from the task bar as it was left, maximised or not.
        form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
        form.show();
        form.raise();
        form.activateWindow();
    });
    form.FormCreate();
    // SIGTERM (a shutdown, kill), SIGHUP (the terminal went) and Ctrl-C close the window as a close does.
    CloseOnSignal closer(form);
    const bool maximised = form.placeWindow(form.screen()->availableGeometry());
    if (maximised)
        form.showMaximized();
    else
        form.show();
    // A file named on the command line (a file manager passes the one opened with us) replaces default.cnt
    // as "Открыть" would: a refused one says why, and default.cnt stays the working configuration.
    if (!options.positionalArguments().isEmpty()) form.openConfigFile(options.positionalArguments().first());
    return app.exec();
}
