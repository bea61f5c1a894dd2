// The window's side of the polling thread: starting and stopping it, and showing what it reads.
#include "commands/LiveDisplay.h"
#include "commands/LiveTexts.h"
#include "commands/PollingThread.h"
#include "link/DeviceCheck.h"
#include "window/InputGuards.h"
#include "window/LabelStatus.h"
#include "window/TForm1.h"
#include "window/pages/ArmInPage.h"
#include "window/pages/ClockPage.h"
#include "window/pages/InputPage.h"
#include "window/pages/PowerPage.h"
#include "window/pages/RootLive.h"
#include "window/pages/RootPage.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace {

// Carries the polling thread's questions and display changes to the window's controls. It lives on the
// window's thread as the window's child, so a change still queued when the window goes is dropped with it.
class WindowLiveDisplay : public qrx::LiveDisplay {
public:
    explicit WindowLiveDisplay(TForm1& form) : LiveDisplay(&form), form_(form) {
        setObjectName(QStringLiteral("LiveView"));
    }

    int shownPage() const override { return form_.selectedNode(); }
    bool controllerTimeEditing() const override { return form_.ControllerTimeEditing; }
    std::array<std::uint8_t, 9> password() const override { return qrx::passwordBytes(form_.Store); }

    void showIdentity(const qrx::IdentityRecord& identity) override { form_.IdentityDisplay(identity); }
    void showLink(bool answering, const QString& lastMessage) override {
        showLastMessage(lastMessage);
        form_.showPortState(answering);
    }
    void showLastMessage(const QString& text) override {
        form_.TMPLabel->setText(text);
        form_.setStatusText(3, text);
    }
    void showPortAdvice(const QString& advice) override { form_.showPortAdvice(advice); }
    void showRefusal(const QString& text, bool red) override {
        LabelStatus::of(form_.page<RootPage>()->statusLabel())
            ->ShowStatus(text, red ? qrx::StatusSink::Red : qrx::StatusSink::Black);
    }

    void showControllerState(const qrx::StateRecord& s, const QString& gsmText) override {
        form_.page<RootPage>()->Live->showState(s, gsmText, form_.Texts.ArmStateTexts);
    }
    void showControllerStateLost() override { form_.page<RootPage>()->Live->showLost(); }
    // A page nobody has opened yet shows nothing: the cycle after it is built fills it.
    void showPcTime(const QDateTime& now) override {
        if (auto* clock = form_.builtPage<ClockPage>()) clock->showPcTime(qrx::live::pcTimeText(now));
    }
    void showControllerTime(const qrx::StateRecord& s) override {
        // The installer may have begun typing since the cycle asked.
        if (auto* clock = form_.builtPage<ClockPage>(); clock && !form_.ControllerTimeEditing)
            clock->showControllerTime(qrx::live::controllerTimeText(s));
    }
    void showPower(const qrx::StateRecord& s) override {
        if (auto* power = form_.builtPage<PowerPage>()) power->showLive(s);
    }
    void showPowerLost() override {
        if (auto* power = form_.builtPage<PowerPage>()) power->showLiveLost();
    }
    void showInputReading(int, int raw, bool live) override {
        if (auto* input = form_.builtPage<InputPage>()) input->showCurrentValue(raw, live);
    }
    void showKeyTitles(bool keyOnReader) override {
        if (auto* armIn = form_.builtPage<ArmInPage>()) armIn->showKeyTitles(keyOnReader);
    }
    void showLoginRefused() override {
        if (auto* armIn = form_.builtPage<ArmInPage>()) armIn->showLoginRefused();
    }
    void showKey(const QString& code) override {
        if (auto* armIn = form_.builtPage<ArmInPage>()) armIn->showKey(code);
    }

protected:
    // Every change the cycle posts arrives as a queued call; in English, what the changes of one round wrote
    // is translated once they are all shown.
    bool event(QEvent* e) override {
        const bool handled = LiveDisplay::event(e);
        if (e->type() == QEvent::MetaCall && windowlanguage::english() && !translationPending_) {
            translationPending_ = true;
            QTimer::singleShot(0, this, [this] {
                translationPending_ = false;
                form_.retranslateShown();
            });
        }
        return handled;
    }

private:
    TForm1& form_;
    bool translationPending_ = false;
};

} // namespace

void TForm1::StartPolling() {
    StopPolling();
    // Taken at the first start, moved with the port the dialog chose; held while commands run.
    portClaim_.claim(PortName);
    if (!LiveView) LiveView = new WindowLiveDisplay(*this);
    MonitorThread = new qrx::PollingThread(link(), LiveView);
    MonitorThread->StateTexts = Texts.GsmStateTexts;
    MonitorThread->start(QThread::NormalPriority);
}

void TForm1::StopPolling() {
    if (!MonitorThread) return;
    BusyWindow busy(*this); // the cycle may take a while on a slow line
    qrx::PollingThread* thread = MonitorThread;
    // Cleared first: a handler that runs while the window waits sees no thread.
    MonitorThread = nullptr;
    thread->stop();
    delete thread;
}

bool TForm1::Connected() const {
    return MonitorThread && MonitorThread->Connected;
}

int TForm1::holdRestartTimer() {
    if (!RestartTimer->isActive()) return -1;
    const int remaining = std::max(0, RestartTimer->remainingTime());
    RestartTimer->stop();
    return remaining;
}

void TForm1::resumeRestartTimer(int remaining) {
    if (remaining >= 0) RestartTimer->start(remaining);
}

void TForm1::restartTimerElapsed() {
    RestartTimer->stop();
    StartPolling();
    EnableCommands();
}
