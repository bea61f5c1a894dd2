#pragma once

#include "link/Interruption.h"

#include <QObject>

#include <memory>

class QSocketNotifier;
class TForm1;

// SIGTERM, SIGHUP and SIGINT close the window as a close at the window would: a command on the line stops
// once the frame on the wire is answered, the window waits for the command to end and then closes, writing
// its settings and the working configuration (default.cnt). A second signal ends the program at once. The
// handler only writes a byte to a pipe; the window hears of it through its event loop.
class CloseOnSignal : public QObject {
public:
    explicit CloseOnSignal(TForm1& form);
    ~CloseOnSignal() override;

private:
    void signalled();

    TForm1& form_;
    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::unique_ptr<qrx::StopSignals> signals_;
};
