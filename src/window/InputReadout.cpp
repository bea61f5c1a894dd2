#include "window/InputReadout.h"

#include "window/Binding.h"

#include <cstdint>

namespace readout {

double rtd02Celsius(int raw) {
    // The sensor's word is the raw value shifted into 16 bits and read as signed.
    const auto x = static_cast<std::int16_t>(static_cast<std::uint16_t>(16 * raw - 32768));
    const long long hundredths = (100LL * x + 2292700) / 196; // C++ division truncates toward zero
    return static_cast<double>(hundredths) * 0.01;
}

QString valueText(const Scale& s, int raw) {
    using qrx::formatGeneral;
    switch (s.sensorType) {
    case Disabled:
    case Discrete:
        return s.volts ? formatGeneral(raw * 10.0 / RawMax, 3) + QStringLiteral(" В")
                       : formatGeneral(raw * 100.0 / RawMax, 3) + QStringLiteral(" %");
    case Analogue:
    case Rtd03: {
        const QString v = formatGeneral(s.min + (s.max - s.min) * raw / RawMax, 4);
        return s.sensorType == Rtd03 ? v + QStringLiteral("° C") : v;
    }
    case Rtd02:
        return formatGeneral(rtd02Celsius(raw), 3) + QStringLiteral("° C");
    default:
        return QString();
    }
}

Zone activeZone(int level, int raw, int lo, int hi) {
    auto zone = [](bool active) { return active ? Zone::Active : Zone::Inactive; };
    switch (level) {
    case 0: // low or high
        return zone(raw <= lo || raw >= hi);
    case 1: // low
        return zone(raw <= lo);
    case 2: // free: between the bounds
        return zone(lo <= raw && raw <= hi);
    case 3: // high
        return zone(raw >= hi);
    case 4: // low with hysteresis: on at the lower bound, off at the upper one
        return raw <= lo ? Zone::Active : raw >= hi ? Zone::Inactive : Zone::Unchanged;
    case 5: // high with hysteresis
        return raw >= hi ? Zone::Active : raw <= lo ? Zone::Inactive : Zone::Unchanged;
    default:
        return Zone::Unchanged;
    }
}

} // namespace readout
