#include "link/PortClaim.h"

#include "link/SerialLine.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qrx {

#ifdef Q_OS_UNIX
namespace {

constexpr int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Opens the claim file as it is, never through a link, and creates it only where none is: creating over
// an existing file of another user in a shared folder is refused by the system anyway. A claim file may be
// written by every user, so that a file left by another user's crashed configurator can be claimed again.
int openClaimFile(const QByteArray& path, int access, bool create) {
    for (;;) {
        const int fd = ::open(path.constData(), access | OpenFlags);
        if (fd >= 0 || errno != ENOENT || !create) return fd;
        const int created = ::open(path.constData(), access | OpenFlags | O_CREAT | O_EXCL, 0666);
        if (created >= 0) {
            ::fchmod(created, 0666); // whatever the umask
            return created;
        }
        if (errno != EEXIST) return -1;
    }
}

bool isRegularFile(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Whether `fd` is still the file at `path`: a holder that let go removed the file it held.
bool isFileAt(int fd, const QByteArray& path) {
    struct stat held, there;
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &there) == 0 && held.st_dev == there.st_dev &&
           held.st_ino == there.st_ino;
}

// Linux's open-file-description locks can be asked about without taking them, so that looking at a claim
// never keeps the configurator from taking it; elsewhere flock, taken and given back at once.
bool lockExclusive(int fd) {
#ifdef F_OFD_SETLK
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
#else
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
#endif
}

bool lockedByAnother(int fd) {
#ifdef F_OFD_GETLK
    struct flock lock = {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
#else
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) return errno == EWOULDBLOCK;
    ::flock(fd, LOCK_UN);
    return false;
#endif
}

} // namespace
#endif

PortClaim::~PortClaim() {
    release();
}

QString PortClaim::claimFile(const QString& portName) {
    const QFileInfo info(portSystemLocation(portName));
    QString device = info.canonicalFilePath();
    if (device.isEmpty()) device = QDir::cleanPath(info.absoluteFilePath()); // not there (yet)
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(device), QCryptographicHash::Sha1);
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("qrxconf-port-%1-%2.lock")
                      .arg(QFileInfo(device).fileName(), QString::fromLatin1(hash.toHex().left(12))));
}

bool PortClaim::claim(const QString& portName) {
    const QString file = claimFile(portName);
    if (held() && file == file_) return true;
    release();
#ifdef Q_OS_UNIX
    const QByteArray path = QFile::encodeName(file);
    for (;;) {
        const int fd = openClaimFile(path, O_RDWR, true);
        if (fd < 0) return false;
        if (!isRegularFile(fd) || !lockExclusive(fd)) {
            ::close(fd);
            return false;
        }
        if (isFileAt(fd, path)) {
            fd_ = fd;
            file_ = file;
            return true;
        }
        ::close(fd); // released and removed meanwhile: claim the file that is there now
    }
#else
    // Elsewhere the window holds no claim yet.
    return false;
#endif
}

void PortClaim::release() {
    if (!held()) return;
#ifdef Q_OS_UNIX
    // Removed while still locked, so that whoever opens it next finds it gone or finds a new one.
    ::unlink(QFile::encodeName(file_).constData());
    ::close(fd_);
#endif
    fd_ = -1;
    file_.clear();
}

bool PortClaim::isClaimed(const QString& portName) {
#ifdef Q_OS_UNIX
    const int fd = openClaimFile(QFile::encodeName(claimFile(portName)), O_RDONLY, false);
    if (fd < 0) return false;
    const bool claimed = isRegularFile(fd) && lockedByAnother(fd);
    ::close(fd);
    return claimed;
#else
    Q_UNUSED(portName);
    return false;
#endif
}

} // namespace qrx
