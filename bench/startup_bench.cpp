// How long a person waits for the configurator's window: the time from starting the real qrxconf program to
// its main window mapped on an X display, beside the same for an empty Qt main window of the configurator's
// default size (this program in its --empty-window mode) and, where it is installed, CuteCom, another Qt
// program of the serial line. The programs start in turn, each in a fresh process with a scratch home and
// folder, so that they share the machine's load; the first start of each is a warm-up (the libraries come
// into the page cache) and is not counted. The resident memory is read 300 ms after the window is mapped,
// once it has painted. Runs under the X display DISPLAY names, or under an Xvfb of its own (1366x768) when
// none is set. Prints figures; never fails.
//   startup_bench [RUNS]   (7 by default)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The configurator's window at its default size: 925 x 554 below a menu bar of 19 pixels.
constexpr int DefaultWidth = 925, DefaultHeight = 573;
constexpr int MapTimeoutMs = 30000;
constexpr int SettleMs = 300;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The empty window draws no text, so it never loads the font database; with `withText` it has a menu bar,
// a tool bar and a status line with a few words, which is what any window of text pays before it shows.
int runEmptyWindow(int argc, char* argv[], bool withText) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (withText) {
        for (const char* title : {"File", "Edit", "Settings", "Controller", "?"})
            window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Entry"));
        QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
        for (const char* caption : {"Program", "Read", "Compare", "Restart"})
            tools->addAction(QString::fromLatin1(caption));
        window.statusBar()->addWidget(new QLabel(QStringLiteral("default.cnt")), 1);
        window.setCentralWidget(new QLabel(QStringLiteral("Device information")));
    }
    window.resize(DefaultWidth, DefaultHeight);
    window.show();
    return QApplication::exec();
}

// The resident memory of a process in MB, 0 where it cannot be read.
double residentMegabytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// An Xvfb of the benchmark's own on the first free display from :90 on, while none is named.
class OwnDisplay {
public:
    bool start() {
        for (int n = 90; n < 100; ++n) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            const QString name = QStringLiteral(":%1").arg(n);
            server_.start(QStringLiteral("Xvfb"), {name, QStringLiteral("-screen"), QStringLiteral("0"),
                                                   QStringLiteral("1366x768x24"), QStringLiteral("-nolisten"),
                                                   QStringLiteral("tcp")});
            if (!server_.waitForStarted(5000)) return false;
            for (int i = 0; i < 100; ++i) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    qputenv("DISPLAY", name.toLatin1());
                    return true;
                }
                QThread::msleep(50);
            }
            return false;
        }
        return false;
    }
    ~OwnDisplay() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        server_.waitForFinished(5000);
    }

private:
    QProcess server_;
};

// Watches the display's top-level windows being mapped.
class MapWatch {
public:
    bool connect() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) return false;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof name - 1, name), nullptr);
        if (atom) pidAtom_ = atom->atom;
        free(atom);
        xcb_flush(connection_);
        return true;
    }
    ~MapWatch() {
        if (connection_) xcb_disconnect(connection_);
    }

    // Waits until process `pid` maps a top-level window (one that says which process it belongs to, or
    // says nothing); false after the time-out or when the process ended first.
    bool waitForMap(qint64 pid, const QProcess& process) {
        QElapsedTimer waited;
        waited.start();
        pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (waited.elapsed() < MapTimeoutMs && process.state() != QProcess::NotRunning) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
                const bool ours = mapped && !map->override_redirect && belongsTo(map->window, pid);
                free(e);
                if (ours) return true;
            }
            poll(&fd, 1, 20);
        }
        return false;
    }

    // Drops the events of earlier runs.
    void drain() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(connection_))
            free(e);
    }

private:
    bool belongsTo(xcb_window_t window, qint64 pid) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        bool ours = true;
        if (p && xcb_get_property_value_length(p) == 4)
            ours = *static_cast<const uint32_t*>(xcb_get_property_value(p)) == uint32_t(pid);
        free(p);
        return ours;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
};

struct Program {
    const char* label;
    QString path;
    QStringList arguments;
    std::vector<double> shownMs, residentMb;
};

// One start of `p`: the time to its window mapped and its memory once painted; nothing when it never came.
std::optional<std::pair<double, double>> startOnce(const Program& p, MapWatch& watch) {
    QTemporaryDir home; // no settings, configuration or lock of the user's is read or written
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    watch.drain();
    QElapsedTimer t;
    t.start();
    process.start(p.path, p.arguments);
    if (!process.waitForStarted(10000)) return std::nullopt;
    const bool mapped = watch.waitForMap(process.processId(), process);
    const double shown = t.nsecsElapsed() / 1e6;
    QThread::msleep(SettleMs);
    const double resident = residentMegabytes(process.processId());
    // SIGTERM closes the configurator as a close does, in its scratch folder.
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (!mapped) return std::nullopt;
    return std::make_pair(shown, resident);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc > 1 && QByteArray(argv[1]) == "--empty-window") return runEmptyWindow(argc, argv, false);
    if (argc > 1 && QByteArray(argv[1]) == "--window-with-text") return runEmptyWindow(argc, argv, true);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 7;
    OwnDisplay display;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && !display.start()) {
        std::printf("no X display and no Xvfb to start: nothing measured\n");
        return 0;
    }
    MapWatch watch;
    if (!watch.connect()) {
        std::printf("cannot connect to the X display %s: nothing measured\n", qgetenv("DISPLAY").constData());
        return 0;
    }

    std::vector<Program> programs = {
        {"empty Qt main window",
         QCoreApplication::applicationFilePath(),
         {QStringLiteral("--empty-window")},
         {},
         {}},
        {"Qt window with text",
         QCoreApplication::applicationFilePath(),
         {QStringLiteral("--window-with-text")},
         {},
         {}},
        {"qrxconf", QStringLiteral(QRXCONF_PATH), {}, {}, {}},
    };
    if (const QString cutecom = QStandardPaths::findExecutable(QStringLiteral("cutecom")); !cutecom.isEmpty())
        programs.push_back({"CuteCom", cutecom, {}, {}, {}});
    else
        std::printf("cutecom is not installed: measured without it\n");

    for (Program& p : programs) // the warm-up
        if (!startOnce(p, watch)) {
            std::printf("%s did not map a window: nothing measured\n", p.label);
            return 0;
        }
    for (int run = 0; run < runs; ++run)
        for (Program& p : programs)
            if (const auto r = startOnce(p, watch)) {
                p.shownMs.push_back(r->first);
                p.residentMb.push_back(r->second);
            }

    const double empty = median(programs[0].shownMs);
    std::printf("window mapped after the process started (median of %d runs, display %s):\n", runs,
                qgetenv("DISPLAY").constData());
    for (const Program& p : programs)
        std::printf("  %-22s %7.1f ms  best %7.1f ms  %5.2f x empty  resident %5.1f MB\n", p.label,
                    median(p.shownMs),
                    p.shownMs.empty() ? 0.0 : *std::min_element(p.shownMs.begin(), p.shownMs.end()),
                    empty > 0 ? median(p.shownMs) / empty : 0.0, median(p.residentMb));
    const double withText = median(programs[1].shownMs);
    if (withText > 0)
        std::printf("  qrxconf / window with text  %5.2f x\n", median(programs[2].shownMs) / withText);
    if (programs.size() > 3 && !programs[3].shownMs.empty())
        std::printf("  qrxconf / CuteCom      %5.2f x\n",
                    median(programs[2].shownMs) / median(programs[3].shownMs));
    return 0;
}
