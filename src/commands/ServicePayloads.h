#pragma once

#include "commands/DeviceCommands.h"

#include <QDateTime>
#include <QString>

namespace qrx {

// A controller time as the clock page shows it, "dd.mm.yy hh:mm:ss": day, month and year at characters 0, 3
// and 6, hour, minute and second at 9, 12 and 15.

// The number standing at `offset`: leading blanks skipped, digits up to the first non-digit, none giving 0,
// taken modulo 256.
int clockField(const QString& text, int offset);

enum class ClockError { None, Day, Month, Year, Hour, Minute };
// The first field out of range (seconds are not checked; 0 passes everywhere).
ClockError validateClockText(const QString& text);
// "Не верно установлено число" ... ; empty for None.
QString clockErrorText(ClockError error);
// The caption of the clock's message boxes.
QString clockCaption();
// Year, month, day, hour, minute, second: the six fields, each its low byte.
ClockPayload clockPayload(const QString& text);
// A time in the clock page's layout.
QString clockText(const QDateTime& time);

// The control command: action, target, parameter.
enum ControlAction : std::uint8_t {
    ControlArm = 0,
    ControlObserve = 1,
    ControlOutput = 2,
    ControlProtect = 3,
    ControlSimulateInput = 4
};
// The output commands' parameter follows the image's reaction codes.
enum OutputParameter : std::uint8_t { OutputOn = 1, OutputOff = 2, FirstScenarioCode = 3 };

constexpr int OutputCount = 7;    // relay 1, relay 2, outputs 1..5
constexpr int ScenarioCount = 14; // scenarios on an output
constexpr int SimulatedInputCount = 16;

ControlPayload switchOutput(int output, bool on);     // output 0..6
ControlPayload runScenario(int output, int scenario); // output 0..6, scenario 0..13 (1..14 to a person)
ControlPayload modeCommand(ControlAction mode);       // arm, observe, protect
ControlPayload simulateInput(int input);              // input 0..15

} // namespace qrx
