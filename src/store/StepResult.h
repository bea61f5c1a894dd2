#pragma once

#include <QString>

namespace qrx {

// How a step that may fail ended: carried out (no error), or why not, in words a person reads.
struct StepResult {
    QString error; // empty once the step was carried out
    bool ok() const { return error.isEmpty(); }
};

// A value a step made, or why it could not: `value` counts only when ok().
template <typename T> struct StepOutcome {
    T value{};
    QString error;
    bool ok() const { return error.isEmpty(); }
};

} // namespace qrx
