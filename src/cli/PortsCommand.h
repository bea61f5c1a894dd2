#pragma once

#include "Verbs.h"

// `qrxctl ports [--verbose] [--json]`: the serial ports of this computer, one a line; with --verbose all the
// system knows about each, and a note on services that may take USB-serial adapters; with --json all of it
// as one outcome object.
int runPorts(const Invocation& invocation);
