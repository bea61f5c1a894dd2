#include "link/PortProblem.h"

#include "link/SerialLine.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qrx {

#ifdef Q_OS_UNIX
namespace {
// Whether the group database lists the user in `g` (as a member or as the primary group) while this process
// lacks it: the group was joined after this login began and counts from the next one.
bool joinedSinceLogin(const group& g) {
    if (::getegid() == g.gr_gid) return false;
    gid_t groups[256];
    const int n = ::getgroups(256, groups);
    for (int i = 0; i < n; ++i)
        if (groups[i] == g.gr_gid) return false;
    const passwd* pw = ::getpwuid(::geteuid());
    if (!pw) return false;
    if (pw->pw_gid == g.gr_gid) return true;
    for (char** member = g.gr_mem; member && *member; ++member)
        if (std::strcmp(*member, pw->pw_name) == 0) return true;
    return false;
}
} // namespace
#endif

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
        // Joining the group helps only where the group may read and write (a pseudo-terminal's may not).
        const group* g =
            (st.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP) ? ::getgrgid(st.st_gid) : nullptr;
        if (g) {
            p.group = QString::fromLocal8Bit(g->gr_name);
            p.groupFromNextLogin = joinedSinceLogin(*g);
        }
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
