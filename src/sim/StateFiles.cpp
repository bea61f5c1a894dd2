/*
 * Keeps the controller's memory areas in a directory as one file per area, area1.bin up to the
 * AreaCount-th. loadAreas checks every present file before copying any into the controller, so one
 * bad file leaves all areas as they were. saveAreas writes every area and reports only the first
 * failure.
 */
#include "sim/StateFiles.h"

#include "files/SafeWrite.h"
#include "sim/Controller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace qrx::sim {

QString areaFileName(int id) {
    return QStringLiteral("area%1.bin").arg(id);
}

StepResult loadAreas(const QString& dir, Controller& controller) {
    std::array<QByteArray, AreaCount> loaded;
    for (int id = 1; id <= AreaCount; ++id) {
        const QString path = QDir(dir).filePath(areaFileName(id));
        if (!QFileInfo::exists(path)) continue;
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
            return {QStringLiteral("cannot read %1").arg(path)};
        // Reading one byte past the area's size reveals an oversized file: for an area of 4096
        // bytes, a 4097-byte file yields 4097 bytes and is refused below.
        QByteArray bytes = file.read(areaSize(id) + 1);
        if (file.error() != QFileDevice::NoError)
            return {QStringLiteral("cannot read %1: %2").arg(path, file.errorString())};
        if (bytes.size() != areaSize(id))
            return {QStringLiteral("%1 must hold exactly %2 bytes").arg(path).arg(areaSize(id))};
        loaded[id - 1] = std::move(bytes);
    }
    // A null entry marks an area whose file was absent; those areas keep their current contents.
    for (int id = 1; id <= AreaCount; ++id)
        if (!loaded[id - 1].isNull()) controller.area(id) = loaded[id - 1];
    return {};
}

StepResult saveAreas(const QString& dir, const Controller& controller) {
    if (!QDir().mkpath(dir)) return {QStringLiteral("cannot create %1").arg(dir)};
    StepResult result; // one file that cannot be written does not keep the others from being saved
    for (int id = 1; id <= AreaCount; ++id) {
        const QString path = QDir(dir).filePath(areaFileName(id));
        if (!writeFileAtomically(path, controller.area(id)) && result.ok())
            result.error = QStringLiteral("cannot write %1").arg(path);
    }
    return result;
}

} // namespace qrx::sim
