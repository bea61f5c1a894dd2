#pragma once

#include "sim/Controller.h"
#include "sim/Faults.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The command line of qrx-sim.
namespace qrx::sim {

struct SimOptions {
    Controller::Settings controller;
    std::optional<QByteArray> password;
    std::optional<KeyCode> key;
    QString imagePath;
    bool invalidImage = false;
    QString stateDir;
    QString linkPath;
    QString logPath;
    bool logSecrets = false;
    int baud = 0;
    QList<Fault> faults;
};

enum class ParseOutcome { Run, Help, Error };

// Reads the arguments (program name first). On Help `message` is the help text, on Error what is wrong.
ParseOutcome parseOptions(const QStringList& arguments, SimOptions* options, QString* message);

} // namespace qrx::sim
