#pragma once

#include "link/StatusSink.h"

#include <QPointer>
#include <QString>

#include <mutex>
#include <vector>

namespace qrx {

// Carries a worker's status texts and progress steps to its sinks, in order. The relay lives on the sinks'
// thread and only that thread ever touches a sink: the worker hands over plain values under the relay's
// lock and posts a call without arguments, so nothing the worker posts refers to a sink, a text it still
// holds or a functor it may outlive. Its owner (the worker object, which outlives run()) ends it with
// release(), after which the texts already handed over are still delivered, then the relay goes.
class StatusRelay : public QObject {
    Q_OBJECT
public:
    // On the thread that creates the worker, while both sinks (either may be null) are alive. Both must live
    // on one thread.
    StatusRelay(StatusSink* label, StatusSink* progress);

    // From the worker's thread.
    void showStatus(const QString& text, StatusSink::Colour colour);
    void progress(int maximum, int position); // maximum < 0 keeps the bar's maximum

    // From the owner's thread once the worker has ended. On the sinks' own thread it delivers what is
    // pending and deletes the relay at once; from another thread the relay goes with its last delivery.
    void release();

private:
    struct Item {
        bool isText;
        QString text;
        StatusSink::Colour colour;
        int maximum, position;
    };
    void hand(Item item);
    Q_INVOKABLE void deliver();
    Q_INVOKABLE void finish(); // the last delivery; deletes the relay

    std::mutex mutex_; // guards everything below
    std::vector<Item> pending_;
    QPointer<StatusSink> label_;
    QPointer<StatusSink> progress_;
};

} // namespace qrx
