/*
 * Links signal handling to the form's event loop through a non-blocking pipe: StopSignals gets the
 * write end, a QSocketNotifier watches the read end, and signalled drains it and asks the form to
 * close. If pipe2 fails, none of this is set up.
 */
#include "window/CloseOnSignal.h"

#include "window/TForm1.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

CloseOnSignal::CloseOnSignal(TForm1& form) : QObject(&form), form_(form) {
    // Non-blocking, so that the handler never waits on a pipe nobody empties.
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignal::signalled);
    signals_ = std::make_unique<qrx::StopSignals>(true, pipe_[1]);
}

CloseOnSignal::~CloseOnSignal() {
    signals_.reset();
    delete notifier_;
    for (int fd : pipe_)
        if (fd >= 0) ::close(fd);
}

void CloseOnSignal::signalled() {
    char bytes[16];
    // Reads until the non-blocking pipe is empty, so signals already queued raise one close rather
    // than repeated notifications.
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    form_.closeOnSignal();
}
