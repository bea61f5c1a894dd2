#pragma once

#include "link/Records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

// How the controller's live state reads: the texts and values the window and qrxctl's monitor show.
namespace qrx::live {

// The GSM-state text of a state code; codes 11 and above read as entry 11, the unknown state.
QString gsmStateText(const QStringList& texts, std::uint8_t code);

// "dd.mm.yy hh:mm:ss": the controller's clock (each byte as its tens and units digit) and the PC's.
QString controllerTimeText(const StateRecord& s);
QString pcTimeText(const QDateTime& t);

// Main supply: readings below 5 (0.5 V) count as no supply. The text has one decimal, the system's
// separator and " В"; the bar runs 0..165.
int supplyValue(std::uint8_t raw);
QString supplyText(std::uint8_t raw);

struct BatteryView {
    QString percent; // "87%"
    int bar = 0;     // 0..100
    QString message; // "\nАккумулятор подключен" ...
};
BatteryView batteryView(std::uint8_t raw);

struct TemperatureView {
    bool valid = false;
    int celsius = 0;
    QString caption; // "Текущее значение" or "Текущее значение температуры не доступно"
    QString value;   // "24° C", empty while not valid
};
TemperatureView temperatureView(const StateRecord& s);

// "Баланс лицевого счета: 1 234.50" while the balance is valid, else empty.
QString balanceText(const StateRecord& s);

// The arm-state panel: which of ArmStateTexts it shows (-1: none) and its colour. Code 1 blinks: the panel
// turns red when it showed the button face, and back.
struct ArmView {
    enum Colour { Face, Red, Yellow, Blink };
    int textIndex = -1;
    Colour colour = Face;
};
ArmView armView(std::uint8_t code);

// Whether an input's reading means anything: the controller measures inputs while it has a battery with
// charge or mains supply.
bool inputsMeasured(const StateRecord& s);

// The signal quality 0..31.
inline int signalQuality(const StateRecord& s) {
    return s.signal & 0x1F;
}

} // namespace qrx::live
