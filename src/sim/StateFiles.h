#pragma once

#include "store/StepResult.h"

#include <QString>

// The controller's memory areas kept in a folder between runs: areaN.bin holds area N, byte for byte.
namespace qrx::sim {

class Controller;

QString areaFileName(int id);

// Loads every area file present in `dir` (a missing folder or file leaves that area as it is). A file of the
// wrong size or one that cannot be read is an error, and nothing is changed.
StepResult loadAreas(const QString& dir, Controller& controller);

// Writes all seven area files, creating `dir` as needed; each file is replaced whole or not at all. The
// error names the first file that could not be written.
StepResult saveAreas(const QString& dir, const Controller& controller);

} // namespace qrx::sim
