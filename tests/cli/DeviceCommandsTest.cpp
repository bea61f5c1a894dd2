// qrxctl's device commands against the simulated controller on a paced line.
#include "files/Backups.h"
#include "files/ConfigFile.h"
#include "link/PortClaim.h"
#include "store/DefaultImage.h"
#include "support/ChangedField.h"
#include "support/FileBytes.h"
#include "support/Paths.h"
#include "support/Qrxctl.h"
#include "support/Transcript.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace qrx;

namespace {

// The option that asks for an empty login, as a controller without a password takes it: "--password ''".
const QString NoPassword = QStringLiteral("--password");

// Fixture for every test below: each test gets its own temporary folder, which holds the
// simulator's line log and every file the commands read or write. `sim` is the simulated
// controller that `run` points qrxctl at.
class CtlDevice : public ::testing::Test {
protected:
    // Removed with everything in it when the fixture ends, so no file made through `file` reaches
    // another test.
    QTemporaryDir dir;
    // Initialised after `dir` because members are built in declaration order; moving this above
    // `dir` would call filePath on an object not yet built.
    QString log = dir.filePath(QStringLiteral("line.jsonl"));
    // Each startSim replaces it, which destroys the simulator held before; tests that start
    // several in a row rely on that.
    std::unique_ptr<SimProcess> sim;

    // `options` is taken by value, so appending the fixed baud and log options changes only this
    // copy. The test's own options come first.
    void startSim(QStringList options = {}) {
        QFile::remove(log); // a transcript of this simulator only
        // The log written here is what frames() and payloadsOf read back, so every check on frames
        // or login payloads depends on this option pair.
        sim = std::make_unique<SimProcess>(
            options << QStringLiteral("--baud") << QStringLiteral("19200") << QStringLiteral("--log") << log
                    << QStringLiteral("--log-secrets")); // which password went out
        // ASSERT_TRUE inside a helper ends only startSim, not the test that called it.
        ASSERT_TRUE(sim->started());
    }
    // Runs qrxctl against the current simulator, with the fixture folder as its working folder.
    // The tests use `program` to run qrxctl under env with a QRX_PASSWORD value, and `input` to
    // feed its standard input. startSim must have run first, since `sim` is dereferenced.
    CtlRun run(const QStringList& args, const QStringList& program = {},
               const std::optional<QByteArray>& input = std::nullopt) {
        // The port is put before the command word, so the same prefix serves every command.
        return qrxctl(QStringList{QStringLiteral("--port"), sim->portPath()} + args, dir.path(), program,
                      input);
    }
    // Stops the simulator before reading its log, so the log is complete when read. After this
    // `sim` is stopped, and a test that sends more must call startSim again.
    QString frames() {
        sim->stop();
        return requestSequence(log);
    }
    // Only builds a path inside the temporary folder; nothing is created.
    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A configuration file of the factory image, `change` applied first.
    QString configFile(const char* name, const std::function<void(ConfigurationStore&)>& change = {}) {
        // Reset, then the factory image, then `change`, so the saved file differs from the factory
        // image only by what `change` does.
        ConfigurationStore store;
        store.ResetStore();
        store.LoadDefaultImage();
        if (change) change(store);
        // EXPECT rather than ASSERT: a failed save still returns the path, and the test goes on to
        // fail at the command that uses it.
        EXPECT_EQ(SaveResult::Saved, SaveConfigFile(store, file(name)));
        return file(name);
    }
};

// What a person sees who runs qrxctl on a terminal: a pseudo-terminal is its controlling terminal and its
// standard input, output and error.
struct TerminalRun {
    QByteArray shown;    // everything the terminal displayed
    bool echoWhileAsked; // whether the terminal echoed while the prompt waited
    bool echoAfter;      // whether it echoes again once qrxctl has ended
    int status = -1;     // as waitpid gives it
};

// Starts qrxctl with `args` on a new terminal, waits for its password prompt, types `typed` and waits for
// qrxctl to end.
TerminalRun onTerminal(const QStringList& args, const QByteArray& typed) {
    // Value-initialised, so when openpty fails the early return hands back false echo flags and
    // status -1.
    TerminalRun r{};
    int master = -1, slave = -1;
    // The master end is what the test reads and types into; the slave end becomes the child's
    // terminal.
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        ADD_FAILURE() << "no pseudo-terminal";
        return r;
    }
    // argv is built before fork, so the child does nothing but the calls below. `words` owns the
    // bytes that argv points into and must outlive execv.
    std::vector<QByteArray> words{qrxctlPath().toLocal8Bit()};
    for (const QString& a : args)
        words.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    // setsid leaves the child without a controlling terminal, so TIOCSCTTY can make the slave its
    // controlling terminal. That is what lets Ctrl-C typed into the master reach it as a signal
    // and lets the prompt switch echo off on it. _exit(127) runs only when execv fails.
    if (pid == 0) { // only calls that are safe between fork and exec
        ::setsid();
        ::ioctl(slave, TIOCSCTTY, 0);
        ::dup2(slave, 0);
        ::dup2(slave, 1);
        ::dup2(slave, 2);
        ::close(master);
        ::close(slave);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // Reads what the terminal shows until `done` holds or 30 s pass without it.
    const auto read = [&](const std::function<bool()>& done) {
        // Each round waits at most 100 ms in poll and counts whether data came or not, so 300
        // rounds bound the wait at about 30 s. 300 reads of output also end it.
        for (int waited = 0; !done() && waited < 300; ++waited) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0) continue;
            char buffer[512];
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) r.shown.append(buffer, n);
        }
    };
    // The echo flag is read only after the prompt has appeared, so it shows the settings the
    // prompt made while waiting.
    read([&] { return r.shown.contains("Password: "); });
    termios t{};
    ::tcgetattr(slave, &t);
    // tcgetattr on the slave sees the same terminal settings the child changed through its own
    // descriptors.
    r.echoWhileAsked = (t.c_lflag & ECHO) != 0;
    // The typed bytes pass through the terminal's line discipline, so "\x03" is turned into SIGINT
    // for the child rather than delivered as input.
    EXPECT_EQ(qsizetype(typed.size()), ::write(master, typed.constData(), size_t(typed.size())));
    bool ended = false;
    // The lambda reaps the child and also keeps draining its output, so a child blocked on a full
    // terminal buffer can still finish. `ended` is set inside the lambda so the code below knows
    // whether waitpid already collected the child.
    read([&] { return ended = ::waitpid(pid, &r.status, WNOHANG) == pid; });
    // After 30 s without an end, the child is killed and reaped, so no process outlives the test.
    if (!ended) {
        ADD_FAILURE() << "qrxctl did not end";
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &r.status, 0);
    }
    // Output written just before exit can still sit in the master's buffer; a poll timeout of 0
    // takes only what is already there.
    char buffer[512]; // what it wrote last is on the screen as well
    for (pollfd p{master, POLLIN, 0}; ::poll(&p, 1, 0) > 0;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        r.shown.append(buffer, n);
    }
    ::tcgetattr(slave, &t);
    // Read after the child ended: these are the settings it left the terminal in.
    r.echoAfter = (t.c_lflag & ECHO) != 0;
    ::close(master);
    ::close(slave);
    return r;
}

} // namespace

