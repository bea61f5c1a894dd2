/*
 * Reads and writes configuration files, laid out as a 35-byte version header, the store's image
 * and one check byte. configFileBytes builds that layout. SaveConfigFile clears the password in
 * the store before writing those bytes atomically. LoadConfigFile checks, in order, the header
 * prefix, the full version text, the size and the check byte. Only then does it copy the image
 * into the store. configFileMessage turns the reader's result into text for a person.
 */
#include "files/ConfigFile.h"

#include "files/SafeWrite.h"
#include "store/Translated.h"

#include <algorithm>
#include <cstring>

namespace qrx {

namespace {
constexpr int HeaderPrefixSize = 29;
constexpr int PasswordOffset = ConfigurationStore::PasswordOffset;
constexpr int PasswordSize = ConfigurationStore::PasswordSize;
} // namespace

QByteArray configFileBytes(std::span<const std::uint8_t, ConfigurationStore::ImageSize> image) {
    QByteArray bytes(ConfigHeaderExpected, ConfigHeaderSize);
    QByteArray body(reinterpret_cast<const char*>(image.data()), ConfigurationStore::ImageSize);
    // Clears the password in the copy, so the caller's image is not changed by building the bytes.
    std::memset(body.data() + PasswordOffset, 0, PasswordSize);
    const auto* b = reinterpret_cast<const std::uint8_t*>(body.constData());
    bytes += body;
    // The check byte is computed over the body as written, password bytes already zero, so a saved
    // file passes the reader's sum test.
    bytes += static_cast<char>(CheckByte({b, std::size_t(body.size())}));
    return bytes;
}

SaveResult SaveConfigFile(ConfigurationStore& store, const QString& path, LinkPolicy links) {
    // Emptied in the store before the file is created, as the tool always did, and in all nine bytes:
    // clearing only the first would leave characters 2..8 of the administrative password in every saved file.
    std::fill_n(store.data() + PasswordOffset, PasswordSize, 0);
    return writeFileAtomically(path, configFileBytes(store.image()), links) ? SaveResult::Saved
                                                                            : SaveResult::Failed;
}

QString configFileMessage(ConfigFileResult result, FileProblem problem) {
    switch (result) {
    case ConfigFileResult::Loaded:
        return {};
    case ConfigFileResult::CannotOpen:
        // Without a known reason, only the first line is shown.
        if (problem != FileProblem::None)
            return translated("Невозможно открыть файл") + QLatin1Char('\n') + fileProblemText(problem);
        return translated("Невозможно открыть файл");
    case ConfigFileResult::UnknownFormat:
        return translated("Неизвестный формат файла");
    case ConfigFileResult::VersionMismatch:
        break;
    }
    // Reached for VersionMismatch, since that case breaks out of the switch.
    return translated(
        "Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства.");
}

ConfigFileResult LoadConfigFile(ConfigurationStore& store, const QString& path, FileProblem* problem) {
    QByteArray bytes;
    // At most ConfigFileSize bytes are read, so anything after them in a longer file is ignored.
    const FileProblem opened = readExistingFile(path, ConfigFileSize, bytes);
    if (problem) *problem = opened;
    if (opened != FileProblem::None) return ConfigFileResult::CannotOpen;

    // Header bytes the file does not deliver keep the pre-filled text, so an empty file reads as a version
    // mismatch, as it always has.
    QByteArray header("[QRXControllerConfiguration_v--.--]", ConfigHeaderSize);
    // The placeholder starts with the full prefix. So a file shorter than the header whose bytes
    // all match the prefix still passes the prefix test, then fails on "--.--" as a version
    // mismatch.
    std::memcpy(header.data(), bytes.constData(), std::min<int>(bytes.size(), ConfigHeaderSize));
    if (std::memcmp(header.constData(), ConfigHeaderPrefix, HeaderPrefixSize) != 0)
        return ConfigFileResult::UnknownFormat;
    if (header != QByteArray(ConfigHeaderExpected, ConfigHeaderSize))
        return ConfigFileResult::VersionMismatch;

    // Tested after the header, so a correct header on a truncated body reads as UnknownFormat, not
    // as a version mismatch.
    if (bytes.size() < ConfigFileSize) return ConfigFileResult::UnknownFormat;
    const auto* body = reinterpret_cast<const std::uint8_t*>(bytes.constData()) + ConfigHeaderSize;
    const std::uint8_t check = body[ConfigurationStore::ImageSize];
    // The cast takes the sum modulo 256. For example, an XOR of 0x5A with a check byte of 0xA6
    // gives 0x100, which casts to 0 and passes.
    if (static_cast<std::uint8_t>(xorOf({body, ConfigurationStore::ImageSize}) + check) != 0)
        return ConfigFileResult::UnknownFormat;
    // This is the only write to the store, so every earlier return leaves it unchanged.
    std::copy_n(body, ConfigurationStore::ImageSize, store.data());
    return ConfigFileResult::Loaded;
}

} // namespace qrx
