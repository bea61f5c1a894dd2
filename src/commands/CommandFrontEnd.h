#pragma once

#include "link/Records.h"
#include "link/StatusSink.h"

#include <QString>

namespace qrx {

// What a command sequence needs from whoever started it: the window (labels, bars, boxes, the polling
// thread, the command actions) or qrxctl (terminal lines). Everything but the status places has a
// do-nothing default, so a front end implements only what it has.
class CommandFrontEnd {
public:
    virtual ~CommandFrontEnd() = default;

    // Where the configuration commands report, with the progress of block transfers (the root page's
    // ActionName and ProgressBar1).
    virtual StatusSink& status() = 0;
    // Where steps report whose text shows on no page (TMPLabel): reconfigure, clock and control.
    virtual StatusSink& hiddenStatus() = 0;
    // The system-parameter page's own label and bar.
    virtual StatusSink& sysParStatus() { return status(); }

    virtual void showIdentity(const IdentityRecord&) {}
    // A warning box with one OK button.
    virtual void warning(const QString& /*caption*/, const QString& /*text*/) {}

    // The polling thread; every command stops it before its first exchange.
    virtual void stopPolling() {}
    virtual void startPolling() {}
    // After a restart the controller answers nothing for a while: polling and the commands come back when
    // this timer fires (restartTimerElapsed).
    virtual void rearmRestartTimer(int /*ms*/) {}
    // Shows the root page (storing the page being left, so the store is current).
    virtual void showRootPage() {}
    virtual void disableCommands() {}
    virtual void enableCommands() {}
    // Shows the page of a tree node (the connection a refusal is about).
    virtual void selectNode(int /*node*/) {}
    // The store's image was replaced by the factory image because the controller held no valid one.
    virtual void defaultsLoaded() {}
    // The last text of a clock or control command, or of the backup before programming (status panel 3),
    // which stays after the command's own texts have replaced it on the label.
    virtual void lastResult(const QString& /*text*/) {}
    // The shown page to the store and back (the system-parameter commands).
    virtual void storeShownPage() {}
    virtual void loadShownPage() {}
    // The system parameters were read once: they may now be programmed.
    virtual void sysParRead() {}
    // The IMEI text ("IMEI: " and the number) for the clipboard.
    virtual void imeiRead(const QString& /*text*/) {}
    // A protected controller clears its password itself after a long wait, during which polling runs and
    // the link must hold. True when the wait ran to its end; false when it was cancelled or the link lost.
    virtual bool awaitPasswordReset() { return false; }
    // No password is given, so the login would present an empty one, which a protected controller takes as
    // the start of clearing its own password: true only when the user asked for exactly that.
    virtual bool confirmEmptyLogin() { return false; }
    // The controller that answered the device check took an empty password: it has none.
    virtual void emptyLoginAccepted() {}
};

} // namespace qrx
