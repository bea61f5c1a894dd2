#include "link/PortProblem.h"

#include "link/SerialLine.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qrx {

PortProblem diagnosePortOpen(const QString& portName, QSerialPort::SerialPortError error) {
    PortProblem p;
#ifdef Q_OS_UNIX
    p.path = portSystemLocation(portName);
    const QByteArray native = QFile::encodeName(p.path);
    struct stat st;
    if (portName.isEmpty()) {
        p.kind = PortProblem::Missing;
        return p;
    }
    if (::stat(native.constData(), &st) != 0) {
        p.kind = errno == EACCES ? PortProblem::Permission : PortProblem::Missing;
        return p;
    }
    if (::access(native.constData(), R_OK | W_OK) != 0) {
        p.kind = PortProblem::Permission;
        if (const group* g = ::getgrgid(st.st_gid)) p.group = QString::fromLocal8Bit(g->gr_name);
        return p;
    }
#else
    p.path = portName;
#endif
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        p.kind = PortProblem::Missing;
        break;
    case QSerialPort::PermissionError:
        // The user may open the device, so someone else has it: another program's lock file or its
        // exclusive open.
        p.kind = PortProblem::Busy;
        break;
    default:
        p.kind = PortProblem::Other;
        break;
    }
    return p;
}

const char* portProblemKey(PortProblem::Kind kind) {
    switch (kind) {
    case PortProblem::Missing:
        return "missing";
    case PortProblem::Permission:
        return "permission";
    case PortProblem::Busy:
        return "busy";
    case PortProblem::Other:
        break;
    }
    return "other";
}

} // namespace qrx
