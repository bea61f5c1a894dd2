#pragma once

#include "store/StepResult.h"

#include <QString>

// The controller's end of the cable: the master side of a pseudo-terminal whose slave the tool opens as its
// serial port.
namespace qrx::sim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    // Opens a pair and leaves the slave in raw mode, so that no echo or line editing touches a byte before
    // the tool sets the line up itself. The simulator holds no slave descriptor: one held open would keep the
    // line "connected" for ever and hide the tool's closes. The error names the step that failed and why.
    StepResult open();
    // Closes the master: the slave's device node disappears and a tool that holds the slave gets a hang-up,
    // as when a USB serial adapter is pulled.
    void close();
    int master() const { return master_; }
    QString slavePath() const { return slavePath_; }

private:
    int master_ = -1;
    QString slavePath_;
};

} // namespace qrx::sim
