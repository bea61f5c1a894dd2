/*
 * Turns build-time path macros into strings; an unset program macro gives an empty string.
 */
#include "support/Paths.h"

QString qrxctlPath() {
#ifdef QRXCTL_PATH
    return QStringLiteral(QRXCTL_PATH);
#else
    return {};
#endif
}

QString simPath() {
#ifdef QRX_SIM_PATH
    return QStringLiteral(QRX_SIM_PATH);
#else
    return {};
#endif
}

QString sourcePath(const QString& relative) {
    const QString top = QStringLiteral(QRX_SOURCE_DIR);
    // An empty relative path gives the top itself.
    return relative.isEmpty() ? top : top + QLatin1Char('/') + relative;
}
