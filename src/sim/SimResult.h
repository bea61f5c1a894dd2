#pragma once

#include <QString>

// How a step of the simulator ended: carried out, or why not in the words the simulator prints ("cannot read
// state/area1.bin", "N must be 1..16"). The reason is never empty when the step failed.
namespace qrx::sim {

struct SimResult {
    QString error; // empty once the step was carried out
    bool ok() const { return error.isEmpty(); }
};

// A value a step made (a fault read from its text), or why it could not: `value` counts only when ok().
template <typename T> struct SimOutcome {
    T value{};
    QString error;
    bool ok() const { return error.isEmpty(); }
};

} // namespace qrx::sim
