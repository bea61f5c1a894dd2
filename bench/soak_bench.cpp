// A long run of polling against a controller whose line misbehaves: the window (offscreen) polls qrx-sim,
// paced like a 19200-baud cable, for CYCLES polling cycles. Every few cycles (at random, from SEED) a fault
// of the table below hits the next requests, and every COMMAND_EVERY cycles a command runs as the menu does
// (read, then compare, in turn; 0: none). The resident memory is read at each quarter of the run: it must not
// grow with the number of cycles. Prints cycles, faults, how often the controller was lost and found again,
// the commands, memory (at each quarter, the peak, the growth over the last three quarters) and the
// threads; never fails.
//   soak_bench [CYCLES [SEED [COMMAND_EVERY]]]   (default 1000, 1, 250)
#include "WindowOnSim.h"
#include "commands/PollingThread.h"
#include "support/Waiting.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// A line of /proc/self/status, e.g. "VmRSS" or "VmHWM" in kB, or "Threads".
long statusField(const char* name) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toLong();
    return -1;
}

// The faults a soak draws from, with how many requests in a row one of them hits at most.
struct SoakFault {
    const char* kind;
    int mostRequests;
};
constexpr std::array<SoakFault, 7> Faults{{
    {"silent", 3},   // requests lost
    {"short", 2},    // replies cut by their check byte
    {"badsum", 2},   // corrupt replies
    {"garbage", 2},  // noise before the reply
    {"echo", 1},     // a reply to another command
    {"late=400", 1}, // a reply after the time-out
    {"hangup", 8},   // the cable pulled mid-reply and the next requests lost: a controller restarting
}};

} // namespace

int main(int argc, char* argv[]) {
    useOffscreenUnlessNamed();
    QApplication app(argc, argv);
    const long total = argc > 1 ? std::max(8L, std::atol(argv[1])) : 1000;
    std::mt19937 random(argc > 2 ? unsigned(std::atol(argv[2])) : 1u);
    const long commandEvery = argc > 3 ? std::max(0L, std::atol(argv[3])) : 250;

    WindowOnSim window;
    TForm1& form = *window.form;
    const auto sim = window.startSim();
    if (!sim->started()) {
        std::printf("soak: the simulator did not start\n");
        return 0;
    }
    form.StartPolling();
    if (!waitUntil([&] { return form.Connected(); }, 20000)) {
        std::printf("soak: the window did not find the controller\n");
        form.StopPolling();
        return 0;
    }
    auto* action = form.findChild<QLabel*>(QStringLiteral("ActionName"));

    // A command replaces the polling thread by a fresh one, which counts from 0.
    long cyclesOfEndedThreads = 0;
    const auto cycles = [&] {
        return cyclesOfEndedThreads + (form.MonitorThread ? form.MonitorThread->Cycles.load() : 0);
    };
    bool connected = true;
    long losses = 0, recoveries = 0;
    const auto watchConnection = [&] {
        if (form.Connected() != connected) {
            connected = !connected;
            ++(connected ? recoveries : losses);
        }
    };

    std::array<long, Faults.size()> injected{};
    std::array<long, 4> rssAtQuarter{};
    long commands = 0, commandsFailed = 0;
    std::uniform_int_distribution<long> faultGap(2, 12);
    long nextFault = faultGap(random), nextCommand = commandEvery ? commandEvery : total + 1;
    int quarter = 0;
    QElapsedTimer run;
    run.start();
    while (quarter < 4) {
        const long quarterEnd = total * (quarter + 1) / 4;
        const long next = std::min({nextFault, nextCommand, quarterEnd});
        waitUntil(
            [&] {
                watchConnection();
                return cycles() >= next;
            },
            600000, 2000);
        const long now = cycles();
        if (now >= quarterEnd) rssAtQuarter[quarter++] = statusField("VmRSS");
        if (now >= nextFault && quarter < 4) {
            const std::size_t which =
                std::uniform_int_distribution<std::size_t>(0, Faults.size() - 1)(random);
            const int count = std::uniform_int_distribution<int>(1, Faults[which].mostRequests)(random);
            sim->command(QStringLiteral("fault %1:1:%2").arg(QLatin1String(Faults[which].kind)).arg(count));
            ++injected[which];
            nextFault = now + faultGap(random);
        }
        if (now >= nextCommand && quarter < 4) {
            cyclesOfEndedThreads = cycles();
            (commands % 2 == 0 ? form.ReadConf : form.CompareConf)->trigger();
            ++commands;
            // A fault may hit the command; it must end with its red text, never hang.
            if (action->palette().color(QPalette::WindowText) == QColor(255, 0, 0)) ++commandsFailed;
            nextCommand = cycles() + commandEvery;
        }
    }
    const double seconds = run.elapsed() / 1000.0;

    // With the faults cleared the window must find the controller again by itself.
    sim->command(QStringLiteral("fault clear"));
    const bool foundAtEnd = waitUntil(
        [&] {
            watchConnection();
            return form.Connected();
        },
        20000);
    const long threadsPolling = statusField("Threads");
    const long ran = cycles();
    form.StopPolling();

    long faultsTotal = 0;
    for (long n : injected)
        faultsTotal += n;
    std::printf("soak: %ld polling cycles in %.0f s (%.1f a second), seed %s\n", ran, seconds, ran / seconds,
                argc > 2 ? argv[2] : "1");
    std::printf("faults injected: %ld (", faultsTotal);
    for (std::size_t i = 0; i < Faults.size(); ++i)
        std::printf("%s%s %ld", i ? ", " : "", Faults[i].kind, injected[i]);
    std::printf(")\n");
    std::printf("controller lost %ld times, found again %ld times; connected at the end: %s\n", losses,
                recoveries, foundAtEnd ? "yes" : "NO");
    std::printf("commands: %ld (read and compare in turn), %ld ended red (a fault hit them)\n", commands,
                commandsFailed);
    std::printf("resident memory at each quarter: %ld, %ld, %ld, %ld kB; peak %ld kB\n", rssAtQuarter[0],
                rssAtQuarter[1], rssAtQuarter[2], rssAtQuarter[3], statusField("VmHWM"));
    const long growth = rssAtQuarter[3] - rssAtQuarter[0];
    std::printf("growth over the last three quarters (%ld cycles): %+ld kB (%+.1f kB per 1000 cycles)\n",
                total - total / 4, growth, growth * 1000.0 / double(total - total / 4));
    std::printf("threads while polling: %ld; after polling stopped: %ld\n", threadsPolling,
                statusField("Threads"));
    return 0;
}
