#pragma once

#include <QString>

// How an input page shows raw 12-bit measurements (0..4095): thresholds and the live value converted by the
// sensor type, and whether a value lies in the input's active zone.
namespace readout {

constexpr int RawMax = 4095;

enum SensorType { Disabled = 0, Discrete = 1, Analogue = 2, Rtd02 = 3, Rtd03 = 4 };

// Temperature of an RTD-02 sensor at a raw value, in °C, in steps of 0.01 °C (truncated as the controller
// does).
double rtd02Celsius(int raw);

// What the readout needs besides the raw value.
struct Scale {
    int sensorType = Discrete;
    bool volts = true;        // discrete and disabled inputs: volts, or percent of full scale
    double min = 0, max = 10; // analogue and RTD-03 inputs: the values at raw 0 and raw 4095
};

// The text of one raw value (a threshold or the live value) under a scale.
QString valueText(const Scale& s, int raw);

// Whether a value makes the input active under an activation level (the items of the level list):
// Active paints the value red, Inactive in the button face, Unchanged keeps the colour it had (between the
// two bounds of a hysteresis level).
enum class Zone { Active, Inactive, Unchanged };
Zone activeZone(int level, int raw, int lo, int hi);

} // namespace readout
