/*
 * Holds the process-wide line-stop flag and the handler for the stop signals. The handler and
 * ordinary code share only lock-free atomics. StopSignals stores what a first signal should do
 * before installing the handler, and its destructor restores the default handlers before clearing
 * those settings. A first signal sets the flag, writes the notice and wakes the event loop; a
 * further one ends the process as the signal normally would.
 */
#include "link/Interruption.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace qrx {

namespace {

// Set by the handler or by interruptLine and read by lineInterrupted; cleared only by resumeLine.
std::atomic<bool> lineStop{false};
// Signals seen since the last forget(); the handler uses it to tell a first signal from later
// ones.
std::atomic<int> signalsReceived{0};
// What the handler does with a first signal; set before it is installed.
std::atomic<bool> handlerInterruptsLine{false};
std::atomic<int> handlerWakeFd{-1};
// The notice's length is kept beside it, so the handler never has to call strlen.
std::atomic<const char*> handlerNotice{nullptr};
std::atomic<std::size_t> handlerNoticeSize{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
              "a signal handler may touch lock-free atomics only");

const int StopSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP};

void setDisposition(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes interrupted system calls resume instead of failing with EINTR. The empty
    // mask blocks no other signals while the handler runs.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

extern "C" void onStopSignal(int signal) {
    // fetch_add returns the earlier count, so any value above 0 means this is a repeat. The
    // default disposition is restored and the signal raised again, so the process ends as that
    // signal ends it.
    if (signalsReceived.fetch_add(1) > 0) {
        // Asked twice: the person means it.
        setDisposition(signal, SIG_DFL);
        raise(signal);
        return;
    }
    if (handlerInterruptsLine) lineStop = true;
    if (const char* notice = handlerNotice) {
        // Only write() is used, as it is async-signal-safe; a short or failed write is ignored.
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, notice, handlerNoticeSize);
    }
    if (const int fd = handlerWakeFd; fd >= 0) {
        const char byte = 1;
        // One byte, for example on a pipe an event loop watches.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
}

} // namespace

void interruptLine() {
    lineStop = true;
}

bool lineInterrupted() {
    return lineStop;
}

void resumeLine() {
    lineStop = false;
}

StopSignals::StopSignals(bool interruptsLine, int wakeFd, const char* notice) {
    // A new instance starts with no signals counted and the line working.
    forget();
    handlerInterruptsLine = interruptsLine;
    handlerWakeFd = wakeFd;
    // The size is stored before the pointer, so a handler that sees the pointer also sees its
    // size.
    handlerNoticeSize = notice ? std::strlen(notice) : 0;
    handlerNotice = notice;
    for (int s : StopSignalNumbers)
        setDisposition(s, onStopSignal);
}

StopSignals::~StopSignals() {
    // The default handlers return first, so the handler cannot run after the wake descriptor and
    // notice are cleared.
    for (int s : StopSignalNumbers)
        setDisposition(s, SIG_DFL);
    handlerWakeFd = -1;
    handlerNotice = nullptr;
    // What asked for the stop is over: the next operation on the line is a new one.
    forget();
}

bool StopSignals::received() {
    return signalsReceived > 0;
}

void StopSignals::forget() {
    signalsReceived = 0;
    resumeLine();
}

} // namespace qrx
