#pragma once

#include <QString>

// Results on standard output, in the terminal's encoding.
void printOut(const QString& text);
