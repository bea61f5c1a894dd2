#pragma once

#include <QSerialPort>
#include <QString>

namespace qrx {

// Why a port could not be opened, in the terms a person can act on.
struct PortProblem {
    enum Kind {
        Missing,    // no such device: unplugged, or a wrong name
        Permission, // the user may not open the device (Linux: not in the group that owns it)
        Busy,       // another program holds it
        Other,      // something else, e.g. a path that is no serial device
    };
    Kind kind = Other;
    QString path;  // the device the name stands for ("/dev/ttyUSB0" for "ttyUSB0")
    QString group; // for Permission: the group that owns the device, when known and it may read and write
    // For Permission: the user is listed in that group already but this login began before; a new login
    // (or a restart) lets the group count.
    bool groupFromNextLogin = false;
};

// Tells the reasons apart from the port's error and a look at the device. Qt reports a refused permission
// and a port held by another program alike (PermissionError); whether the user may open the device at all
// decides between them.
PortProblem diagnosePortOpen(const QString& portName, QSerialPort::SerialPortError error);

// The stable English key of a kind ("missing", "permission", "busy", "other").
const char* portProblemKey(PortProblem::Kind kind);

} // namespace qrx
