#pragma once

#include "store/Texts.h"

#include <QString>

class QLabel;
class TStringGrid;

// The touch-key table KeyGrid: header row 0, one key per row 1..32.
namespace keytable {
enum Column { ColNumber = 0, ColCode = 1, ColName = 2, ColArm = 3, ColDisarm = 4, ColProfile = 5 };
constexpr int Rows = 32;
constexpr int CodeDigits = 16;
// Column 1 of a row that holds no key: sixteen blanks.
QString freeCode();
// A row is free while its column 1 holds nothing but blanks: a code erased in the editor leaves an empty
// text, which stores no key either.
bool isFreeCode(const QString& text);
} // namespace keytable

// Enters a key presented to the controller's reader into the key table. A code already in the table only
// says so in `message`; otherwise the first free row takes the code with the name "KEY" and its row number,
// both flags ticked and no profile, and the message is emptied; with no free row the message says that the
// memory is full. The image changes with the page's next store.
void KeyCapture(TStringGrid& keys, QLabel& message, const qrx::TextLists& texts, const QString& code);
