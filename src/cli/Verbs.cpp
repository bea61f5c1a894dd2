/*
 * Builds qrxctl's table of verbs and the general help, and gives the first pass over a command
 * line before any verb runs. Each Verb carries its name, synopsis, one-line summary, full help,
 * the options it accepts and the function that runs it. The table is built once, and verbNamed
 * hands out pointers into it. controllerVerb appends the shared password, JSON, exit-code and
 * interrupt notes to a verb's help. generalLine splits the arguments with GeneralOptions and
 * settles --version, --help and a wrong command line itself; when it sets none of these, its
 * port() yields the port the command should use, either --port or the port from QRXConfig.cfg,
 * else the platform default.
 */
#include "Verbs.h"

#include "DeviceCommands.h"
#include "DoctorCommand.h"
#include "Failure.h"
#include "FileCommands.h"
#include "InfoCommand.h"
#include "MonitorCommand.h"
#include "PasswordSource.h"
#include "PortsCommand.h"
#include "Print.h"
#include "TextCommands.h"

#include "files/SettingsFile.h"
#include "store/ToolVersion.h"

#include <QDir>

namespace {

// The options of the verbs about the port and the tool, which split their command line as qrxctl's own.
const QStringList GeneralOptions{"--port", "--quiet", "--json", "--verbose", "--version", "-o"};
// What every verb that talks to a controller takes.
const QStringList ControllerOptions{"--json", "--quiet", "--port"};

// Appends the options that passwordOptions() returns to a verb's own list, so every verb that
// presents a password accepts the same spellings of it.
QStringList withPassword(const QStringList& options) {
    return options + passwordOptions();
}

// The help of a verb that talks to a controller: its own text, then the password options when it presents
// one, and what all of them share.
Verb controllerVerb(Verb verb, const char* moreExitCodes = "") {
    // Added only when the verb's option list contains "--password" itself. factory-reset and
    // set-clock are built from ControllerOptions without withPassword, so they never get it. For
    // the other controller verbs it depends on what passwordOptions() returns.
    const char* const PasswordNote =
        "                  Configuration files never carry the password. An empty password is presented\n"
        "                  only when asked for with --password '': a protected controller takes it as the\n"
        "                  start of clearing its own password (see factory-reset). read presents a password\n"
        "                  only when one is given.\n";
    // The general exit codes shared by all controller verbs; moreExitCodes is appended straight
    // after them, before the final period.
    const char* const ExitNote =
        "Exit codes: 0 done, 1 the device or the line failed, 2 wrong usage, 3 a file could "
        "not be read\nor written, 4 the device was refused";
    // Printed last in every controller verb's help, after the exit codes.
    const char* const InterruptNote =
        "Ctrl-C, SIGTERM or SIGHUP stop the command once the frame on the line is answered (exit code 130,\n"
        "reason interrupted): a write says what the controller holds (\"partly written\": program it "
        "again),\n"
        "a read writes no file. A second signal ends qrxctl at once.\n";
    // The password help precedes the --json line, so the order is: the verb's own text, then the
    // password options and note, then --json, then exit codes, then interrupts.
    if (verb.options.contains(QStringLiteral("--password")))
        verb.help += passwordOptionsHelp() + QString::fromUtf8(PasswordNote);
    // With moreExitCodes ", 5 see above" the line ends "...4 the device was refused, 5 see above."
    // With the default empty text it ends "...refused." The string literal already carries the
    // line break "could not be read\nor written".
    verb.help += QStringLiteral("  --json          the result, or the failure, as one JSON object\n") +
                 QString::fromUtf8(ExitNote) + QString::fromUtf8(moreExitCodes) + QStringLiteral(".\n") +
                 QString::fromUtf8(InterruptNote);
    // The verb is taken and returned by value, so the table stores the copy that has the appended
    // help.
    return verb;
}

// Gives the exit code that printSuccess returns. The version appears in the text "qrxctl
// <version>" and, separately, as the "version" field with the bare version.
int printVersion(bool json) {
    const QString version = QStringLiteral("qrxctl ") + qrx::toolVersion();
    // Only the text mode writes the line to standard output here; with --json printSuccess alone
    // produces the output, so the version is not printed twice.
    if (!json) printOut(version + QLatin1Char('\n'));
    return printSuccess(json, version, {{QStringLiteral("version"), qrx::toolVersion()}});
}

} // namespace

