/*
 * Helpers for the touch-key table. A free row's code is CodeDigits blanks, and any text of blanks
 * only, the empty one included, counts as free. KeyCapture scans rows 1..Rows twice: first for the
 * presented code, then for the first free row.
 */
#include "window/KeyCapture.h"

#include "window/TStringGrid.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>

using namespace keytable;

QString keytable::freeCode() {
    return QString(CodeDigits, QLatin1Char(' '));
}

bool keytable::isFreeCode(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == QLatin1Char(' '); });
}

void KeyCapture(TStringGrid& keys, QLabel& message, const qrx::TextLists& texts, const QString& code) {
    // The duplicate check runs over all rows first, so a known code never fills a second row.
    for (int r = 1; r <= Rows; ++r)
        if (keys.cell(ColCode, r) == code) {
            message.setText(texts.KeyCodePrefix + code + texts.KeyExistsSuffix);
            return;
        }
    for (int r = 1; r <= Rows; ++r) {
        if (!isFreeCode(keys.cell(ColCode, r))) continue;
        keys.setCell(ColCode, r, code);
        keys.setCell(ColName, r, QStringLiteral("KEY") + QString::number(r));
        for (int c : {ColArm, ColDisarm})
            static_cast<QCheckBox*>(keys.object(c, r))->setChecked(true);
        keys.setCell(ColProfile, r, QStringLiteral("-"));
        message.clear();
        return;
    }
    message.setText(texts.MemoryFullMessage);
}
