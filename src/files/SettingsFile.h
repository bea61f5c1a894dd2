#pragma once

#include "files/SafeWrite.h"

#include <QString>

namespace qrx {

inline constexpr char SettingsFileName[] = "QRXConfig.cfg";
// Beside the settings file: the whole port name when it is longer than the settings file's seven characters.
inline constexpr char LongPortFileName[] = "QRXConfig.port";
constexpr int SettingsFileSize = 24;
constexpr int SettingsPortChars = 7;
constexpr quint32 SettingsMagic = 0x20B84286;

// Results of LoadSettings: the file was read whole, could not be read, or was read and refused.
enum class SettingsResult { Loaded = 0, CannotOpen = 1, Refused = 2 };

// "COM1" on Windows; the first USB serial adapter elsewhere.
QString DefaultPortName();

// Whether a stored port name may be used: on Windows it must contain C, O and M; elsewhere it is a non-empty
// device name of letters, digits, '.', '_', '-' or '/', of at most `maxLength` characters.
bool acceptablePortName(const QString& name, int maxLength = SettingsPortChars);

// The file that keeps a long port name for the settings file at `settingsPath`.
QString longPortPath(const QString& settingsPath);

// Writes the 24-byte settings file, and the whole name beside it when it does not fit (a name that fits
// removes an older long name).
SaveResult SaveSettings(const QString& path, const QString& portName);

// Reads the settings file (Loaded only when the whole file was accepted). `portName` is set as soon as the
// header and the name are acceptable, even if the file then turns out to be incomplete. A name cut to seven
// characters comes back whole from the long-name file when that file continues it.
SettingsResult LoadSettings(const QString& path, QString& portName);

} // namespace qrx