// The function-local static is built once, on the first call, and is never changed afterwards.
// References and the pointers verbNamed returns therefore stay valid until the program ends. The
// order of the entries is the order in which `qrxctl --help` lists the verbs.
const std::vector<Verb>& verbs() {
    static const std::vector<Verb> table{
        {"ports", "[--verbose] [--json]", "list the serial ports of this computer",
         "Usage: qrxctl ports [--verbose] [--json]\n"
         "Lists the serial ports the system offers, one a line: name, a tab, and the port's description.\n"
         "Legacy ports with no device behind them (ttyS* without a UART) are left out.\n"
         "--verbose  one block a port: its device path, description, maker, USB vendor and product\n"
         "           identifiers and serial number where the system knows them; then a note when\n"
         "           ModemManager or brltty runs, which may take USB-serial adapters for themselves.\n"
         "--json     one object: {\"exitCode\", \"message\", \"ports\": [{name, path, description, "
         "manufacturer,\n"
         "           vendorId, productId, serialNumber}], \"note\" when a service may take adapters}; an\n"
         "           unknown identifier is -1, an unknown text empty.\n"
         "Exit codes: 0 listed (no port found too), 2 wrong usage.\n",
         GeneralOptions, runPorts},
        {"info", "[--json]", "identify the connected controller and print its identity",
         "Usage: qrxctl [--port NAME] info [--json]\n"
         "Reads the controller's identity and checks that the tool supports it (model QRX417, firmware\n"
         "H.01.02, H-VELKO.01.02, H-VELKO.01.03 or H.01.04). Prints the identity as the configurator's\n"
         "window shows it; with --json as one JSON object.\n"
         "Exit codes: 0 supported, 1 no answer or the port could not be opened, 4 unsupported model or "
         "version.\n",
         GeneralOptions, runInfo},
        {"doctor", "[--json]", "check the port from end to end and say what to do where it fails",
         "Usage: qrxctl [--port NAME] doctor [--json]\n"
         "Checks the port from end to end, one step after the other:\n"
         "  exists      the name stands for a terminal device (not a directory, a file or /dev/null)\n"
         "  may-open    this user may read and write it (Linux: is in the group that owns it)\n"
         "  opens       it opens at the controller's line settings (no other program holds it, and the\n"
         "              configurator's window does not use it)\n"
         "  answers     a controller answers the identity request\n"
         "  supported   it is a QRX417 with a supported firmware version\n"
         "Prints each step with its outcome and, at the first step that fails, what to do; the steps after "
         "it\n"
         "are not run. Notes when ModemManager or brltty runs, which may take USB-serial adapters.\n"
         "With --json: one object with \"passed\", \"steps\" (\"step\", \"outcome\": pass, fail or skipped,\n"
         "\"detail\"), \"exitCode\", \"message\", and for a failure \"reason\" (check-failed), "
         "\"failedStep\",\n"
         "\"advice\" and, for the port steps, \"cause\".\n"
         "Exit codes: 0 every step passed, 1 a step failed, 2 wrong usage.\n",
         GeneralOptions, runDoctor},
        {"diagnose", "-o FILE.tar.gz [--json]",
         "write one archive for support: versions, ports, the doctor's checks,\n"
         "the last frames of the line, the settings, default.cnt without its\n"
         "password",
         "Usage: qrxctl [--port NAME] diagnose -o FILE.tar.gz [--json]\n"
         "Runs the doctor's checks on the port and writes one archive for support (readable by its owner\n"
         "alone): versions.txt (qrxctl, Qt, the system), checks.txt (the serial ports found and the "
         "doctor's\n"
         "steps), line.jsonl (the frames of the checks, the password masked), QRXConfig.cfg and\n"
         "QRXConfig.backup of the current folder, and default.cnt of the current folder without its\n"
         "administrative password. Exit codes: 0 written (whatever the checks found), 2 wrong usage, 3 the\n"
         "archive could not be written.\n",
         GeneralOptions, runDiagnose},
        {"dump",
         "FILE.cnt [--changed] [--json]",
         "print a configuration file page by page, one line per field",
         "Usage: qrxctl dump FILE.cnt [--changed] [--json]\n"
         "Prints a configuration file page by page in the order of the configurator's tree, one line per\n"
         "field: page, field name, caption and value, separated by tabs. Fields that no page shows come "
         "last\n"
         "(page \"без страницы\"); a line lists the bytes that no field names (offset, [bits]) and those of\n"
         "them that are not zero. Where a value as shown does not give back the stored bits (a float beyond\n"
         "seven digits, bytes after a text's end, a bit no control writes), a last line \"Точные байты:\"\n"
         "carries those bytes (offset=hex bytes), so that `qrxctl load` rebuilds the file byte for byte.\n"
         "  --changed   only the fields (and unnamed bytes) that differ from the factory defaults\n"
         "  --json      one JSON object: {\"exitCode\", \"message\", \"file\", \"fields\": [{name, page, "
         "node,\n"
         "              caption, offset, bit, bits, size, raw, value}], \"unnamed\": [{offset, mask, "
         "value}],\n"
         "              \"exact\": [{offset, bytes}]}\n"
         "The administrative password (General.SysPassword) shows only as \"задан\" or \"не задан\"; in "
         "JSON\n"
         "it is marked \"secret\": true and its raw is null.\n"
         "Exit codes: 0 printed, 2 wrong usage, 3 the file could not be read (the reason is printed).\n",
         {"--json", "--quiet", "--port", "--changed"},
         runDump},
        {"diff",
         "A.cnt B.cnt [--json]",
         "list the fields that differ between two configuration files",
         "Usage: qrxctl diff A.cnt B.cnt [--json]\n"
         "Lists the fields that differ between two configuration files, page by page: page, field name,\n"
         "caption and \"value in A → value in B\", separated by tabs; a last line lists the differing bytes\n"
         "that no field names.\n"
         "  --json      one JSON object: {\"exitCode\", \"reason\" (\"different\" when they differ), "
         "\"message\",\n"
         "              \"a\", \"b\", \"equal\", \"fields\": [{name, page, node, caption, offset,\n"
         "              bit, bits, size, rawA, rawB, a, b}], \"unnamed\": [{offset, mask, a, b}]}\n"
         "The administrative password shows only as \"задан\" or \"не задан\"; two different ones read\n"
         "\"задан → задан (отличается)\". In JSON it is marked \"secret\": true, rawA and rawB are null.\n"
         "Exit codes: 0 the files are equal, 5 they differ, 2 wrong usage, 3 a file could not be read.\n",
         {"--json", "--quiet", "--port"},
         runDiff},
        {"report",
         "FILE.cnt --pdf OUT.pdf [--changed] [--json]",
         "write a printable report of a configuration file (needs no display)",
         "Usage: qrxctl report FILE.cnt --pdf OUT.pdf [--changed] [--all] [--json]\n"
         "Writes a printable report of a configuration file as PDF: the date, the file name and every "
         "setting\n"
         "page by page with its caption and value (settings that differ from the factory defaults in bold;\n"
         "the administrative password only as \"задан\" or \"не задан\").\n"
         "Settings that list members (message sources, outputs) read as one row; table rows (keys, the\n"
         "scheduler) as a grid.\n"
         "  --changed   only the settings that differ from the factory defaults, beside their factory value\n"
         "  --all       also the bytes that no setting names\n"
         "  --json      the outcome as one JSON object: {\"exitCode\", \"message\", \"file\", \"pdf\"}\n"
         "Needs no display. Exit codes: 0 written, 2 wrong usage, 3 the file could not be read or the PDF "
         "not\n"
         "written.\n",
         {"--json", "--quiet", "--port", "--pdf", "--changed", "--all"},
         runReport},
        {"load",
         "TEXT -o OUT.cnt [--base BASE.cnt] [--json]",
         "write a configuration file from dump's text or JSON (or some of its lines)",
         "Usage: qrxctl load TEXT -o OUT.cnt [--base BASE.cnt] [--json]\n"
         "Writes a configuration file from text: what `qrxctl dump` printed (tab-separated lines, or its\n"
         "--json object), or any subset of its lines, applied over BASE (default: the factory "
         "configuration).\n"
         "A line is \"PAGE<TAB>NAME<TAB>CAPTION<TAB>VALUE\" as dump prints it, \"NAME<TAB>VALUE\" or\n"
         "\"NAME=VALUE\"; empty lines and lines starting with # are skipped. Values are read as dump shows "
         "them:\n"
         "list items by their text or by their index, \"да\"/\"нет\", numbers with or without their unit, "
         "texts\n"
         "in quotes (any characters Windows-1251 holds; \\xNN for control characters). Lines apply in "
         "order,\n"
         "with the pages' rules: a number edit stores its maximum for a larger number, a bar clamps to its\n"
         "range, and a bound set past its pair (lower/upper limits) takes the other along. The lines\n"
         "\"Байты без имени\" and \"Точные байты\" of a dump restore the bytes no value shows, so dump then\n"
         "load gives the file back byte for byte.\n"
         "The administrative password (General.SysPassword) is never set from text: dump shows it only as\n"
         "\"задан\" or \"не задан\", and load keeps BASE's (a configuration file never carries one).\n"
         "Every value that is not accepted is listed with its line, field and what the field accepts; then\n"
         "nothing is written.\n"
         "Exit codes: 0 written, 2 wrong usage or a value not accepted, 3 a file could not be read or "
         "written.\n",
         {"--json", "--quiet", "--port", "-o", "--base"},
         runLoad},
        {"set",
         "FILE.cnt NAME=VALUE... [-o OUT.cnt] [--json]",
         "change fields of a configuration file by name",
         "Usage: qrxctl set FILE.cnt NAME=VALUE... [-o OUT.cnt] [--json]\n"
         "Changes fields of a configuration file by name (as dump prints them, e.g. Connection[1].Phone) "
         "and\n"
         "writes it back, or to OUT. Values are read as `qrxctl load` reads them; every value that is not\n"
         "accepted is listed and then nothing is written.\n"
         "Exit codes: 0 written, 2 wrong usage or a value not accepted, 3 a file could not be read or "
         "written.\n",
         {"--json", "--quiet", "--port", "-o"},
         runSet},
        {"get",
         "FILE.cnt NAME... [--json]",
         "print fields of a configuration file by name",
         "Usage: qrxctl get FILE.cnt NAME... [--json]\n"
         "Prints the values of fields by name, one line each, as dump shows them; with --json one object\n"
         "{\"exitCode\", \"message\", \"file\", \"values\": {NAME: VALUE}}.\n"
         "Exit codes: 0 printed, 2 wrong usage or an unknown field, 3 the file could not be read.\n",
         {"--json", "--quiet", "--port"},
         runGet},
        {"render",
         "TEMPLATE.cnt SITES.csv -o DIR [--json]",
         "one configuration file per site: the template with each row's values",
         "Usage: qrxctl render TEMPLATE.cnt SITES.csv -o DIR [--json]\n"
         "Writes one configuration file per row of a table of sites into the folder DIR: the template with "
         "the\n"
         "row's values. The table is UTF-8, comma-separated (or semicolon-separated, as spreadsheets write "
         "it;\n"
         "\"...\" quotes a cell, \"\" a quote) with a first row of\n"
         "column names: \"name\" is the file's name (\".cnt\" is added when missing), every other column a\n"
         "field name as dump prints it; an empty cell keeps the template's value. Cells are read as\n"
         "`qrxctl load` reads values. If any cell is not accepted, every such cell is listed (row, column, "
         "what\n"
         "it accepts) and no file is written.\n"
         "Exit codes: 0 written, 2 wrong usage or a cell not accepted, 3 a file could not be read or "
         "written.\n",
         {"--json", "--quiet", "--port", "-o"},
         runRender},
        {"monitor", "[--json] [--page N]", "watch the controller live, a line each time its state changes",
         QString::fromUtf8(
             "Usage: qrxctl [--port NAME] monitor [--json] [--page N] [--cycles N]\n"
             "                     [--password-file FILE | --password -]\n"
             "Runs the configurator's polling cycle: every 100 ms plus the exchanges it reads the "
             "controller's\n"
             "identity and the live data of one page of the configurator, and prints a line each time what "
             "it\n"
             "reads changes, until interrupted (Ctrl-C, SIGTERM, SIGHUP; a second one ends it at once). The "
             "port\n"
             "is opened only for each exchange, so the controller may be unplugged and plugged in again "
             "meanwhile.\n"
             "  --page N      the configurator's page whose live data is read (default 0):\n"
             "                0 the controller's state (GSM, signal, mode, inputs, outputs, balance, "
             "temperature),\n"
             "                10 the controller's clock, 11 supply, battery and temperature, 12 touch keys "
             "on the\n"
             "                reader (after a login with the configuration password), 14..21 inputs 1..8\n"
             "  --cycles N    stop after N cycles instead of running until interrupted\n"
             "  --json        one JSON object a line: {\"event\": \"link\" | \"identity\" | \"refused\" | "
             "\"state\" "
             "|\n"
             "                \"clock\" | \"power\" | \"input\" | \"key\" | \"login-refused\" | "
             "\"message\",\n"
             "                \"time\": ISO 8601 with the local offset, ...}, and a last line without "
             "\"event\",\n"
             "                {\"exitCode\": 0, \"message\", \"cycles\", \"time\"}; a text line begins with "
             "the local "
             "time\n"
             "The configuration password, for page 12:\n") +
             passwordOptionsHelp() +
             QString::fromUtf8("Exit codes: 0 after an interrupt or the cycles asked for, 2 wrong usage, 3 "
                               "the password file could\n"
                               "not be read.\n"),
         withPassword({"--json", "--quiet", "--port", "--page", "--cycles"}), runMonitor},
        controllerVerb(
            {"read", "FILE.cnt", "read the controller's configuration into a file",
             "Usage: qrxctl [--port NAME] read FILE.cnt [--password-file FILE | --password -] [--json]\n"
             "Reads the controller's configuration and writes it as a configuration file (without the\n"
             "password). When the controller holds no valid configuration, no file is written, the reason\n"
             "is printed and the exit code is 5.\n",
             withPassword(ControllerOptions), runRead},
            ", 5 see above"),
        controllerVerb(
            {"program",
             "FILE.cnt [--set NAME=VALUE]... [--clear-modes] [--no-restart]\n"
             "[--backup DIR]",
             "write a configuration into the controller, verify, restart",
             "Usage: qrxctl [--port NAME] program FILE.cnt [--set NAME=VALUE]... [--clear-modes] "
             "[--no-restart]\n"
             "                     [--backup DIR] [--password-file FILE | --password -]\n"
             "Writes a configuration file into the controller, reads it back to verify it and restarts the\n"
             "controller. The image written carries the password given (the file has none): the\n"
             "controller is protected by it from then on, or unprotected without one.\n"
             "  --set NAME=VALUE  program the file with this field changed (the file stays as it is): a\n"
             "                  template with one site's values. Names and values as `qrxctl set` takes "
             "them;\n"
             "                  a value not accepted ends the command with exit code 2 before anything is "
             "sent.\n"
             "  --clear-modes   also rewrite the version tag, which clears the modes the controller saved\n"
             "  --no-restart    tell the controller to take the new configuration without a restart\n"
             "                  (reconfigure); it is told so even when the write failed\n"
             "  --backup DIR    first read the controller's configuration and save it as a configuration\n"
             "                  file in DIR (the newest 20 are kept); a backup that cannot be written ends\n"
             "                  the command with exit code 3 before anything is written. A controller that\n"
             "                  holds no valid configuration leaves no backup and is programmed.\n"
             "With several --port options the controllers are programmed at once, each on its own line and\n"
             "thread: one line of result per port in the order given (\"PORT<TAB>programmed\" or\n"
             "\"PORT<TAB>failed (exit N): why\"; with --json one JSON object per line, {port, exitCode, "
             "...}, and a\n"
             "last line without \"port\": {exitCode, reason, message, portsProgrammed, portsFailed}).\n"
             "One controller's failure leaves the others' alone; the exit code is 0 when all were "
             "programmed,\n"
             "else the first failed port's.\n"
             "A controller of hardware 12.02 or 13.02 is not programmed with a connection of type\n"
             "\"Pathorix\" (CSD): exit code 4 and nothing written.\n",
             withPassword(ControllerOptions +
                          QStringList{"--set", "--clear-modes", "--no-restart", "--backup"}),
             runProgram}),
        controllerVerb(
            {"compare", "FILE.cnt", "compare a configuration file with the controller's",
             "Usage: qrxctl [--port NAME] compare FILE.cnt [--password-file FILE | --password -] [--json]\n"
             "Compares a configuration file with the controller's configuration. No password is\n"
             "presented; the one given (files carry none) completes the image compared, so that a\n"
             "protected controller's image can match. Exit code 5 when they differ; the differing\n"
             "settings follow the verdict as `qrxctl diff` prints them (value in the file → value in\n"
             "the controller; the administrative password only as \"задан\" or \"не задан\", never its\n"
             "characters); --json adds them and the number of differing bytes.\n",
             withPassword(ControllerOptions), runCompare},
            ", 5 see above"),
        controllerVerb({"restart", "", "restart the controller",
                        "Usage: qrxctl [--port NAME] restart [--password-file FILE | --password -]\n"
                        "Restarts the controller; it answers again a few seconds later.\n",
                        withPassword(ControllerOptions), runRestart}),
        controllerVerb({"factory-reset", "", "restore the controller's factory configuration",
                        "Usage: qrxctl [--port NAME] factory-reset [--wait S]\n"
                        "Writes the factory configuration into the controller and makes it take it. A "
                        "controller protected by\n"
                        "a password first clears the password itself; meanwhile a countdown runs on standard "
                        "error and the\n"
                        "controller's identity is read every second. Keep the controller connected: a lost "
                        "link ends the\n"
                        "command (exit code 1) with nothing written, and the procedure must start again.\n"
                        "  --wait S    seconds the controller takes to clear its password (default 1800)\n",
                        ControllerOptions + QStringList{"--wait"}, runFactoryReset}),
        controllerVerb(
            {"set-clock", "\"dd.mm.yy hh:mm:ss\" | --pc", "set the controller's clock",
             "Usage: qrxctl [--port NAME] set-clock \"dd.mm.yy hh:mm:ss\" | --pc\n"
             "Sets the controller's clock to the time given, or with --pc to this computer's local\n"
             "time. Day, month, year, hour and minute are checked before anything is sent (a wrong\n"
             "one is exit code 2, with the configurator's message). No password is presented.\n",
             ControllerOptions + QStringList{"--pc"}, runSetClock}),
        controllerVerb({"imei", "", "print the IMEI of the controller's GSM module",
                        "Usage: qrxctl [--port NAME] imei [--password-file FILE | --password -] [--json]\n"
                        "Prints the IMEI of the controller's GSM module.\n",
                        withPassword(ControllerOptions), runImei}),
        controllerVerb(
            {"control", "ACTION", "switch outputs, run a scenario, change the mode, simulate an input",
             "Usage: qrxctl [--port NAME] control ACTION [--password-file FILE | --password -]\n"
             "Sends one of the commands of the configurator's root page:\n"
             "  on OUTPUT | off OUTPUT    switch an output (relay1, relay2, out1 .. out5)\n"
             "  scenario N OUTPUT         run scenario N (1 .. 14) on an output\n"
             "  arm | observe | protect   the guard modes (\"Охрана\", \"Наблюдение\", \"Защита\")\n"
             "  input N                   simulate the activation of input N (1 .. 16)\n",
             withPassword(ControllerOptions), runControl}),
        controllerVerb(
            {"sysparams", "read FILE | program FILE", "read or program the controller's system parameters",
             "Usage: qrxctl [--port NAME] sysparams read FILE | program FILE\n"
             "                     [--password-file FILE | --password -]\n"
             "Reads the controller's 24-byte system-parameter block into FILE, or programs it from\n"
             "FILE (exactly 24 bytes). The block is set at manufacture for each device and is no part\n"
             "of a configuration file; the controller takes new values at its next restart.\n",
             withPassword(ControllerOptions), runSysparams}),
    };
    // Returned by reference; callers iterate the one table and never get a copy.
    return table;
}

