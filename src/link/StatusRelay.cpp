#include "link/StatusRelay.h"

#include <QThread>

namespace qrx {

StatusRelay::StatusRelay(StatusSink* label, StatusSink* progress) {
    const std::lock_guard lock(mutex_);
    label_ = label;
    progress_ = progress;
    if (StatusSink* sink = label ? label : progress) moveToThread(sink->thread());
}

void StatusRelay::showStatus(const QString& text, StatusSink::Colour colour) {
    // A copy of its own: the text shares no data with anything the worker keeps.
    hand({true, QString(text.constData(), text.size()), colour, 0, 0});
}

void StatusRelay::progress(int maximum, int position) {
    hand({false, QString(), StatusSink::Black, maximum, position});
}

void StatusRelay::hand(Item item) {
    bool first = false;
    {
        const std::lock_guard lock(mutex_);
        first = pending_.empty();
        pending_.push_back(std::move(item));
    }
    // One call serves everything handed over before it runs.
    if (first) QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
}

void StatusRelay::deliver() {
    std::vector<Item> items;
    StatusSink* label = nullptr;
    StatusSink* progress = nullptr;
    {
        const std::lock_guard lock(mutex_);
        items.swap(pending_);
        // Sinks are deleted on this thread only, so they cannot go while this call runs.
        label = label_.data();
        progress = progress_.data();
    }
    for (const Item& item : items) {
        if (item.isText) {
            if (label) label->ShowStatus(item.text, item.colour);
        } else if (progress) {
            if (item.maximum >= 0) progress->setProgressMaximum(item.maximum);
            progress->setProgressPosition(item.position);
        }
    }
}

void StatusRelay::release() {
    if (thread() == QThread::currentThread())
        finish();
    else // queued behind every delivery the worker posted; queued calls run on any thread that dispatches
         // events
        QMetaObject::invokeMethod(this, "finish", Qt::QueuedConnection);
}

void StatusRelay::finish() {
    deliver();
    // Nothing refers to the relay any more: its owner has let go, and its worker ended before that.
    delete this;
}

} // namespace qrx
