#pragma once

#include "link/Records.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>

namespace qrx {

// The front end of the polling cycle: what the cycle shows and the little it asks. The window implements it
// with its labels, bars and pages, qrxctl's monitor with lines on standard output, tests with recorders.
//
// The cycle runs on its own thread; every show call reaches the display as a queued call on the display's
// thread, in the order the cycle made them. The three questions are asked at fixed points of the cycle and
// answered on the display's thread too (the cycle waits for the answer, so that thread must keep
// dispatching its events while it waits for the cycle to end).
class LiveDisplay : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // What the cycle asks
    // The tree node shown now (0..40); the cycle reads the live data of that page.
    virtual int shownPage() const = 0;
    // The installer is typing a controller time: the cycle neither reads nor overwrites the controller clock.
    virtual bool controllerTimeEditing() const { return false; }
    // The nine bytes of the login on the touch-key page.
    virtual std::array<std::uint8_t, 9> password() const { return {}; }

    // Every cycle
    // The identity that answered, or NoDeviceIdentity() when none did.
    virtual void showIdentity(const IdentityRecord& identity) = 0;
    // Whether a controller answered the identity read, with the last text of that read.
    virtual void showLink(bool answering, const QString& lastMessage) = 0;
    // The last text of a page's failed read.
    virtual void showLastMessage(const QString& /*text*/) {}
    // Why the port would not open, where the person can do something about it (the user may not open the
    // device: the group that owns it and how to join it); an empty text once the port opens.
    virtual void showPortAdvice(const QString& /*advice*/) {}
    // Why an answering controller is refused ("Устройство X не поддерживается", red), or an empty text in
    // black when the controller was lost.
    virtual void showRefusal(const QString& /*text*/, bool /*red*/) {}

    // The page steps. A failed read of a page shows its `...Lost()` state.
    virtual void showControllerState(const StateRecord& /*state*/, const QString& /*gsmText*/) {}
    virtual void showControllerStateLost() {}
    virtual void showPcTime(const QDateTime& /*now*/) {}
    virtual void showControllerTime(const StateRecord& /*state*/) {}
    virtual void showPower(const StateRecord& /*state*/) {}
    virtual void showPowerLost() {}
    // The raw reading of an input page's input (1..8): `live` when the controller measured it, false when
    // 0 stands in for a reading that is not there.
    virtual void showInputReading(int /*input*/, int /*raw*/, bool /*live*/) {}
    // Touch-key page. The page titles turn red while a key lies on the reader (`showKey` with its code,
    // which enters it into the key table) and take their usual colour otherwise; a refused login says that
    // no key can be read without the password.
    virtual void showKeyTitles(bool /*keyOnReader*/) {}
    virtual void showLoginRefused() {}
    virtual void showKey(const QString& /*code*/) {}
};

} // namespace qrx
