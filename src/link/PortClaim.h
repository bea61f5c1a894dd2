#pragma once

#include <QString>

namespace qrx {

// The configurator's claim on the port it polls. Every transfer opens and closes the line, and the serial
// port's own lock lasts only while it is open, so between two polling cycles another program could open the
// port and both would talk to the controller at once. The window holds this claim for as long as it uses a
// port; qrxctl looks at it before it opens one.
//
// A claim is a lock on a file per device in the temporary folder, which every user of the machine shares.
// The system drops the lock with the process that held it: a file left by a crash is no claim, and the next
// configurator takes it over.
class PortClaim {
public:
    PortClaim() = default;
    ~PortClaim();
    PortClaim(const PortClaim&) = delete;
    PortClaim& operator=(const PortClaim&) = delete;

    // Claims `portName`, giving up the claim on any other port first. True when this process now holds the
    // claim; false when another one holds it or its file cannot be used.
    bool claim(const QString& portName);
    void release();
    bool held() const { return fd_ >= 0; }

    // Whether someone holds the claim on `portName` (another process, or another claim of this one).
    static bool isClaimed(const QString& portName);
    // The claim's file: named after the device the name stands for, so that "ttyUSB0", "/dev/ttyUSB0" and a
    // link to it (/dev/serial/by-id/...) meet in one claim.
    static QString claimFile(const QString& portName);

private:
    int fd_ = -1;
    QString file_;
};

} // namespace qrx
