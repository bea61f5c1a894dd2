#pragma once

#include "Arguments.h"
#include "Failure.h"

#include <QString>

#include <optional>

// Where qrxctl takes the configuration password from. A password on the command line is visible to every
// user of the computer (ps, /proc/PID/cmdline), so besides --password PW there are QRX_PASSWORD,
// --password-file FILE and --password - (a prompt without echo on a terminal, else one line of standard
// input).

// The options that give the password, for Arguments::split.
QStringList passwordOptions();

// The help lines of those options.
QString passwordOptionsHelp();

struct PasswordChoice {
    bool given = false; // an empty password counts as given only when asked for with --password ''
    QString text;
};

// Takes the password from the options in `a`, else from QRX_PASSWORD, and checks it: at most 8 characters
// that Windows-1251 holds. A complaint about the options or the password is a usage failure (exit 2, with
// `usage`), a password file that cannot be read a file failure (exit 3).
std::optional<Failure> choosePassword(const Arguments& a, const QString& usage, PasswordChoice& choice);

// Whether any option that gives a password is among `a`'s.
bool passwordOptionGiven(const Arguments& a);
