#pragma once

class QThread;

namespace qrx {

// Waits for `thread` to end while the calling thread goes on dispatching its own events (paint requests,
// queued status texts and progress steps, timers) but no user input. This is the one way a creator waits
// for a transfer worker, or destroys one that may still run: a plain QThread::wait() on the window's thread
// would freeze the window for up to three read time-outs. It serves a polling thread just as well, whose
// queued calls then keep flowing while it waits. Returns at once for a thread that is not running, and
// never waits for the calling thread itself.
void waitForEnd(QThread& thread);

} // namespace qrx
