/*
 * Parses console lines and dispatches them to a fixed command table that changes the simulated
 * controller or its fault plan. runConsoleCommand splits a line into words and finds the command
 * by its first word. It checks the exact argument count, then calls the handler with a Context
 * built for that one call. ConsoleLines sits in front of it, cutting raw standard input into lines
 * across any number of feed calls. consoleHelp prints the same table, so one new entry shows up
 * both as a command and in the help.
 */
#include "sim/Console.h"

#include "sim/Controller.h"
#include "sim/Faults.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>

namespace qrx::sim {

namespace {

// Bundles what a handler may touch; built fresh for each command, so requestsSeen is the count at
// the moment the line runs.
struct Context {
    Controller& controller;
    FaultPlan& faults;
    qint64 requestsSeen;
};

// Reads argument `i` as an integer in min..max; false when it is not one.
bool integer(const QStringList& args, int i, int min, int max, int* value) {
    bool ok = false;
    // value() returns an empty string for a missing argument, so toInt fails and the function
    // returns false without writing *value.
    const int v = args.value(i).toInt(&ok);
    if (!ok || v < min || v > max) return false;
    *value = v;
    return true;
}

// Example: outOfRange("RAW", 0, 4095) gives "RAW must be 0..4095".
StepResult outOfRange(const char* what, int min, int max) {
    return {QStringLiteral("%1 must be %2..%3").arg(QLatin1String(what)).arg(min).arg(max)};
}

using Handler = std::function<StepResult(const QStringList& args, Context& c)>;

// runConsoleCommand checks argumentCount exactly before calling run, which is why handlers index
// args[0] and args[1] unchecked; arguments serves both the usage error and the help line.
struct Command {
    const char* name;
    const char* arguments;
    int argumentCount;
    const char* help;
    Handler run;
};

// A command that sets one number on the controller.
Command numberCommand(const char* name, const char* argument, int min, int max, const char* help,
                      void (Controller::*set)(int)) {
    // The lambda copies the argument name, bounds and member pointer, so each command keeps its
    // own; a rejected value leaves the controller unchanged.
    return Command{name, argument, 1, help, [=](const QStringList& args, Context& c) -> StepResult {
                       int v = 0;
                       if (!integer(args, 0, min, max, &v)) return outOfRange(argument, min, max);
                       (c.controller.*set)(v);
                       return {};
                   }};
}

const QList<Command>& commands() {
    // Built once on first use; the order is the help order, and a lookup takes the first entry
    // whose name matches.
    static const QList<Command> list = {
        {"key", "HEX16", 1,
         "puts the touch key with these 16 hexadecimal digits on the reader (byte 0 first)",
         [](const QStringList& args, Context& c) -> StepResult {
             const std::optional<KeyCode> key = parseKeyCode(args[0]);
             if (!key) return {QStringLiteral("HEX16 must be 16 hexadecimal digits")};
             c.controller.setKey(key);
             return {};
         }},
        {"nokey", "", 0, "takes the key off the reader",
         [](const QStringList&, Context& c) -> StepResult {
             c.controller.setKey(std::nullopt);
             return {};
         }},
        {"input", "N RAW", 2, "sets the level input N (1..16) wanders around, raw 0..4095",
         [](const QStringList& args, Context& c) -> StepResult {
             int n = 0, raw = 0;
             if (!integer(args, 0, 1, InputCount, &n)) return outOfRange("N", 1, InputCount);
             if (!integer(args, 1, 0, 4095, &raw)) return outOfRange("RAW", 0, 4095);
             c.controller.setInputLevel(n, raw);
             return {};
         }},
        numberCommand("battery", "V", 0, 255,
                      "battery byte: charge 0..100 %, 254 battery test, any other value no battery",
                      &Controller::setBattery),
        {"supply", "VOLTS", 1, "main supply in volts, 0..25.5 (below 5 V the mains count as absent)",
         [](const QStringList& args, Context& c) -> StepResult {
             bool ok = false;
             const double volts = args[0].toDouble(&ok);
             if (!ok || volts < 0 || volts > 25.5) return {QStringLiteral("VOLTS must be 0..25.5")};
             // Stored in tenths of a volt: 12.34 becomes 123.4 and rounds to 123; the top value
             // 25.5 becomes 255.
             c.controller.setSupply(int(std::lround(volts * 10)));
             return {};
         }},
        numberCommand("signal", "Q", 0, 31, "GSM signal quality the reading wanders around, 0..31",
                      &Controller::setSignal),
        numberCommand("arm", "CODE", 0, 255, "arm state code: 0 observing, 1 changing, 2 armed, 3 restricted",
                      &Controller::setArmState),
        {"gsm", "STATE", 1,
         "GSM module state 0..255 (8 registered at home), or \"auto\" for the start-up course",
         [](const QStringList& args, Context& c) -> StepResult {
             if (args[0] == QLatin1String("auto")) {
                 // No fixed value selects the start-up course the help text names.
                 c.controller.setGsmState(std::nullopt);
                 return {};
             }
             int v = 0;
             if (!integer(args, 0, 0, 255, &v)) return {QStringLiteral("STATE must be 0..255 or auto")};
             c.controller.setGsmState(v);
             return {};
         }},
        numberCommand("temp", "C", -40, 90, "modem temperature in degrees Celsius",
                      &Controller::setTemperature),
        {"balance", "X", 1, "account balance",
         [](const QStringList& args, Context& c) -> StepResult {
             bool ok = false;
             const float v = args[0].toFloat(&ok);
             // A parsed infinity or NaN is refused as well as text that is no number.
             if (!ok || !std::isfinite(v)) return {QStringLiteral("X must be a number")};
             c.controller.setBalance(v);
             return {};
         }},
        {"fault", "KIND[:N[:COUNT]]", 1,
         "adds a fault as --fault does (N counts from the next request); \"fault clear\" drops all",
         [](const QStringList& args, Context& c) -> StepResult {
             if (args[0] == QLatin1String("clear")) {
                 c.faults.clear();
                 return {};
             }
             // The current request count is passed so that N counts from the next request rather
             // than from start-up.
             const StepOutcome<Fault> fault = parseFault(args[0], c.requestsSeen);
             if (!fault.ok()) return {fault.error};
             c.faults.add(fault.value);
             return {};
         }},
    };
    return list;
}

} // namespace

std::optional<KeyCode> parseKeyCode(const QString& text) {
    static const QRegularExpression hex16(QStringLiteral("^[0-9A-Fa-f]{16}$"));
    // The pattern admits exactly 16 hexadecimal digits, so fromHex yields eight bytes, copied in
    // order: the first two digits become byte 0.
    if (!hex16.match(text).hasMatch()) return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    KeyCode key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

StepResult runConsoleCommand(const QString& line, Controller& controller, FaultPlan& faults,
                             qint64 requestsSeen) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // Splitting on runs of whitespace with empty parts skipped ignores leading, trailing and
    // repeated blanks.
    QStringList words = line.split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) return {QStringLiteral("empty command")};
    const QString name = words.takeFirst();
    for (const Command& command : commands()) {
        if (name != QLatin1String(command.name)) continue;
        // For a command without arguments the usage text would end in a space, which trimmed
        // removes, giving "usage: nokey".
        if (words.size() != command.argumentCount)
            return {QStringLiteral("usage: %1 %2").arg(name, QLatin1String(command.arguments)).trimmed()};
        Context context{controller, faults, requestsSeen};
        return command.run(words, context);
    }
    return {QStringLiteral("unknown command \"%1\"").arg(name)};
}

