#include "files/Backups.h"

#include "files/ConfigFile.h"
#include "files/SafeWrite.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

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
    QStringList names =
        QDir(folder).entryList({QStringLiteral("*.cnt")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    names.removeIf([](const QString& n) { return !backupName().match(n).hasMatch(); });
    QStringList paths;
    for (const QString& n : names)
        paths << QDir(folder).filePath(n);
    return paths;
}

FileOutcome<QString> saveBackup(const QString& folder,
                                std::span<const std::uint8_t, ConfigurationStore::ImageSize> image,
                                const QString& imei, const QDateTime& when) {
    if (!QDir().mkpath(folder)) return {{}, FileProblem::MissingFolder};
    const QString name = backupFileName(when, imei);
    const QByteArray bytes = configFileBytes(image);
    QString path;
    FileProblem why = FileProblem::None;
    for (int n = 1;; ++n) {
        path = QDir(folder).filePath(n == 1 ? name : name.chopped(4) + QStringLiteral("_%1.cnt").arg(n));
        why = createNewFile(path, bytes);
        // Two backups within one second (a retried programming) must not overwrite each other. A link or
        // anything else under the name is no backup of ours: it is neither written through nor passed by.
        const QFileInfo taken(path);
        if (why == FileProblem::NameTaken && taken.isFile() && !taken.isSymLink() && n < 1000) continue;
        break;
    }
    if (why != FileProblem::None) return {{}, why};

    // The names follow the local clock, which goes back when it is set back or summer time ends: the others
    // go oldest written first, and the one just written, reported as saved, always stays.
    QFileInfoList others;
    for (const QString& p : backupFiles(folder))
        if (p != path) others << QFileInfo(p);
    std::stable_sort(others.begin(), others.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    for (qsizetype i = 0; i + BackupsKept - 1 < others.size(); ++i)
        QFile::remove(others[i].filePath());
    return {path};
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
    // One of the window's working files: a link in its place is replaced, never written through.
    return writeFileAtomically(backupOptionPath(settingsPath), on ? QByteArray("1\n") : QByteArray("0\n"),
                               LinkPolicy::Replace);
}

} // namespace qrx
