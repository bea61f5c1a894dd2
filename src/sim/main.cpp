// qrx-sim: a simulated controller on a pseudo-terminal, the peer of the link tests, the demo and a trainer.
#include "files/ConfigFile.h"
#include "sim/Controller.h"
#include "sim/LineLoop.h"
#include "sim/PseudoTerminal.h"
#include "sim/SimOptions.h"
#include "sim/StateFiles.h"
#include "sim/Transcript.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace qrx;
using namespace qrx::sim;

namespace {

// This self-pipe links the signal handler to the line loop: the handler writes to end 1, and end 0
// goes to loop.run as its stop descriptor.
int stopPipe[2] = {-1, -1};

// Only write is called here, one of the few calls allowed in a signal handler. Because the pipe is
// non-blocking, a full pipe loses the byte instead of blocking, and the result is ignored.
void requestStop(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(stopPipe[1], &byte, 1);
}

bool installSignals() {
    // Both ends close on exec, so a program started from here does not inherit them.
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction stop {};
    stop.sa_handler = requestStop;
    sigemptyset(&stop.sa_mask);
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        sigaction(s, &stop, nullptr);
    // A closed standard output must not kill the simulator, nor may a background start that reads the
    // terminal stop it.
    for (int s : {SIGPIPE, SIGTTIN, SIGTTOU})
        std::signal(s, SIG_IGN);
    return true;
}

void complain(const QString& text) {
    std::fprintf(stderr, "qrx-sim: %s\n", text.toLocal8Bit().constData());
}

// Any result other than these two reads as another version, so this is meant only for a failed
// load.
const char* configFileProblem(ConfigFileResult result) {
    switch (result) {
    case ConfigFileResult::CannotOpen:
        return "cannot be opened";
    case ConfigFileResult::UnknownFormat:
        return "is not a configuration file";
    default:
        return "is of another version";
    }
}

// Applies the options that set the controller's memory, in the order the help gives.
bool prepareController(const SimOptions& o, Controller& controller) {
    // Only the image part of the loaded store becomes area 1: the first ImageSize bytes.
    if (!o.imagePath.isEmpty()) {
        ConfigurationStore store;
        const ConfigFileResult result = LoadConfigFile(store, o.imagePath);
        if (result != ConfigFileResult::Loaded) {
            complain(QStringLiteral("%1 %2").arg(o.imagePath, QLatin1String(configFileProblem(result))));
            return false;
        }
        controller.area(1) =
            QByteArray(reinterpret_cast<const char*>(store.data()), ConfigurationStore::ImageSize);
    }
    if (!o.stateDir.isEmpty()) {
        // Areas from the state folder are applied after the image file, so a saved area 1 replaces
        // it.
        if (const StepResult loaded = loadAreas(o.stateDir, controller); !loaded.ok()) {
            complain(loaded.error);
            return false;
        }
    }
    // This is set after both loads so that neither the image file nor the state folder can undo
    // it.
    if (o.invalidImage) controller.area(1)[0] = 2;
    if (o.password) controller.setPassword(*o.password);
    controller.setKey(o.key);
    return true;
}

// A link left by an earlier run is replaced; anything else at the path is the user's and stays.
bool makeLink(const QString& linkPath, const QString& target) {
    const QFileInfo info(linkPath);
    // A symbolic link is removed whatever it points to; only a non-link stops the run.
    if (info.isSymLink()) {
        QFile::remove(linkPath);
    } else if (info.exists()) {
        complain(QStringLiteral("--link %1: a file is in the way").arg(linkPath));
        return false;
    }
    if (!QFile::link(target, linkPath)) {
        complain(QStringLiteral("--link %1: cannot create the link").arg(linkPath));
        return false;
    }
    return true;
}

void removeLink(const QString& linkPath, const QString& target) {
    const QFileInfo info(linkPath);
    // Only a link that still points at this run's device is removed, so one made since by another
    // run stays.
    if (info.isSymLink() && info.symLinkTarget() == target) QFile::remove(linkPath);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qrx-sim"));

    SimOptions options;
    QString message;
    // Exit codes: 0 after help, and 2 for bad options or for a failure with an image, state
    // folder, log or link they name. A failure in signal handling or the pseudo-terminal gives 1,
    // as does a failed save.
    switch (parseOptions(QCoreApplication::arguments(), &options, &message)) {
    case ParseOutcome::Help:
        std::fputs(message.toLocal8Bit().constData(), stdout);
        return 0;
    case ParseOutcome::Error:
        complain(message + QStringLiteral(" (see --help)"));
        return 2;
    case ParseOutcome::Run:
        break;
    }

    // The controller is given steadyMicros() divided by 1000.
    Controller controller(options.controller, steadyMicros() / 1000);
    if (!prepareController(options, controller)) return 2;
    FaultPlan faults;
    for (const Fault& f : options.faults)
        faults.add(f);
    Transcript transcript;
    transcript.keepSecrets(options.logSecrets);
    if (!options.logPath.isEmpty()) {
        if (const StepResult opened = transcript.open(options.logPath); !opened.ok()) {
            complain(opened.error);
            return 2;
        }
    }
    if (!installSignals()) {
        complain(QStringLiteral("cannot set up signal handling"));
        return 1;
    }
    PseudoTerminal pty;
    if (const StepResult opened = pty.open(); !opened.ok()) {
        complain(opened.error);
        return 1;
    }
    // The link can only be made once the pseudo-terminal exists, because it points at its slave
    // path.
    if (!options.linkPath.isEmpty() && !makeLink(options.linkPath, pty.slavePath())) return 2;

    // The slave path is flushed at once so that a program reading standard output learns the
    // device before the loop starts.
    std::printf("%s\n", pty.slavePath().toLocal8Bit().constData());
    std::fflush(stdout);

    LineLoop loop(controller, faults, transcript, options.baud);
    // loop.run receives the master side, the stop pipe's read end and standard input, plus the
    // lambda that takes the device node and its link away.
    loop.run(pty.master(), stopPipe[0], STDIN_FILENO, [&] {
        // As with an adapter pulled from its socket: the device node and the links to it are gone.
        pty.close();
        if (!options.linkPath.isEmpty()) removeLink(options.linkPath, pty.slavePath());
        complain(QStringLiteral("the device vanished: %1 is gone").arg(pty.slavePath()));
    });

    int exitCode = 0;
    // After the loop returns, the link is removed (removeLink ignores one already gone) and the
    // areas are saved; a failed save still exits with 1.
    if (!options.linkPath.isEmpty()) removeLink(options.linkPath, pty.slavePath());
    if (!options.stateDir.isEmpty()) {
        if (const StepResult saved = saveAreas(options.stateDir, controller); !saved.ok()) {
            complain(saved.error);
            exitCode = 1;
        }
    }
    return exitCode;
}