// partial_ and tooLong_ carry a line that has no newline yet into the next call, so input may be
// split anywhere.
QList<ConsoleLines::Line> ConsoleLines::feed(QByteArrayView input) {
    QList<Line> lines;
    while (!input.isEmpty()) {
        const qsizetype end = input.indexOf('\n');
        const QByteArrayView piece = end < 0 ? input : input.first(end);
        // Trace with MaxLine 1024: 1000 bytes held plus a 100-byte piece exceed it, so only 24
        // bytes are added and the line keeps its first 1024; later pieces of that line are skipped
        // until its newline.
        if (!tooLong_ && partial_.size() + piece.size() > MaxLine) {
            tooLong_ = true;
            partial_.append(piece.first(std::min<qsizetype>(piece.size(), MaxLine - partial_.size())));
        } else if (!tooLong_) {
            partial_.append(piece);
        }
        if (end < 0) break;
        // Only the newline is removed; a carriage return before it stays in the line's bytes.
        lines.push_back(Line{partial_, tooLong_});
        partial_.clear();
        tooLong_ = false;
        input = input.sliced(end + 1);
    }
    return lines;
}

QString consoleHelp() {
    QString text;
    for (const Command& command : commands()) {
        const QString head =
            QStringLiteral("%1 %2").arg(QLatin1String(command.name), QLatin1String(command.arguments));
        // leftJustified pads the head to 24 characters without cutting a longer one, so the help
        // texts line up.
        text += QStringLiteral("  %1%2\n").arg(head.trimmed().leftJustified(24), QLatin1String(command.help));
    }
    return text;
}

} // namespace qrx::sim
