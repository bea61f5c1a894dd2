#pragma once

#include "sim/Controller.h"
#include "store/StepResult.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// The line as the controller saw it, one JSON object a line, written as it happens so that a reader can
// follow a running simulator. Each line has "time" (UTC, milliseconds), "dir" ("rx" towards the controller,
// "tx" from it), "event", "len" and "hex"; frames add "cmd", replies the faults that damaged them.
//
// A transcript is handed on (to a colleague, with a bug report), so it holds no configuration password: the
// file is readable by its owner alone, and the bytes that carry the password (a login's payload, image bytes
// 20..28 in block writes and reads of the image) read "**", as does the check byte of such a frame, which
// would let a reader test guesses. Tests of what the tool sends ask to keep them.
namespace qrx::sim {

class Transcript {
public:
    // Opens `path` for appending, creating it readable by its owner alone, never through a symbolic link;
    // the error says why it cannot be opened ("cannot open log <path>: <why>").
    StepResult open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    // Writes password bytes as they are.
    void keepSecrets(bool keep) { keepSecrets_ = keep; }

    void request(const QByteArray& frame, qint64 number);
    void modeSwitch(const QByteArray& bytes);
    void skipped(const QByteArray& bytes);
    // A reply; `secret` are the positions of password bytes in it (see secretPositions).
    void reply(const QByteArray& bytes, const QStringList& faults, const QList<qsizetype>& secret);
    // The bytes of a reply from `from` on never reached the tool: they went out while no one held the port,
    // or the tool sent its next request first.
    void dropped(const QByteArray& reply, qsizetype from, const QList<qsizetype>& secret);
    // The device disappeared (a vanish fault).
    void vanished();

private:
    void write(const char* dir, const char* event, const QByteArray& bytes, int command = -1,
               const QStringList& faults = {}, qint64 number = 0, const QList<qsizetype>& secret = {});
    QFile file_;
    bool keepSecrets_ = false;
};

// The positions of the password bytes, and of the check byte computed over them, in a frame of
// `frameSize` bytes: the request itself (`isReply` false) or the controller's reply to it.
QList<qsizetype> secretPositions(const Request& request, bool isReply, qsizetype frameSize);

} // namespace qrx::sim
