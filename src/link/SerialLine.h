#pragma once

#include <QSerialPort>
#include <QString>

namespace qrx {

// Opens `port` on `name` with the controller's line settings (19200 8N1, no flow control) and switches DTR
// and RTS on. A port that cannot take DTR/RTS (a pseudo-terminal) is still open and usable.
// Returns false, with the port closed, when it cannot be opened; `error` then holds the port's error.
bool openLine(QSerialPort& port, const QString& name, QSerialPort::SerialPortError* error = nullptr);

// Opens and closes the port once; true when it could be opened.
bool probeLine(const QString& name, QSerialPort::SerialPortError* error = nullptr);

} // namespace qrx
