/*
 * Returns the tool's version, the QRX_TOOL_VERSION macro from ToolVersionNumber.h.
 */
#include "store/ToolVersion.h"

#include "ToolVersionNumber.h"

namespace qrx {

QString toolVersion() {
    return QStringLiteral(QRX_TOOL_VERSION);
}

} // namespace qrx
