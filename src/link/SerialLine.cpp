#include "link/SerialLine.h"

namespace qrx {

bool openLine(QSerialPort& port, const QString& name, QSerialPort::SerialPortError* error) {
    port.setPortName(name);
    port.setBaudRate(QSerialPort::Baud19200);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    if (!port.open(QIODevice::ReadWrite)) {
        if (error) *error = port.error();
        return false;
    }
    // A pseudo-terminal refuses the modem lines; the line itself works, so the failure is not an open
    // failure.
    port.setDataTerminalReady(true);
    port.setRequestToSend(true);
    port.clearError();
    if (error) *error = QSerialPort::NoError;
    return true;
}

bool probeLine(const QString& name, QSerialPort::SerialPortError* error) {
    QSerialPort port;
    const bool ok = openLine(port, name, error);
    port.close();
    return ok;
}

} // namespace qrx
