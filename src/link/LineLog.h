#pragma once

#include "store/StepResult.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// What went over the line, for support: every frame the tool sends and every reply it receives, as one JSON
// object a line in the form the simulator's transcript has ("time", "dir": "rx" towards the controller and
// "tx" from it, "event", "cmd", "len", "hex"), so that the two can be laid side by side. The administrative
// password never appears: the password bytes of logins, of image block writes and of the replies to image
// block reads, and those frames' check bytes, read "**".
//
// Process-wide, as the line is: workers of any thread record into it; a file (qrxctl --log, QRX_LOG) gets
// each entry as it happens, the last 500 stay in memory for the window's log and the diagnostic archive.
namespace qrx {

struct LineLogEntry {
    QDateTime time;       // UTC
    const char* dir;      // "rx" towards the controller, "tx" from it
    const char* event;    // "frame", "mode" (the mode switch), "stale" (bytes dropped before a request)
    int command = -1;     // the frame's command byte
    QByteArray bytes;     // as they went, the password bytes already masked in `hex`
    QByteArray hex;       // two hex digits a byte, "**" for a password byte
    QString json() const; // the line of the file, without its line break
};

// The positions of the administrative password's bytes in a frame of `command` whose request carried
// `requestPayload` (a reply's are those of the block it answers), check byte included; empty when none.
QList<qsizetype> passwordPositions(std::uint8_t command, const QByteArray& requestPayload, bool isReply,
                                   qsizetype frameSize);

// A command's name as a log shows it ("login", "write image").
QString commandName(int command);

class LineLog {
public:
    static constexpr int Kept = 500;

    // Appends to `path` (created readable by its owner alone, never through a symbolic link). The entries
    // kept in memory do not need a file. A failure says why as the programs print it ("cannot open log
    // <path>: <why>").
    static StepResult openFile(const QString& path);
    static void closeFile();

    static void record(const char* dir, const char* event, const QByteArray& bytes, int command,
                       const QList<qsizetype>& secret);
    static std::vector<LineLogEntry> last();
    // Called on the recording thread for each new entry (the window queues it to its own thread).
    static void setListener(std::function<void(const LineLogEntry&)> listener);
};

} // namespace qrx