// A linear, case-sensitive search over the table that returns the first verb whose name matches
// exactly. An unknown name gives nullptr, which generalLine accepts as "no verb", so --help is
// then left to the caller.
const Verb* verbNamed(const QString& name) {
    for (const Verb& verb : verbs())
        if (verb.name == name) return &verb;
    // The caller must check for null before using the result.
    return nullptr;
}

namespace {

// The verbs as `qrxctl --help` lists them: the name and arguments, then what it does, from the 22nd
// column (on the same line when there is room).
QString verbList() {
    // The description starts at index 21, the 22nd column. A name and synopsis of up to 19
    // characters leave at least two spaces before it.
    constexpr int Column = 21;
    // A line break followed by 21 spaces; replacing every '\n' with it indents the continuation
    // lines of a synopsis or summary to the description column.
    const QString newLine = QLatin1Char('\n') + QString(Column, QLatin1Char(' '));
    QString list;
    for (const Verb& verb : verbs()) {
        // Every entry is indented by two spaces, which count toward the 19 characters that may
        // stand before the description.
        QString line = QStringLiteral("  ") + verb.name;
        if (!verb.synopsis.isEmpty()) line += QLatin1Char(' ') + verb.synopsis;
        // Only program's synopsis holds a line break, so its second line "[--backup DIR]" is
        // indented to column 21.
        line.replace(QLatin1Char('\n'), newLine);
        // Example: "  info [--json]" has 15 characters, no break, and 15 ≤ 19, so it is padded to
        // 21 and the summary follows on the same line. "  ports [--verbose] [--json]" has 28
        // characters, so the summary starts on the next line at column 21. A synopsis with a break
        // never has room.
        const bool roomLeft = !line.contains(QLatin1Char('\n')) && line.size() <= Column - 2;
        // leftJustified pads the line but does not cut it. The summary's own breaks, such as
        // diagnose's three-line summary, are indented the same way as the synopsis's.
        list += (roomLeft ? line.leftJustified(Column) : line + newLine) +
                QString(verb.summary).replace(QLatin1Char('\n'), newLine) + QLatin1Char('\n');
    }
    // Each verb ends with a line break, so the list drops straight into generalHelp's "%2" with no
    // separator.
    return list;
}

// The table of reasons, one a line: "  KEY  exit N  description". The man page's EXIT STATUS is written
// from these lines.
QString reasonsHelp() {
    // Opens with the rules of the JSON output that every verb shares, then the table of reasons.
    QString text = QStringLiteral(
        "With --json every command prints one JSON object on standard output, on success too:\n"
        "{\"exitCode\": 0, \"message\", ...the command's own fields}; on failure {\"exitCode\", \"reason\",\n"
        "\"message\", \"detail\", ...}. monitor and program with several ports print one object a line;\n"
        "their last line, without \"event\" or \"port\", is the outcome. The reasons:\n");
    // One line per entry of Reasons, in their order. The key is padded to 18 characters and the
    // exit code to 3. For example, key "interrupted" with code 130 gives "  interrupted
    // exit 130 " followed by the description. A longer key or code is not cut, and that line's
    // columns shift.
    for (const ReasonEntry& r : Reasons)
        text += QStringLiteral("  %1 exit %2 %3\n")
                    .arg(QString::fromLatin1(r.key).leftJustified(18))
                    .arg(QString::number(r.exitCode).leftJustified(3))
                    .arg(QLatin1String(r.description));
    // The text ends with a line break, so generalHelp's next line "--" follows directly after
    // "%3".
    return text;
}

} // namespace