// Each case starts its own simulator and compares the whole request sequence of one program run.
// The cases differ only at the end: 10 by default, 08 09 10 with --clear-modes, 0f with
// --no-restart.
TEST_F(CtlDevice, ProgramWritesVerifiesAndRestartsOrReconfigures) {
    struct Case {
        QStringList options;
        const char* frames;
    };
    const Case cases[] = {
        {{}, "05 11 06x21 07x21 10"},
        {{QStringLiteral("--clear-modes")}, "05 11 06x21 07x21 08 09 10"},
        {{QStringLiteral("--no-restart")}, "05 11 06x21 07x21 0f"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        startSim();
        const CtlRun r =
            run(QStringList{QStringLiteral("program"), configFile("site.cnt"), NoPassword, {}} + c.options);
        EXPECT_EQ(0, r.exitCode) << r.err.toStdString();
        // frames() stops the simulator, which is why every case begins with startSim.
        EXPECT_EQ(QString::fromLatin1(c.frames), frames());
    }
}

// The controller answers the last read-back block (request 44) a second late, and the attempt after it a
// little later still: the verification takes the first reply, and the second, arriving after the port was
// closed, spoils neither the restart nor the next command.
TEST_F(CtlDevice, ALateVerifyBlockSpoilsNeitherTheRestartNorTheNextCommand) {
    startSim({QStringLiteral("--restart-ms"), QStringLiteral("0"), QStringLiteral("--fault"),
              QStringLiteral("late=1000:44"), QStringLiteral("--fault"), QStringLiteral("late=1100:45")});
    const CtlRun r = run({QStringLiteral("program"), configFile("site.cnt"), NoPassword, {}});
    EXPECT_EQ(0, r.exitCode) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Перезагрузка устройства инициированна")))
        << r.err.toStdString();
    // A second command on the same simulator: it only succeeds if the reply that came after the
    // first command ended did not disturb the line.
    const CtlRun next = run({QStringLiteral("info")});
    EXPECT_EQ(0, next.exitCode) << next.err.toStdString();
}

// One template, per-site values: --set changes the image programmed, not the file; a value not accepted ends
// the command before a frame goes out.
TEST_F(CtlDevice, ProgramWithSetProgramsTheTemplateWithTheSitesValues) {
    startSim();
    const QString site = configFile("template.cnt");
    // Kept to show afterwards that --set touched the programmed image only, not the template file.
    const QByteArray before = readAll(site);
    const CtlRun bad = run({QStringLiteral("program"),
                            site,
                            QStringLiteral("--set"),
                            QStringLiteral("Power.TamperEnable=может быть"),
                            NoPassword,
                            {}});
    // Exit code 2 is the usage error, here for a value the field does not accept.
    EXPECT_EQ(2, bad.exitCode);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("--set 1: Power.TamperEnable"))) << bad.err.toStdString();
    // An empty sequence: the refused value stopped the command before the login.
    EXPECT_EQ(QString(), frames()) << "nothing sent";

    // A new simulator, since frames() stopped the first one.
    startSim();
    const CtlRun r = run({QStringLiteral("program"),
                          site,
                          QStringLiteral("--set"),
                          QStringLiteral("Connection[1].Phone=+79160000009"),
                          QStringLiteral("--set=Power.TamperEnable=нет"),
                          QStringLiteral("--no-restart"),
                          NoPassword,
                          {}});
    // ASSERT, because the read and get below only make sense once the program succeeded.
    ASSERT_EQ(0, r.exitCode) << r.err.toStdString();
    EXPECT_EQ(before, readAll(site)) << "the template stays as it was";
    // Reads the programmed image back into another file; the get below needs no port and works on
    // that file alone.
    ASSERT_EQ(0, run({QStringLiteral("read"), file("back.cnt"), NoPassword, {}}).exitCode);
    const CtlRun got = qrxctl({QStringLiteral("get"), file("back.cnt"), QStringLiteral("Connection[1].Phone"),
                               QStringLiteral("Power.TamperEnable"), QStringLiteral("Connection[2].Phone")});
    // The phone set by --set, the tamper value set by --set=, and a phone that no --set touched,
    // still empty.
    EXPECT_EQ(QStringLiteral("\"+79160000009\"\nнет\n\"\"\n"), got.out);
}

