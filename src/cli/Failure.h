#pragma once

#include "Reasons.h"

#include "files/ConfigFile.h"
#include "files/SafeWrite.h"
#include "link/DeviceCheck.h"
#include "link/PortProblem.h"
#include "link/TReadData.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// How a command of qrxctl failed: for people a text on standard error, for scripts (--json) one JSON object
// on standard output with the exit code, a stable English reason and the text the tool showed.
struct Failure {
    Reason reason = Reason::Failed;
    QString message;   // the text shown, as the configurator shows it
    QString detail;    // what the person can do about it, in English; may be empty
    QJsonObject extra; // more fields for the JSON object ("cause" of port-open, a refused identity)
    QString usage;     // for usage errors: the usage text, on standard error after the complaint

    int exitCode() const { return reasonEntry(reason).exitCode; }
};

// One outcome with --json: the object every command prints once on standard output (a command that prints
// a line per event or per port ends with it). {"exitCode", "reason" (not when the exit code is 0),
// "message", then the command's own fields}.
QJsonObject outcomeObject(std::optional<Reason> reason, const QString& message, const QJsonObject& data);
// A failure's outcome object: its reason, message, detail and extra fields.
QJsonObject failureObject(const Failure& failure);
void printJsonObject(const QJsonObject& o);
// One object as one line, for the commands that print a line per event or per port.
void printJsonLine(const QJsonObject& o);
// A command that did as asked: with `json` its outcome object (exit code 0, the text it showed or says
// what it did, its own fields). Returns 0.
int printSuccess(bool json, const QString& message, const QJsonObject& data = {});
// A help text on standard output (so that `qrxctl --help | less` shows it); with `json` as the message of
// an outcome object. Returns 0.
int printHelp(const QString& text, bool json);

// A failed operation: `shown` is the worker's last status text.
Failure linkFailure(const qrx::LinkFailure& failure, const QString& port, const QString& shown);
// A controller the tool does not support; `identity` is its identity as JSON fields.
Failure refusal(qrx::DeviceCheckResult result, const QString& shown, const QJsonObject& identity);
// What a person can do about a port that could not be opened, in English.
QString portOpenDetail(const qrx::PortProblem& problem, const QString& port);
// What to do about a port that is not there.
QString missingPortHint();
// The port the configurator's window polls: refused before a byte is sent, so the window keeps its
// controller. `ClaimedPortText` is the sentence; the advice says what to do about it.
extern const char* const ClaimedPortText;
QString claimedPortAdvice();
Failure claimedPortFailure();
Failure usageFailure(const QString& complaint, const QString& usage);
// A failure with no more than its reason and texts.
Failure plainFailure(Reason reason, const QString& message, const QString& detail = {});
// A configuration file the reader refused (exit 3, "file-unreadable"): its message as the configurator shows
// it, the file, and as "cause" the format fault or why it could not be opened ("missing", "folder", ...).
Failure configFileFailure(const QString& path, qrx::ConfigFileResult result, qrx::FileProblem problem);
// Reads a configuration file into `store`; the failure when the reader refuses it.
std::optional<Failure> readConfigFile(qrx::ConfigurationStore& store, const QString& path);
// A file that could not be opened for reading or written, with why when known; `reason` is
// FileUnreadable or FileUnwritable.
Failure fileFailure(Reason reason, const QString& path, qrx::FileProblem problem);

// Prints the failure (JSON on standard output with `json`, the explanation on standard error in any case)
// and returns its exit code.
int report(const Failure& failure, bool json);
