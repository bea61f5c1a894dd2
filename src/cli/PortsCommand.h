#pragma once

extern const char* const PortsHelp;

// `qrxctl ports [--verbose]`: the serial ports of this computer, one a line; with `verbose` all the system
// knows about each, and a note on services that may take USB-serial adapters.
int ports(bool verbose);
