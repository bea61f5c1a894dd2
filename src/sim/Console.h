#pragma once

#include "sim/Controller.h"
#include "store/StepResult.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// Commands on the simulator's standard input, one a line, that change the controller while it runs.
namespace qrx::sim {

class FaultPlan;

// A touch key's code from 16 hexadecimal digits, byte 0 first; nothing when the text is not that.
std::optional<KeyCode> parseKeyCode(const QString& text);

// Runs one command line; the error says what is wrong with it ("usage: key HEX16").
// `requestsSeen` is the number of requests so far: a fault's N counts from the next one.
StepResult runConsoleCommand(const QString& line, Controller& controller, FaultPlan& faults,
                             qint64 requestsSeen);

// The commands, for the help text.
QString consoleHelp();

// Cuts standard input into lines without keeping more than one line's worth: a line longer than MaxLine
// bytes is dropped as it arrives and reported once, at its end. Each byte is looked at once.
class ConsoleLines {
public:
    static constexpr qsizetype MaxLine = 1024;
    struct Line {
        QByteArray bytes; // without the line end; for a line too long, its first bytes
        bool tooLong = false;
    };
    QList<Line> feed(QByteArrayView input);

private:
    QByteArray partial_;
    bool tooLong_ = false;
};

} // namespace qrx::sim
