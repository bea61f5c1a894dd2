#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace qrx {

class TReadData;

// What every command needs to reach the controller: the port, the texts its operations show, and who
// hears of each successful opening of the port.
struct LinkContext {
    QString port;
    QStringList messages;          // OperationMessages
    QStringList supportedVersions; // SupportedVersions
    // Runs on `portContext`'s thread after every successful opening of the port by a worker: the window's
    // ComPort1AfterOpen. Nothing runs without a context.
    QPointer<QObject> portContext = nullptr;
    std::function<void()> afterOpen = nullptr;
};

// Hands a new worker the context's texts and its after-open handler. Every worker a command or the polling
// thread creates goes through here.
void attach(TReadData& worker, const LinkContext& link);

} // namespace qrx
