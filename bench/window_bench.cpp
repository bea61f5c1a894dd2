// How quickly the configurator comes up and moves between pages: the time from starting the process to its
// main window shown (a fresh process each run, so loading the program counts) beside the same for an empty
// main window of the same size, the resident memory once shown, the median time of a page's first showing
// (pages are built then) and of one page switch between pages built (store the page left, prepare, load and
// paint the next) over every node of the tree. Runs on whatever
// platform QT_QPA_PLATFORM names (the display's when DISPLAY is set, offscreen otherwise). Prints figures;
// never fails.
//   window_bench [RUNS]   (7 by default)
#include "window/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int SwitchRounds = 3; // every node this many times

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Says when the window has been painted for the first time.
class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted = true;
        return false;
    }
};

// The resident memory of this process in MB (Linux), 0 where it cannot be read.
double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

void waitForPaint(QWidget& window) {
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    while (!paint.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.removeEventFilter(&paint);
    std::printf("shown %.1f\n", residentMegabytes());
    std::fflush(stdout);
}

// The yardstick: an empty main window of the configurator's size.
int runEmptyWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(925, 573);
    waitForPaint(window);
    std::printf("switch 0 0 0 0 0\n");
    return 0;
}

// The measured process: starts the window as qrxconf does, reports "shown" once it is painted, then switches
// pages and reports the median switch in microseconds.
int runWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTemporaryDir scratch; // no user file is read or written
    QDir::setCurrent(scratch.path());
    TForm1 form{DialogHooks{}};
    form.FormCreate();
    waitForPaint(form);

    // Pages are built when first shown: the first round builds them, the rounds after it switch between
    // pages built.
    std::vector<double> firsts, switches;
    QElapsedTimer t;
    for (int round = 0; round <= SwitchRounds; ++round)
        for (int node = 1; node <= 40; ++node) {
            t.start();
            form.selectNode(node);
            QApplication::processEvents();
            (round == 0 ? firsts : switches).push_back(t.nsecsElapsed() / 1000.0);
        }
    std::printf("switch %.0f %zu %.0f %.0f %.0f\n", median(switches), switches.size(),
                *std::max_element(switches.begin(), switches.end()), median(firsts),
                *std::max_element(firsts.begin(), firsts.end()));
    std::fflush(stdout);
    return 0;
}

} // namespace

struct Starts {
    std::vector<double> starts, switchMedians, memory, firstShowMedians;
    double slowestSwitch = 0, slowestFirstShow = 0;
    int switchCount = 0;
};

// Starts `mode` `runs` times, each in a fresh process; empty when it does not come up.
Starts measure(const char* mode, int runs) {
    Starts r;
    for (int i = 0; i < runs; ++i) {
        QProcess window;
        window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        window.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
        while (!window.canReadLine() && window.waitForReadyRead(30000)) {
        }
        const QList<QByteArray> shown = window.readLine().trimmed().split(' ');
        if (shown.first() != "shown") {
            std::fprintf(stderr, "the window (%s) did not come up\n", mode);
            return {};
        }
        r.starts.push_back(t.nsecsElapsed() / 1e6);
        if (shown.size() > 1) r.memory.push_back(shown[1].toDouble());
        while (!window.canReadLine() && window.waitForReadyRead(60000)) {
        }
        const QList<QByteArray> fields = window.readLine().trimmed().split(' ');
        if (fields.size() == 6 && fields[2].toInt() > 0) {
            r.switchMedians.push_back(fields[1].toDouble() / 1000.0);
            r.switchCount = fields[2].toInt();
            r.slowestSwitch = std::max(r.slowestSwitch, fields[3].toDouble() / 1000.0);
            r.firstShowMedians.push_back(fields[4].toDouble() / 1000.0);
            r.slowestFirstShow = std::max(r.slowestFirstShow, fields[5].toDouble() / 1000.0);
        }
        window.waitForFinished(30000);
    }
    return r;
}

int main(int argc, char* argv[]) {
    if (argc > 1 && QByteArray(argv[1]) == "--window") return runWindow(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--empty-window") return runEmptyWindow(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QByteArray platform =
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? QByteArray("xcb") : qgetenv("QT_QPA_PLATFORM");
    const Starts empty = measure("--empty-window", runs);
    const Starts window = measure("--window", runs);
    if (empty.starts.empty() || window.starts.empty()) return 0;
    std::printf("empty main window shown   median %7.1f ms   best %7.1f ms   resident %5.1f MB\n",
                median(empty.starts), *std::min_element(empty.starts.begin(), empty.starts.end()),
                empty.memory.empty() ? 0.0 : median(empty.memory));
    std::printf("configurator shown        median %7.1f ms   best %7.1f ms   resident %5.1f MB\n",
                median(window.starts), *std::min_element(window.starts.begin(), window.starts.end()),
                window.memory.empty() ? 0.0 : median(window.memory));
    std::printf("configurator / empty      %.2f times   (%d runs each, platform %s)\n",
                median(window.starts) / median(empty.starts), runs, platform.constData());
    if (!window.switchMedians.empty()) {
        std::printf("a page's first showing    median %7.2f ms   slowest %6.1f ms   (nodes 1-40, building "
                    "each page once)\n",
                    median(window.firstShowMedians), window.slowestFirstShow);
        std::printf("one page switch           median %7.2f ms   slowest %6.1f ms   (%d switches a run, "
                    "nodes 1-40, pages built)\n",
                    median(window.switchMedians), window.slowestSwitch, window.switchCount);
    }
    return 0;
}
