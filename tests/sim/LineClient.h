#pragma once

#include "link/Protocol.h"
#include "link/SerialLine.h"

#include <QDeadlineTimer>
#include <QSerialPort>

#include <gtest/gtest.h>

// The tool's side of one operation, kept small: open the port, clear it, send the mode switch and a request,
// read up to `expected` bytes within `waitMs`, close the port.
inline QByteArray exchange(const QString& path, const QByteArray& request, int expected, int waitMs = 5000) {
    QSerialPort port;
    if (!qrx::openLine(port, path)) {
        ADD_FAILURE() << "cannot open " << path.toStdString() << ": " << port.errorString().toStdString();
        return {};
    }
    port.clear();
    port.write(QByteArray(qrx::proto::ModeSwitch, qrx::proto::ModeSwitchSize) + request);
    while (port.bytesToWrite() > 0 && port.waitForBytesWritten(1000)) {
    }
    QByteArray reply;
    const QDeadlineTimer deadline(waitMs);
    while (reply.size() < expected && !deadline.hasExpired()) {
        if (port.bytesAvailable() == 0 &&
            !port.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            continue;
        reply += port.read(expected - reply.size());
    }
    port.close();
    return reply;
}

inline std::uint8_t at(const QByteArray& b, int i) {
    return static_cast<std::uint8_t>(b.at(i));
}

// Request frames the tool sends.
namespace requests {
using namespace qrx::proto;
inline QByteArray identity() {
    return frame(ReadIdentity);
}
inline QByteArray login(const QByteArray& password) {
    return frame(Login, password.leftJustified(LoginPayloadSize, '\0', true));
}
inline QByteArray blockWrite(int areaId, std::uint32_t address, const QByteArray& data) {
    return frame(area(areaId)->write, blockWritePayload(address, data.constData(), int(data.size())));
}
inline QByteArray blockRead(int areaId, std::uint32_t address, int n) {
    return frame(area(areaId)->read, blockReadPayload(address, n));
}
inline QByteArray control(int action, int target, int parameter) {
    return frame(Control, QByteArray::fromStdString({char(action), char(target), char(parameter)}));
}
} // namespace requests
