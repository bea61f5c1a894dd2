/*
 * Opens the pseudo-terminal pair behind the simulated cable. open() creates and unlocks a master,
 * records the slave's path, and puts both ends into raw mode at 19200 baud. Only the master
 * descriptor is kept. close() and the destructor release it, and any failed step closes the master
 * again, so master() then reads -1.
 */
#include "sim/PseudoTerminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace qrx::sim {

namespace {

QString systemError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

// Sets raw mode with the receiver enabled and modem control lines ignored; returns false if the
// attributes cannot be read or set.
bool makeRaw(int fd) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&t, B19200);
    cfsetospeed(&t, B19200);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

} // namespace

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::close() {
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

StepResult PseudoTerminal::open() {
    const auto fail = [&](const char* what) {
        StepResult failed{systemError(what)}; // before close(), which may set errno
        close();
        return failed;
    };
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0) return fail("posix_openpt");
    if (grantpt(master_) != 0) return fail("grantpt");
    if (unlockpt(master_) != 0) return fail("unlockpt");
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname");
    slavePath_ = QString::fromLocal8Bit(name);
    if (!makeRaw(master_)) return fail("master termios");
    // The slave is opened only long enough to set its attributes, which stay on the terminal after
    // this descriptor is closed.
    const int slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (slave < 0) return fail("open slave");
    const bool raw = makeRaw(slave);
    ::close(slave);
    if (!raw) return fail("slave termios");
    return {};
}

} // namespace qrx::sim
