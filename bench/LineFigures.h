#pragma once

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

} // namespace bench
