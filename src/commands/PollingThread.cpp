#include "commands/PollingThread.h"

#include "commands/LiveTexts.h"
#include "layout/TreeNodes.h"
#include "link/IdentityTexts.h"
#include "link/PortAdvice.h"
#include "link/StatusSink.h"
#include "link/WorkerWait.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QDeadlineTimer>

#include <atomic>
#include <utility>

namespace qrx {

namespace {
constexpr int SleepMs = 100;
} // namespace

PollingThread::PollingThread(LinkContext link, LiveDisplay* display, QObject* parent)
    : QThread(parent), StateTexts(DefaultGsmStateTexts()), link_(std::move(link)), display_(display) {
    setObjectName(QStringLiteral("TMainPanelControl")); // the thread's name in debuggers and tools
}

PollingThread::~PollingThread() {
    stop();
}

void PollingThread::stop() {
    requestInterruption();
    waitForEnd(*this);
}

// Every change goes to the display's thread as a queued call; calls from one thread to one receiver keep
// their order. A display destroyed meanwhile drops what was still queued for it.
template <class F> void PollingThread::post(F&& change) {
    LiveDisplay* d = display_.data();
    if (!d) return;
    QMetaObject::invokeMethod(
        d, [d, change = std::forward<F>(change)] { change(*d); }, Qt::QueuedConnection);
}

// The display's state belongs to its thread: the question is answered there while this thread waits. The
// answer comes back with a flag stored there (release) and loaded here (acquire): the hand-over is ordered by
// our own code, not only by the semaphore inside Qt that ends the blocking call, which ThreadSanitizer cannot
// see. A display gone before it could answer leaves the flag unset and the default answer.
template <class R, class F> R PollingThread::ask(F&& question) {
    LiveDisplay* d = display_.data();
    if (!d) return R{};
    if (d->thread() == QThread::currentThread()) return question(*d);
    R answer{};
    std::atomic<bool> answered{false};
    QMetaObject::invokeMethod(
        d,
        [&answer, &answered, &question, d] {
            answer = question(*d);
            answered.store(true, std::memory_order_release);
        },
        Qt::BlockingQueuedConnection);
    return answered.load(std::memory_order_acquire) ? answer : R{};
}

bool PollingThread::pause(int ms) {
    const QDeadlineTimer until(ms);
    while (!until.hasExpired()) {
        if (isInterruptionRequested()) return false;
        QThread::msleep(std::min<qint64>(10, std::max<qint64>(1, until.remainingTime())));
    }
    return !isInterruptionRequested();
}

void PollingThread::setSearching(bool searching) {
    if (searching_ == searching) return;
    searching_ = searching;
#ifdef Q_OS_WIN
    // While no controller answers, the search yields to everything else on the machine.
    setPriority(searching ? QThread::IdlePriority : QThread::NormalPriority);
#endif
    // Elsewhere the thread keeps its priority: on Linux an unprivileged thread that entered the idle class
    // can never leave it, and the workers it starts would inherit it, starving the line's time-outs on a
    // busy machine long after the controller came back.
}

int PollingThread::transfer(OperationKind kind, QByteArray& data) {
    // The worker's texts land here, on this thread, while it waits for the worker.
    RecordingSink sink;
    TReadData worker(&sink, link_.port, int(data.size()), reinterpret_cast<std::uint8_t*>(data.data()), kind);
    attach(worker, link_);
    const int result = worker.execute();
    lastMessage_ = sink.caption();
    lastFailure_ = worker.failure();
    return result;
}

void PollingThread::adviseOnOpening(const LinkFailure& identityRead) {
    if (identityRead.message != MsgCannotOpen) {
        permissionExplained_ = false;
        if (adviceMayShow_) post([](LiveDisplay& d) { d.showPortAdvice(QString()); });
        adviceMayShow_ = false;
        return;
    }
    // Qt says PermissionError for a port another program holds too; only a look at the device tells.
    if (identityRead.openError != QSerialPort::PermissionError || permissionExplained_) return;
    permissionExplained_ = true;
    const QString advice =
        permissionAdvice(diagnosePortOpen(link_.port, identityRead.openError), Wording::Russian);
    if (advice.isEmpty()) return;
    adviceMayShow_ = true;
    post([advice](LiveDisplay& d) { d.showPortAdvice(advice); });
}

int PollingThread::readState(StateRecord& state) {
    QByteArray bytes(proto::StateRecordSize, '\0');
    const int result = transfer(OpReadState, bytes);
    if (result == 0) state = StateRecord::decode(bytes);
    return result;
}

void PollingThread::run() {
    // A cycle that has begun runs to its end; the request to end is seen before and after the sleep.
    while (!isInterruptionRequested()) {
        if (!pause(SleepMs)) break;
        cycle();
        ++Cycles;
        Q_EMIT cycleEnded();
    }
}

void PollingThread::cycle() {
    PageIndex = ask<int>([](LiveDisplay& d) { return d.shownPage(); });
    QByteArray bytes(proto::IdentityRecordSize, '\0');
    const int identityRead = transfer(OpReadIdentity, bytes);
    adviseOnOpening(lastFailure_);
    if (identityRead != 0) {
        post([](LiveDisplay& d) { d.showIdentity(NoDeviceIdentity()); });
        post([m = lastMessage_](LiveDisplay& d) { d.showLink(false, m); });
        post([](LiveDisplay& d) { d.showRefusal(QString(), false); });
        Connected = false;
        setSearching(true);
        return;
    }
    const IdentityRecord identity = IdentityRecord::decode(bytes);
    post([identity](LiveDisplay& d) { d.showIdentity(identity); });
    post([m = lastMessage_](LiveDisplay& d) { d.showLink(true, m); });
    Connected = true;
    setSearching(false);
    const IdentityTexts texts = identityTexts(identity);
    if (!DeviceSupported(texts)) {
        post([t = translated("Устройство %1 не поддерживается").arg(texts.deviceName)](LiveDisplay& d) {
            d.showRefusal(t, true);
        });
        return;
    }
    if (!VersionSupported(texts, link_.supportedVersions)) {
        post([t = translated("Версия %1 не поддерживается").arg(texts.versionId())](LiveDisplay& d) {
            d.showRefusal(t, true);
        });
        return;
    }
    pageStep(PageIndex);
}

void PollingThread::pageStep(int page) {
    const layout::TreeNode* node = layout::treeNode(page);
    switch (node ? node->live : layout::LiveData::None) {
    case layout::LiveData::ControllerState:
        controllerPage();
        break;
    case layout::LiveData::Clock:
        clockPage();
        break;
    case layout::LiveData::Power:
        powerPage();
        break;
    case layout::LiveData::KeyCode:
        keyPage();
        break;
    case layout::LiveData::InputValue:
        inputPage(node->record + 1);
        break;
    case layout::LiveData::None:
        break;
    }
}

void PollingThread::controllerPage() {
    StateRecord state;
    if (readState(state) != 0) {
        post([m = lastMessage_](LiveDisplay& d) { d.showLastMessage(m); });
        post([](LiveDisplay& d) { d.showControllerStateLost(); });
        return;
    }
    post([state, t = live::gsmStateText(StateTexts, state.gsmState)](LiveDisplay& d) {
        d.showControllerState(state, t);
    });
}

void PollingThread::clockPage() {
    post([now = QDateTime::currentDateTime()](LiveDisplay& d) { d.showPcTime(now); });
    if (ask<bool>([](LiveDisplay& d) { return d.controllerTimeEditing(); })) return;
    StateRecord state;
    if (readState(state) != 0) {
        post([m = lastMessage_](LiveDisplay& d) { d.showLastMessage(m); });
        return;
    }
    post([state](LiveDisplay& d) { d.showControllerTime(state); });
}

void PollingThread::powerPage() {
    StateRecord state;
    if (readState(state) != 0) {
        post([](LiveDisplay& d) { d.showPowerLost(); });
        post([m = lastMessage_](LiveDisplay& d) { d.showLastMessage(m); });
        return;
    }
    post([state](LiveDisplay& d) { d.showPower(state); });
}

void PollingThread::keyPage() {
    const auto password = ask<std::array<std::uint8_t, 9>>([](LiveDisplay& d) { return d.password(); });
    // An empty password is never presented: a protected controller takes it as the start of clearing its
    // own password. Without one the key is read at once, which only a controller without a password answers.
    const bool given = password[0] != 0;
    if (given) {
        QByteArray login(reinterpret_cast<const char*>(password.data()), int(password.size()));
        login[8] = '\0';
        const int loggedIn = transfer(OpLogin, login);
        post([](LiveDisplay& d) { d.showKeyTitles(false); });
        if (loggedIn != 0) {
            post([](LiveDisplay& d) { d.showLoginRefused(); });
            return;
        }
    } else {
        post([](LiveDisplay& d) { d.showKeyTitles(false); });
    }
    QByteArray bytes(proto::KeyReadRecordSize, '\0');
    if (transfer(OpReadKey, bytes) != 0) {
        if (given)
            post([m = lastMessage_](LiveDisplay& d) { d.showLastMessage(m); });
        else
            post([](LiveDisplay& d) { d.showLoginRefused(); });
        return;
    }
    const KeyReadRecord key = KeyReadRecord::decode(bytes);
    if (!key.keyPresent()) {
        post([](LiveDisplay& d) { d.showKeyTitles(false); });
        return;
    }
    post([code = key.codeText()](LiveDisplay& d) { d.showKey(code); });
}

void PollingThread::inputPage(int input) {
    StateRecord state;
    const bool read = readState(state) == 0;
    const bool live = read && live::inputsMeasured(state);
    const int raw = live ? state.inputs.at(input - 1) : 0;
    if (!read) post([m = lastMessage_](LiveDisplay& d) { d.showLastMessage(m); });
    post([input, raw, live](LiveDisplay& d) { d.showInputReading(input, raw, live); });
}

} // namespace qrx
