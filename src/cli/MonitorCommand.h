#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// `qrxctl monitor`: runs the configurator's polling cycle and prints what the controller reports, one line
// (or one JSON object) each time it changes, until SIGINT or SIGTERM.
// Runs it when `args` (the arguments after the program name) ask for monitor and returns its exit code;
// nothing for any other command. `defaultPort` names the port when --port is not given.
std::optional<int> runMonitorCommand(const QStringList& args, const std::function<QString()>& defaultPort);
