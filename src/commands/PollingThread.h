#pragma once

#include "commands/LiveDisplay.h"
#include "link/LinkContext.h"
#include "link/TReadData.h"

#include <QPointer>
#include <QStringList>
#include <QThread>

#include <atomic>

namespace qrx {

// The polling thread: every cycle it sleeps 100 ms, reads the controller's identity, decides whether a
// supported controller answers and, for the page the display shows, reads the controller's live state. It
// runs its transfer workers one after another and waits for each; everything it shows goes to the display
// as queued calls, in order. It never writes the controller's configuration; apart from the login on the
// touch-key page it only reads.
class PollingThread : public QThread {
    Q_OBJECT
public:
    PollingThread(LinkContext link, LiveDisplay* display, QObject* parent = nullptr);
    // Stops the thread (see stop()) if it still runs.
    ~PollingThread() override;

    // The 12 GSM-state texts the controller page shows; the creator may replace them (the window's
    // translated list) before the thread starts.
    QStringList StateTexts;

    // The tree node read at the start of the running cycle.
    std::atomic<int> PageIndex{0};
    // True after a cycle whose identity read succeeded, false after one whose read failed.
    std::atomic<bool> Connected{false};
    // How many cycles have ended (tests and the benchmark wait on it).
    std::atomic<int> Cycles{0};
    // Whether the thread runs at idle priority because no controller answered.
    bool searching() const { return searching_; }

    // Asks the thread to end and waits until it has (a cycle that has begun runs to its end), while the
    // calling thread keeps dispatching its events: queued display changes and the cycle's questions are
    // answered meanwhile, so the wait cannot lock up.
    void stop();

Q_SIGNALS:
    // After every cycle, on the polling thread.
    void cycleEnded();

protected:
    void run() override;

private:
    void cycle();
    void pageStep(int page);
    void controllerPage();
    void clockPage();
    void powerPage();
    void keyPage();
    void inputPage(int input);
    // A state read into `state`; 0 on success.
    int readState(StateRecord& state);
    // One transfer on its own worker; its last text and its failure are kept for the display.
    int transfer(OperationKind kind, QByteArray& data);
    // Explains the first refused permission on the port once, and withdraws it when the port opens.
    void adviseOnOpening(const LinkFailure& identityRead);
    // Sleeps up to `ms`, waking early when the thread is asked to end; false then.
    bool pause(int ms);
    void setSearching(bool searching);
    template <class F> void post(F&& change);
    template <class R, class F> R ask(F&& question);

    LinkContext link_;
    QPointer<LiveDisplay> display_;
    QString lastMessage_;
    LinkFailure lastFailure_;
    bool permissionExplained_ = false; // since the port last opened
    bool adviceMayShow_ = true;        // an earlier thread may have left the advice on show
    std::atomic<bool> searching_{false};
};

} // namespace qrx
