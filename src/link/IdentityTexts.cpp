/*
 * Turns a decoded identity record into the strings the window and qrxctl show. Version words
 * become two hex bytes joined by a dot. The four-word identifiers become ten-digit decimal groups
 * on two lines, or a placeholder when all four words are zero. A row table pairs captions with
 * member pointers, and the two support checks compare texts exactly.
 */
#include "link/IdentityTexts.h"

#include "store/Texts.h"

namespace qrx {

namespace {
QString hex2(int v) {
    // Two uppercase hex digits, zero-padded.
    return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
}

QString identifier(const std::array<std::uint32_t, 4>& w, const QString& whenZero) {
    // The placeholder is used only when all four words are zero.
    if (w[0] == 0 && w[1] == 0 && w[2] == 0 && w[3] == 0) return whenZero;
    // Example: {1, 2, 3, 4} gives "0000000001 0000000002", a line break, then " 0000000003
    // 0000000004".
    auto d = [](std::uint32_t v) { return QStringLiteral("%1").arg(v, 10, 10, QLatin1Char('0')); };
    return d(w[0]) + QLatin1Char(' ') + d(w[1]) + QStringLiteral("\r\n ") + d(w[2]) + QLatin1Char(' ') +
           d(w[3]);
}
} // namespace

QString versionText(std::uint16_t v) {
    if (v == 0) return QStringLiteral("--.--");
    // The bytes print in hex, not decimal: 0x0A0B gives "0A.0B".
    return hex2(v >> 8) + QLatin1Char('.') + hex2(v & 0xFF);
}

IdentityTexts identityTexts(const IdentityRecord& r) {
    IdentityTexts t;
    t.deviceName = r.deviceName;
    t.modification = r.modification;
    t.hardware = versionText(r.hardware);
    t.software = versionText(r.firmware);
    t.bootLoader = versionText(r.bootLoader);
    t.date = r.date;
    t.countryCode = r.countryCode;
    // The bound-identifier placeholder is 48 spaces and a dash.
    t.boundId = identifier(r.boundId, QString(48, QLatin1Char(' ')) + QLatin1Char('-'));
    t.imei = r.imei;
    t.uniqueId = identifier(
        r.uniqueId, QStringLiteral("- - - - - - - -  - - - - - - - -\r\n  - - - - - - - -  - - - - - - - -"));
    return t;
}

const QList<IdentityRow>& identityRows() {
    // Member pointers let one table read each value from any IdentityTexts; the list order is the
    // display order.
    static const QList<IdentityRow> rows = {
        {QStringLiteral("Устройство:"), &IdentityTexts::deviceName},
        {QStringLiteral("Модификация:"), &IdentityTexts::modification},
        {QStringLiteral("Аппаратная вер.:"), &IdentityTexts::hardware},
        {QStringLiteral("Микропрограмма:"), &IdentityTexts::software},
        {QStringLiteral("Версия загрузчика:"), &IdentityTexts::bootLoader},
        {QStringLiteral("Дата:"), &IdentityTexts::date},
        {QStringLiteral("Код страны:"), &IdentityTexts::countryCode},
        {QStringLiteral("Привязка к идентификатору:"), &IdentityTexts::boundId},
        {QStringLiteral("GSM IMEI:"), &IdentityTexts::imei},
        {QStringLiteral("Уникальный идентификатор:"), &IdentityTexts::uniqueId},
    };
    return rows;
}

bool DeviceSupported(const IdentityTexts& t) {
    // An exact, case-sensitive comparison with SupportedDeviceName.
    return t.deviceName == QString::fromUtf8(SupportedDeviceName);
}

bool VersionSupported(const IdentityTexts& t, const QStringList& supportedVersions) {
    // The identifier, such as "H.01.02", must equal one list entry exactly; an empty list supports
    // nothing.
    return supportedVersions.contains(t.versionId(), Qt::CaseSensitive);
}

} // namespace qrx
