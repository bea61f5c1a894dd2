#include "files/SettingsFile.h"

#include "files/SafeWrite.h"
#include "store/Text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace qrx {

namespace {
constexpr char Header[] = "[QRXProgCfg]";
constexpr int HeaderSize = 12;
constexpr int PortFieldSize = 8;
// Longer than any device path a user would name; the long-name file is read no further.
constexpr int LongPortMaxChars = 255;

// The whole port name from the long-name file, when that file belongs to the cut name `shortName`.
QString longPortName(const QString& settingsPath, const QString& shortName) {
    if (shortName.size() != SettingsPortChars) return shortName;
    QFile file(longPortPath(settingsPath));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly)) return shortName;
    const QString name = QString::fromUtf8(file.read(LongPortMaxChars + 2)).trimmed();
    // A long-name file left from another port must not rename the port the settings file holds.
    if (name.size() > SettingsPortChars && name.startsWith(shortName) &&
        acceptablePortName(name, LongPortMaxChars))
        return name;
    return shortName;
}
} // namespace

QString DefaultPortName() {
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    return QStringLiteral("ttyUSB0");
#endif
}

bool acceptablePortName(const QString& name, int maxLength) {
#ifdef Q_OS_WIN
    Q_UNUSED(maxLength);
    return name.contains(QLatin1Char('C')) && name.contains(QLatin1Char('O')) &&
           name.contains(QLatin1Char('M'));
#else
    if (name.isEmpty() || name.size() > maxLength) return false;
    for (QChar c : name) {
        const bool ok = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') ||
                        c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('/');
        if (!ok) return false;
    }
    return true;
#endif
}

QString longPortPath(const QString& settingsPath) {
    return QFileInfo(settingsPath).dir().filePath(QString::fromLatin1(LongPortFileName));
}

SaveResult SaveSettings(const QString& path, const QString& portName) {
    QByteArray bytes(Header, HeaderSize);
    const QByteArray wholeName = toCp1251(portName);
    QByteArray port = wholeName.left(SettingsPortChars);
    port.append(QByteArray(PortFieldSize - port.size(), '\0'));
    bytes += port;
    char magic[4];
    qToLittleEndian<quint32>(SettingsMagic, magic);
    bytes.append(magic, 4);
    if (!writeFileAtomically(path, bytes, LinkPolicy::Replace)) return SaveResult::Failed;

    // The 24-byte file keeps its format; a name it would cut ("ttyUSB10" into "ttyUSB1", another adapter)
    // is kept whole beside it.
    const QString longPath = longPortPath(path);
    if (wholeName.size() > SettingsPortChars)
        return writeFileAtomically(longPath, portName.toUtf8() + '\n', LinkPolicy::Replace)
                   ? SaveResult::Saved
                   : SaveResult::Failed;
    const QFileInfo longFile(longPath);
    if ((longFile.exists() || longFile.isSymLink()) && !QFile::remove(longPath)) return SaveResult::Failed;
    return SaveResult::Saved;
}

SettingsResult LoadSettings(const QString& path, QString& portName) {
    QByteArray bytes;
    if (readExistingFile(path, SettingsFileSize, bytes) != FileProblem::None)
        return SettingsResult::CannotOpen;
    // Fields the file does not deliver keep their pre-filled values.
    QByteArray header(Header, HeaderSize);
    std::memcpy(header.data(), bytes.constData(), std::min<int>(bytes.size(), HeaderSize));
    if (header != QByteArray(Header, HeaderSize)) return SettingsResult::Refused;

    QByteArray port("COM1\0\0\0\0", PortFieldSize);
    const QByteArray rest = bytes.mid(HeaderSize, PortFieldSize);
    std::memcpy(port.data(), rest.constData(), rest.size());
    const int end = port.indexOf('\0');
    const QString name = fromCp1251(end < 0 ? port : port.left(end));
    if (!acceptablePortName(name)) return SettingsResult::Refused;
    portName = longPortName(path, name);

    quint32 magic = 0;
    const QByteArray tail = bytes.mid(HeaderSize + PortFieldSize, 4);
    if (tail.size() == 4) magic = qFromLittleEndian<quint32>(tail.constData());
    return magic == SettingsMagic ? SettingsResult::Loaded : SettingsResult::Refused;
}

} // namespace qrx
