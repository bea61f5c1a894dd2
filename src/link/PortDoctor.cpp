/*
 * Examines a port step by step. runSteps fills a DoctorReport while it tests existence, access,
 * the claim and an open, then runs the device check, and returns how many DoctorStep values
 * passed. examinePort also records the port's listed facts and the running seizer services,
 * whatever the outcome.
 */
#include "link/PortDoctor.h"

#include "link/PortClaim.h"
#include "link/SerialLine.h"
#include "store/Texts.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace qrx {

namespace {

// Uses stat, which follows links, so a /dev/serial/by-id link is judged by the device it points
// to. A failed stat gives Unknown, which the later steps let through.
PortNode nodeAt(const QString& name, const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return PortNode::Unknown;
    if (S_ISCHR(st.st_mode)) return isTerminalDevice(name) ? PortNode::Terminal : PortNode::OtherDevice;
    if (S_ISDIR(st.st_mode)) return PortNode::Directory;
    return PortNode::File;
#else
    Q_UNUSED(name);
    Q_UNUSED(path);
    return PortNode::Unknown;
#endif
}

// Runs the steps in order; each returns whether it passed and may fill the report.
int runSteps(DoctorReport& r, const LinkContext& link) {
    // With NoError the diagnosis looks only at the device and gives Missing, Permission, or Other
    // for a device that may be opened; the kind matters only if a later step fails.
    r.problem = diagnosePortOpen(link.port, QSerialPort::NoError);
    r.node = nodeAt(link.port, r.problem.path);
    if (r.problem.kind == PortProblem::Missing) return 0;
    // A character device that is not a terminal, a directory or a regular file fails Exists as
    // Other.
    if (r.node == PortNode::OtherDevice || r.node == PortNode::Directory || r.node == PortNode::File) {
        r.problem.kind = PortProblem::Other;
        return 0;
    }
    // The return value counts the passed steps, so 1 means Exists passed and MayOpen failed.
    if (r.problem.kind == PortProblem::Permission) return 1;

    // The window polls that port: even opening it could come between two of its exchanges.
    if (PortClaim::isClaimed(link.port)) {
        r.problem.kind = PortProblem::Busy;
        r.claimed = true;
        return 2;
    }
    QSerialPort::SerialPortError error = QSerialPort::NoError;
    if (!probeLine(link.port, &error)) {
        r.problem = diagnosePortOpen(link.port, error);
        return 2;
    }

    RecordingSink sink;
    r.check = CheckDevice(link, sink, nullptr, &r.identity, &r.failure);
    r.shown = sink.caption();
    if (!sink.entries.empty()) r.readText = sink.entries.back().text;
    if (r.check == DeviceCheckResult::NoAnswer) {
        // Someone may have taken the port between the two openings.
        if (r.failure.message == MsgCannotOpen) r.problem = diagnosePortOpen(link.port, r.failure.openError);
        return 3;
    }
    // Passed counts all five steps; any other result means Answers passed and Supported failed.
    return r.check == DeviceCheckResult::Passed ? DoctorStepCount : 4;
}

} // namespace

// Steps are numbered from zero, so the number passed is the failed step: 2 passed gives
// DoctorStep::Opens.
std::optional<DoctorStep> DoctorReport::failedStep() const {
    if (passed()) return std::nullopt;
    return DoctorStep(passedSteps);
}

DoctorReport examinePort(const LinkContext& link) {
    DoctorReport r;
    r.port = link.port;
    r.facts = findPort(link.port);
    r.seizers = runningPortSeizers();
    r.passedSteps = runSteps(r, link);
    return r;
}

} // namespace qrx
