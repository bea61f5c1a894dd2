#pragma once

#include "support/Paths.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

// What the benchmarks of the line share: its speed, the time a mode switch costs, and how a figure is printed
// beside its limit.
namespace bench {

constexpr double BytesPerSecond = 1920.0; // 19200 baud, ten bits a byte
constexpr double DiscardedByteMs = 103.0; // the wait after each "BINARY\r"

inline double lineMs(int bytes) {
    return bytes * 1000.0 / BytesPerSecond;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline void report(const char* what, const std::vector<double>& runs, double limit) {
    const double m = median(runs);
    std::printf("%-30s median %8.1f ms   limit %8.1f ms   ratio %.3f   (%zu runs, best %.1f ms)\n", what, m,
                limit, m / limit, runs.size(), *std::min_element(runs.begin(), runs.end()));
}

// Runs qrxctl `runs` times with `args`: the wall time of each run, process start included; a failure is
// printed.
inline std::vector<double> timeCtl(const QStringList& args, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QProcess ctl;
        QElapsedTimer t;
        t.start();
        ctl.start(qrxctlPath(), args);
        ctl.waitForFinished(120000);
        times.push_back(double(t.nsecsElapsed()) / 1e6);
        if (ctl.exitCode() != 0)
            std::printf("qrxctl %s exited with %d: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                        ctl.exitCode(), ctl.readAllStandardError().constData());
    }
    return times;
}

} // namespace bench
