#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace qrx {

// Every text that enters or leaves the image, a file or the line is Windows-1251.
QByteArray toCp1251(const QString& text);
QString fromCp1251(const QByteArray& bytes);
// Whether Windows-1251 holds every character of `text` (the codec would put a substitute for the others).
bool holdsInCp1251(const QString& text);

// A fixed NUL-terminated field of `width` bytes: at most width - 1 characters, the rest NUL.
void writeTextField(std::uint8_t* field, int width, const QString& text);
// The field's text up to its first NUL (or all `width` bytes when it has none).
QString readTextField(const std::uint8_t* field, int width);

} // namespace qrx
