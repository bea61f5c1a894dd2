#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// qrxctl's commands that exchange with a controller through the same command sequences as the window: read,
// program, compare, restart, factory-reset, set-clock, imei, control and sysparams.

// Runs one of them when `args` (the arguments after the program name) ask for it and returns its exit code;
// nothing for any other command. `defaultPort` names the port when --port is not given.
std::optional<int> runDeviceCommand(const QStringList& args, const std::function<QString()>& defaultPort);

// The lines the general help lists for these commands.
QString deviceCommandsUsage();