// One multi-argument arg call fills %1 with the default port name, %2 with the verb list and %3
// with the reasons. The numbers fix the mapping even though %2 comes first in the text. All three
// are substituted in a single pass, so no later substitution touches a '%' inside the inserted
// texts.
QString generalHelp() {
    return QStringLiteral(
               "Usage: qrxctl [--port NAME] COMMAND [OPTIONS]\n"
               "\n"
               "Commands:\n"
               "%2"
               "\n"
               "Options:\n"
               "  --port NAME     the serial port (ttyUSB0, COM3, or a device path such as /dev/pts/4).\n"
               "                  Without it: the port named in QRXConfig.cfg of the current folder (the\n"
               "                  configurator's settings file), else %1. program takes several\n"
               "                  (--port A --port B): the controllers are programmed at once.\n"
               "  --json          the outcome as one JSON object on standard output (see below)\n"
               "  --quiet         no status texts on standard error\n"
               "  --lang ru|en    the language of the texts (Russian or English); without it Russian under "
               "a\n"
               "                  Russian locale (LC_ALL, LC_MESSAGES, LANG), English otherwise. This help\n"
               "                  is English in both\n"
               "  --log FILE      append every frame sent and received to FILE, one JSON object a line\n"
               "                  (the password masked); the environment variable QRX_LOG does the same\n"
               "  --help          this text; COMMAND --help explains a command\n"
               "  --version       the version of qrxctl\n"
               "The commands that present the configuration password take it from --password-file FILE,\n"
               "--password - (asked for without echo) or the environment variable QRX_PASSWORD; --password "
               "PW\n"
               "works too, but any user of this computer can read it (ps).\n"
               "\n"
               "Status texts and progress go to standard error, results to standard output.\n"
               "Exit codes: 0 success, 1 the device or the line failed, 2 wrong usage, 3 a file could not "
               "be\n"
               "read or written, 4 the device was refused (unsupported model or version), 5 the files "
               "differ\n"
               "(diff), compare found differences, or read found no valid configuration in the controller,\n"
               "130 interrupted (Ctrl-C, SIGTERM, SIGHUP: the command stops once the frame on the line is\n"
               "answered and says what the controller holds; a second signal ends qrxctl at once).\n"
               "%3"
               "\"--\" ends the options: a file whose name begins with \"-\" follows it.\n")
        .arg(qrx::DefaultPortName(), verbList(), reasonsHelp());
}

