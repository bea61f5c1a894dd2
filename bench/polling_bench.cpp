// How soon the window's polling finds a controller that appears: the window polls a port where nothing
// answers, then qrx-sim (paced like a 19200-baud cable) starts on that path, and the time until the root page
// shows it connected (identity shown, status panel 1 naming the port) is measured from the moment the
// simulator's terminal exists. Target: one polling cycle (100 ms sleep; a read of a port that is not there
// fails at once) plus one identity exchange, measured here on its own. Prints figures; never fails.
//   polling_bench [RUNS]
#include "WindowOnSim.h"
#include "link/TReadData.h"
#include "support/Waiting.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double SleepMs = 100.0;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenUnlessNamed();
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    WindowOnSim window;
    TForm1& form = *window.form;
    const QString& link = window.link;

    // One identity exchange on its own, for the target.
    std::vector<double> identity;
    {
        const auto sim = window.startSim();
        for (int i = 0; i < runs; ++i) {
            QByteArray bytes(88, '\0');
            qrx::RecordingSink sink;
            qrx::TReadData w(&sink, link, 88, reinterpret_cast<std::uint8_t*>(bytes.data()),
                             qrx::OpReadIdentity);
            QElapsedTimer t;
            t.start();
            w.execute();
            identity.push_back(t.nsecsElapsed() / 1e6);
        }
    }

    form.StartPolling();
    auto* name = form.findChild<QLabel*>(QStringLiteral("iDeviceNameLabel"));
    const auto connected = [&] {
        return name->text() == QLatin1String("QRX417") && form.statusText(1) != QLatin1String("NC");
    };
    std::vector<double> fromReady, fromSpawn;
    for (int i = 0; i < runs; ++i) {
        if (!waitUntil([&] { return !connected(); }, 20000)) break;
        // Start at a random point of the searching cycle.
        QThread::msleep(37 * i % 100);
        QElapsedTimer spawn;
        spawn.start();
        const auto sim = window.startSim();
        QElapsedTimer ready;
        ready.start();
        const double startup = spawn.nsecsElapsed() / 1e6;
        if (!waitUntil(connected, 20000, 200)) {
            std::printf("run %d: the window did not show the controller\n", i);
            continue;
        }
        fromReady.push_back(ready.nsecsElapsed() / 1e6);
        fromSpawn.push_back(startup + fromReady.back());
    }
    form.StopPolling();
    if (fromReady.empty()) return 0;
    const double target = SleepMs + median(identity);
    std::printf("identity exchange            median %7.1f ms\n", median(identity));
    std::printf(
        "connected after the sim's terminal appeared: median %7.1f ms, worst %7.1f ms   target %7.1f ms"
        "   ratio %.2f   (%zu runs)\n",
        median(fromReady), *std::max_element(fromReady.begin(), fromReady.end()), target,
        median(fromReady) / target, fromReady.size());
    std::printf("connected after the sim's process was spawned: median %7.1f ms\n", median(fromSpawn));
    return 0;
}
