#pragma once

#include "link/LinkContext.h"

extern const char* const DoctorHelp;

// `qrxctl doctor`: checks the port from end to end and says what to do at the first step that fails.
// Exits 0 when every step passed, 1 otherwise.
int doctor(const qrx::LinkContext& link, bool json);
