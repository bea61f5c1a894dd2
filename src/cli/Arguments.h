#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// What is wrong with a command line, in the words qrxctl says it ("--port needs a port name"); none when
// nothing is.
using Complaint = std::optional<QString>;

// A qrxctl command line split once: the words (the command word first, then its arguments), the flags and
// the options with their values ("--port P" or "--port=P"). "-h" counts as "--help"; an option given twice
// keeps its last value. "--" ends the options: everything after it is a word, "-x.cnt" too.
class Arguments {
public:
    // Splits `args` for a command that takes the options `accepted` ("--json", "--port", ...; --help
    // always). Returns the complaint ("unknown option --x", "--port needs a port name"), if any.
    Complaint split(const QStringList& args, const QStringList& accepted);

    QStringList words;
    bool has(const char* option) const { return given_.contains(QLatin1String(option)); }
    // The option's value into `value` when it was given.
    bool take(const char* option, QString& value) const;
    // Every value of an option that may be given more than once (--set), in order.
    QStringList takeAll(const char* option) const;
    // What is said of an option that takes a value when its value is missing (or unusable).
    static QString complaintAbout(const char* option);
    // The complaint "VERB takes no OPTION" for the first of `options` that was given but is not among
    // `taken`, in the order of `options`.
    Complaint notTaken(const QString& verb, const QStringList& options, const QStringList& taken) const;

private:
    QStringList given_;
    QHash<QString, QString> values_;
    QHash<QString, QStringList> allValues_;
};

// The command word: the first argument that is neither an option nor the value of one of qrxctl's options
// that take a value.
QString commandWord(const QStringList& args);
// Whether --json stands among the options (a file named "--json" after "--" asks for nothing).
bool wantsJson(const QStringList& args);
