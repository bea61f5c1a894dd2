#include "files/SettingsFile.h"

#include "files/SafeWrite.h"
#include "store/Text.h"

#include <QtEndian>

#include <cstring>

namespace qrx {

namespace {
constexpr char Header[] = "[QRXProgCfg]";
constexpr int HeaderSize = 12;
constexpr int PortFieldSize = 8;
} // namespace

QString DefaultPortName() {
#ifdef Q_OS_WIN
    return QStringLiteral("COM1");
#else
    return QStringLiteral("ttyUSB0");
#endif
}

bool acceptablePortName(const QString& name) {
#ifdef Q_OS_WIN
    return name.contains(QLatin1Char('C')) && name.contains(QLatin1Char('O')) &&
           name.contains(QLatin1Char('M'));
#else
    if (name.isEmpty() || name.size() > 7) return false;
    for (QChar c : name) {
        const bool ok = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.') ||
                        c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('/');
        if (!ok) return false;
    }
    return true;
#endif
}

int SaveSettings(const QString& path, const QString& portName) {
    QByteArray bytes(Header, HeaderSize);
    QByteArray port = toCp1251(portName).left(PortFieldSize - 1);
    port.append(QByteArray(PortFieldSize - port.size(), '\0'));
    bytes += port;
    char magic[4];
    qToLittleEndian<quint32>(SettingsMagic, magic);
    bytes.append(magic, 4);
    return writeFileAtomically(path, bytes) ? 0 : 1;
}

int LoadSettings(const QString& path, QString& portName) {
    QByteArray bytes;
    if (!readExistingFile(path, SettingsFileSize, bytes)) return 1;
    // Fields the file does not deliver keep their pre-filled values.
    QByteArray header(Header, HeaderSize);
    std::memcpy(header.data(), bytes.constData(), std::min<int>(bytes.size(), HeaderSize));
    if (header != QByteArray(Header, HeaderSize)) return 1;

    QByteArray port("COM1\0\0\0\0", PortFieldSize);
    const QByteArray rest = bytes.mid(HeaderSize, PortFieldSize);
    std::memcpy(port.data(), rest.constData(), rest.size());
    const int end = port.indexOf('\0');
    const QString name = fromCp1251(end < 0 ? port : port.left(end));
    if (!acceptablePortName(name)) return 1;
    portName = name;

    quint32 magic = 0;
    const QByteArray tail = bytes.mid(HeaderSize + PortFieldSize, 4);
    if (tail.size() == 4) magic = qFromLittleEndian<quint32>(tail.constData());
    return magic == SettingsMagic ? 0 : 1;
}

} // namespace qrx
