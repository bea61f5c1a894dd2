#pragma once

#include "link/Records.h"

#include <QString>
#include <QStringList>

namespace qrx {

// The identity as the window shows it: the texts of the identity labels and of status panel 2.
struct IdentityTexts {
    QString deviceName;
    QString modification;
    QString hardware;
    QString software;
    QString bootLoader;
    QString date;
    QString countryCode;
    QString boundId;
    QString imei;
    QString uniqueId;
    // Modification, ".", software version: "H.01.02"; the firmware identifier the tool checks.
    QString versionId() const { return modification + QLatin1Char('.') + software; }
};

IdentityTexts identityTexts(const IdentityRecord& r);

// The identity's rows as the window and qrxctl show them, in this order: caption and value.
struct IdentityRow {
    QString caption; // "Устройство:" ...
    QString IdentityTexts::*value;
};
const QList<IdentityRow>& identityRows();

// "12.02" for 0x1202, "--.--" for 0.
QString versionText(std::uint16_t v);

// Whether the tool works with this controller: the name must be "QRX417" and the firmware identifier one of
// the supported versions, exactly.
bool DeviceSupported(const IdentityTexts& t);
bool VersionSupported(const IdentityTexts& t, const QStringList& supportedVersions);

} // namespace qrx
