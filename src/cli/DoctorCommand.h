#pragma once

#include "Print.h"

#include "link/LinkContext.h"

#include <functional>

extern const char* const DoctorHelp;

// `qrxctl doctor`: checks the port from end to end and says what to do at the first step that fails.
// Exits 0 when every step passed, 1 otherwise.
// `print` takes what it says (standard output unless a caller collects it).
int doctor(
    const qrx::LinkContext& link, bool json,
    const std::function<void(const QString&)>& print = [](const QString& s) { printOut(s); });
