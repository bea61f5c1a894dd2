#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// Which configured events act on one relay or output: the read-only list of its page. Every source is read
// from the image through the field tables, so the list is right whatever page was edited last.
namespace qrx::layout {

// The tree node whose text names the event's page in a line (10 the scheduler, 12 the arm input, 14..21 the
// inputs, 32..39 the profiles).
using NodeText = std::function<QString(int node)>;

// One line per event acting on output `output` (0 relay 1 .. 6 output 5), in the order of the sources:
// scheduler, tamper, temperature above and below, the arm input's countdown, ОХРАНА, НАБЛЮДЕНИЕ and ЗАЩИТА,
// inputs 1..8 (activation, then deactivation), profiles 1..8. Columns are separated by tabs.
QStringList outputEvents(const std::uint8_t* image, int output, const NodeText& nodeText);

} // namespace qrx::layout
