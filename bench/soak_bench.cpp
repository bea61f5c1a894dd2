// A long run of the window against one controller: the window (offscreen) polls qrx-sim, paced like a
// 19200-baud cable, for SECONDS, and every few seconds runs a command (read, then compare, in turn) as the
// menu does. Prints the polling cycles, the commands and how many failed, the resident memory at the start
// and the end (VmRSS) and the number of threads; never fails.
//   soak_bench [SECONDS [COMMAND_EVERY_SECONDS]]   (default 60 and 5)
#include "commands/TMainPanelControl.h"
#include "support/SimProcess.h"
#include "support/Waiting.h"
#include "window/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// A line of /proc/self/status, e.g. "VmRSS" in kB or "Threads".
long statusField(const char* name) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int every = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    const QString link = dir.filePath(QStringLiteral("qrx"));
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--link"), link});
    if (!sim.started()) {
        std::printf("soak: the simulator did not start\n");
        return 0;
    }

    DialogHooks hooks;
    hooks.warning = [](QWidget*, const QString&, const QString&, QMessageBox::StandardButtons) {
        return QMessageBox::Ok;
    };
    TForm1 form(hooks);
    form.FormCreate();
    form.Timer2->stop();
    form.setPortName(link);
    form.StartPolling();
    if (!waitUntil([&] { return form.Connected(); }, 20000)) {
        std::printf("soak: the window did not find the controller\n");
        form.StopPolling();
        return 0;
    }
    const long rssStart = statusField("VmRSS");
    const long threadsStart = statusField("Threads");
    auto* action = form.findChild<QLabel*>(QStringLiteral("ActionName"));

    long cycles = 0, commands = 0, failures = 0;
    const auto countCycles = [&] {
        if (form.MonitorThread) cycles += form.MonitorThread->Cycles;
    };
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < seconds * 1000LL) {
        waitUntil(
            [&] {
                return run.elapsed() >= std::min<qint64>(seconds * 1000LL, (commands + 1) * every * 1000LL);
            },
            seconds * 1000 + 1000, 20000);
        if (run.elapsed() >= seconds * 1000LL) break;
        countCycles(); // the command replaces the polling thread by a fresh one
        (commands % 2 == 0 ? form.ReadConf : form.CompareConf)->trigger();
        ++commands;
        if (action->palette().color(QPalette::WindowText) == QColor(255, 0, 0)) {
            ++failures;
            std::printf("command %ld failed: %s\n", commands, qPrintable(action->text()));
        }
    }
    countCycles();
    const long rssEnd = statusField("VmRSS");
    const long threadsEnd = statusField("Threads");
    form.StopPolling();
    std::printf("soak %d s: %ld polling cycles, %ld commands (read and compare in turn), %ld failed\n",
                seconds, cycles, commands, failures);
    std::printf("resident memory %ld kB at the start, %ld kB at the end (%+ld kB)\n", rssStart, rssEnd,
                rssEnd - rssStart);
    std::printf("threads %ld at the start, %ld at the end; %d after polling stopped\n", threadsStart,
                threadsEnd, int(statusField("Threads")));
    return 0;
}
