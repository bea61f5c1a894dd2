#pragma once

#include <QString>
#include <QStringView>

// A text as a terminal may show it: every control character (C0, DEL, C1) becomes U+FFFD, except those in
// `kept`. A name from the controller, a text in a configuration file or a USB descriptor could otherwise
// clear the screen, move the cursor or retitle the terminal with an escape sequence, or start a line of its
// own. Texts from the controller or a file keep nothing; whole outputs keep their own line breaks and tabs.
QString withoutControls(const QString& text, QStringView kept = {});

// Results on standard output and texts on standard error, in the terminal's encoding, with every control
// character but line breaks and tabs replaced.
void printOut(const QString& text);
void printErr(const QString& text);
