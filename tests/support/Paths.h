#pragma once

#include <QString>

// Where the programs under test and the source tree are. Only tests/support/Paths.cpp is compiled with
// these paths, so that every other test file compiles alike in any clone and build folder (and ccache finds
// it again).
QString qrxctlPath(); // empty where qrxctl was not built
QString simPath();    // empty where qrx-sim was not built
// The source tree, or a file in it given relative to its top.
QString sourcePath(const QString& relative = {});
