#pragma once

#include <QString>

namespace qrx {

// Built-in texts are written in Russian. A program that speaks another language installs a translator for
// the context TextContext (qrxctl does under an English locale); without one every text stays exactly as
// written, so the window and a Russian qrxctl show what they always showed.
inline constexpr char TextContext[] = "qrx";
QString translated(const char* russian);
QString translated(const QString& russian);

} // namespace qrx
