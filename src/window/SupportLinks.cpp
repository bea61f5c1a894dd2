/*
 * Builds the support web link, a mailto link with a subject, and the device subject line from the
 * header's constants.
 */
#include "window/SupportLinks.h"

namespace support {

QUrl webPage() {
    return QUrl(QString::fromLatin1(WebAddress));
}

QUrl mailTo(const QString& subject) {
    // StrictMode takes the already-encoded bytes as they are, so the subject cannot add parameters
    // or a fragment.
    return QUrl::fromEncoded(QByteArray("mailto:") + MailAddress +
                                 "?subject=" + QUrl::toPercentEncoding(subject),
                             QUrl::StrictMode);
}

QString deviceSubject(const DeviceIdentity& id) {
    // The placeholder name means no controller was identified, so a fixed note replaces a subject
    // made of dashes.
    if (id.deviceName == QLatin1String(NoDeviceName))
        return QStringLiteral("QRX417, нет информации о версии устройства");
    return id.deviceName + QLatin1Char('-') + id.modification + QStringLiteral("-h") + id.hardVer +
           QStringLiteral("-s") + id.softVer + QLatin1Char('-') + id.date + QLatin1Char('-') +
           id.countryCode + QStringLiteral("-d") + id.bootloader + QStringLiteral("-IDi:") + id.serial +
           QStringLiteral("-IMEI:") + id.imei;
}

} // namespace support
