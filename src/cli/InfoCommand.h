#pragma once

#include "Verbs.h"

// `qrxctl info`: reads the controller's identity and checks that the tool supports it.
int runInfo(const Invocation& invocation);
