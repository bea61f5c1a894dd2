/*
 * Turns the simulator's command line into SimOptions. Every option is declared with
 * QCommandLineParser, and the help is built from a short description, the option list, a long
 * description of the simulated behaviour and the console help. Identity fields come from three
 * tables of option name, help, default and member pointer, so one loop per table both declares and
 * fills them. Values are checked in a fixed order, the first failure becomes the message, and Run
 * is returned only after every value has passed.
 */
#include "sim/SimOptions.h"

#include "sim/Console.h"
#include "store/Text.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <cmath>

namespace qrx::sim {

namespace {

// Shown above the option list in the help output.
const char* const Description =
    "A simulated QRX417 controller. It opens a pseudo-terminal, prints the path of the slave side as the "
    "first\n"
    "line of its standard output and answers the controller's side of the serial protocol there until SIGINT "
    "or\n"
    "SIGTERM, when it exits with 0 (1: the pseudo-terminal or --state-dir failed; 2: bad options or files).\n"
    "Point the configurator or qrxctl at that path, or at --link.";

// Printed after the option list in the help output and before the console commands; it is text
// only, and nothing in it is read by the parser.
const char* const Behaviour = R"(
The line
  The tool opens and closes the port for every operation; the simulator serves across any number of opens
  and closes and holds no slave descriptor itself. It takes the "BINARY\r" mode switch and ignores it, and
  finds each request by its start byte 0x05, a known command, a length that command can have and a valid
  check byte; stray bytes are skipped. A request that stops arriving is given up after 300 ms. As the
  controller does, it sends a reply it has started whole, whatever arrives meanwhile, and answers the
  requests that arrived during a reply after it, in order. Nor does a close of the port stop a reply, as the
  controller cannot see it: what goes out while no one holds the port is lost, and what goes out after the
  port is opened again arrives there. Requests are numbered from 1 in the order they arrive, answered or
  not.
  Without --baud replies leave at once. With --baud B the cable's speed is kept, 10 bits a byte both ways:
  a request counts as complete only once its bytes could have crossed, and a reply leaves byte by byte at
  B/10 bytes a second. Bytes are always taken off the pseudo-terminal at once, so a flush on the tool's
  side never drops a request.
  A client killed while it holds the port leaves the terminal exclusive; only root can open it again, so
  restart the simulator.

Replies
  0x05 identity, 88 bytes; 0x0C state, 36 bytes; 0x0E key, 12 bytes; 0x15 aux, 16 bytes: the raw readings
  of inputs 9..16. 0x0D clock, 0x0F reconfigure, 0x10 restart, 0x11 login, 0x14 control: 6 bytes with a
  status. Block writes (0x01 0x03 0x06 0x08 0x0A 0x12 0x16): a 13-byte acknowledgement echoing address and
  count. Block reads (0x02 0x04 0x07 0x09 0x0B 0x13 0x17): n + 11 bytes.
  Areas: 1 image 5292 bytes, 2 and 3 4096, 4 version tag 10, 5 system parameters 24, 6 control phones
  18032, 7 4096. A block write that reaches outside its area, or whose count does not match its length,
  is answered with status 3 and writes nothing; a block read that reaches outside its area, or asks for
  more than 256 bytes, is not answered.
  Statuses: 0 done, 2 password required, 3 refused (outside the area; unknown control action, target or
  parameter); any other only through --fault status=K.

Password
  The configuration password is image bytes 20..28, as in the configurator, and --password writes it
  there; a password written into the image by the tool takes effect at restart or reconfigure. While a
  password is set and not presented, block writes, restart, reconfigure and control answer status 2, and
  the key read answers a 6-byte status frame with status 2. Block reads, identity, state, aux, clock and
  login are never protected. A presented password stays accepted across port closes until a wrong one is
  presented, the controller restarts or a hangup fault cuts the line. Without a password every login is
  accepted.
  The empty password (nine zero bytes) presented to a protected controller is refused with status 2 and
  starts the controller's own reset of its password: --reset-wait-s seconds later the password is cleared
  from the image, the rest of the configuration stays. Another empty login does not start the wait again;
  a restart or a hangup fault abandons it.

Restart and reconfigure
  Restart (0x10) answers status 0; then the controller answers nothing for --restart-ms. It forgets the
  presented password, takes the image's password, abandons a password reset, switches every output off and
  runs the GSM start-up course again; memory areas, arm state, clock, input levels and the key on the
  reader stay. Reconfigure (0x0F) answers status 0 and takes the image's password.

Live state
  Clock: the PC's local clock, shifted by the last clock request (0x0D: year, month, day, hour, minute,
  second; fields out of range roll over: second 99 is the next minute's 39th second).
  Inputs 1..16: each reading wanders within 20 of its level (inputs 1..8: 1200 1150 1000 800 1500 600
  1100 900; 9..16: 1000). An input counts as active (state bits, inputs 1..8) while its reading is above
  2048, or for 3 s after a simulated activation (control action 4 with the input 0..15 as target).
  Supply: 12.3 V, wandering by 0.2 V; below 5 V the mains count as absent. Battery: 87 %, gaining 1 %
  every 30 s up to 100 while the mains are present. Flags of byte 25: bit 5 mains present, bit 6 battery
  connected (battery byte 0..100).
  GSM: state 0 (modem initialisation) for 2 s after start or restart, 9 (registering) until 6 s, then 8
  (home network); state 2 while the mains are absent; "gsm STATE" fixes it. Signal quality wanders around
  22 once registered and is 0 before. The balance (150.00) is valid once registered; the modem temperature
  (24 C, wandering by 1) always.
  Arm state: 0 at start; control action 0 arms (2), 1 disarms (0), 3 restricts (3).
  Outputs: control action 2 on target 0..6 (relay 1, relay 2, outputs 1..5) with parameter 1 switches it
  on, 2 off; 3..16 runs scenario 1..14, which blinks the output (1 s on, 1 s off) as many times as the
  scenario's number and leaves it off.
  Key: --key or "key HEX16" puts a touch key on the reader (flags bits 0 and 1 set).

Areas and files
  Area 1 starts as the factory image, area 4 as the default version tag, area 5 zero, area 6 as the
  factory control-phone area, areas 2, 3 and 7 as erased flash (0xFF). Then, in this order: --image,
  --state-dir (DIR/area1.bin .. DIR/area7.bin where present, each of its area's exact size),
  --invalid-image, --password. On exit --state-dir writes all seven files, creating DIR as needed.
  --log FILE appends one JSON object a line: "time" (UTC), "dir" ("rx" to the controller, "tx" from it),
  "event" ("frame", "mode" for the mode switch, "skip" for stray bytes, "drop" for reply bytes that went
  out while no one held the port), "len", "hex", and for frames "cmd", for requests their number ("request"), for damaged
  replies "faults". FILE is created readable by its owner alone (and made so if it was not), never
  through a symbolic link. The transcript holds no configuration password: in "hex" the payload of a
  login (0x11), image bytes 20..28 in image block writes (0x06) and in the replies to image block reads
  (0x07), and the check bytes of those frames read "**"; --log-secrets keeps them.

Faults
  --fault KIND[:N[:COUNT]] hits COUNT requests in a row from request N (default 1 and 1; COUNT 0: every
  request from N on). Given on standard input, N counts from the next request. Several faults may hit one
  request.
    silent    the request is lost: not carried out, not answered
    short     the reply arrives one byte short (its check byte is lost)
    extra     the reply arrives one byte long: a start byte (05) follows its check byte
    badsum    the reply's check byte is wrong
    status=K  short and block writes are refused with status K and not carried out; other requests are
              answered as usual
    echo      block replies echo another address (+1), the others another command (xor 0x80); the check
              byte matches
    hangup    the cable is pulled during the reply to request N: half of it arrives, the presented
              password and a password reset are lost, and the next COUNT-1 requests are lost (COUNT 0:
              until "fault clear"). The port stays open, as with a cable pulled between the serial adapter
              and the controller.
    garbage   four noise bytes (FF 00 55 AA) arrive before the reply
    late=MS   the reply leaves MS milliseconds (0..60000) later than it could; "late" alone waits 1000 ms,
              longer than any reply time-out of the tool. Replies to later requests queue behind it.
    vanish    the device disappears as request N arrives, as a USB adapter pulled from its socket: the
              request is lost, the pseudo-terminal closes, its device node (and --link) is gone, and a
              tool holding the port gets a hang-up. The simulator then serves only standard input until
              stopped. COUNT has no meaning here.

Standard input
  One command a line; each is answered on standard output with "ok LINE" or "error LINE: why". A line
  longer than 1024 bytes is not carried out; its answer names its first 40 bytes.
)";

// Declares one version option and the 16-bit IdentityRecord field it fills; fallback is the value
// used when the option is absent, and it goes through parseVersion like a given value.
struct VersionOption {
    const char* name;
    const char* help;
    const char* fallback;
    std::uint16_t IdentityRecord::*field;
};
// Each row is both declared in the parser and read back in parseOptions, so a further version
// field needs only a row here.
const VersionOption VersionOptions[] = {
    {"hw", "Hardware version, e.g. 12.02 (hexadecimal digits, high byte first).", "13.02",
     &IdentityRecord::hardware},
    {"fw", "Firmware version.", "01.02", &IdentityRecord::firmware},
    {"bl", "Boot loader version.", "01.00", &IdentityRecord::bootLoader},
};

// A text option whose limit is the number of bytes of its toCp1251 encoding, not a count of
// characters.
struct TextOption {
    const char* name;
    const char* help;
    const char* fallback;
    int maxBytes;
    QString IdentityRecord::*field;
};
// Defaults pass through the same byte check as given values, because the parser returns the
// fallback when the option is absent.
const TextOption TextOptions[] = {
    {"name", "Device name, at most 8 characters.", "QRX417", 8, &IdentityRecord::deviceName},
    {"mod", "Modification, at most 8 characters.", "H", 8, &IdentityRecord::modification},
    {"date", "Date text, at most 11 characters.", "24.11.2021", 11, &IdentityRecord::date},
    {"country", "Country code, at most 3 characters.", "7", 3, &IdentityRecord::countryCode},
    {"imei", "GSM module IMEI, at most 15 characters.", "356938035643809", 15, &IdentityRecord::imei},
};

// An option holding four 32-bit words, read with parseId into an array member of IdentityRecord.
struct IdOption {
    const char* name;
    const char* help;
    const char* fallback;
    std::array<std::uint32_t, 4> IdentityRecord::*field;
};
// The default words are written in decimal; parseId also takes C-style prefixes, so any row could
// use hexadecimal instead.
const IdOption IdOptions[] = {
    {"bound", "Identifier the device is bound to: four 32-bit numbers.", "0,0,0,0", &IdentityRecord::boundId},
    {"uid", "Unique identifier of the device: four 32-bit numbers.", "4177,20211124,305419896,7",
     &IdentityRecord::uniqueId},
};

// Reads one or two hex digits, a dot, then one or two hex digits, with the first part in the high
// byte: "13.02" gives 0x1302 and "1.A" gives 0x010A. Anything else, such as "13" or "13.002",
// gives nullopt.
std::optional<std::uint16_t> parseVersion(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9A-Fa-f]{1,2})\\.([0-9A-Fa-f]{1,2})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return std::uint16_t(m.captured(1).toUInt(nullptr, 16) << 8 | m.captured(2).toUInt(nullptr, 16));
}