// Several controllers at once, each on its own line and thread: a port that cannot be opened fails alone,
// the others are programmed whole, one result line per port in the order given.
TEST_F(CtlDevice, ProgramOnSeveralPortsProgramsEachAndReportsEachPort) {
    startSim();
    // A second simulator with its own log, so each port's frames can be checked separately.
    const QString secondLog = file("second.jsonl");
    SimProcess second(
        {QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--log"), secondLog});
    ASSERT_TRUE(second.started());
    // A path in the folder that was never created, so opening it as a port fails.
    const QString missing = file("no-such-port");
    // Calls qrxctl directly, since run() would prepend a single --port of its own.
    const CtlRun r = qrxctl({QStringLiteral("program"),
                             configFile("template.cnt"),
                             QStringLiteral("--port"),
                             sim->portPath(),
                             QStringLiteral("--port"),
                             missing,
                             QStringLiteral("--port"),
                             second.portPath(),
                             QStringLiteral("--set"),
                             QStringLiteral("Power.TamperEnable=нет"),
                             QStringLiteral("--no-restart"),
                             QStringLiteral("--json"),
                             NoPassword,
                             {}},
                            dir.path());
    // The overall exit code is 1 because one of the three ports failed.
    EXPECT_EQ(1, r.exitCode) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(4, lines.size()) << r.out.toStdString(); // a line per port, then the outcome
    const QStringList ports{sim->portPath(), missing, second.portPath()};
    // Exit codes per port, in the order the ports were given.
    const int codes[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject o = QJsonDocument::fromJson(lines[i].toUtf8()).object();
        EXPECT_EQ(ports[i], o.value(QStringLiteral("port")).toString());
        EXPECT_EQ(codes[i], o.value(QStringLiteral("exitCode")).toInt()) << lines[i].toStdString();
    }
    const QJsonObject outcome = QJsonDocument::fromJson(lines[3].toUtf8()).object();
    EXPECT_EQ(1, outcome.value(QStringLiteral("exitCode")).toInt());
    EXPECT_EQ(QStringLiteral("port-open"), outcome.value(QStringLiteral("reason")).toString());
    // Two of the three ports succeeded.
    EXPECT_EQ(2, outcome.value(QStringLiteral("portsProgrammed")).toInt());
    second.stop();
    // Both working ports got the full sequence, so the failed port stopped neither of them.
    EXPECT_EQ(QStringLiteral("05 11 06x21 07x21 0f"), frames());
    EXPECT_EQ(QStringLiteral("05 11 06x21 07x21 0f"), requestSequence(secondLog));

    // Several ports with read are a usage error, exit code 2.
    EXPECT_EQ(2,
              run({QStringLiteral("read"), file("x.cnt"), QStringLiteral("--port"), missing, NoPassword, {}})
                  .exitCode)
        << "only program takes several ports";
}

// --backup keeps the controller's image in the folder before the write; a folder that cannot be made stops
// the command before anything is written.
TEST_F(CtlDevice, ProgramWithABackupSavesTheControllersImageFirst) {
    struct Case {
        QStringList options;
        bool folderIsAFile;
        int exitCode;
        const char* frames;
    };
    // The extra 07x21 before the write is the backup's read. With the folder made unusable, the
    // sequence ends right after that read: exit code 3, and nothing written.
    const Case cases[] = {
        {{}, false, 0, "05 11 07x21 06x21 07x21 10"},
        {{QStringLiteral("--no-restart")}, false, 0, "05 11 07x21 06x21 07x21 0f"},
        {{}, true, 3, "05 11 07x21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString() + (c.folderIsAFile ? " file" : ""));
        const QString folder = file("backups");
        // Both removals are needed, since an earlier case may have left either a folder or a file
        // by that name.
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        if (c.folderIsAFile) {
            // An empty file where the folder should be, so the folder cannot be made.
            QFile f(folder);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        startSim();
        const CtlRun r = run(QStringList{QStringLiteral("program"),
                                         configFile("site.cnt"),
                                         NoPassword,
                                         {},
                                         QStringLiteral("--backup"),
                                         folder,
                                         QStringLiteral("--json")} +
                             c.options);
        EXPECT_EQ(c.exitCode, r.exitCode) << r.err.toStdString();
        EXPECT_EQ(QString::fromLatin1(c.frames), frames());
        if (c.folderIsAFile) {
            EXPECT_EQ(QStringLiteral("backup-unwritable"),
                      r.json().value(QStringLiteral("reason")).toString());
            continue;
        }
        const QStringList backups = backupFiles(folder);
        // Exactly one backup per run, because the folder was emptied before the case.
        ASSERT_EQ(1, backups.size());
        EXPECT_EQ(backups[0], r.json().value(QStringLiteral("backup")).toString());
        ConfigurationStore kept;
        ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(kept, backups[0]));
        // The backup holds what the controller held before the write, the factory image, as the
        // read test below also shows the simulator starts with.
        EXPECT_TRUE(std::equal(DefaultImage().begin(), DefaultImage().end(), kept.data()));
    }
    // --backup with read is a usage error.
    EXPECT_EQ(2, run({QStringLiteral("read"), file("x.cnt"), QStringLiteral("--backup"), file("b")}).exitCode)
        << "only program takes a backup";
}

TEST_F(CtlDevice, ThePasswordComesFromTheOptionOrTheEnvironment) {
    startSim();
    // env runs qrxctl with QRX_PASSWORD set in its environment.
    EXPECT_EQ(
        0,
        run({QStringLiteral("imei")}, {QStringLiteral("env"), QStringLiteral("QRX_PASSWORD=abc")}).exitCode);
    EXPECT_EQ(
        0,
        run({QStringLiteral("restart"), QStringLiteral("--password"), QStringLiteral("pass1234")}).exitCode);
    // A nine-character password is refused before the login, so it adds no payload to the log.
    EXPECT_EQ(
        2, run({QStringLiteral("imei"), QStringLiteral("--password"), QStringLiteral("123456789")}).exitCode)
        << "more than 8 characters";
    sim->stop();
    // One login payload per accepted command, in the order the commands ran.
    EXPECT_EQ((QStringList{QStringLiteral("61 62 63 00 00 00 00 00 00"),
                           QStringLiteral("70 61 73 73 31 32 33 34 00")}),
              payloadsOf(log, 0x11));

    // A protected controller is read with the password given either way.
    startSim({QStringLiteral("--password"), QStringLiteral("secret1")});
    const CtlRun option =
        run({QStringLiteral("read"), file("a.cnt"), QStringLiteral("--password"), QStringLiteral("secret1")});
    EXPECT_EQ(0, option.exitCode) << option.err.toStdString();
    const CtlRun environment = run({QStringLiteral("read"), file("b.cnt")},
                                   {QStringLiteral("env"), QStringLiteral("QRX_PASSWORD=secret1")});
    EXPECT_EQ(0, environment.exitCode) << environment.err.toStdString();
    sim->stop();
    // Two logins with the same payload: one password from the option, one from the environment.
    EXPECT_EQ(QStringList(2, QStringLiteral("73 65 63 72 65 74 31 00 00")), payloadsOf(log, 0x11));
}

// --password-file and --password - keep the password off the command line, where every user can read it. A
// password the controller would not receive as given, or one that cannot be read, stops the command before
// a single frame.
TEST_F(CtlDevice, ThePasswordComesFromAFileOrStandardInputAndIsCheckedBeforeAnyFrame) {
    startSim({QStringLiteral("--password"), QStringLiteral("secret1")});
    // A CRLF line end and a second line; the payload expected below is the same as from the
    // option, so only the first line, without its line end, counts.
    writeAll(file("pw"), "secret1\r\nthe second line is not read\n");
    const CtlRun fromFile = run({QStringLiteral("imei"), QStringLiteral("--password-file"), file("pw")});
    EXPECT_EQ(0, fromFile.exitCode) << fromFile.err.toStdString();
    // --password - reads standard input, here a pipe, not a terminal.
    const CtlRun fromPipe = run({QStringLiteral("imei"), QStringLiteral("--password"), QStringLiteral("-")},
                                {}, QByteArray("secret1\n"));
    EXPECT_EQ(0, fromPipe.exitCode) << fromPipe.err.toStdString();
    EXPECT_FALSE(fromPipe.err.contains(QStringLiteral("Password:"))) << "no prompt when input is no terminal";
    sim->stop();
    // File and pipe give exactly the payload the option gives.
    EXPECT_EQ(QStringList(2, QStringLiteral("73 65 63 72 65 74 31 00 00")), payloadsOf(log, 0x11));

    writeAll(file("japanese"), "日本\n");
    writeAll(file("nine"), "123456789\n");
    writeAll(file("empty"), "");
    // 300 bytes, over the 256-byte limit the last case names.
    writeAll(file("big"), QByteArray(300, 'a'));
    const QString dash = QStringLiteral("-");
    // Exit code 2 for a password value that is wrong or given twice, 3 for a password file that
    // cannot be read.
    const struct {
        QStringList options;
        QByteArray input;
        int exitCode;
        const char* said;
    } cases[] = {
        {{QStringLiteral("--password"), QStringLiteral("日本")}, {}, 2, "Windows-1251 cannot"},
        {{QStringLiteral("--password"), QStringLiteral("123456789")}, {}, 2, "at most 8 characters"},
        {{QStringLiteral("--password-file"), file("japanese")}, {}, 2, "Windows-1251 cannot"},
        {{QStringLiteral("--password-file"), file("nine")}, {}, 2, "at most 8 characters"},
        {{QStringLiteral("--password-file"), file("empty")}, {}, 2, "is empty"},
        {{QStringLiteral("--password"), dash}, "日本\n", 2, "Windows-1251 cannot"},
        {{QStringLiteral("--password"), dash}, "", 2, "is empty"},
        {{QStringLiteral("--password"), QStringLiteral("x"), QStringLiteral("--password-file"), file("pw")},
         {},
         2,
         "either"},
        {{QStringLiteral("--password-file"), file("missing")}, {}, 3, "cannot be read"},
        {{QStringLiteral("--password-file"), dir.path()}, {}, 3, "cannot be read"},
        {{QStringLiteral("--password-file"), file("big")}, {}, 3, "larger than 256 bytes"},
    };
    // One simulator for every case: the check at the end is that none of them sent a frame.
    startSim({QStringLiteral("--password"), QStringLiteral("secret1")});
    // Each case runs with restart and with monitor, so the checks hold for a command that logs in
    // and for monitor.
    for (const auto& c : cases)
        for (const QStringList& command :
             {QStringList{QStringLiteral("restart")},
              QStringList{QStringLiteral("monitor"), QStringLiteral("--page"), QStringLiteral("12"),
                          QStringLiteral("--cycles"), QStringLiteral("1")}}) {
            const QStringList args = command + c.options;
            SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
            const CtlRun r = run(args, {}, c.input);
            EXPECT_EQ(c.exitCode, r.exitCode);
            EXPECT_TRUE(r.err.contains(QLatin1String(c.said))) << r.err.toStdString();
        }
    // All 22 runs, 11 cases times 2 commands, left the log empty.
    EXPECT_EQ(QString(), frames());
}

// On a terminal --password - asks without echo, and the terminal echoes again afterwards, also after Ctrl-C
// at the prompt, which ends the command before anything is sent.
TEST_F(CtlDevice, ThePasswordPromptDoesNotEchoAndRestoresTheTerminal) {
    startSim({QStringLiteral("--password"), QStringLiteral("secret1")});
    // The port is given here because onTerminal does not go through run().
    const QStringList args{QStringLiteral("--port"), sim->portPath(), QStringLiteral("imei"),
                           QStringLiteral("--password"), QStringLiteral("-")};
    // "\x03" is the byte Ctrl-C sends.
    const TerminalRun interrupted = onTerminal(args, "\x03");
    EXPECT_FALSE(interrupted.echoWhileAsked);
    EXPECT_TRUE(interrupted.echoAfter);
    // The child ended by SIGINT itself, not with an exit code.
    EXPECT_TRUE(WIFSIGNALED(interrupted.status) && WTERMSIG(interrupted.status) == SIGINT)
        << interrupted.shown.toStdString();

    const TerminalRun typed = onTerminal(args, "secret1\n");
    EXPECT_FALSE(typed.echoWhileAsked);
    EXPECT_TRUE(typed.echoAfter);
    EXPECT_TRUE(WIFEXITED(typed.status) && WEXITSTATUS(typed.status) == 0) << typed.shown.toStdString();
    // The controller's reply was shown on the terminal.
    EXPECT_TRUE(typed.shown.contains("356938035643809")) << typed.shown.toStdString();
    // The typed password was neither echoed nor printed.
    EXPECT_FALSE(typed.shown.contains("secret1")) << typed.shown.toStdString();
    sim->stop();
    // A single login, from the typed run; the interrupted run sent nothing.
    EXPECT_EQ(QStringList{QStringLiteral("73 65 63 72 65 74 31 00 00")}, payloadsOf(log, 0x11));
}

TEST_F(CtlDevice, ReadWritesTheFileOrExplainsWhyThereIsNone) {
    startSim();
    const CtlRun ok = run({QStringLiteral("read"), file("read.cnt"), QStringLiteral("--json")});
    EXPECT_EQ(0, ok.exitCode) << ok.err.toStdString();
    ConfigurationStore store;
    ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(store, file("read.cnt")));
    EXPECT_TRUE(std::equal(DefaultImage().begin(), DefaultImage().end(), store.data()));
    // Without a password, read sends no login frame.
    EXPECT_EQ(QStringLiteral("05 07x21"), frames()) << "no password given, no login";

    startSim({QStringLiteral("--invalid-image")});
    const CtlRun invalid = run({QStringLiteral("read"), file("invalid.cnt"), QStringLiteral("--json")});
    // Exit code 5 when the controller's image is not a valid configuration; no file is written
    // then.
    EXPECT_EQ(5, invalid.exitCode);
    EXPECT_FALSE(QFile::exists(file("invalid.cnt")));
    EXPECT_EQ(QStringLiteral("no-configuration"), invalid.json().value(QStringLiteral("reason")).toString());
    EXPECT_TRUE(invalid.err.contains(QStringLiteral("Контроллер не содержит достоверную конфигурацию.")))
        << invalid.err.toStdString();
}

TEST_F(CtlDevice, CompareExitsFiveOnADifferenceAndPresentsNoPassword) {
    startSim({QStringLiteral("--password"), QStringLiteral("secret")});
    // Files carry no password: the one given completes the image compared, and is not presented.
    const CtlRun same = run({QStringLiteral("compare"), configFile("same.cnt"), QStringLiteral("--password"),
                             QStringLiteral("secret")});
    EXPECT_EQ(0, same.exitCode) << same.err.toStdString();
    EXPECT_TRUE(same.err.contains(QStringLiteral("Данные в памяти контроллера аналогичны текущим")));
    // Flipping two bits of one byte makes the images differ in exactly one byte.
    const CtlRun other = run({QStringLiteral("compare"),
                              configFile("other.cnt", [](ConfigurationStore& s) { s.data()[4000] ^= 0x03; }),
                              QStringLiteral("--json")},
                             {QStringLiteral("env"), QStringLiteral("QRX_PASSWORD=secret")});
    EXPECT_EQ(5, other.exitCode);
    EXPECT_EQ(QStringLiteral("different"), other.json().value(QStringLiteral("reason")).toString());
    EXPECT_EQ(1, other.json().value(QStringLiteral("differingBytes")).toInt());
    // Two compares, two reads, and no login frame though the controller has a password.
    EXPECT_EQ(QStringLiteral("05 07x21 05 07x21"), frames());

    // After the verdict, the fields that differ: value in the file, then in the controller.
    startSim();
    // Set inside the lambda, which configFile calls before it returns, so it is not null at the
    // checks below.
    const qrx::layout::CatalogueEntry* changed = nullptr;
    const QString changedFile =
        configFile("changed.cnt", [&](ConfigurationStore& s) { changed = &changeFieldOnAPage(s.data()); });
    const CtlRun text = run({QStringLiteral("compare"), changedFile});
    EXPECT_EQ(5, text.exitCode);
    EXPECT_TRUE(text.err.contains(QStringLiteral("Данные в памяти контроллера отличаются от текущих")));
    // The first three tab-separated columns of the field's line; the values follow the last tab.
    const QString expectedLine = changed->page() + QLatin1Char('\t') + changed->name() + QLatin1Char('\t') +
                                 changed->caption() + QLatin1Char('\t');
    EXPECT_TRUE(text.out.startsWith(expectedLine)) << text.out.toStdString();
    // A single newline means a single line of output.
    EXPECT_EQ(1, text.out.count(QLatin1Char('\n'))) << "one line, the changed field";
    const CtlRun json = run({QStringLiteral("compare"), changedFile, QStringLiteral("--json")});
    EXPECT_EQ(5, json.exitCode);
    EXPECT_EQ(QStringLiteral("different"), json.json().value(QStringLiteral("reason")).toString());
    const QJsonArray fields = json.json().value(QStringLiteral("fields")).toArray();
    ASSERT_EQ(1, fields.size());
    EXPECT_EQ(changed->name(), fields[0].toObject().value(QStringLiteral("name")).toString());
    sim->stop();

    startSim();
    // A folder given as the file is exit code 3, before any frame.
    EXPECT_EQ(3, run({QStringLiteral("compare"), dir.path()}).exitCode) << "a folder is no file";
    EXPECT_EQ(QString(), frames());
}

// compare shows the administrative password only as set or not, in text and JSON, and a different one still
// counts as a difference.
TEST_F(CtlDevice, CompareShowsThePasswordOnlyAsSetOrNot) {
    startSim({QStringLiteral("--password"), QStringLiteral("s3cretPw")});
    const QString site = configFile("site.cnt");
    // A password that differs from the controller's, so the JSON form shows it as set but
    // different.
    const QString other = QStringLiteral("--password=0therPw1");
    const struct {
        QStringList options;
        const char* shown;
    } cases[] = {
        {{}, "\tне задан → задан\n"},
        {{other, QStringLiteral("--json")}, "\"b\": \"задан (отличается)\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(QLatin1Char(' ')).toStdString());
        const CtlRun r = run(QStringList{QStringLiteral("compare"), site} + c.options);
        EXPECT_EQ(5, r.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.shown))) << r.out.toStdString();
        // Checked case-insensitively, so the password in hex is caught in either case as well.
        for (const char* secret : {"s3cretPw", "73 33 63", "73336372"})
            EXPECT_FALSE((r.out + r.err).contains(QLatin1String(secret), Qt::CaseInsensitive)) << secret;
    }
}

TEST_F(CtlDevice, SetClockChecksTheTimeBeforeSendingIt) {
    struct Case {
        QStringList args;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{QStringLiteral("32.01.15 10:00:00")}, 2, "Не верно установлено число"},
        {{QStringLiteral("01.01.15 10:60:00")}, 2, "Не верно установлены минуты"},
        {{QStringLiteral("1.1.15 10:00:00")}, 2, "dd.mm.yy hh:mm:ss"},
        {{}, 2, "either"},
        {{QStringLiteral("31.12.99 23:59:99")}, 0, "Данные переданы"},
        {{QStringLiteral("--pc")}, 0, "Данные переданы"},
    };
    startSim();
    for (const Case& c : cases) {
        const CtlRun r = run(QStringList{QStringLiteral("set-clock")} + c.args);
        EXPECT_EQ(c.exitCode, r.exitCode) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    sim->stop();
    const QStringList sent = payloadsOf(log, 0x0d);
    // Two payloads, from the two accepted cases only.
    ASSERT_EQ(2, sent.size());
    EXPECT_EQ(QStringLiteral("63 0c 1f 17 3b 63"), sent[0]);
    // set-clock does not log in.
    EXPECT_EQ(QStringList{}, payloadsOf(log, 0x11)) << "no password for the clock";
}

TEST_F(CtlDevice, ControlSendsTheRootPagesPayloads) {
    struct Case {
        QStringList words;
        // Cases with nullptr must be refused with exit code 2.
        const char* payload; // nothing: refused as wrong usage
    };
    const Case cases[] = {
        {{QStringLiteral("on"), QStringLiteral("relay2")}, "02 01 01"},
        {{QStringLiteral("off"), QStringLiteral("out1")}, "02 02 02"},
        {{QStringLiteral("scenario"), QStringLiteral("14"), QStringLiteral("out5")}, "02 06 10"},
        {{QStringLiteral("arm")}, "00 00 00"},
        {{QStringLiteral("observe")}, "01 00 00"},
        {{QStringLiteral("protect")}, "03 00 00"},
        {{QStringLiteral("input"), QStringLiteral("16")}, "04 0f 00"},
        {{QStringLiteral("input"), QStringLiteral("17")}, nullptr},
        {{QStringLiteral("scenario"), QStringLiteral("15"), QStringLiteral("out5")}, nullptr},
        {{QStringLiteral("on"), QStringLiteral("out6")}, nullptr},
        {{QStringLiteral("arm"), QStringLiteral("now")}, nullptr},
    };
    startSim();
    QStringList expected;
    for (const Case& c : cases) {
        const CtlRun r = run(QStringList{QStringLiteral("control"), NoPassword, {}} + c.words);
        EXPECT_EQ(c.payload ? 0 : 2, r.exitCode) << c.words.join(QLatin1Char(' ')).toStdString();
        // Only accepted cases add an expected payload, so the comparison below also proves that
        // refused cases sent nothing.
        if (c.payload) expected << QString::fromLatin1(c.payload);
    }
    sim->stop();
    EXPECT_EQ(expected, payloadsOf(log, 0x14));
}

TEST_F(CtlDevice, FactoryResetWaitsForAProtectedControllerAndStopsWhenTheLinkIsLost) {
    startSim({QStringLiteral("--password"), QStringLiteral("abc"), QStringLiteral("--reset-wait-s"),
              QStringLiteral("1")});
    // The simulator takes 1 s to reset and qrxctl waits 2 s, so the wait ends in time.
    const CtlRun done = run({QStringLiteral("factory-reset"), QStringLiteral("--wait"), QStringLiteral("2")});
    EXPECT_EQ(0, done.exitCode) << done.err.toStdString();
    EXPECT_TRUE(done.err.contains(QStringLiteral("2 Сек."))) << done.err.toStdString();
    const QString sequence = frames();
    // The sequence starts with the identity read and login; the reads repeated during the
    // countdown follow.
    EXPECT_TRUE(sequence.startsWith(QStringLiteral("05 11 05"))) << sequence.toStdString();
    // After the reset the sequence ends with a write, a read-back, then 08 09 0f.
    EXPECT_TRUE(sequence.endsWith(QStringLiteral(" 06x21 07x21 08 09 0f"))) << sequence.toStdString();

    // The identity reads of the countdown go unanswered from the third request on.
    startSim({QStringLiteral("--password"), QStringLiteral("abc"), QStringLiteral("--fault"),
              QStringLiteral("silent:3:0")});
    const CtlRun lost = run({QStringLiteral("factory-reset"), QStringLiteral("--wait"), QStringLiteral("5"),
                             QStringLiteral("--json")});
    // Exit code 1 with reason link-lost once the controller stops answering during the countdown.
    EXPECT_EQ(1, lost.exitCode);
    EXPECT_EQ(QStringLiteral("link-lost"), lost.json().value(QStringLiteral("reason")).toString());
    EXPECT_FALSE(frames().contains(QStringLiteral("06"))) << "nothing written";
}

TEST_F(CtlDevice, EveryCommandExplainsItself) {
    for (const char* command : {"read", "program", "compare", "restart", "factory-reset", "set-clock", "imei",
                                "control", "sysparams"}) {
        const CtlRun r = qrxctl({QString::fromLatin1(command), QStringLiteral("--help")}, dir.path());
        EXPECT_EQ(0, r.exitCode) << command;
        EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: qrxctl"))) << command;
        EXPECT_TRUE(r.out.contains(QStringLiteral("Exit codes"))) << command;
    }
    const CtlRun general = qrxctl({QStringLiteral("--help")}, dir.path());
    EXPECT_TRUE(general.out.contains(QStringLiteral("  factory-reset ")));
    // program without a file and restart with --clear-modes are both usage errors.
    EXPECT_EQ(2, qrxctl({QStringLiteral("program")}, dir.path()).exitCode);
    EXPECT_EQ(2, qrxctl({QStringLiteral("restart"), QStringLiteral("--clear-modes")}, dir.path()).exitCode);
}

TEST_F(CtlDevice, SystemParametersGoToAFileAndBack) {
    startSim();
    QByteArray block;
    // Values 1 to 24, all different, so a shifted or cut-short transfer would not match.
    for (int i = 0; i < 24; ++i)
        block.append(char(i + 1));
    QFile f(file("sys.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(block);
    f.close();
    EXPECT_EQ(0,
              run({QStringLiteral("sysparams"), QStringLiteral("program"), file("sys.bin"), NoPassword, {}})
                  .exitCode);
    EXPECT_EQ(0, run({QStringLiteral("sysparams"), QStringLiteral("read"), file("back.bin"), NoPassword, {}})
                     .exitCode);
    QFile back(file("back.bin"));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(block, back.readAll());
    // The line log is not 24 bytes long, so it is refused with exit code 3.
    EXPECT_EQ(
        3, run({QStringLiteral("sysparams"), QStringLiteral("program"), file("line.jsonl"), NoPassword, {}})
               .exitCode)
        << "not 24 bytes";
    // Program then read, each with its own login; the refused third command sent nothing.
    EXPECT_EQ(QStringLiteral("05 11 12 13 05 11 13"), frames());
}

// A file the command cannot use stops it before a single frame: read checks that its output can be written
// before the transfer, and every failed open says why.
TEST_F(CtlDevice, AFileThatCannotBeUsedStopsTheCommandBeforeAnyFrame) {
    // 25 bytes, one more than the 24 the system-parameter block holds.
    writeAll(file("large.bin"), QByteArray(25, '\x01'));
    // A folder with a file's name.
    ASSERT_TRUE(QDir().mkpath(file("folder.cnt")));
    const QStringList login{NoPassword, {}};
    const struct {
        QStringList args;
        const char* reason;
        const char* cause;
    } cases[] = {
        {{QStringLiteral("read"), file("no-such-folder/out.cnt")}, "file-unwritable", "missing-folder"},
        {{QStringLiteral("read"), file("folder.cnt")}, "file-unwritable", "folder"},
        {QStringList{QStringLiteral("sysparams"), QStringLiteral("read"), file("no-such-folder/sys.bin")} +
             login,
         "file-unwritable", "missing-folder"},
        {QStringList{QStringLiteral("sysparams"), QStringLiteral("program"), file("large.bin")} + login,
         "file-unreadable", "too-large"},
        {QStringList{QStringLiteral("program"), file("missing.cnt")} + login, "file-unreadable", "missing"},
        {{QStringLiteral("compare"), file("folder.cnt")}, "file-unreadable", "folder"},
    };
    startSim();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const CtlRun r = run(c.args + QStringList{QStringLiteral("--json")});
        // Every case fails with exit code 3 and names both the reason and the cause in its JSON.
        EXPECT_EQ(3, r.exitCode) << r.err.toStdString();
        EXPECT_EQ(QLatin1String(c.reason), r.json().value(QStringLiteral("reason")).toString());
        EXPECT_EQ(QLatin1String(c.cause), r.json().value(QStringLiteral("cause")).toString());
    }
    // The failed reads did not create the missing folder.
    EXPECT_FALSE(QFileInfo::exists(file("no-such-folder")));
    EXPECT_EQ(QString(), frames()) << "no frame at all";
}

// Without a password a command that logs in refuses to start, before a single frame, and says why; an
// empty login goes out only as --password '' asks for it; a read of a protected controller needs no login.
TEST_F(CtlDevice, NoEmptyLoginUnlessAskedFor) {
    startSim({QStringLiteral("--password"), QStringLiteral("secret1")});
    for (const QStringList& command :
         {QStringList{QStringLiteral("restart")}, QStringList{QStringLiteral("imei")},
          QStringList{QStringLiteral("control"), QStringLiteral("arm")},
          QStringList{QStringLiteral("program"), configFile("site.cnt")},
          QStringList{QStringLiteral("sysparams"), QStringLiteral("read"), file("s")}}) {
        // Exit code 2 and a hint naming "--password ''" for each command that would log in without
        // one.
        const CtlRun r = run(command + QStringList{QStringLiteral("--json")});
        EXPECT_EQ(2, r.exitCode) << command.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("--password ''"))) << r.err.toStdString();
    }
    // A read of a protected controller succeeds without any password.
    const CtlRun read = run({QStringLiteral("read"), file("read.cnt")});
    EXPECT_EQ(0, read.exitCode) << read.err.toStdString();
    EXPECT_EQ(QStringLiteral("05 07x21"), frames()) << "nothing but the read's frames";

    startSim();
    // An empty QRX_PASSWORD counts as asking for the empty login.
    EXPECT_EQ(
        0, run({QStringLiteral("imei")}, {QStringLiteral("env"), QStringLiteral("QRX_PASSWORD=")}).exitCode);
    EXPECT_EQ(0, run({QStringLiteral("restart"), NoPassword, QString()}).exitCode);
    sim->stop();
    // Both commands sent the empty login.
    EXPECT_EQ(QStringList(2, QStringLiteral("00 00 00 00 00 00 00 00 00")), payloadsOf(log, 0x11));
}

