// The settings-file reader, on any bytes: the first 24 are the settings file, whatever follows is the file
// that keeps a long port name beside it. A name it hands out is one it accepts, and an accepted file
// written back reads back with the same name.
#include "FuzzSupport.h"
#include "files/SettingsFile.h"

#include <QFile>

using namespace qrx;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString path = fuzz::scratchPath(SettingsFileName);
    const QString longPath = longPortPath(path);
    fuzz::writeScratch(path, bytes.left(SettingsFileSize));
    if (bytes.size() > SettingsFileSize)
        fuzz::writeScratch(longPath, bytes.mid(SettingsFileSize));
    else
        QFile::remove(longPath);

    QString name = QStringLiteral("untouched");
    const SettingsResult result = LoadSettings(path, name);
    fuzz::require(result >= SettingsResult::Loaded && result <= SettingsResult::Refused,
                  "a known result code");
    if (name != QStringLiteral("untouched"))
        fuzz::require(acceptablePortName(name, 255), "a port name handed out is an acceptable one");
    if (result != SettingsResult::Loaded) return 0;

    fuzz::require(SaveSettings(path, name) == SaveResult::Saved, "an accepted name can be saved");
    QString back;
    fuzz::require(LoadSettings(path, back) == SettingsResult::Loaded, "what the tool writes it reads");
    fuzz::require(back == name, "a saved port name reads back whole");
    return 0;
}
