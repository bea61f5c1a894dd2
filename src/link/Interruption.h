#pragma once

namespace qrx {

// A request to stop what runs on the line at the next frame boundary. The transfer worker looks at it before
// every request frame, never between a frame and its reply, so the controller is never left answering half a
// frame: a block write stops with whole chunks written, a read with nothing delivered. Process-wide, as the
// signals that set it are.
void interruptLine(); // async-signal-safe
bool lineInterrupted();
void resumeLine();

// While one lives, SIGINT, SIGTERM and SIGHUP ask the program to stop instead of ending it: the first one
// interrupts the line (when `interruptsLine`), writes `notice` (when given, a text that outlives this) to
// standard error and one byte to `wakeFd` (when given), so that an event loop hears of it; a second one ends
// the process at once, as the signal would have without us. The handler does nothing else, so it is safe
// whatever thread the signal lands on.
class StopSignals {
public:
    explicit StopSignals(bool interruptsLine, int wakeFd = -1, const char* notice = nullptr);
    ~StopSignals(); // the signals end the process again, and the line works again
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    static bool received();
    // A stop that was asked for and then not carried out (the window stayed open): the line works again and
    // the next signal counts as a first one.
    static void forget();
};

} // namespace qrx