// The port the configurator's window polls (here a claim of the test's own) is refused by every command that
// would use the line, before a byte is sent; once the claim is given up the same commands work.
TEST_F(CtlDevice, APortTheConfiguratorUsesIsLeftAlone) {
    startSim();
    qrx::PortClaim window;
    // Claims the simulator's port as the configurator would, before any command runs.
    ASSERT_TRUE(window.claim(sim->portPath()));
    const QString site = configFile("site.cnt");
    const QStringList commands[] = {
        {QStringLiteral("info")},
        {QStringLiteral("read"), file("read.cnt")},
        {QStringLiteral("program"), site, NoPassword, {}},
        {QStringLiteral("compare"), site},
        {QStringLiteral("restart"), NoPassword, {}},
        {QStringLiteral("factory-reset")},
        {QStringLiteral("set-clock"), QStringLiteral("--pc")},
        {QStringLiteral("imei"), NoPassword, {}},
        {QStringLiteral("control"), QStringLiteral("arm"), NoPassword, {}},
        {QStringLiteral("sysparams"), QStringLiteral("read"), file("sys.bin"), NoPassword, {}},
        {QStringLiteral("monitor"), QStringLiteral("--cycles"), QStringLiteral("1")},
    };
    for (const QStringList& command : commands) {
        SCOPED_TRACE(command.join(QLatin1Char(' ')).toStdString());
        const CtlRun r = run(command + QStringList{QStringLiteral("--json")});
        // Exit code 1 and reason port-busy for each command, including monitor.
        EXPECT_EQ(1, r.exitCode) << r.out.toStdString() << r.err.toStdString();
        EXPECT_EQ(QStringLiteral("port-busy"), r.json().value(QStringLiteral("reason")).toString());
        EXPECT_EQ(QStringLiteral("busy: the configurator uses this port"),
                  r.json().value(QStringLiteral("message")).toString());
    }
    const CtlRun told = run({QStringLiteral("info")});
    EXPECT_EQ(1, told.exitCode);
    EXPECT_TRUE(told.err.startsWith(QStringLiteral("qrxctl: busy: the configurator uses this port. Close the "
                                                   "configurator, or choose another port")))
        << told.err.toStdString();

    const CtlRun doctor = run({QStringLiteral("doctor"), QStringLiteral("--json")});
    EXPECT_EQ(1, doctor.exitCode);
    const QJsonObject report = doctor.json();
    // doctor reports the port-opening step as the one that failed.
    EXPECT_EQ(QStringLiteral("opens"), report.value(QStringLiteral("failedStep")).toString());
    EXPECT_EQ(QStringLiteral("busy"), report.value(QStringLiteral("cause")).toString());
    EXPECT_EQ(QStringLiteral("busy: the configurator uses this port"),
              report.value(QStringLiteral("steps")).toArray().at(2)[QStringLiteral("detail")].toString());
    EXPECT_TRUE(report.value(QStringLiteral("advice"))
                    .toString()
                    .startsWith(QStringLiteral("Close the configurator")));
    EXPECT_TRUE(run({QStringLiteral("doctor")})
                    .out.contains(QStringLiteral(
                        "[FAIL]  it opens                busy: the configurator uses this port")));

    // After the release, the same port works again.
    window.release();
    EXPECT_EQ(0, run({QStringLiteral("info")}).exitCode);
    // A single identity read: none of the refused commands sent anything.
    EXPECT_EQ(QStringLiteral("05"), frames()) << "the identity read after the release, and nothing before";
}
