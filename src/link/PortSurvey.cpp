/*
 * Lists serial ports through QSerialPortInfo and reads small kernel files under sysRoot and
 * procRoot. surveyPorts drops the ports that sysfs marks with type 0, and findPort searches that
 * list. portFactsText formats one entry, and runningPortSeizers scans process names for the
 * services known to take adapters.
 */
#include "link/PortSurvey.h"

#include <QDir>
#include <QFile>
#include <QSerialPortInfo>
#include <QSet>

namespace qrx {

namespace {

// Files under /sys and /proc are tiny; a reader never needs more than this.
QByteArray readSmallFile(const QString& path) {
    // A file that cannot be opened yields an empty array, so a missing type file keeps the port.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Trimming drops the kernel's trailing newline, so a type file holding "0\n" compares equal to
    // "0".
    return f.read(256).trimmed();
}

PortFacts factsOf(const QSerialPortInfo& info) {
    PortFacts f;
    f.name = info.portName();
    f.path = info.systemLocation();
    f.description = info.description().trimmed();
    f.manufacturer = info.manufacturer().trimmed();
    f.serialNumber = info.serialNumber().trimmed();
    // Identifiers the system does not report stay -1.
    if (info.hasVendorIdentifier()) f.vendorId = info.vendorIdentifier();
    if (info.hasProductIdentifier()) f.productId = info.productIdentifier();
    return f;
}

constexpr const char* PortSeizers[] = {"ModemManager", "brltty"};

} // namespace

std::vector<PortFacts> surveyPorts() {
    std::vector<PortFacts> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (!isLegacyPortWithoutDevice(info.portName())) ports.push_back(factsOf(info));
    return ports;
}

std::optional<PortFacts> findPort(const QString& portName) {
    for (const PortFacts& f : surveyPorts())
        if (f.name == portName || f.path == portName) return f;
    return std::nullopt;
}

bool isLegacyPortWithoutDevice(const QString& name, const QString& sysRoot) {
    // Only ports of the serial core have a "type"; USB adapters and pseudo-terminals have none and stay.
    const QByteArray type =
        readSmallFile(sysRoot + QStringLiteral("/class/tty/") + name + QStringLiteral("/type"));
    return type == "0";
}

QString portFactsText(const PortFacts& facts) {
    QStringList parts;
    if (!facts.description.isEmpty()) parts << facts.description;
    // A manufacturer that is already part of the description is not repeated: "FTDI" beside "FTDI
    // FT232R" adds nothing.
    if (!facts.manufacturer.isEmpty() && !facts.description.contains(facts.manufacturer))
        parts << facts.manufacturer;
    // Shown only when both identifiers are known, each as four zero-padded hex digits, so 0x403
    // reads "0403".
    if (facts.vendorId >= 0 && facts.productId >= 0)
        parts << QStringLiteral("USB %1:%2")
                     .arg(facts.vendorId, 4, 16, QLatin1Char('0'))
                     .arg(facts.productId, 4, 16, QLatin1Char('0'));
    if (!facts.serialNumber.isEmpty()) parts << QStringLiteral("S/N ") + facts.serialNumber;
    return parts.join(QStringLiteral(", "));
}

QStringList runningPortSeizers(const QString& procRoot) {
    QSet<QByteArray> running;
    for (const QString& entry : QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        // Only directories whose names are whole numbers are processes.
        entry.toULongLong(&isProcess);
        if (isProcess)
            running.insert(readSmallFile(procRoot + QLatin1Char('/') + entry + QStringLiteral("/comm")));
    }
    QStringList found;
    // The result follows the order of PortSeizers, and the set makes each name appear once,
    // however many processes carry it.
    for (const char* name : PortSeizers)
        if (running.contains(name)) found << QLatin1String(name);
    return found;
}

} // namespace qrx
