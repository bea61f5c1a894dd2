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

// Written by the signal handler, at once: the stop itself may take a frame's time.
const char* const StoppingNotice =
    "\nqrxctl: stopping once the frame on the line is answered; a second signal ends qrxctl at once\n";

// Every option a verb that talks to a controller may take, so that one given to the wrong verb is named as
// such ("read takes no --wait").
const QStringList EveryControllerOption =
    QStringList{"--json",        "--quiet",      "--port", "--wait", "--backup",
                "--clear-modes", "--no-restart", "--pc",   "--set"} +
    passwordOptions();

struct Command {
    Arguments arguments;
    QStringList words; // after the verb
    QString port, wait, backup;
    bool portGiven = false, json = false, quiet = false;
    bool clearModes = false, noRestart = false, pc = false, waitGiven = false, backupGiven = false;
    QStringList sets;  // program --set NAME=VALUE: the file's fields changed for this controller
    QStringList ports; // program --port A --port B: several controllers at once
};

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

// "relay1", "relay2", "out1" .. "out5" as the output index 0..6.
std::optional<int> outputIndex(const QString& word) {
    static const QStringList names = {
        QStringLiteral("relay1"), QStringLiteral("relay2"), QStringLiteral("out1"), QStringLiteral("out2"),
        QStringLiteral("out3"),   QStringLiteral("out4"),   QStringLiteral("out5")};
    const qsizetype index = names.indexOf(word.toLower());
    return index < 0 ? std::nullopt : std::optional<int>(int(index));
}

std::optional<int> numberIn(const QString& word, int low, int high) {
    bool ok = false;
    const int n = word.toInt(&ok);
    return ok && n >= low && n <= high ? std::optional<int>(n) : std::nullopt;
}

