#pragma once

#include "files/SafeWrite.h"
#include "store/ConfigurationStore.h"

#include <QDateTime>
#include <QString>

#include <span>

// Copies of a controller's configuration taken just before it is programmed, so that a bad write never loses
// the configuration that worked. Each is an ordinary configuration file; the newest BackupsKept stay.
namespace qrx {

constexpr int BackupsKept = 20;
// Beside the settings file: whether the window takes a backup before programming ("1" or "0"). The settings
// file itself keeps its 24-byte format.
inline constexpr char BackupOptionFileName[] = "QRXConfig.backup";

// The folder under the user's data directory that the window and qrxctl share.
QString defaultBackupFolder();
// "2026-12-13_10-15-00_861234567890123.cnt": sorts by time; characters of the IMEI other than digits are left
// out ("без-IMEI" when none is left).
QString backupFileName(const QDateTime& when, const QString& imei);
// Writes the image into `folder` (made when missing) as a new file under backupFileName(), never over an
// older backup nor through a link that stands under the name, then removes the oldest other backups beyond
// BackupsKept; the one just written always stays, whatever the clock said. Gives the file's path, or why it
// could not be written: MissingFolder when the folder could not be made, else why the file could not be
// created.
FileOutcome<QString> saveBackup(const QString& folder,
                                std::span<const std::uint8_t, ConfigurationStore::ImageSize> image,
                                const QString& imei, const QDateTime& when = QDateTime::currentDateTime());
// The backups in `folder`, by name (oldest first while the clock went forward). Files not named as backups,
// and links, are no backups and are never removed.
QStringList backupFiles(const QString& folder);

QString backupOptionPath(const QString& settingsPath);
bool loadBackupOption(const QString& settingsPath); // false when the file is missing or unreadable
bool saveBackupOption(const QString& settingsPath, bool on);

} // namespace qrx
