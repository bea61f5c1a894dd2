#pragma once

#include <QString>
#include <QStringList>

namespace qrx {

class TReadData;

// What every command needs to reach the controller: the port and the texts its operations show.
struct LinkContext {
    QString port;
    QStringList messages;          // OperationMessages
    QStringList supportedVersions; // SupportedVersions
};

// Hands a new worker the context's texts. Every worker a command or the polling
// thread creates goes through here.
void attach(TReadData& worker, const LinkContext& link);

} // namespace qrx
