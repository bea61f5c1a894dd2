#include "Print.h"

#include <cstdio>

void printOut(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
}