// Splits on commas into exactly four fields. Each field is trimmed and read with C-style base
// detection, so "0x10" and "16" both give 16. An unreadable field or one above 0xFFFFFFFF rejects
// the whole text.
std::optional<std::array<std::uint32_t, 4>> parseId(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4) return std::nullopt;
    std::array<std::uint32_t, 4> words{};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const qulonglong v = parts[i].trimmed().toULongLong(&ok, 0);
        if (!ok || v > 0xFFFFFFFFull) return std::nullopt;
        words[i] = std::uint32_t(v);
    }
    return words;
}

} // namespace

// Fills `o` as it goes, so on Error the fields set before the failing check keep their new values;
// `message` is written only on Help or Error.
ParseOutcome parseOptions(const QStringList& arguments, SimOptions* o, QString* message) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Description));
    // Lets a single dash take a whole word, so -help and -baud act like --help and --baud.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    // A value option gets an empty default unless a fallback is given, so parser.value returns
    // that fallback when the option is absent.
    const auto option = [](const char* name, const char* help, const char* value, const char* fallback = "") {
        QCommandLineOption opt(QString::fromLatin1(name), QString::fromLatin1(help),
                               QString::fromLatin1(value), QString::fromLatin1(fallback));
        return opt;
    };
    const QCommandLineOption link =
        option("link",
               "Also makes a symbolic link to the slave at PATH (removed on exit; "
               "an existing link there is replaced, any other file refused).",
               "PATH");
    const QCommandLineOption key = option("key", "Puts a touch key on the reader at start.", "HEX16");
    const QCommandLineOption password =
        option("password", "Configuration password, at most 8 characters (see Password below).", "PW");
    const QCommandLineOption resetWait =
        option("reset-wait-s", "Seconds the controller's own password reset waits.", "S", "1800");
    const QCommandLineOption restartMs =
        option("restart-ms", "Milliseconds the controller does not answer after a restart.", "MS", "2000");
    const QCommandLineOption image = option("image", "Starts area 1 from a configuration file.", "FILE.cnt");
    // A flag without a value; only isSet is consulted.
    const QCommandLineOption invalidImage(
        QStringLiteral("invalid-image"),
        QStringLiteral("Makes image byte 0 equal 2: no valid configuration."));
    const QCommandLineOption stateDir =
        option("state-dir", "Loads the areas from DIR at start and writes them there on exit.", "DIR");
    const QCommandLineOption fault =
        option("fault", "Adds a fault (repeatable; see Faults below).", "KIND[:N[:COUNT]]");
    const QCommandLineOption baud =
        option("baud", "Paces the line like a cable at this speed, e.g. 19200.", "B");
    const QCommandLineOption log = option(
        "log", "Appends a transcript of the line to FILE (readable by you alone; no passwords).", "FILE");
    const QCommandLineOption logSecrets(
        QStringLiteral("log-secrets"),
        QStringLiteral("Keeps the password bytes in the --log transcript, for tests of what the tool sends; "
                       "never for a transcript that leaves your hands."));

    // The table-driven options go between --link and the rest, which fixes their place in the help
    // listing.
    QList<QCommandLineOption> all = {help, link};
    for (const TextOption& t : TextOptions)
        all << option(t.name, t.help, "TEXT", t.fallback);
    for (const VersionOption& v : VersionOptions)
        all << option(v.name, v.help, "VER", v.fallback);
    for (const IdOption& i : IdOptions)
        all << option(i.name, i.help, "W1,W2,W3,W4", i.fallback);
    all << key << password << resetWait << restartMs << image << invalidImage << stateDir << fault << baud
        << log << logSecrets;
    parser.addOptions(all);

    const auto error = [&](const QString& text) {
        *message = text;
        return ParseOutcome::Error;
    };
    // Unknown options and missing values are rejected here, with the parser's own error text.
    if (!parser.parse(arguments)) return error(parser.errorText());
    // Help is answered before any value is checked, so -h together with bad values still prints
    // the help.
    if (parser.isSet(help)) {
        // The usage line names the program, not the path it was started by.
        *message = QStringLiteral("Usage: qrx-sim [options]\n") +
                   parser.helpText().section(QLatin1Char('\n'), 1) + QString::fromLatin1(Behaviour) +
                   consoleHelp();
        return ParseOutcome::Help;
    }
    // No positional arguments are taken; the first one is named in the error.
    if (!parser.positionalArguments().isEmpty())
        return error(
            QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().constFirst()));

    // Every identity field receives a value here, either the given one or its table's fallback.
    IdentityRecord& id = o->controller.identity;
    for (const TextOption& t : TextOptions) {
        const QString value = parser.value(QString::fromLatin1(t.name));
        // Counts the bytes of the toCp1251 encoding against maxBytes, so the limit applies to the
        // encoded form.
        if (toCp1251(value).size() > t.maxBytes)
            return error(QStringLiteral("--%1 takes at most %2 characters")
                             .arg(QLatin1String(t.name))
                             .arg(t.maxBytes));
        id.*t.field = value;
    }
    for (const VersionOption& v : VersionOptions) {
        const std::optional<std::uint16_t> word = parseVersion(parser.value(QString::fromLatin1(v.name)));
        if (!word) return error(QStringLiteral("--%1 must look like 13.02").arg(QLatin1String(v.name)));
        id.*v.field = *word;
    }
    for (const IdOption& i : IdOptions) {
        const auto words = parseId(parser.value(QString::fromLatin1(i.name)));
        if (!words)
            return error(
                QStringLiteral("--%1 takes four 32-bit numbers, e.g. 1,2,3,4").arg(QLatin1String(i.name)));
        id.*i.field = *words;
    }

    // The key stays unset when --key is absent; a given value must be accepted by parseKeyCode.
    if (parser.isSet(key)) {
        o->key = parseKeyCode(parser.value(key));
        if (!o->key) return error(QStringLiteral("--key takes 16 hexadecimal digits"));
    }
    // The password is kept as encoded bytes, at least one byte shorter than ImagePasswordSize. An
    // empty --password still engages the optional, holding an empty array.
    if (parser.isSet(password)) {
        const QByteArray bytes = toCp1251(parser.value(password));
        if (bytes.size() > ImagePasswordSize - 1)
            return error(QStringLiteral("--password takes at most 8 characters"));
        o->password = bytes;
    }
    bool ok = false;
    // Seconds may be fractional. The finiteness and 0..1e7 checks keep NaN, infinities and huge
    // values out of the millisecond rounding; for example 1.5 becomes 1500 ms and the default 1800
    // becomes 1800000.
    const double waitS = parser.value(resetWait).toDouble(&ok);
    if (!ok || !std::isfinite(waitS) || waitS < 0 || waitS > 1e7)
        return error(QStringLiteral("--reset-wait-s takes a number of seconds"));
    o->controller.resetWaitMs = qint64(std::llround(waitS * 1000));
    // Takes whole milliseconds only; negative values are refused and 0 is allowed.
    o->controller.restartMs = parser.value(restartMs).toLongLong(&ok);
    if (!ok || o->controller.restartMs < 0)
        return error(QStringLiteral("--restart-ms takes milliseconds, 0 or more"));
    // Without --baud the field stays 0, which the line loop takes as no pacing; a given speed must
    // lie in 50..4000000.
    if (parser.isSet(baud)) {
        o->baud = parser.value(baud).toInt(&ok);
        if (!ok || o->baud < 50 || o->baud > 4000000)
            return error(QStringLiteral("--baud takes a speed such as 19200"));
    }
    // Faults are parsed in the order given and appended to any already held in the options; the
    // first unreadable one stops parsing with the fault parser's own message.
    for (const QString& text : parser.values(fault)) {
        const StepOutcome<Fault> f = parseFault(text, 0);
        if (!f.ok()) return error(f.error);
        o->faults << f.value;
    }
    // The path options default to empty strings, which stand for not given.
    o->imagePath = parser.value(image);
    o->invalidImage = parser.isSet(invalidImage);
    o->stateDir = parser.value(stateDir);
    o->linkPath = parser.value(link);
    o->logPath = parser.value(log);
    o->logSecrets = parser.isSet(logSecrets);
    // Checked last, so every other error is reported before this one.
    if (o->logSecrets && o->logPath.isEmpty()) return error(QStringLiteral("--log-secrets needs --log FILE"));
    return ParseOutcome::Run;
}

} // namespace qrx::sim
