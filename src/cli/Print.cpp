/*
 * Replaces control characters so that outside texts cannot steer the terminal. printOut and
 * printErr keep only line breaks and tabs, then write in the locale's 8-bit encoding.
 */
#include "Print.h"

#include <cstdio>

namespace {
const QString LinesAndTabs = QStringLiteral("\n\t");

bool isControl(QChar c) {
    const char16_t u = c.unicode();
    // Covers C0 (below 0x20), DEL (0x7F) and C1 (0x80 to 0x9F); for example, ESC (0x1B) becomes
    // U+FFFD.
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}
} // namespace

QString withoutControls(const QString& text, QStringView kept) {
    QString shown = text;
    for (QChar& c : shown)
        if (isControl(c) && !kept.contains(c)) c = QChar(QChar::ReplacementCharacter);
    return shown;
}

void printOut(const QString& text) {
    std::fputs(withoutControls(text, LinesAndTabs).toLocal8Bit().constData(), stdout);
}

void printErr(const QString& text) {
    std::fputs(withoutControls(text, LinesAndTabs).toLocal8Bit().constData(), stderr);
}
