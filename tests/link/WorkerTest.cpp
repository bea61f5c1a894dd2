// How creators wait for transfer workers: from the window's thread and from a polling thread, with the
// creator's events flowing all the while.
#include "link/DeviceCheck.h"
#include "link/TReadData.h"
#include "link/WorkerWait.h"
#include "store/Texts.h"
#include "support/SimProcess.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace qrx;

namespace {

const QString NoReply = QStringLiteral("Нет ответа от устройства");

// Counts the ticks of a timer on the calling thread: events that only a thread still dispatching sees.
struct TickCounter {
    QTimer timer;
    int ticks = 0;
    TickCounter() {
        QObject::connect(&timer, &QTimer::timeout, [this] { ++ticks; });
        timer.start(10);
    }
};

// A controller that never answers keeps a worker busy for three read time-outs.
TEST(Worker, DestroyingARunningWorkerWaitsForTheWholeOperationWithEventsFlowing) {
    SimProcess sim({QStringLiteral("--fault"), QStringLiteral("silent:1:0")});
    ASSERT_TRUE(sim.started()) << sim.output().toStdString();
    RecordingSink sink;
    std::vector<std::uint8_t> identity(88);
    TickCounter ticks;
    {
        TReadData w(&sink, sim.portPath(), 88, identity.data(), OpReadIdentity);
        w.start();
    } // destroyed at once
    EXPECT_GT(ticks.ticks, 0) << "the caller's events stood still while it waited";
    EXPECT_EQ(NoReply, sink.caption()) << "the operation had not ended when the destruction returned";
    EXPECT_EQ(StatusSink::Red, sink.colour());
}

// A worker that fails at once may end before its creator starts waiting; its texts still reach the sink
// before the wait returns.
TEST(Worker, AWorkerThatEndedBeforeTheWaitStillDeliversItsLastText) {
    RecordingSink sink;
    std::vector<std::uint8_t> identity(88);
    TReadData w(&sink, QStringLiteral("/nonexistent/ttyGone"), 88, identity.data(), OpReadIdentity);
    w.start();
    w.wait(); // ended, its texts still queued
    waitForEnd(w);
    EXPECT_EQ(QStringLiteral("Невозможно открыть /nonexistent/ttyGone"), sink.caption());
    EXPECT_EQ(StatusSink::Red, sink.colour());
}

// The polling thread creates its own workers; their texts still reach the window's thread, and the window's
// thread waits for the polling thread the same way.
class Poller : public QThread {
public:
    Poller(StatusSink& sink, const LinkContext& link) : sink_(sink), link_(link) {}
    int result = -1;
    bool waitedWithEvents = false;

protected:
    void run() override {
        std::vector<std::uint8_t> identity(88);
        TReadData w(&sink_, link_.port, 88, identity.data(), OpReadIdentity);
        attach(w, link_);
        TickCounter ticks; // lives on this thread
        result = w.execute();
        waitedWithEvents = ticks.ticks > 0;
    }

private:
    StatusSink& sink_;
    LinkContext link_;
};

TEST(Worker, APollingThreadCreatesAndWaitsForWorkers) {
    SimProcess sim;
    ASSERT_TRUE(sim.started()) << sim.output().toStdString();
    LinkContext link{sim.portPath(), DefaultOperationMessages(), DefaultSupportedVersions()};
    RecordingSink sink;
    Poller poller(sink, link);
    poller.start();
    waitForEnd(poller);
    EXPECT_EQ(0, poller.result);
    EXPECT_TRUE(poller.waitedWithEvents);
    EXPECT_EQ(QStringLiteral("Версия устройства считана"), sink.caption());
}

// The worker's texts reach its sink in the order it said them, also when the worker was created, and
// destroyed, on a polling thread while the sink lives on the window's thread; a sink that is gone before its
// texts arrive just misses them.
TEST(Worker, TextsArriveInOrderFromAnyThreadAndASinkThatWentMissesThem) {
    SimProcess sim;
    ASSERT_TRUE(sim.started()) << sim.output().toStdString();
    RecordingSink sink;
    std::vector<std::uint8_t> image(5292);
    std::unique_ptr<QThread> poller(QThread::create([&] {
        TReadData w(&sink, &sink, sim.portPath(), 0, int(image.size()), image.data(), AreaImage, OpReadArea);
        w.execute();
    }));
    poller->start();
    poller->wait(); // the window's thread dispatches nothing meanwhile: every text waits for it
    QCoreApplication::sendPostedEvents();
    std::vector<QString> texts;
    for (const RecordingSink::Entry& e : sink.entries)
        texts.push_back(e.text);
    EXPECT_EQ((std::vector<QString>{QStringLiteral("Идентификация..."),
                                    QStringLiteral("Чтение данных из памяти контроллера..."),
                                    QStringLiteral("Данные считаны")}),
              texts);
    EXPECT_EQ(int(image.size()), sink.progressPosition);
    EXPECT_EQ(int(image.size()), sink.progressMaximum);

    auto gone = std::make_unique<RecordingSink>();
    std::vector<std::uint8_t> identity(88);
    TReadData w(gone.get(), QStringLiteral("/nonexistent/ttyGone"), 88, identity.data(), OpReadIdentity);
    w.start();
    w.wait(); // ended, its text still on its way
    gone.reset();
    waitForEnd(w); // delivers to nobody
}

} // namespace
