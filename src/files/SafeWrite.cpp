#include "files/SafeWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qrx {

bool writeFileAtomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !info.isWritable())) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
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

} // namespace qrx
