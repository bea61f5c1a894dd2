#pragma once

#include "link/PortProblem.h"

#include <QString>
#include <QStringList>

namespace qrx {

// The advice that the window and qrxctl both give about a port: the window speaks Russian, qrxctl English,
// and both say the same thing from here.
enum class Wording { English, Russian };

// The command that adds the current user to a group.
QString joinGroupCommand(const QString& group);

// A port the user may not open: the group that owns it, how to join it, and that the group counts from the
// next login. Empty for any other problem.
QString permissionAdvice(const PortProblem& problem, Wording wording);

// One notice for the running services that may take USB-serial adapters (runningPortSeizers), with how to
// stop each; empty when none runs.
QString seizerNotice(const QStringList& services, Wording wording);

} // namespace qrx