// Reads QRXConfig.cfg from the current working directory on every call, not from the executable's
// folder. A missing or unreadable file gives the platform default.
QString defaultPort() {
    // The variable starts at the default before LoadSettings is called with it.
    QString port = qrx::DefaultPortName();
    // Any result other than Loaded resets the port to the default. This discards whatever a failed
    // or partial load may have left in the variable.
    if (qrx::LoadSettings(QDir::current().filePath(QString::fromLatin1(qrx::SettingsFileName)), port) !=
        qrx::SettingsResult::Loaded)
        port = qrx::DefaultPortName();
    // Never empty unless DefaultPortName or the settings file's port name is empty.
    return port;
}

// A wrong general command line is reported with the general help attached, as text or as a JSON
// object. The result is the exit code that report returns.
int generalUsageError(const QString& complaint, bool json) {
    // usageFailure builds the failure from the complaint and the help; report prints it in the
    // chosen form.
    return report(usageFailure(complaint, generalHelp()), json);
}

// --port given on the command line wins over the settings file. Without it, each call reads
// QRXConfig.cfg again through defaultPort, so callers that need the port more than once should
// keep the value.
QString GeneralLine::port() const {
    QString given;
    // take fills given when the option is present; given is read only on that branch.
    return arguments.take("--port", given) ? given : defaultPort();
}

