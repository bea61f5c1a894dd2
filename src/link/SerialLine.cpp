#include "link/SerialLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif

namespace qrx {

QString portSystemLocation(const QString& name) {
#ifdef Q_OS_UNIX
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String("./")) ||
        name.startsWith(QLatin1String("../")))
        return name;
    return QStringLiteral("/dev/") + name;
#else
    return name;
#endif
}

bool isConsoleDevice(unsigned devMajor, unsigned devMinor) {
    constexpr unsigned TtyMajor = 4, FirstSerialMinor = 64, TtyAuxMajor = 5;
    return (devMajor == TtyMajor && devMinor < FirstSerialMinor) || devMajor == TtyAuxMajor;
}

bool isTerminalDevice(const QString& name) {
#ifdef Q_OS_UNIX
    if (name.isEmpty()) return false;
    struct stat st;
    // Links are followed: /dev/serial/by-id names adapters through them.
    if (::stat(QFile::encodeName(portSystemLocation(name)).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
        return false;
#ifdef Q_OS_LINUX
    const unsigned devMajor = major(st.st_rdev);
    if (isConsoleDevice(devMajor, minor(st.st_rdev))) return false;
    // The system console may be another terminal in disguise (a container's is a pseudo-terminal).
    if (QFileInfo(portSystemLocation(name)).canonicalFilePath() == QLatin1String("/dev/console"))
        return false;
    // Pseudo-terminal slaves have no entry in sysfs.
    constexpr unsigned FirstPtsMajor = 136, LastPtsMajor = 143;
    if (devMajor >= FirstPtsMajor && devMajor <= LastPtsMajor) return true;
    const QString sysfs = QStringLiteral("/sys/dev/char");
    if (QDir(sysfs).exists()) {
        const QString subsystem =
            QFileInfo(QStringLiteral("%1/%2:%3/subsystem").arg(sysfs).arg(devMajor).arg(minor(st.st_rdev)))
                .canonicalFilePath();
        return subsystem.endsWith(QLatin1String("/tty"));
    }
    // Without sysfs: any character device but the memory devices (null, zero, random ...).
    constexpr unsigned MemoryDevicesMajor = 1;
    return devMajor != MemoryDevicesMajor;
#else
    return true;
#endif
#else
    return !name.isEmpty();
#endif
}

bool openLine(QSerialPort& port, const QString& name, QSerialPort::SerialPortError* error) {
    if (!isTerminalDevice(name)) {
        // As the port would say for a missing device; a path that is there is no serial device.
        if (error)
            *error = !name.isEmpty() && QFileInfo::exists(portSystemLocation(name))
                         ? QSerialPort::UnsupportedOperationError
                         : QSerialPort::DeviceNotFoundError;
        return false;
    }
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
