#include "files/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cstdio>
#include <unistd.h>
#endif

namespace qrx {

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Writes a new file beside the link and renames it over the link: the link goes, what it named stays.
bool replaceLink(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    // A temporary file is created readable by its owner only.
    QTemporaryFile file(info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!file.open()) return false;
    if (file.write(bytes) != bytes.size() || !file.flush()) return false;
#ifdef Q_OS_UNIX
    ::fsync(file.handle());
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
#else
    file.close();
    if (!QFile::remove(path) || !file.rename(path)) return false;
    file.setAutoRemove(false);
    return true;
#endif
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, LinkPolicy links) {
    const QFileInfo info(path);
    if (info.isSymLink() && links == LinkPolicy::Replace) return replaceLink(path, bytes);
    if (info.exists() && (!info.isFile() || !info.isWritable())) return false;
    const bool isNew = !info.exists();
    QSaveFile file(path);
    // A folder the user may not write to still holds a file he may: that file is written in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Configuration files hold the SIM PIN and the SMS password: nobody else reads a file we create. This
    // runs before the first byte is written.
    if (isNew && !file.setPermissions(OwnerOnly)) {
        file.cancelWriting();
        return false;
    }
    // write() may only have filled Qt's buffer: a disk that fills up (or a quota) shows when the buffer goes
    // out. QSaveFile's commit() flushes it too, but does not count a failure there, and would rename a
    // truncated temporary file over the good one; flushing here first catches it.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool readExistingFile(const QString& path, qint64 maxBytes, QByteArray& out) {
    QFile file(path);
    if (!QFileInfo(path).isFile()) return false;
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) return false;
    out = file.read(maxBytes);
    const bool ok = file.error() == QFileDevice::NoError;
    file.close();
    return ok;
}

QString setRejectedAside(const QString& path) {
    const QString aside = path + QStringLiteral(".rejected");
#ifdef Q_OS_UNIX
    // rename() moves the directory entry itself, link or not, and replaces an older file of the new name in
    // one step.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        return QString();
#else
    if (QFileInfo::exists(aside) && !QFile::remove(aside)) return QString();
    if (!QFile::rename(path, aside)) return QString();
#endif
    return aside;
}

} // namespace qrx
