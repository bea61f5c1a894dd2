#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qrx {

// What the system knows about one serial port.
struct PortFacts {
    QString name;         // "ttyUSB0", "COM3"
    QString path;         // "/dev/ttyUSB0"
    QString description;  // "FT232R USB UART"; empty when the system gives none
    QString manufacturer; // "FTDI"
    QString serialNumber; // the adapter's own serial number, when it has one
    int vendorId = -1;    // USB identifiers, -1 when unknown
    int productId = -1;
};

// The serial ports of this computer, without the legacy ones that have no device behind them.
std::vector<PortFacts> surveyPorts();

// The port a name or device path stands for, if the system lists it.
std::optional<PortFacts> findPort(const QString& portName);

// True for a port the kernel keeps a node for although no UART answers there (Linux reserves ttyS0..ttyS31
// whether the machine has them or not; sysfs gives such a port type 0). `sysRoot` is "/sys" but for tests.
bool isLegacyPortWithoutDevice(const QString& name, const QString& sysRoot = QStringLiteral("/sys"));

// The facts beside the name, in one line: "FT232R USB UART, USB 0403:6001, S/N A50285BI". Empty when the
// system knows nothing more than the name.
QString portFactsText(const PortFacts& facts);

// The running services known to take USB-serial adapters for themselves (ModemManager probes new ports as
// modems, brltty claims some adapters as Braille displays), each named once. `procRoot` is "/proc" but for
// tests.
QStringList runningPortSeizers(const QString& procRoot = QStringLiteral("/proc"));

} // namespace qrx
