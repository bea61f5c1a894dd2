#pragma once

#include "layout/Field.h"

#include <QString>

#include <cstdint>

// A field's value as a person reads it: the list item's text, "да"/"нет" for a box, the number with its unit,
// the text in quotes, the key code. Values the page could not show read as the number with a note, never as
// a guess.
namespace qrx {

QString shownValue(const Field& f, const std::uint8_t* record);

// What a secret field (Show::Secret) shows.
inline const QString SecretSet = QStringLiteral("задан");
inline const QString SecretNotSet = QStringLiteral("не задан");
// Said of a secret that differs between two images where both show the same.
inline const QString SecretDiffers = QStringLiteral("отличается");

// The field's bytes in hexadecimal (masked to its bits where it shares a byte), for scripts and for bytes no
// field names.
QString hexBytes(const std::uint8_t* bytes, int count);

} // namespace qrx
