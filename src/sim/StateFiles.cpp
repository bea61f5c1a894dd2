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

bool loadAreas(const QString& dir, Controller& controller, QString* error) {
    std::array<QByteArray, AreaCount> loaded;
    for (int id = 1; id <= AreaCount; ++id) {
        const QString path = QDir(dir).filePath(areaFileName(id));
        if (!QFileInfo::exists(path)) continue;
        QFile file(path);
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1").arg(path);
            return false;
        }
        QByteArray bytes = file.read(areaSize(id) + 1);
        if (file.error() != QFileDevice::NoError) {
            *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
            return false;
        }
        if (bytes.size() != areaSize(id)) {
            *error = QStringLiteral("%1 must hold exactly %2 bytes").arg(path).arg(areaSize(id));
            return false;
        }
        loaded[id - 1] = std::move(bytes);
    }
    for (int id = 1; id <= AreaCount; ++id)
        if (!loaded[id - 1].isNull()) controller.area(id) = loaded[id - 1];
    return true;
}

bool saveAreas(const QString& dir, const Controller& controller, QString* error) {
    if (!QDir().mkpath(dir)) {
        *error = QStringLiteral("cannot create %1").arg(dir);
        return false;
    }
    bool ok = true; // one file that cannot be written does not keep the others from being saved
    for (int id = 1; id <= AreaCount; ++id) {
        const QString path = QDir(dir).filePath(areaFileName(id));
        if (!writeFileAtomically(path, controller.area(id))) {
            if (ok) *error = QStringLiteral("cannot write %1").arg(path);
            ok = false;
        }
    }
    return ok;
}

} // namespace qrx::sim
