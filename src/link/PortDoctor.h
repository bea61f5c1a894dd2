#pragma once

#include "link/DeviceCheck.h"
#include "link/PortProblem.h"
#include "link/PortSurvey.h"

#include <optional>

namespace qrx {

// The checks of a port from end to end, in the order they build on each other.
enum class DoctorStep { Exists, MayOpen, Opens, Answers, Supported };
constexpr int DoctorStepCount = 5;

// What the name stands for on disk; only a terminal device is a serial port.
enum class PortNode { Unknown, Terminal, OtherDevice, Directory, File };

struct DoctorReport {
    QString port;                   // as given
    std::optional<PortFacts> facts; // what the system lists about it
    PortNode node = PortNode::Unknown;
    int passedSteps = 0;  // the steps that passed, in order; the one after them failed
    PortProblem problem;  // why Exists, MayOpen or Opens failed (its path is always set)
    bool claimed = false; // Opens failed because the configurator's window holds the port (PortClaim)
    DeviceCheckResult check = DeviceCheckResult::NoAnswer;
    LinkFailure failure; // why Answers failed
    QString readText; // the identity read's own status text ("Версия устройства считана")
    QString shown;    // the device check's last text (a refusal replaces the read's)
    IdentityRecord identity; // once Answers passed
    QStringList seizers;     // running services that may take USB-serial adapters

    bool passed() const { return passedSteps == DoctorStepCount; }
    // The step that failed; none when all passed.
    std::optional<DoctorStep> failedStep() const;
};

// Runs the steps on `link.port` up to the first that fails.
DoctorReport examinePort(const LinkContext& link);

} // namespace qrx
