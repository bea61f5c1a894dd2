#pragma once

#include "Verbs.h"

// `qrxctl doctor`: checks the port from end to end and says what to do at the first step that fails.
// Exits 0 when every step passed, 1 otherwise.
int runDoctor(const Invocation& invocation);

// `qrxctl diagnose -o FILE.tar.gz`: the archive a support person asks for, with the doctor's checks.
int runDiagnose(const Invocation& invocation);
