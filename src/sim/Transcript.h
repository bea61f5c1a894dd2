#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// The line as the controller saw it, one JSON object a line, written as it happens so that a reader can
// follow a running simulator. Each line has "time" (UTC, milliseconds), "dir" ("rx" towards the controller,
// "tx" from it), "event", "len" and "hex"; frames add "cmd", replies the faults that damaged them.
namespace qrx::sim {

class Transcript {
public:
    // Opens `path` for appending; false, with `error` set, when it cannot be opened.
    bool open(const QString& path, QString* error);
    bool isOpen() const { return file_.isOpen(); }

    void request(const QByteArray& frame, qint64 number);
    void modeSwitch(const QByteArray& bytes);
    void skipped(const QByteArray& bytes);
    void reply(const QByteArray& bytes, const QStringList& faults);
    // Reply bytes that never went out: the tool closed the port or sent its next request first.
    void dropped(const QByteArray& bytes);
    // The device disappeared (a vanish fault).
    void vanished();

private:
    void write(const char* dir, const char* event, const QByteArray& bytes, int command = -1,
               const QStringList& faults = {}, qint64 number = 0);
    QFile file_;
};

} // namespace qrx::sim
