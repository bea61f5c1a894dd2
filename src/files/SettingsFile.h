#pragma once

#include <QString>

namespace qrx {

inline constexpr char SettingsFileName[] = "QRXConfig.cfg";
constexpr int SettingsFileSize = 24;
constexpr quint32 SettingsMagic = 0x20B84286;

// "COM1" on Windows; the first USB serial adapter elsewhere.
QString DefaultPortName();

// Whether a stored port name may be used: on Windows it must contain C, O and M; elsewhere it is a non-empty
// device name of at most 7 letters, digits, '.', '_', '-' or '/'.
bool acceptablePortName(const QString& name);

// Writes the 24-byte settings file; 0 on success, 1 on failure.
int SaveSettings(const QString& path, const QString& portName);

// Reads the settings file; returns 0 when the whole file was accepted, else 1. `portName` is set as soon as
// the header and the name are acceptable, even if the file then turns out to be incomplete.
int LoadSettings(const QString& path, QString& portName);

} // namespace qrx
