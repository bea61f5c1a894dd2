#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>

namespace {
QString safeName(const QString& key) {
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8() + QDir::homePath().toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("qrxconf-") + QString::fromLatin1(hash.toHex().left(16));
}
} // namespace

QString SingleInstance::lockFilePath(const QString& key) {
    return QDir::temp().filePath(safeName(key) + QStringLiteral(".lock"));
}

SingleInstance::SingleInstance(const QString& key) : serverName_(safeName(key)) {
    lock_ = std::make_unique<QLockFile>(lockFilePath(key));
    lock_->setStaleLockTime(0); // only a lock whose process is gone is stale
    first_ = lock_->tryLock(100);
    if (!first_) return;
    QLocalServer::removeServer(serverName_); // a socket left by a crashed run
    server_.listen(serverName_);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_.nextPendingConnection())
            s->deleteLater();
        Q_EMIT activationRequested();
    });
}

void SingleInstance::notifyRunning() const {
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    socket.waitForConnected(500);
}
