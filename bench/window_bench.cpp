// How quickly the configurator comes up and moves between pages: the time from starting the process to its
// main window shown (a fresh process each run, so loading the program counts), and the median time of one
// page switch (store the page left, prepare, load and paint the next) over every node of the tree. Runs on
// whatever platform QT_QPA_PLATFORM names (offscreen when it names none). Prints figures; never fails.
//   window_bench [RUNS]
#include "window/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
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

// The measured process: starts the window as qrxconf does, reports "shown" once it is painted, then switches
// pages and reports the median switch in microseconds.
int runWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTemporaryDir scratch; // no user file is read or written
    QDir::setCurrent(scratch.path());
    TForm1 form{DialogHooks{}};
    FirstPaint paint;
    form.installEventFilter(&paint);
    form.FormCreate();
    form.show();
    while (!paint.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("shown\n");
    std::fflush(stdout);

    std::vector<double> switches;
    QElapsedTimer t;
    for (int round = 0; round < SwitchRounds; ++round)
        for (int node = 1; node <= 40; ++node) {
            t.start();
            form.selectNode(node);
            QApplication::processEvents();
            switches.push_back(t.nsecsElapsed() / 1000.0);
        }
    std::printf("switch %.0f %zu %.0f\n", median(switches), switches.size(),
                *std::max_element(switches.begin(), switches.end()));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && QByteArray(argv[1]) == "--window") return runWindow(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::vector<double> starts, switchMedians;
    double slowestSwitch = 0;
    int switchCount = 0;
    for (int i = 0; i < runs; ++i) {
        QProcess window;
        window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer t;
        t.start();
        window.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--window")});
        while (!window.canReadLine() && window.waitForReadyRead(30000)) {
        }
        if (window.readLine().trimmed() != "shown") {
            std::fprintf(stderr, "the window did not come up\n");
            return 0;
        }
        starts.push_back(t.nsecsElapsed() / 1e6);
        while (!window.canReadLine() && window.waitForReadyRead(60000)) {
        }
        const QList<QByteArray> fields = window.readLine().trimmed().split(' ');
        if (fields.size() == 4) {
            switchMedians.push_back(fields[1].toDouble() / 1000.0);
            switchCount = fields[2].toInt();
            slowestSwitch = std::max(slowestSwitch, fields[3].toDouble() / 1000.0);
        }
        window.waitForFinished(30000);
    }
    std::printf("start to window shown   median %7.1f ms   best %7.1f ms   (%zu runs, platform %s)\n",
                median(starts), *std::min_element(starts.begin(), starts.end()), starts.size(),
                qgetenv("QT_QPA_PLATFORM").constData());
    if (!switchMedians.empty())
        std::printf(
            "one page switch         median %7.2f ms   slowest %6.1f ms   (%d switches a run, nodes 1-40)\n",
            median(switchMedians), slowestSwitch, switchCount);
    return 0;
}
