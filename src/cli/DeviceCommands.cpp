#include "DeviceCommands.h"

#include "Arguments.h"
#include "Failure.h"
#include "FileCommands.h"
#include "Language.h"
#include "PasswordSource.h"
#include "Print.h"
#include "TerminalSink.h"
#include "TextCommands.h"

#include "commands/DeviceCommands.h"
#include "commands/ServicePayloads.h"
#include "files/ConfigFile.h"
#include "files/SafeWrite.h"
#include "layout/CsdCheck.h"
#include "link/Interruption.h"
#include "link/PortClaim.h"
#include "store/DefaultImage.h"
#include "store/Text.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace qrx;

namespace {

// Follows the lines of the options that give the password.
const char* const PasswordNote =
    "                  Configuration files never carry the password. An empty password is presented\n"
    "                  only when asked for with --password '': a protected controller takes it as the\n"
    "                  start of clearing its own password (see factory-reset). read presents a password\n"
    "                  only when one is given.\n";

const char* const ExitNote =
    "Exit codes: 0 done, 1 the device or the line failed, 2 wrong usage, 3 a file could "
    "not be read\nor written, 4 the device was refused";

// Written by the signal handler, at once: the stop itself may take a frame's time.
const char* const StoppingNotice =
    "\nqrxctl: stopping once the frame on the line is answered; a second signal ends qrxctl at once\n";

const char* const InterruptNote =
    "Ctrl-C, SIGTERM or SIGHUP stop the command once the frame on the line is answered (exit code 130,\n"
    "reason interrupted): a write says what the controller holds (\"partly written\": program it again),\n"
    "a read writes no file. A second signal ends qrxctl at once.\n";

struct Help {
    const char* command;
    const char* text;
};
const Help Helps[] = {
    {"read", "Usage: qrxctl [--port NAME] read FILE.cnt [--password-file FILE | --password -] [--json]\n"
             "Reads the controller's configuration and writes it as a configuration file (without the\n"
             "password). When the controller holds no valid configuration, no file is written, the reason\n"
             "is printed and the exit code is 5.\n"},
    {"program",
     "Usage: qrxctl [--port NAME] program FILE.cnt [--set NAME=VALUE]... [--clear-modes] [--no-restart]\n"
     "                     [--backup DIR] [--password-file FILE | --password -]\n"
     "Writes a configuration file into the controller, reads it back to verify it and restarts the\n"
     "controller. The image written carries the password given (the file has none): the\n"
     "controller is protected by it from then on, or unprotected without one.\n"
     "  --set NAME=VALUE  program the file with this field changed (the file stays as it is): a\n"
     "                  template with one site's values. Names and values as `qrxctl set` takes them;\n"
     "                  a value not accepted ends the command with exit code 2 before anything is sent.\n"
     "  --clear-modes   also rewrite the version tag, which clears the modes the controller saved\n"
     "  --no-restart    tell the controller to take the new configuration without a restart\n"
     "                  (reconfigure); it is told so even when the write failed\n"
     "  --backup DIR    first read the controller's configuration and save it as a configuration\n"
     "                  file in DIR (the newest 20 are kept); a backup that cannot be written ends\n"
     "                  the command with exit code 3 before anything is written. A controller that\n"
     "                  holds no valid configuration leaves no backup and is programmed.\n"
     "With several --port options the controllers are programmed at once, each on its own line and\n"
     "thread: one line of result per port in the order given (\"PORT<TAB>programmed\" or\n"
     "\"PORT<TAB>failed (exit N): why\"; with --json one JSON object per line, {port, exitCode, ...}, and a\n"
     "last line without \"port\": {exitCode, reason, message, portsProgrammed, portsFailed}).\n"
     "One controller's failure leaves the others' alone; the exit code is 0 when all were programmed,\n"
     "else the first failed port's.\n"
     "A controller of hardware 12.02 or 13.02 is not programmed with a connection of type\n"
     "\"Pathorix\" (CSD): exit code 4 and nothing written.\n"},
    {"compare",
     "Usage: qrxctl [--port NAME] compare FILE.cnt [--password-file FILE | --password -] [--json]\n"
     "Compares a configuration file with the controller's configuration. No password is\n"
     "presented; the one given (files carry none) completes the image compared, so that a\n"
     "protected controller's image can match. Exit code 5 when they differ; the differing\n"
     "settings follow the verdict as `qrxctl diff` prints them (value in the file → value in\n"
     "the controller; the administrative password only as \"задан\" or \"не задан\", never its\n"
     "characters); --json adds them and the number of differing bytes.\n"},
    {"restart", "Usage: qrxctl [--port NAME] restart [--password-file FILE | --password -]\n"
                "Restarts the controller; it answers again a few seconds later.\n"},
    {"factory-reset",
     "Usage: qrxctl [--port NAME] factory-reset [--wait S]\n"
     "Writes the factory configuration into the controller and makes it take it. A controller protected by\n"
     "a password first clears the password itself; meanwhile a countdown runs on standard error and the\n"
     "controller's identity is read every second. Keep the controller connected: a lost link ends the\n"
     "command (exit code 1) with nothing written, and the procedure must start again.\n"
     "  --wait S    seconds the controller takes to clear its password (default 1800)\n"},
    {"set-clock", "Usage: qrxctl [--port NAME] set-clock \"dd.mm.yy hh:mm:ss\" | --pc\n"
                  "Sets the controller's clock to the time given, or with --pc to this computer's local\n"
                  "time. Day, month, year, hour and minute are checked before anything is sent (a wrong\n"
                  "one is exit code 2, with the configurator's message). No password is presented.\n"},
    {"imei", "Usage: qrxctl [--port NAME] imei [--password-file FILE | --password -] [--json]\n"
             "Prints the IMEI of the controller's GSM module.\n"},
    {"control", "Usage: qrxctl [--port NAME] control ACTION [--password-file FILE | --password -]\n"
                "Sends one of the commands of the configurator's root page:\n"
                "  on OUTPUT | off OUTPUT    switch an output (relay1, relay2, out1 .. out5)\n"
                "  scenario N OUTPUT         run scenario N (1 .. 14) on an output\n"
                "  arm | observe | protect   the guard modes (\"Охрана\", \"Наблюдение\", \"Защита\")\n"
                "  input N                   simulate the activation of input N (1 .. 16)\n"},
    {"sysparams", "Usage: qrxctl [--port NAME] sysparams read FILE | program FILE\n"
                  "                     [--password-file FILE | --password -]\n"
                  "Reads the controller's 24-byte system-parameter block into FILE, or programs it from\n"
                  "FILE (exactly 24 bytes). The block is set at manufacture for each device and is no part\n"
                  "of a configuration file; the controller takes new values at its next restart.\n"},
};

const char* helpOf(const QString& command) {
    for (const Help& h : Helps)
        if (command == QLatin1String(h.command)) return h.text;
    return nullptr;
}

bool takesPassword(const QString& c) {
    return c != QLatin1String("set-clock") && c != QLatin1String("factory-reset");
}

// The commands that cannot be carried out without presenting a password (read needs none, compare
// presents none).
bool mustLogIn(const QString& c) {
    return takesPassword(c) && c != QLatin1String("read") && c != QLatin1String("compare");
}

void out(const QString& s) {
    printOut(s);
}

// The control payload the words ask for; a complaint otherwise.
QString controlPayload(const QStringList& w, ControlPayload& payload);

struct Command {
    Arguments arguments;
    QString name;
    QStringList words;
    QString port, wait, backup;
    bool portGiven = false, json = false, quiet = false, help = false;
    bool clearModes = false, noRestart = false, pc = false, waitGiven = false, backupGiven = false;
    QStringList sets;  // program --set NAME=VALUE: the file's fields changed for this controller
    QStringList ports; // program --port A --port B: several controllers at once
};

QString parse(const QStringList& args, Command& c) {
    Arguments& a = c.arguments;
    if (QString complaint = a.split(
            args,
            QStringList{QStringLiteral("--json"), QStringLiteral("--quiet"), QStringLiteral("--port"),
                        QStringLiteral("--wait"), QStringLiteral("--backup"), QStringLiteral("--clear-modes"),
                        QStringLiteral("--no-restart"), QStringLiteral("--pc"), QStringLiteral("--set")} +
                passwordOptions());
        !complaint.isEmpty())
        return complaint;
    c.name = a.words.value(0);
    c.words = a.words.mid(1);
    c.json = a.has("--json");
    c.quiet = a.has("--quiet");
    c.help = a.has("--help");
    c.clearModes = a.has("--clear-modes");
    c.noRestart = a.has("--no-restart");
    c.pc = a.has("--pc");
    c.portGiven = a.take("--port", c.port);
    c.waitGiven = a.take("--wait", c.wait);
    c.backupGiven = a.take("--backup", c.backup);
    if (c.help) return {};
    const bool program = c.name == QLatin1String("program");
    if ((c.clearModes || c.noRestart) && !program)
        return c.name + QStringLiteral(" takes no ") + (c.clearModes ? "--clear-modes" : "--no-restart");
    if (c.backupGiven && !program) return c.name + QStringLiteral(" takes no --backup");
    c.sets = a.takeAll("--set");
    c.ports = a.takeAll("--port");
    if (c.ports.size() > 1 && !program) return c.name + QStringLiteral(" takes one --port");
    if (c.ports.removeDuplicates() > 0) return QStringLiteral("the same --port is given twice");
    if (!c.sets.isEmpty() && !program) return c.name + QStringLiteral(" takes no --set");
    if (c.pc && c.name != QLatin1String("set-clock")) return c.name + QStringLiteral(" takes no --pc");
    if (c.waitGiven && c.name != QLatin1String("factory-reset"))
        return c.name + QStringLiteral(" takes no --wait");
    if (passwordOptionGiven(a) && !takesPassword(c.name))
        return c.name + QStringLiteral(" presents no password");
    const auto words = [&](int n, const char* what) -> QString {
        return c.words.size() == n ? QString() : c.name + QStringLiteral(" needs ") + QLatin1String(what);
    };
    if (c.name == QLatin1String("read") || program || c.name == QLatin1String("compare"))
        return words(1, "one configuration file");
    if (c.name == QLatin1String("restart") || c.name == QLatin1String("factory-reset") ||
        c.name == QLatin1String("imei"))
        return words(0, "no arguments");
    if (c.name == QLatin1String("set-clock")) {
        if (c.pc == (c.words.size() == 1) || c.words.size() > 1)
            return QStringLiteral("set-clock needs either \"dd.mm.yy hh:mm:ss\" or --pc");
        return {};
    }
    if (c.name == QLatin1String("sysparams")) {
        if (c.words.size() != 2 ||
            (c.words[0] != QLatin1String("read") && c.words[0] != QLatin1String("program")))
            return QStringLiteral("sysparams needs read FILE or program FILE");
        return {};
    }
    if (c.name == QLatin1String("control")) {
        ControlPayload payload{};
        return c.words.isEmpty() ? QStringLiteral("control needs an action")
                                 : controlPayload(c.words, payload);
    }
    return {};
}

// The controller's side of qrxctl: texts on standard error, no window, no polling.
class TerminalFrontEnd : public CommandFrontEnd {
public:
    TerminalFrontEnd(TerminalSink& sink, LinkContext link, int waitSeconds, bool passwordGiven)
        : sink_(sink), link_(std::move(link)), waitSeconds_(waitSeconds), passwordGiven_(passwordGiven) {}
    StatusSink& status() override { return sink_; }
    // An empty password goes out only as --password '' (or an empty QRX_PASSWORD) asked for it.
    bool confirmEmptyLogin() override { return passwordGiven_; }
    StatusSink& hiddenStatus() override { return sink_; }
    void warning(const QString& caption, const QString& text) override {
        printErr(caption + QStringLiteral(": ") + text + QLatin1Char('\n'));
    }
    void imeiRead(const QString& text) override { imei = text.mid(6); }
    // The countdown of the controller's own password reset; the link is checked once a second by reading
    // the identity, as the window's polling would.
    static QByteArray seconds(int left) { return translated("%1 Сек.").arg(left).toLocal8Bit(); }
    bool awaitPasswordReset() override {
        const bool tty = ::isatty(STDERR_FILENO) != 0;
        QElapsedTimer clock;
        clock.start();
        for (int left = waitSeconds_; left > 0 && !lineInterrupted(); --left) {
            if (tty)
                std::fprintf(stderr, "\r%s ", seconds(left).constData());
            else if (left == waitSeconds_ || left % 60 == 0)
                std::fprintf(stderr, "%s\n", seconds(left).constData());
            std::fflush(stderr);
            const qint64 tickEnd = qint64(waitSeconds_ - left + 1) * 1000;
            RecordingSink quiet;
            if (CheckDevice(link_, quiet, nullptr) != DeviceCheckResult::Passed) {
                if (tty) std::fputc('\n', stderr);
                if (lineInterrupted()) return false; // the identity read was stopped, not unanswered
                sink_.ShowStatus(translated("Связь с контроллером потеряна, сброс не выполнен"),
                                 StatusSink::Red);
                return false;
            }
            // In short naps, so that an interrupt ends the wait at once.
            for (qint64 rest = tickEnd - clock.elapsed(); rest > 0 && !lineInterrupted();
                 rest = tickEnd - clock.elapsed())
                QThread::msleep(quint64(std::min<qint64>(rest, 50)));
        }
        if (lineInterrupted()) {
            if (tty) std::fputc('\n', stderr);
            return false;
        }
        if (tty) std::fprintf(stderr, "\r%s\n", seconds(0).constData());
        return true;
    }
    QString imei;

private:
    TerminalSink& sink_;
    LinkContext link_;
    int waitSeconds_;
    bool passwordGiven_;
};

QString noPasswordAdvice() {
    return QStringLiteral(
        "no password given: this command presents the configuration password, and an empty one makes a "
        "protected controller start clearing its own password. Give it with --password-file FILE, "
        "--password - (asked for without echo) or QRX_PASSWORD; for a controller without a password give "
        "--password ''");
}

// A command a signal stopped between two frames: what the controller holds now and what to do about it.
Failure interruptedFailure(const CommandOutcome& o) {
    struct Words {
        Interruption what;
        const char* controller; // for scripts
        const char* detail;
    };
    static const Words words[] = {
        {Interruption::ReadStopped, "unchanged", "Interrupted: the read stopped and no file was written."},
        {Interruption::NothingWritten, "unchanged",
         "Interrupted before anything was written to the controller."},
        {Interruption::PartlyWritten, "partly-written",
         "Interrupted: the controller is only partly programmed. Program it again."},
        {Interruption::FactoryPartlyWritten, "partly-written",
         "Interrupted: the factory configuration is only partly written. Run factory-reset again."},
    };
    Failure f = plainFailure(Reason::Interrupted, o.message);
    for (const Words& w : words)
        if (w.what == o.interruption) {
            f.detail = QString::fromLatin1(w.detail);
            f.extra.insert(QStringLiteral("controller"), QLatin1String(w.controller));
        }
    return f;
}

// Why a command did not end as asked (nothing when it did).
std::optional<Failure> outcomeFailure(const CommandOutcome& o, const LinkContext& link,
                                      const TerminalSink& sink) {
    switch (o.kind) {
    case CommandOutcome::Done:
        return std::nullopt;
    case CommandOutcome::UnsupportedDevice:
        return refusal(DeviceCheckResult::UnsupportedDevice, sink.caption(), {});
    case CommandOutcome::UnsupportedVersion:
        return refusal(DeviceCheckResult::UnsupportedVersion, sink.caption(), {});
    case CommandOutcome::CsdRefused:
        return plainFailure(Reason::CsdUnsupported, csdUnsupportedText(identityTexts(o.identity).hardware));
    case CommandOutcome::Different:
        return plainFailure(Reason::Different, sink.caption());
    case CommandOutcome::InvalidImage:
        return plainFailure(Reason::NoConfiguration, invalidImageText(),
                            QStringLiteral("No file was written."));
    case CommandOutcome::BackupFailed:
        return plainFailure(Reason::BackupUnwritable, sink.caption(),
                            QStringLiteral("The backup could not be written; nothing was programmed."));
    case CommandOutcome::Cancelled:
        return plainFailure(Reason::LinkLost, sink.caption(),
                            QStringLiteral("The link was lost during the wait; nothing was written. "
                                           "Start the factory reset again."));
    case CommandOutcome::NoPassword:
        return plainFailure(Reason::PasswordMissing, noPasswordText(), noPasswordAdvice());
    case CommandOutcome::Interrupted:
        return interruptedFailure(o);
    case CommandOutcome::NoAnswer:
    case CommandOutcome::PasswordRefused:
    case CommandOutcome::OperationFailed:
        break;
    }
    return linkFailure(o.failure, link.port, o.message.isEmpty() ? sink.caption() : o.message);
}

// The exit code and explanation of a command that did not end as asked.
int reportOutcome(const CommandOutcome& o, const LinkContext& link, const TerminalSink& sink, bool json) {
    const std::optional<Failure> f = outcomeFailure(o, link, sink);
    return f ? report(*f, json) : int(ExitOk);
}

// "relay1", "relay2", "out1" .. "out5" as the output index 0..6; -1 for anything else.
int outputIndex(const QString& word) {
    static const QStringList names = {
        QStringLiteral("relay1"), QStringLiteral("relay2"), QStringLiteral("out1"), QStringLiteral("out2"),
        QStringLiteral("out3"),   QStringLiteral("out4"),   QStringLiteral("out5")};
    return int(names.indexOf(word.toLower()));
}

int numberIn(const QString& word, int low, int high) {
    bool ok = false;
    const int n = word.toInt(&ok);
    return ok && n >= low && n <= high ? n : -1;
}

// The control payload the words ask for; a complaint otherwise.
QString controlPayload(const QStringList& w, ControlPayload& payload) {
    const QString action = w.value(0);
    const auto count = [&](int n) { return w.size() == n; };
    if ((action == QLatin1String("on") || action == QLatin1String("off")) && count(2)) {
        const int output = outputIndex(w[1]);
        if (output < 0) return QStringLiteral("the output is relay1, relay2 or out1 .. out5");
        payload = switchOutput(output, action == QLatin1String("on"));
        return {};
    }
    if (action == QLatin1String("scenario") && count(3)) {
        const int scenario = numberIn(w[1], 1, ScenarioCount), output = outputIndex(w[2]);
        if (scenario < 0) return QStringLiteral("the scenario is 1 .. 14");
        if (output < 0) return QStringLiteral("the output is relay1, relay2 or out1 .. out5");
        payload = runScenario(output, scenario - 1);
        return {};
    }
    if (action == QLatin1String("input") && count(2)) {
        const int input = numberIn(w[1], 1, SimulatedInputCount);
        if (input < 0) return QStringLiteral("the input is 1 .. 16");
        payload = simulateInput(input - 1);
        return {};
    }
    static const std::map<QString, ControlAction> modes = {{QStringLiteral("arm"), ControlArm},
                                                           {QStringLiteral("observe"), ControlObserve},
                                                           {QStringLiteral("protect"), ControlProtect}};
    if (auto it = modes.find(action); it != modes.end() && count(1)) {
        payload = modeCommand(it->second);
        return {};
    }
    return QStringLiteral("unknown control action: ") + w.join(QLatin1Char(' '));
}

void setPassword(ConfigurationStore& store, const QString& password) {
    writeTextField(store.data() + ConfigurationStore::PasswordOffset, ConfigurationStore::PasswordSize,
                   password);
}

// One controller's part of `program --port A --port B`: its own sink, front end, image and workers, so that
// a failure on one line never reaches another.
struct PortResult {
    QString port;
    std::optional<Failure> failure; // none when programmed
    QString backup;
};

using Image = std::array<std::uint8_t, ConfigurationStore::ImageSize>;

PortResult programOne(const Command& c, const QString& port, const Image& image, int waitSeconds,
                      bool passwordGiven) {
    PortResult r{port, std::nullopt, {}};
    const LinkContext link{port, operationMessages(), DefaultSupportedVersions()};
    if (PortClaim::isClaimed(link.port)) {
        r.failure = claimedPortFailure();
        return r;
    }
    TerminalSink sink(true); // the status texts of several lines would mix: one result line each instead
    TerminalFrontEnd frontEnd(sink, link, waitSeconds, passwordGiven);
    ConfigurationStore store;
    store.ResetStore();
    std::copy(image.begin(), image.end(), store.data());
    DeviceCommands commands(link, store, frontEnd);
    const CommandOutcome o = commands.program({c.clearModes, !c.noRestart, c.backup});
    r.failure = outcomeFailure(o, link, sink);
    r.backup = o.backupPath;
    return r;
}

// Programs every port on a thread of its own and prints one line per port (one JSON object per line with
// --json) in the order the ports were given. Exit code 0 when all were programmed, else the first failure's.
// The image is made once, here; each thread programs its own copy.
int programMany(const Command& c, const PasswordChoice& password, int waitSeconds) {
    ConfigurationStore store;
    store.ResetStore();
    store.LoadDefaultImage();
    FileProblem problem = FileProblem::None;
    const QString file = c.words.value(0);
    if (const int loaded = LoadConfigFile(store, file, &problem); loaded != ConfigLoaded)
        return report(configFileFailure(file, loaded, problem), c.json);
    applyAssignments(c.sets, QStringLiteral("--set"), store.data()); // checked before
    setPassword(store, password.text);
    Image image;
    std::copy(store.data(), store.data() + image.size(), image.begin());
    std::vector<PortResult> results(c.ports.size());
    std::vector<std::unique_ptr<QThread>> threads;
    for (qsizetype i = 0; i < c.ports.size(); ++i) {
        threads.emplace_back(QThread::create(
            [&, i] { results[i] = programOne(c, c.ports[i], image, waitSeconds, password.given); }));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();
    std::optional<Failure> firstFailure;
    int programmed = 0;
    for (const PortResult& r : results) {
        const std::optional<Failure>& f = r.failure;
        if (!f) ++programmed;
        if (f && !firstFailure) firstFailure = f;
        if (c.json) {
            QJsonObject o;
            if (f) {
                o = failureObject(*f);
            } else {
                o = outcomeObject(
                    std::nullopt, QStringLiteral("programmed"),
                    {{QStringLiteral("programmed"), true}, {QStringLiteral("restarted"), !c.noRestart}});
                if (!c.backup.isEmpty()) o.insert(QStringLiteral("backup"), r.backup);
            }
            o.insert(QStringLiteral("port"), r.port);
            printJsonLine(o);
        } else {
            const QString result =
                !f ? QStringLiteral("programmed")
                   : QStringLiteral("failed (exit %1): %2")
                         .arg(f->exitCode())
                         .arg(f->detail.isEmpty() ? f->message
                                                  : f->message + QStringLiteral(" — ") + f->detail);
            out(r.port + QLatin1Char('\t') + result + QLatin1Char('\n'));
        }
    }
    // The last line is the outcome of the whole command, without "port": {"exitCode" and "reason" of the
    // first failed port (in the order given), "message", "portsProgrammed", "portsFailed"}.
    const std::optional<Reason> reason =
        firstFailure ? std::optional<Reason>(firstFailure->reason) : std::nullopt;
    if (c.json)
        printJsonLine(outcomeObject(
            reason, QStringLiteral("%1 of %2 controllers programmed").arg(programmed).arg(results.size()),
            {{QStringLiteral("portsProgrammed"), programmed},
             {QStringLiteral("portsFailed"), int(results.size()) - programmed}}));
    return reason ? reasonEntry(*reason).exitCode : int(ExitOk);
}

} // namespace

QString deviceCommandsUsage() {
    return QStringLiteral("  read FILE.cnt      read the controller's configuration into a file\n"
                          "  program FILE.cnt [--set NAME=VALUE]... [--clear-modes] [--no-restart]\n"
                          "                     [--backup DIR]\n"
                          "                     write a configuration into the controller, verify, restart\n"
                          "  compare FILE.cnt   compare a configuration file with the controller's\n"
                          "  restart            restart the controller\n"
                          "  factory-reset      restore the controller's factory configuration\n"
                          "  set-clock \"dd.mm.yy hh:mm:ss\" | --pc\n"
                          "                     set the controller's clock\n"
                          "  imei               print the IMEI of the controller's GSM module\n"
                          "  control ACTION     switch outputs, run a scenario, change the mode, simulate an "
                          "input\n"
                          "  sysparams read FILE | program FILE\n"
                          "                     read or program the controller's system parameters\n");
}

std::optional<int> runDeviceCommand(const QStringList& args, const std::function<QString()>& defaultPort) {
    const QString word = commandWord(args);
    const char* help = helpOf(word);
    if (!help) return std::nullopt;
    const QString fullHelp =
        QString::fromUtf8(help) +
        (takesPassword(word) ? passwordOptionsHelp() + QString::fromUtf8(PasswordNote) : QString()) +
        QStringLiteral("  --json          the result, or the failure, as one JSON object\n") +
        QString::fromUtf8(ExitNote) +
        (word == QLatin1String("read") || word == QLatin1String("compare")
             ? QStringLiteral(", 5 see above.\n")
             : QStringLiteral(".\n")) +
        QString::fromUtf8(InterruptNote);
    Command c;
    const bool json = wantsJson(args);
    if (const QString complaint = parse(args, c); !complaint.isEmpty())
        return report(usageFailure(complaint, fullHelp), json);
    if (c.help) return printHelp(fullHelp, c.json);
    // The cheap checks first, so that a wrong command line never waits at a password prompt.
    int waitSeconds = 1800;
    if (c.waitGiven && (waitSeconds = numberIn(c.wait, 0, 86400)) < 0)
        return report(usageFailure(QStringLiteral("--wait takes seconds, 0 .. 86400"), fullHelp), json);
    PasswordChoice password;
    if (takesPassword(c.name))
        if (const auto failure = choosePassword(c.arguments, fullHelp, password))
            return report(*failure, json);
    if (mustLogIn(c.name) && !password.given) return report(usageFailure(noPasswordAdvice(), fullHelp), json);
    if (!c.sets.isEmpty()) { // refused values are found before a frame is sent
        ConfigurationStore trial;
        trial.ResetStore();
        if (LoadConfigFile(trial, c.words.value(0)) == ConfigLoaded)
            if (const auto errors = applyAssignments(c.sets, QStringLiteral("--set"), trial.data());
                !errors.empty())
                return reportValueErrors(errors, json);
    }

    if (c.ports.size() > 1) {
        StopSignals stopSignals(true, -1, StoppingNotice); // stops every line at its next frame
        return programMany(c, password, waitSeconds);
    }
    const LinkContext link{c.portGiven ? c.port : defaultPort(), operationMessages(),
                           DefaultSupportedVersions()};
    if (PortClaim::isClaimed(link.port)) return report(claimedPortFailure(), c.json);
    // From here on a signal stops the command between two frames instead of ending qrxctl in the middle of
    // one.
    StopSignals stopSignals(true, -1, StoppingNotice);
    TerminalSink sink(c.quiet);
    TerminalFrontEnd frontEnd(sink, link, waitSeconds, password.given);
    ConfigurationStore store;
    store.ResetStore();
    store.LoadDefaultImage();
    DeviceCommands commands(link, store, frontEnd);
    const QString file = c.words.value(0);

    if (c.name == QLatin1String("read")) {
        // A file that cannot be written is found out before the transfer, not after it.
        if (const FileProblem p = writableTarget(file); p != FileProblem::None)
            return report(fileFailure(Reason::FileUnwritable, file, p), c.json);
        setPassword(store, password.text);
        const CommandOutcome o = commands.read();
        if (!o.ok()) return reportOutcome(o, link, sink, c.json);
        if (SaveConfigFile(store, file) != 0)
            return report(fileFailure(Reason::FileUnwritable, file, writableTarget(file)), c.json);
        return printSuccess(c.json, sink.caption(),
                            {{QStringLiteral("file"), file}, {QStringLiteral("written"), true}});
    }
    if (c.name == QLatin1String("program") || c.name == QLatin1String("compare")) {
        FileProblem problem = FileProblem::None;
        if (const int r = LoadConfigFile(store, file, &problem); r != ConfigLoaded)
            return report(configFileFailure(file, r, problem), c.json);
        applyAssignments(c.sets, QStringLiteral("--set"), store.data()); // checked above
        setPassword(store, password.text);
        if (c.name == QLatin1String("program")) {
            const CommandOutcome o = commands.program({c.clearModes, !c.noRestart, c.backup});
            if (!o.ok()) return reportOutcome(o, link, sink, c.json);
            QJsonObject done{{QStringLiteral("programmed"), true},
                             {QStringLiteral("restarted"), !c.noRestart}};
            if (c.backupGiven) done.insert(QStringLiteral("backup"), o.backupPath);
            return printSuccess(c.json, sink.caption(), done);
        }
        std::array<std::uint8_t, ConfigurationStore::ImageSize> theirs{};
        const CommandOutcome o = commands.compare(&theirs);
        if (o.kind == CommandOutcome::Different) {
            int differing = 0;
            for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
                differing += theirs[i] != store.data()[i];
            // The verdict, then what differs: value in the file → value in the controller.
            return printDifferences(store.data(), theirs.data(),
                                    {{QStringLiteral("differingBytes"), differing}},
                                    {sink.caption(), sink.caption()}, c.json);
        }
        if (!o.ok()) return reportOutcome(o, link, sink, c.json);
        return printSuccess(c.json, sink.caption(), {{QStringLiteral("equal"), true}});
    }
    if (c.name == QLatin1String("sysparams")) {
        const QString path = c.words.value(1);
        const bool read = c.words[0] == QLatin1String("read");
        if (read) {
            if (const FileProblem p = writableTarget(path); p != FileProblem::None)
                return report(fileFailure(Reason::FileUnwritable, path, p), c.json);
        } else {
            QByteArray bytes;
            FileProblem p = readExistingFile(path, ConfigurationStore::SysParSize + 1, bytes);
            if (p == FileProblem::None && bytes.size() > ConfigurationStore::SysParSize)
                p = FileProblem::TooLarge;
            if (p != FileProblem::None || bytes.size() != ConfigurationStore::SysParSize) {
                Failure f = fileFailure(Reason::FileUnreadable, path, p);
                if (p == FileProblem::None) {
                    f.detail += QStringLiteral(" (shorter than the 24 bytes of the block)");
                    f.extra.insert(QStringLiteral("cause"), QStringLiteral("too-short"));
                }
                return report(f, c.json);
            }
            std::copy(bytes.begin(), bytes.end(), store.sysParBlock());
        }
        setPassword(store, password.text);
        const CommandOutcome o = read ? commands.readSysParams() : commands.programSysParams();
        if (!o.ok()) return reportOutcome(o, link, sink, c.json);
        if (read && !writeFileAtomically(path, QByteArray(reinterpret_cast<const char*>(store.sysParBlock()),
                                                          ConfigurationStore::SysParSize)))
            return report(fileFailure(Reason::FileUnwritable, path, writableTarget(path)), c.json);
        return printSuccess(c.json, sink.caption(),
                            {{QStringLiteral("file"), path},
                             {read ? QStringLiteral("read") : QStringLiteral("programmed"), true}});
    }
    setPassword(store, password.text);
    CommandOutcome o;
    if (c.name == QLatin1String("restart")) {
        o = commands.restart();
    } else if (c.name == QLatin1String("factory-reset")) {
        o = commands.factoryReset();
    } else if (c.name == QLatin1String("imei")) {
        o = commands.readImei();
        if (o.ok() && !c.json) out(withoutControls(frontEnd.imei) + QLatin1Char('\n'));
    } else if (c.name == QLatin1String("set-clock")) {
        const QString time = c.pc ? clockText(QDateTime::currentDateTime()) : c.words[0];
        static const QRegularExpression layout(QStringLiteral("^[ 0-9]{2}\\.[ 0-9]{2}\\.[ 0-9]{2} "
                                                              "[ 0-9]{2}:[ 0-9]{2}:[ 0-9]{2}$"));
        if (!layout.match(time).hasMatch())
            return report(usageFailure(QStringLiteral("the time reads dd.mm.yy hh:mm:ss"), fullHelp), c.json);
        if (const ClockError e = validateClockText(time); e != ClockError::None)
            return report(usageFailure(clockErrorText(e), fullHelp), c.json);
        o = commands.setClock(clockPayload(time));
    } else if (c.name == QLatin1String("control")) {
        ControlPayload payload{};
        controlPayload(c.words, payload); // checked with the command line
        o = commands.control(payload);
    }
    if (!o.ok()) return reportOutcome(o, link, sink, c.json);
    if (c.name == QLatin1String("imei"))
        return printSuccess(c.json, sink.caption(), {{QStringLiteral("imei"), frontEnd.imei}});
    return printSuccess(c.json, sink.caption(), {{QStringLiteral("done"), true}});
}
