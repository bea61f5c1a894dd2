/*
 * Turns raw StateRecord fields and single status bytes into the texts, bar values and colours the
 * displays show; each function reads only its arguments and the system locale.
 */
#include "commands/LiveTexts.h"

#include "store/Translated.h"

#include <QLocale>

namespace qrx::live {

namespace {
// Keeps only the last two decimal digits, zero-padded: 7 gives "07", 123 gives "23".
QString twoDigits(int v) {
    return QString::number((v / 10) % 10) + QString::number(v % 10);
}
} // namespace

QString gsmStateText(const QStringList& texts, std::uint8_t code) {
    // Any code from 11 up maps to entry 11; a list shorter than that yields an empty text through
    // QStringList::value.
    constexpr int Unknown = 11;
    return texts.value(code < Unknown ? code : Unknown);
}

QString controllerTimeText(const StateRecord& s) {
    return twoDigits(s.day) + QLatin1Char('.') + twoDigits(s.month) + QLatin1Char('.') + twoDigits(s.year) +
           QLatin1Char(' ') + twoDigits(s.hour) + QLatin1Char(':') + twoDigits(s.minute) + QLatin1Char(':') +
           twoDigits(s.second);
}

QString pcTimeText(const QDateTime& t) {
    return t.toString(QStringLiteral("dd.MM.yy hh:mm:ss"));
}

int supplyValue(std::uint8_t raw) {
    return raw < 5 ? 0 : raw;
}

QString supplyText(std::uint8_t raw) {
    return QLocale::system().toString(supplyValue(raw) * 0.1, 'f', 1) + translated(" В");
}

// 0..100 is a charge percentage and 254 a running battery test; every other value reads as no
// battery, with an empty bar.
BatteryView batteryView(std::uint8_t raw) {
    if (raw <= 100)
        return {QString::number(raw) + QLatin1Char('%'), raw, translated("\nАккумулятор подключен")};
    if (raw == 254)
        return {QStringLiteral("0%"), 0, translated("Тестирование АКБ,\nподождите (не более 1 мин.)")};
    return {QStringLiteral("0%"), 0, translated("\nАккумулятор не подключен")};
}

TemperatureView temperatureView(const StateRecord& s) {
    if (!(s.valid & 0x01)) return {false, 0, translated("Текущее значение температуры не доступно"), {}};
    return {true, s.temperature, translated("Текущее значение"),
            QString::number(s.temperature) + translated("° C")};
}

QString balanceText(const StateRecord& s) {
    if (!(s.valid & 0x02)) return {};
    QLocale locale = QLocale::system();
    // Clearing the omit flag forces the locale's group separator, so 1234.5 shows as "1 234.50"
    // where the locale groups with spaces.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return translated("Баланс лицевого счета: ") + locale.toString(double(s.balance), 'f', 2);
}

ArmView armView(std::uint8_t code) {
    switch (code) {
    case 0:
        return {1, ArmView::Face};
    case 1:
        return {3, ArmView::Blink};
    case 2:
        return {0, ArmView::Red};
    case 3:
        return {2, ArmView::Yellow};
    default:
        return {-1, ArmView::Face};
    }
}

// Bit 0x40 counts only with a nonzero battery byte; bit 0x20 counts alone.
bool inputsMeasured(const StateRecord& s) {
    return ((s.signal & 0x40) && s.battery != 0) || (s.signal & 0x20);
}

} // namespace qrx::live
