#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QSocketNotifier>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString safeName(const QString& key) {
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8() + QDir::homePath().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("qrxconf-") + QString::fromLatin1(hash.toHex().left(16));
}

// The socket's address; false when the path does not fit one (a very long temporary folder).
bool addressOf(const QByteArray& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= qsizetype(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

} // namespace

QString SingleInstance::lockFilePath(const QString& key) {
    return QDir::temp().filePath(safeName(key) + QStringLiteral(".lock"));
}

SingleInstance::SingleInstance(const QString& key)
    : socketPath_(QFile::encodeName(QDir::temp().filePath(safeName(key)))) {
    lock_ = std::make_unique<QLockFile>(lockFilePath(key));
    lock_->setStaleLockTime(0); // only a lock whose process is gone is stale
    first_ = lock_->tryLock(100);
    if (!first_) return;
    // Without the socket the configurator still runs; a second start then only says so.
    sockaddr_un address;
    if (!addressOf(socketPath_, address)) return;
    ::unlink(socketPath_.constData()); // a socket left by a crashed run; the lock says it is ours
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listening_ < 0) return;
    if (::bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listening_, 4) != 0) {
        ::close(listening_);
        listening_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(listening_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        bool asked = false;
        for (int c; (c = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; asked = true)
            ::close(c);
        if (asked) Q_EMIT activationRequested();
    });
}

SingleInstance::~SingleInstance() {
    if (listening_ < 0) return;
    delete notifier_;
    ::close(listening_);
    ::unlink(socketPath_.constData());
}

void SingleInstance::notifyRunning() const {
    sockaddr_un address;
    if (!addressOf(socketPath_, address)) return;
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return;
    // The connection itself is the request; a running instance that does not listen is simply not asked.
    ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(s);
}
