#pragma once

// The window as the window benchmarks drive it: offscreen unless QT_QPA_PLATFORM names a platform, working in
// a temporary folder (default.cnt and the settings land there), warnings answered with OK, the start-up timer
// stopped, and its port set to `link` inside that folder, where qrx-sim is started with --link.
#include "support/SimProcess.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

// Before the QApplication exists.
inline void useOffscreenUnlessNamed() {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
}

struct WindowOnSim {
    QTemporaryDir dir;
    QString link;
    DialogHooks hooks;
    std::unique_ptr<TForm1> form;

    WindowOnSim() {
        QDir::setCurrent(dir.path());
        link = dir.filePath(QStringLiteral("qrx"));
        hooks.warning = [](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        };
        form = std::make_unique<TForm1>(hooks);
        form->FormCreate();
        form->RestartTimer->stop();
        form->setPortName(link);
    }

    // qrx-sim paced like a 19200-baud cable on `link`, with more options.
    std::unique_ptr<SimProcess> startSim(const QStringList& options = {}) const {
        return std::make_unique<SimProcess>(
            QStringList{QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--link"), link} +
            options);
    }
};
