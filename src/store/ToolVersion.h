#pragma once

#include <QString>

namespace qrx {

// This tool's own version ("1.0.0"), set once in the build. It is not the version the about box has always
// shown beside the supported firmware list; that text stays as it is.
QString toolVersion();

} // namespace qrx
