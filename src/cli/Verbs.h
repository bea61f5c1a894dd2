#pragma once

#include "Arguments.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// qrxctl's verbs, one row each. The row alone lists the verb in `qrxctl --help` (and so in the man page and
// the bash completion, which read that list), answers `qrxctl VERB --help`, and runs it.

struct Verb;

// One command line for a verb: the arguments after the program name (--lang and --log taken out).
struct Invocation {
    const Verb& verb;
    const QStringList& args;
};

struct Verb {
    QString name;
    QString synopsis; // its arguments, as `qrxctl --help` lists them; a line break continues them
    QString summary;  // what it does, in the list of `qrxctl --help`
    QString help;     // `qrxctl VERB --help`, and the usage after a complaint about its command line
    // The options it takes (--help always). Verbs that run alike split their command line with the options
    // of all of them, so that one given to the wrong verb is named as such ("dump takes no --pdf").
    QStringList options;
    int (*run)(const Invocation&);
};

const std::vector<Verb>& verbs();
const Verb* verbNamed(const QString& name);

// `qrxctl --help`: the usage, the verbs, the options, the exit codes and reasons.
QString generalHelp();

// The port when --port is not given: the one named in the settings file of the current folder, else the
// system's first.
QString defaultPort();

// The command line of the verbs that take qrxctl's general options (ports, info, doctor, diagnose) or of
// none: split, and answered at once when it is wrong (with the general help) or asks for the version or,
// for a verb, its help.
struct GeneralLine {
    Arguments arguments;
    bool json = false;
    std::optional<int> answered; // the exit code when the line is answered already
    QString port() const;        // as given, else the default port
};
GeneralLine generalLine(const QStringList& args, const Verb* verb);
// A complaint about a general command line: exit code 2 with the general help.
int generalUsageError(const QString& complaint, bool json);
