/*
 * Splits a qrxctl command line into words, flags and option values, using a fixed table of the
 * options that take a value. The table decides two things: whether the next argument is consumed
 * as a value, and how strict that value must be. split also checks each option against the list
 * the verb accepts, and it stops reading options at "--". commandWord and wantsJson work without
 * knowing the verb, so they skip option values with the same table and look only before the end of
 * the options.
 */
#include "cli/Arguments.h"

#include <array>

namespace {

// qrxctl's options that take a value, with the complaint when the value is missing or, unless it may be,
// empty (an empty port would silently mean the default one; a script that built it is wrong).
struct ValueOption {
    const char* name;
    const char* complaint;
    // How strict a value check is: MayBeEmpty accepts "", NotEmpty refuses "", and NotBlank also
    // refuses an all-space value such as --port ' '.
    enum { MayBeEmpty, NotEmpty, NotBlank } value;
};
constexpr std::array<ValueOption, 12> ValueOptions{{
    {"--port", "--port needs a port name", ValueOption::NotBlank},
    {"--password", "--password needs a password", ValueOption::MayBeEmpty},
    {"--password-file", "--password-file needs a file name", ValueOption::NotEmpty},
    {"--wait", "--wait needs a number of seconds", ValueOption::MayBeEmpty},
    {"--backup", "--backup needs a folder", ValueOption::NotEmpty},
    {"--pdf", "--pdf needs a file name", ValueOption::NotEmpty},
    {"--page", "--page takes 0, 10, 11, 12 or 14..21", ValueOption::MayBeEmpty},
    {"--cycles", "--cycles takes a number from 1", ValueOption::MayBeEmpty},
    {"-o", "-o needs a file or folder name", ValueOption::NotEmpty},
    {"--base", "--base needs a configuration file", ValueOption::NotEmpty},
    {"--set", "--set needs NAME=VALUE", ValueOption::NotEmpty},
    {"--lang", "--lang takes ru or en", ValueOption::NotEmpty}, // taken out before the commands see it
}};

// A plain linear scan with an exact match, so "--port=P" must be cut at '=' before it is looked up
// here.
const ValueOption* valueOption(QStringView name) {
    for (const ValueOption& o : ValueOptions)
        if (name == QLatin1String(o.name)) return &o;
    return nullptr;
}

const QLatin1String EndOfOptions("--");

// Where the options end: the index of "--" (not as the value of an option), or the number of arguments.
qsizetype optionsEnd(const QStringList& args) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == EndOfOptions) return i;
        // Skips the option's value, so in "--password -- read" the "--" is the password and not
        // the end of the options.
        if (valueOption(args[i])) ++i;
    }
    return args.size();
}

} // namespace

Complaint Arguments::split(const QStringList& args, const QStringList& accepted) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == EndOfOptions) {
            words << args.mid(i + 1);
            break;
        }
        if (!a.startsWith(QLatin1Char('-'))) {
            words << a;
            continue;
        }
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            given_ << QStringLiteral("--help");
            continue;
        }
        const qsizetype equals = a.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? a : a.left(equals);
        const ValueOption* option = valueOption(name);
        // The accepted list is checked first, so a table option the verb does not take is also
        // unknown. A flag written with '=' is unknown too: "--json=1" gives name "--json", which
        // has no table entry.
        if (!accepted.contains(name) || (equals >= 0 && !option))
            return QStringLiteral("unknown option ") + a;
        if (!option) {
            given_ << name;
            continue;
        }
        // A trailing "--port" with nothing after it gets the option's own complaint; a following
        // argument is taken as the value even when it starts with '-', as with "--password -".
        if (equals < 0 && i + 1 >= args.size()) return QLatin1String(option->complaint);
        // The pre-increment consumes the value, so the loop does not read it again as a word or
        // option.
        const QString value = equals < 0 ? args[++i] : a.mid(equals + 1);
        if ((option->value == ValueOption::NotEmpty && value.isEmpty()) ||
            (option->value == ValueOption::NotBlank && value.trimmed().isEmpty()))
            return QLatin1String(option->complaint);
        given_ << name;
        // values_ keeps only the last value, while allValues_ keeps every value in order, as --set
        // and the several-port --port need.
        values_.insert(name, value);
        allValues_[name] << value;
    }
    return std::nullopt;
}

bool Arguments::take(const char* option, QString& value) const {
    const auto found = values_.constFind(QLatin1String(option));
    if (found == values_.cend()) return false;
    value = *found;
    return true;
}

QStringList Arguments::takeAll(const char* option) const {
    return allValues_.value(QLatin1String(option));
}

QString Arguments::complaintAbout(const char* option) {
    const ValueOption* o = valueOption(QString::fromLatin1(option));
    return o ? QLatin1String(o->complaint) : QString();
}

Complaint Arguments::notTaken(const QString& verb, const QStringList& options,
                              const QStringList& taken) const {
    for (const QString& option : options)
        if (given_.contains(option) && !taken.contains(option))
            return verb + QStringLiteral(" takes no ") + option;
    return std::nullopt;
}

QString commandWord(const QStringList& args) {
    const qsizetype end = optionsEnd(args);
    for (qsizetype i = 0; i < end; ++i) {
        if (valueOption(args[i])) {
            ++i;
            continue;
        }
        if (!args[i].startsWith(QLatin1Char('-'))) return args[i];
    }
    // When no word comes before the end, the word just after "--" is the command: for "--json --
    // read", end is 1 and the result is "read". value() yields an empty string past the list.
    return args.value(end + 1);
}

bool wantsJson(const QStringList& args) {
    // Only the arguments before "--" count.
    return args.mid(0, optionsEnd(args)).contains(QLatin1String("--json"));
}