// The control payload the words ask for into `payload`; a complaint about them otherwise.
Complaint controlPayload(const QStringList& w, ControlPayload& payload) {
    const QString action = w.value(0);
    const auto count = [&](int n) { return w.size() == n; };
    const QString badOutput = QStringLiteral("the output is relay1, relay2 or out1 .. out5");
    if ((action == QLatin1String("on") || action == QLatin1String("off")) && count(2)) {
        const std::optional<int> output = outputIndex(w[1]);
        if (!output) return badOutput;
        payload = switchOutput(*output, action == QLatin1String("on"));
        return std::nullopt;
    }
    if (action == QLatin1String("scenario") && count(3)) {
        const std::optional<int> scenario = numberIn(w[1], 1, ScenarioCount), output = outputIndex(w[2]);
        if (!scenario) return QStringLiteral("the scenario is 1 .. 14");
        if (!output) return badOutput;
        payload = runScenario(*output, *scenario - 1);
        return std::nullopt;
    }
    if (action == QLatin1String("input") && count(2)) {
        const std::optional<int> input = numberIn(w[1], 1, SimulatedInputCount);
        if (!input) return QStringLiteral("the input is 1 .. 16");
        payload = simulateInput(*input - 1);
        return std::nullopt;
    }
    static const std::map<QString, ControlAction> modes = {{QStringLiteral("arm"), ControlArm},
                                                           {QStringLiteral("observe"), ControlObserve},
                                                           {QStringLiteral("protect"), ControlProtect}};
    if (auto it = modes.find(action); it != modes.end() && count(1)) {
        payload = modeCommand(it->second);
        return std::nullopt;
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
    if (const auto failure = readConfigFile(store, c.words.value(0))) return report(*failure, c.json);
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
            printOut(r.port + QLatin1Char('\t') + result + QLatin1Char('\n'));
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

// What a controller verb's command line must hold besides its options, and how it runs on several ports.
struct Shape {
    Complaint (*words)(const QString& verb, const Command& c);
    bool mustLogIn = false; // cannot be carried out without presenting a password (read needs none, compare
                            // presents none)
    // Runs the verb on every port of --port A --port B at once; none when it takes one port.
    int (*onSeveralPorts)(const Command&, const PasswordChoice&, int waitSeconds) = nullptr;
};

Complaint oneFile(const QString& verb, const Command& c) {
    if (c.words.size() == 1) return std::nullopt;
    return verb + QStringLiteral(" needs one configuration file");
}

Complaint noWords(const QString& verb, const Command& c) {
    if (c.words.isEmpty()) return std::nullopt;
    return verb + QStringLiteral(" needs no arguments");
}

bool presentsPassword(const Verb& verb) {
    return verb.options.contains(QStringLiteral("--password"));
}

// The options given to a verb that does not take them, then the words after it.
Complaint misplaced(const Verb& verb, const Shape& shape, Command& c) {
    const Arguments& a = c.arguments;
    if (Complaint complaint = a.notTaken(
            verb.name,
            {QStringLiteral("--clear-modes"), QStringLiteral("--no-restart"), QStringLiteral("--backup")},
            verb.options))
        return complaint;
    if (c.ports.size() > 1 && !shape.onSeveralPorts) return verb.name + QStringLiteral(" takes one --port");
    if (c.ports.removeDuplicates() > 0) return QStringLiteral("the same --port is given twice");
    if (Complaint complaint =
            a.notTaken(verb.name, {QStringLiteral("--set"), QStringLiteral("--pc"), QStringLiteral("--wait")},
                       verb.options))
        return complaint;
    if (passwordOptionGiven(a) && !presentsPassword(verb))
        return verb.name + QStringLiteral(" presents no password");
    return shape.words(verb.name, c);
}

// One verb's run on one controller: what it needs to exchange frames and to say how it ended.
struct Session {
    const Command& c;
    const LinkContext& link;
    TerminalSink& sink;
    TerminalFrontEnd& frontEnd;
    ConfigurationStore& store;
    DeviceCommands& commands;
    const PasswordChoice& password;
    const QString& help;

    // How a command ended: its failure reported, or with `done` as its outcome's fields.
    int finish(const CommandOutcome& o, const QJsonObject& done) const {
        if (!o.ok()) return reportOutcome(o, link, sink, c.json);
        return printSuccess(c.json, sink.caption(), done);
    }
    // The configuration file into the store, with the --set fields and the password given (files carry
    // none).
    std::optional<Failure> loadConfiguration() const {
        if (auto failure = readConfigFile(store, c.words[0])) return failure;
        applyAssignments(c.sets, QStringLiteral("--set"), store.data()); // checked with the command line
        setPassword(store, password.text);
        return std::nullopt;
    }
};

// The common part of every controller verb: the command line, the password, the port; then `run`.
int runOnController(const Invocation& in, const Shape& shape, int (*run)(const Session&)) {
    const QString& help = in.verb.help;
    const bool json = wantsJson(in.args);
    const auto usageError = [&](const QString& complaint) {
        return report(usageFailure(complaint, help), json);
    };
    Command c;
    Arguments& a = c.arguments;
    if (const Complaint complaint = a.split(in.args, EveryControllerOption)) return usageError(*complaint);
    c.words = a.words.mid(1);
    c.json = a.has("--json");
    c.quiet = a.has("--quiet");
    c.clearModes = a.has("--clear-modes");
    c.noRestart = a.has("--no-restart");
    c.pc = a.has("--pc");
    c.portGiven = a.take("--port", c.port);
    c.waitGiven = a.take("--wait", c.wait);
    c.backupGiven = a.take("--backup", c.backup);
    c.sets = a.takeAll("--set");
    c.ports = a.takeAll("--port");
    if (a.has("--help")) return printHelp(help, c.json);
    if (const Complaint complaint = misplaced(in.verb, shape, c)) return usageError(*complaint);
    // The cheap checks first, so that a wrong command line never waits at a password prompt.
    int waitSeconds = 1800;
    if (c.waitGiven) {
        const std::optional<int> seconds = numberIn(c.wait, 0, 86400);
        if (!seconds) return usageError(QStringLiteral("--wait takes seconds, 0 .. 86400"));
        waitSeconds = *seconds;
    }
    PasswordChoice password;
    if (presentsPassword(in.verb))
        if (const auto failure = choosePassword(a, help, password)) return report(*failure, json);
    if (shape.mustLogIn && !password.given) return usageError(noPasswordAdvice());
    if (!c.sets.isEmpty()) { // refused values are found before a frame is sent
        ConfigurationStore trial;
        trial.ResetStore();
        if (LoadConfigFile(trial, c.words.value(0)) == ConfigFileResult::Loaded)
            if (const auto errors = applyAssignments(c.sets, QStringLiteral("--set"), trial.data());
                !errors.empty())
                return reportValueErrors(errors, json);
    }

    if (c.ports.size() > 1) {
        StopSignals stopSignals(true, -1, StoppingNotice); // stops every line at its next frame
        return shape.onSeveralPorts(c, password, waitSeconds);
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
    setPassword(store, password.text);
    DeviceCommands commands(link, store, frontEnd);
    return run({c, link, sink, frontEnd, store, commands, password, help});
}

int read(const Session& s) {
    const QString& file = s.c.words[0];
    // A file that cannot be written is found out before the transfer, not after it.
    if (const FileProblem p = writableTarget(file); p != FileProblem::None)
        return report(fileFailure(Reason::FileUnwritable, file, p), s.c.json);
    const CommandOutcome o = s.commands.read();
    if (!o.ok()) return reportOutcome(o, s.link, s.sink, s.c.json);
    if (SaveConfigFile(s.store, file) != SaveResult::Saved)
        return report(fileFailure(Reason::FileUnwritable, file, writableTarget(file)), s.c.json);
    return printSuccess(s.c.json, s.sink.caption(),
                        {{QStringLiteral("file"), file}, {QStringLiteral("written"), true}});
}

int program(const Session& s) {
    if (const auto failure = s.loadConfiguration()) return report(*failure, s.c.json);
    const CommandOutcome o = s.commands.program({s.c.clearModes, !s.c.noRestart, s.c.backup});
    QJsonObject done{{QStringLiteral("programmed"), true}, {QStringLiteral("restarted"), !s.c.noRestart}};
    if (s.c.backupGiven) done.insert(QStringLiteral("backup"), o.backupPath);
    return s.finish(o, done);
}

int compare(const Session& s) {
    if (const auto failure = s.loadConfiguration()) return report(*failure, s.c.json);
    std::array<std::uint8_t, ConfigurationStore::ImageSize> theirs{};
    const CommandOutcome o = s.commands.compare(&theirs);
    if (o.kind == CommandOutcome::Different) {
        int differing = 0;
        for (int i = 0; i < ConfigurationStore::ImageSize; ++i)
            differing += theirs[i] != s.store.data()[i];
        // The verdict, then what differs: value in the file → value in the controller.
        return printDifferences(s.store.data(), theirs.data(),
                                {{QStringLiteral("differingBytes"), differing}},
                                {s.sink.caption(), s.sink.caption()}, s.c.json);
    }
    return s.finish(o, {{QStringLiteral("equal"), true}});
}

// The system-parameter block between a file and the controller.
int sysparams(const Session& s) {
    const QString& path = s.c.words[1];
    const bool read = s.c.words[0] == QLatin1String("read");
    if (read) {
        if (const FileProblem p = writableTarget(path); p != FileProblem::None)
            return report(fileFailure(Reason::FileUnwritable, path, p), s.c.json);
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
            return report(f, s.c.json);
        }
        std::copy(bytes.begin(), bytes.end(), s.store.sysParBlock());
    }
    const CommandOutcome o = read ? s.commands.readSysParams() : s.commands.programSysParams();
    if (!o.ok()) return reportOutcome(o, s.link, s.sink, s.c.json);
    if (read && !writeFileAtomically(path, QByteArray(reinterpret_cast<const char*>(s.store.sysParBlock()),
                                                      ConfigurationStore::SysParSize)))
        return report(fileFailure(Reason::FileUnwritable, path, writableTarget(path)), s.c.json);
    return printSuccess(s.c.json, s.sink.caption(),
                        {{QStringLiteral("file"), path},
                         {read ? QStringLiteral("read") : QStringLiteral("programmed"), true}});
}

const QJsonObject Done{{QStringLiteral("done"), true}};

int setClock(const Session& s) {
    const QString time = s.c.pc ? clockText(QDateTime::currentDateTime()) : s.c.words[0];
    static const QRegularExpression layout(QStringLiteral("^[ 0-9]{2}\\.[ 0-9]{2}\\.[ 0-9]{2} "
                                                          "[ 0-9]{2}:[ 0-9]{2}:[ 0-9]{2}$"));
    if (!layout.match(time).hasMatch())
        return report(usageFailure(QStringLiteral("the time reads dd.mm.yy hh:mm:ss"), s.help), s.c.json);
    if (const ClockError e = validateClockText(time); e != ClockError::None)
        return report(usageFailure(clockErrorText(e), s.help), s.c.json);
    return s.finish(s.commands.setClock(clockPayload(time)), Done);
}

} // namespace

int runRead(const Invocation& invocation) {
    return runOnController(invocation, {oneFile}, read);
}

int runProgram(const Invocation& invocation) {
    return runOnController(invocation, {oneFile, true, programMany}, program);
}

int runCompare(const Invocation& invocation) {
    return runOnController(invocation, {oneFile}, compare);
}

int runRestart(const Invocation& invocation) {
    return runOnController(invocation, {noWords, true},
                           [](const Session& s) { return s.finish(s.commands.restart(), Done); });
}

int runFactoryReset(const Invocation& invocation) {
    return runOnController(invocation, {noWords},
                           [](const Session& s) { return s.finish(s.commands.factoryReset(), Done); });
}

int runSetClock(const Invocation& invocation) {
    const auto timeOrPc = [](const QString&, const Command& c) -> Complaint {
        if (c.pc != (c.words.size() == 1) && c.words.size() <= 1) return std::nullopt;
        return QStringLiteral("set-clock needs either \"dd.mm.yy hh:mm:ss\" or --pc");
    };
    return runOnController(invocation, {timeOrPc}, setClock);
}

int runImei(const Invocation& invocation) {
    return runOnController(invocation, {noWords, true}, [](const Session& s) {
        const CommandOutcome o = s.commands.readImei();
        if (o.ok() && !s.c.json) printOut(withoutControls(s.frontEnd.imei) + QLatin1Char('\n'));
        return s.finish(o, {{QStringLiteral("imei"), s.frontEnd.imei}});
    });
}

int runControl(const Invocation& invocation) {
    const auto action = [](const QString&, const Command& c) -> Complaint {
        ControlPayload payload{};
        if (c.words.isEmpty()) return QStringLiteral("control needs an action");
        return controlPayload(c.words, payload);
    };
    return runOnController(invocation, {action, true}, [](const Session& s) {
        ControlPayload payload{};
        controlPayload(s.c.words, payload); // checked with the command line
        return s.finish(s.commands.control(payload), Done);
    });
}

int runSysparams(const Invocation& invocation) {
    const auto readOrProgram = [](const QString&, const Command& c) -> Complaint {
        const QStringList& w = c.words;
        if (w.size() == 2 && (w[0] == QLatin1String("read") || w[0] == QLatin1String("program")))
            return std::nullopt;
        return QStringLiteral("sysparams needs read FILE or program FILE");
    };
    return runOnController(invocation, {readOrProgram, true}, sysparams);
}
