#pragma once

#include <QSerialPort>
#include <QString>

namespace qrx {

// Where the system keeps a port: "ttyUSB0" is /dev/ttyUSB0; a name with a path ("/dev/pts/3", "./x")
// stands for itself.
QString portSystemLocation(const QString& name);

// Whether a port name leads to a terminal device that can be a line (a serial adapter, a serial port, a
// pseudo-terminal). Nothing else is ever opened as a port: a regular file, a folder or /dev/null named in a
// settings file would otherwise be opened, locked and sent the mode switch, and a console ("tty1",
// /dev/console) would get the frames on its screen. Decided without opening the device.
bool isTerminalDevice(const QString& name);

// Whether Linux device numbers name a terminal that is a console, not a line: the virtual consoles (major 4
// below minor 64: /dev/tty0, the one shown, and /dev/tty1 .. /dev/tty63; the serial ports ttyS begin at 64)
// and major 5 (/dev/tty, the caller's own terminal; /dev/console; /dev/ptmx, which makes a new
// pseudo-terminal at every open).
bool isConsoleDevice(unsigned devMajor, unsigned devMinor);

// Opens `port` on `name` with the controller's line settings (19200 8N1, no flow control) and switches DTR
// and RTS on. A port that cannot take DTR/RTS (a pseudo-terminal) is still open and usable. A name that is
// no terminal device is refused untouched (DeviceNotFoundError when nothing is there, else
// UnsupportedOperationError).
// Returns false, with the port closed, when it cannot be opened; `error` then holds the port's error.
bool openLine(QSerialPort& port, const QString& name, QSerialPort::SerialPortError* error = nullptr);

// Opens and closes the port once; true when it could be opened.
bool probeLine(const QString& name, QSerialPort::SerialPortError* error = nullptr);

} // namespace qrx
