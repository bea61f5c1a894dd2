/*
 * Converts between QString and Windows-1251 bytes, and reads and writes fixed NUL-terminated text
 * fields through that codec.
 */
#include "store/Text.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace qrx {

QByteArray toCp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

QString fromCp1251(const QByteArray& bytes) {
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

bool holdsInCp1251(const QString& text) {
    // A NUL is refused because it would end a field early; any other character holds if it
    // survives the round trip unchanged.
    return !text.contains(QChar(0)) && fromCp1251(toCp1251(text)) == text;
}

void writeTextField(std::uint8_t* field, int width, const QString& text) {
    const QByteArray bytes = toCp1251(text);
    // One byte is always left for the NUL: width 9 keeps at most 8 bytes.
    const int n = std::min<int>(bytes.size(), width - 1);
    std::memset(field, 0, width);
    std::memcpy(field, bytes.constData(), n);
}

QString readTextField(const std::uint8_t* field, int width) {
    const auto* end = std::find(field, field + width, std::uint8_t(0));
    return fromCp1251(QByteArray(reinterpret_cast<const char*>(field), int(end - field)));
}

} // namespace qrx