// Returns with answered set when the command line is settled here: a split complaint, a second
// word, --version, or --help for a known verb. Each of these has already printed its output, and
// answered holds the exit code. Otherwise answered is left unset and the caller runs the verb
// using line.arguments and line.port().
GeneralLine generalLine(const QStringList& args, const Verb* verb) {
    // line.json is decided from the raw arguments before they are split, so a complaint from split
    // is already reported in JSON.
    GeneralLine line;
    // A script that asked for JSON gets it for a wrong command line too.
    line.json = wantsJson(args);
    // A const view of the arguments that split fills in; the checks below only read it.
    const Arguments& a = line.arguments;
    // Only the options in GeneralOptions are accepted, so a verb's own option, such as --changed,
    // is a complaint here. A complaint ends the checks, and no other condition is examined.
    if (const Complaint complaint = line.arguments.split(args, GeneralOptions))
        line.answered = generalUsageError(*complaint, line.json);
    else if (a.words.size() > 1)
        line.answered = generalUsageError(QStringLiteral("unexpected argument ") + a.words[1], line.json);
    else if (a.has("--version"))
        line.answered = printVersion(line.json);
    else if (verb && a.has("--help"))
        line.answered = printHelp(verb->help, line.json);
    // The checks are exclusive and run in order. For example, "--version --help" prints the
    // version only, and with verb null a --help reaches the caller unanswered.
    return line;
}
