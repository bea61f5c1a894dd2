#pragma once

#include "Verbs.h"

// `qrxctl monitor`: runs the configurator's polling cycle and prints what the controller reports, one line
// (or one JSON object) each time it changes, until SIGINT or SIGTERM.
int runMonitor(const Invocation& invocation);
