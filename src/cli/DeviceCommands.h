#pragma once

#include "Verbs.h"

// qrxctl's verbs that exchange with a controller through the same command sequences as the window.
int runRead(const Invocation& invocation);
int runProgram(const Invocation& invocation);
int runCompare(const Invocation& invocation);
int runRestart(const Invocation& invocation);
int runFactoryReset(const Invocation& invocation);
int runSetClock(const Invocation& invocation);
int runImei(const Invocation& invocation);
int runControl(const Invocation& invocation);
int runSysparams(const Invocation& invocation);
