#pragma once

#include <QString>

namespace qrx {

// This tool's own version ("1.0.0"), set once in the build from the project's version: `--version` and the
// about box show it.
QString toolVersion();

} // namespace qrx
