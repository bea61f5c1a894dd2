#pragma once

#include "files/SafeWrite.h"
#include "store/ConfigurationStore.h"

#include <QString>

namespace qrx {

// Result codes of LoadConfigFile.
enum class ConfigFileResult {
    Loaded = 0,
    CannotOpen = 1,      // the file could not be opened or read
    UnknownFormat = 2,   // no configuration file, or a damaged one
    VersionMismatch = 3, // a configuration file of another version
};

constexpr int ConfigFileSize = 5328;
constexpr int ConfigHeaderSize = 35;
inline constexpr char ConfigHeaderPrefix[] = "[QRXControllerConfiguration_v"; // 29 characters
inline constexpr char ConfigHeaderExpected[] = "[QRXControllerConfiguration_v01.02]";

// Writes the store's image as a configuration file (header, image, check byte).
// The administrative password never reaches a file: bytes 20..28 are cleared in the store and in the file.
// A failed write leaves the previous file as it was. The working file is written with LinkPolicy::Replace.
SaveResult SaveConfigFile(ConfigurationStore& store, const QString& path,
                          LinkPolicy links = LinkPolicy::Follow);

// Reads a configuration file into the store's image. Anything but Loaded leaves the store unchanged. The file
// is opened for reading only; `problem`, when given, learns why it could not be opened or read (CannotOpen).
ConfigFileResult LoadConfigFile(ConfigurationStore& store, const QString& path,
                                FileProblem* problem = nullptr);

// What the reader's result tells a person: "Невозможно открыть файл", "Неизвестный формат файла" or the
// version mismatch; empty for Loaded. A file that could not be opened gets its reason on a second line.
QString configFileMessage(ConfigFileResult result, FileProblem problem = FileProblem::None);

// The file's bytes for an image, as SaveConfigFile writes them (password bytes cleared). The header always
// carries the version the reader accepts, whatever version text the image holds: a file the tool accepted
// (its header is checked, its image bytes 3..7 are not) must read back after the tool wrote it.
QByteArray configFileBytes(std::span<const std::uint8_t, ConfigurationStore::ImageSize> image);

} // namespace qrx
