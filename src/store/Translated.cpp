/*
 * Looks up a built-in Russian text under TextContext; the QString overload hands the text over as
 * UTF-8 bytes.
 */
#include "store/Translated.h"

#include <QCoreApplication>

namespace qrx {

QString translated(const char* russian) {
    return QCoreApplication::translate(TextContext, russian);
}

QString translated(const QString& russian) {
    return QCoreApplication::translate(TextContext, russian.toUtf8().constData());
}

} // namespace qrx
