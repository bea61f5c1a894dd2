// qrxctl: the configurator's command-line companion, on the same core as the window.
#include "Arguments.h"
#include "DeviceCommands.h"
#include "DoctorCommand.h"
#include "Failure.h"
#include "FileCommands.h"
#include "Language.h"
#include "MonitorCommand.h"
#include "PortsCommand.h"
#include "Print.h"
#include "TerminalSink.h"
#include "TextCommands.h"

#include "files/ConfigFile.h"
#include "files/Diagnostics.h"
#include "files/SettingsFile.h"
#include "link/DeviceCheck.h"
#include "link/LineLog.h"
#include "link/PortClaim.h"
#include "link/PortSurvey.h"
#include "store/Texts.h"
#include "store/ToolVersion.h"
#include "store/Translated.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <optional>

namespace {

// The table of reasons, one a line: "  KEY  exit N  description". The man page's EXIT STATUS is written
// from these lines.
QString reasonsHelp() {
    QString text = QStringLiteral(
        "With --json every command prints one JSON object on standard output, on success too:\n"
        "{\"exitCode\": 0, \"message\", ...the command's own fields}; on failure {\"exitCode\", \"reason\",\n"
        "\"message\", \"detail\", ...}. monitor and program with several ports print one object a line;\n"
        "their last line, without \"event\" or \"port\", is the outcome. The reasons:\n");
    for (const ReasonEntry& r : Reasons)
        text += QStringLiteral("  %1 exit %2 %3\n")
                    .arg(QString::fromLatin1(r.key).leftJustified(18))
                    .arg(QString::number(r.exitCode).leftJustified(3))
                    .arg(QLatin1String(r.description));
    return text;
}

QString usage() {
    return QStringLiteral(
               "Usage: qrxctl [--port NAME] COMMAND [OPTIONS]\n"
               "\n"
               "Commands:\n"
               "  ports [--verbose] [--json]\n"
               "                     list the serial ports of this computer\n"
               "  info [--json]      identify the connected controller and print its identity\n"
               "  doctor [--json]    check the port from end to end and say what to do where it fails\n"
               "  diagnose -o FILE.tar.gz [--json]\n"
               "                     write one archive for support: versions, ports, the doctor's checks,\n"
               "                     the last frames of the line, the settings, default.cnt without its\n"
               "                     password\n"
               "  dump FILE.cnt [--changed] [--json]\n"
               "                     print a configuration file page by page, one line per field\n"
               "  diff A.cnt B.cnt [--json]\n"
               "                     list the fields that differ between two configuration files\n"
               "  report FILE.cnt --pdf OUT.pdf [--changed] [--json]\n"
               "                     write a printable report of a configuration file (needs no display)\n"
               "  load TEXT -o OUT.cnt [--base BASE.cnt] [--json]\n"
               "                     write a configuration file from dump's text or JSON (or some of its "
               "lines)\n"
               "  set FILE.cnt NAME=VALUE... [-o OUT.cnt] [--json]\n"
               "                     change fields of a configuration file by name\n"
               "  get FILE.cnt NAME... [--json]\n"
               "                     print fields of a configuration file by name\n"
               "  render TEMPLATE.cnt SITES.csv -o DIR [--json]\n"
               "                     one configuration file per site: the template with each row's values\n"
               "  monitor [--json] [--page N]\n"
               "                     watch the controller live, a line each time its state changes\n"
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
        .arg(qrx::DefaultPortName(), deviceCommandsUsage(), reasonsHelp());
}

const char* const DiagnoseHelp =
    "Usage: qrxctl [--port NAME] diagnose -o FILE.tar.gz [--json]\n"
    "Runs the doctor's checks on the port and writes one archive for support (readable by its owner\n"
    "alone): versions.txt (qrxctl, Qt, the system), checks.txt (the serial ports found and the doctor's\n"
    "steps), line.jsonl (the frames of the checks, the password masked), QRXConfig.cfg and\n"
    "QRXConfig.backup of the current folder, and default.cnt of the current folder without its\n"
    "administrative password. Exit codes: 0 written (whatever the checks found), 2 wrong usage, 3 the\n"
    "archive could not be written.\n";

// `qrxctl diagnose`: the archive a support person asks for.
int diagnose(const qrx::LinkContext& link, const QString& output, bool json) {
    QString checks = QStringLiteral("Serial ports:\n");
    for (const qrx::PortFacts& p : qrx::surveyPorts())
        checks += QStringLiteral("  %1\t%2\n").arg(p.name, withoutControls(qrx::portFactsText(p)));
    checks += QLatin1Char('\n');
    const bool claimed = qrx::PortClaim::isClaimed(link.port);
    if (claimed)
        checks += QStringLiteral("%1: %2\n").arg(link.port, QString::fromUtf8(ClaimedPortText));
    else
        doctor(link, false, [&](const QString& text) { checks += text; });
    qrx::DiagnosticInput in{QStringLiteral("qrxctl"), checks, QDir::currentPath(), std::nullopt};
    qrx::ConfigurationStore store;
    store.ResetStore();
    if (qrx::LoadConfigFile(store, QStringLiteral("default.cnt")) == qrx::ConfigLoaded)
        in.configuration = store.image();
    QString error;
    if (!qrx::writeDiagnosticArchive(output, in, &error))
        return report(
            plainFailure(Reason::FileUnwritable, QStringLiteral("cannot write %1: %2").arg(output, error)),
            json);
    if (!json) printOut(QStringLiteral("Written: ") + output + QLatin1Char('\n'));
    return printSuccess(json, QStringLiteral("Written: ") + output, {{QStringLiteral("archive"), output}});
}

const char* const InfoHelp =
    "Usage: qrxctl [--port NAME] info [--json]\n"
    "Reads the controller's identity and checks that the tool supports it (model QRX417, firmware\n"
    "H.01.02, H-VELKO.01.02, H-VELKO.01.03 or H.01.04). Prints the identity as the configurator's\n"
    "window shows it; with --json as one JSON object.\n"
    "Exit codes: 0 supported, 1 no answer or the port could not be opened, 4 unsupported model or version.\n";

void out(const QString& s) {
    printOut(s);
}

QString defaultPort() {
    QString port = qrx::DefaultPortName();
    if (qrx::LoadSettings(QDir::current().filePath(QString::fromLatin1(qrx::SettingsFileName)), port) != 0)
        port = qrx::DefaultPortName();
    return port;
}

QJsonArray words(const std::array<std::uint32_t, 4>& w) {
    QJsonArray a;
    for (std::uint32_t v : w)
        a.append(qint64(v));
    return a;
}

QJsonObject identityObject(const qrx::IdentityRecord& record, bool supported) {
    const qrx::IdentityTexts t = qrx::identityTexts(record);
    return {{QStringLiteral("device"), t.deviceName},
            {QStringLiteral("modification"), t.modification},
            {QStringLiteral("hardware"), t.hardware},
            {QStringLiteral("firmware"), t.software},
            {QStringLiteral("bootLoader"), t.bootLoader},
            {QStringLiteral("date"), t.date},
            {QStringLiteral("countryCode"), t.countryCode},
            {QStringLiteral("boundId"), words(record.boundId)},
            {QStringLiteral("imei"), t.imei},
            {QStringLiteral("uniqueId"), words(record.uniqueId)},
            {QStringLiteral("version"), t.versionId()},
            {QStringLiteral("supported"), supported}};
}

void printIdentity(const qrx::IdentityRecord& record) {
    const qrx::IdentityTexts t = qrx::identityTexts(record);
    for (const qrx::IdentityRow& row : qrx::identityRows()) {
        // The identifiers are two lines of our own making; every other row is the controller's text.
        const bool ownLines =
            row.value == &qrx::IdentityTexts::boundId || row.value == &qrx::IdentityTexts::uniqueId;
        QStringList lines = ownLines ? (t.*row.value).trimmed().split(QStringLiteral("\r\n"))
                                     : QStringList{(t.*row.value).trimmed()};
        for (QString& line : lines)
            line = withoutControls(line);
        out(qrx::translated(row.caption).leftJustified(28) +
            lines.join(QStringLiteral("\n") + QString(28, QLatin1Char(' '))) + QLatin1Char('\n'));
    }
}

// The identity of a refused controller is printed too (in the failure's JSON object with --json): it says
// what is connected.
int info(const qrx::LinkContext& link, TerminalSink& sink, bool json) {
    qrx::IdentityRecord record;
    qrx::LinkFailure failure;
    const auto result = qrx::CheckDevice(link, sink, nullptr, &record, &failure);
    if (result == qrx::DeviceCheckResult::NoAnswer)
        return report(linkFailure(failure, link.port, sink.caption()), json);
    const bool supported = result == qrx::DeviceCheckResult::Passed;
    if (!json) {
        printIdentity(record);
        return supported ? ExitOk : report(refusal(result, sink.caption(), {}), false);
    }
    const QJsonObject identity = identityObject(record, supported);
    if (!supported) return report(refusal(result, sink.caption(), identity), true);
    return printSuccess(true, sink.caption(), identity);
}

} // namespace

// "--log FILE" (anywhere before "--") names the line log; QRX_LOG does without it. Taken out of the
// arguments before the commands read theirs.
std::optional<int> openLineLog(QStringList& args) {
    QString path = qEnvironmentVariable("QRX_LOG");
    for (qsizetype i = 0; i < args.size() && args[i] != QLatin1String("--"); ++i) {
        if (args[i] != QLatin1String("--log")) continue;
        if (i + 1 >= args.size())
            return report(usageFailure(QStringLiteral("--log needs a file"), usage()), wantsJson(args));
        path = args[i + 1];
        args.remove(i, 2);
        break;
    }
    QString error;
    if (!path.isEmpty() && !qrx::LineLog::openFile(path, &error))
        return report(plainFailure(Reason::FileUnwritable, error), wantsJson(args));
    return std::nullopt;
}

int main(int argc, char* argv[]) {
    const auto app = makeApplication(argc, argv);
    QStringList args = app->arguments().mid(1);
    const LanguageChoice language = takeLanguage(args);
    useLanguage(language.language);
    if (!language.complaint.isEmpty())
        return report(usageFailure(language.complaint, usage()), wantsJson(args));
    if (const auto code = openLineLog(args)) return *code;
    if (const auto code = runFileCommand(args)) return *code;
    if (const auto code = runTextCommand(args)) return *code;
    if (const auto code = runMonitorCommand(args, defaultPort)) return *code;
    if (const auto code = runDeviceCommand(args, defaultPort)) return *code;
    // A script that asked for JSON gets it for a wrong command line too.
    const bool json = wantsJson(args);
    const auto usageError = [&](const QString& message) {
        return report(usageFailure(message, usage()), json);
    };
    Arguments a;
    if (QString complaint =
            a.split(args, {QStringLiteral("--port"), QStringLiteral("--quiet"), QStringLiteral("--json"),
                           QStringLiteral("--verbose"), QStringLiteral("--version"), QStringLiteral("-o")});
        !complaint.isEmpty())
        return usageError(complaint);
    if (a.words.size() > 1) return usageError(QStringLiteral("unexpected argument ") + a.words[1]);
    const QString command = a.words.value(0);
    QString port;
    const bool portGiven = a.take("--port", port), quiet = a.has("--quiet"), wantHelp = a.has("--help"),
               verbose = a.has("--verbose"), wantVersion = a.has("--version");
    const auto help = [&](const QString& text) { return printHelp(text, json); };
    if (wantVersion) {
        if (!json) printOut(QStringLiteral("qrxctl ") + qrx::toolVersion() + QLatin1Char('\n'));
        return printSuccess(json, QStringLiteral("qrxctl ") + qrx::toolVersion(),
                            {{QStringLiteral("version"), qrx::toolVersion()}});
    }
    if (command.isEmpty()) return wantHelp ? help(usage()) : usageError(QStringLiteral("no command given"));
    if (command == QLatin1String("ports")) {
        if (wantHelp) return help(QString::fromLatin1(PortsHelp));
        return ports(verbose, json);
    }
    if (command == QLatin1String("doctor")) {
        if (wantHelp) return help(QString::fromLatin1(DoctorHelp));
        return doctor(
            {portGiven ? port : defaultPort(), operationMessages(), qrx::DefaultSupportedVersions()}, json);
    }
    if (command == QLatin1String("diagnose")) {
        if (wantHelp) return help(QString::fromLatin1(DiagnoseHelp));
        QString output;
        if (!a.take("-o", output)) return usageError(QStringLiteral("diagnose needs -o FILE.tar.gz"));
        return diagnose(
            {portGiven ? port : defaultPort(), operationMessages(), qrx::DefaultSupportedVersions()}, output,
            json);
    }
    if (command == QLatin1String("info")) {
        if (wantHelp) return help(QString::fromLatin1(InfoHelp));
        TerminalSink sink(quiet);
        const qrx::LinkContext link{portGiven ? port : defaultPort(), operationMessages(),
                                    qrx::DefaultSupportedVersions()};
        if (qrx::PortClaim::isClaimed(link.port)) return report(claimedPortFailure(), json);
        return info(link, sink, json);
    }
    return usageError(QStringLiteral("unknown command ") + command);
}
