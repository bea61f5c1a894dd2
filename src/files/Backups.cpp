#include "files/Backups.h"

#include "files/ConfigFile.h"
#include "files/SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace qrx {

namespace {
const QRegularExpression& backupName() {
    static const QRegularExpression re(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}_[^/]+\\.cnt$"));
    return re;
}
} // namespace

QString defaultBackupFolder() {
    // The generic location, so that qrxconf and qrxctl (different application names) find the same folder.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("qrxconf/backups"));
}

QString backupFileName(const QDateTime& when, const QString& imei) {
    QString digits;
    for (QChar c : imei)
        if (c.isDigit() && c.unicode() < 128) digits += c;
    if (digits.isEmpty()) digits = QStringLiteral("без-IMEI");
    return when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss_")) + digits + QStringLiteral(".cnt");
}

QStringList backupFiles(const QString& folder) {
    QStringList names = QDir(folder).entryList({QStringLiteral("*.cnt")}, QDir::Files, QDir::Name);
    names.removeIf([](const QString& n) { return !backupName().match(n).hasMatch(); });
    QStringList paths;
    for (const QString& n : names)
        paths << QDir(folder).filePath(n);
    return paths;
}

QString saveBackup(const QString& folder, std::span<const std::uint8_t, ConfigurationStore::ImageSize> image,
                   const QString& imei, const QDateTime& when) {
    if (!QDir().mkpath(folder)) return {};
    const QString name = backupFileName(when, imei);
    QString path = QDir(folder).filePath(name);
    // Two backups within one second (a retried programming) must not overwrite each other.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(name.chopped(4) + QStringLiteral("_%1.cnt").arg(n));
    if (!writeFileAtomically(path, configFileBytes(image))) return {};
    const QStringList all = backupFiles(folder);
    for (qsizetype i = 0; i + BackupsKept < all.size(); ++i)
        QFile::remove(all[i]);
    return path;
}

QString backupOptionPath(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(QString::fromLatin1(BackupOptionFileName));
}

bool loadBackupOption(const QString& settingsPath) {
    QFile file(backupOptionPath(settingsPath));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return false;
    return file.read(8).trimmed() == "1";
}

bool saveBackupOption(const QString& settingsPath, bool on) {
    return writeFileAtomically(backupOptionPath(settingsPath), on ? QByteArray("1\n") : QByteArray("0\n"));
}

} // namespace qrx
