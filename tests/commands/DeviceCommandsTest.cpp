/*
 * Drives DeviceCommands against a simulated controller process and checks three things for each
 * command: the outcome kind, the order of requests in the simulator's transcript, and the calls
 * made on a recording front end. Each test builds a Sim, a store and a front end, then runs its
 * commands. Sim::sequence stops the process before it reads the transcript, so it comes after the
 * last command. Sequences are hex request codes with repeats counted: '05 11 06x5' means 05, then
 * 11, then 06 five times. Fault options such as silent:5:2 or status=1:3 make the simulator lose
 * or refuse chosen requests.
 */
#include "commands/DeviceCommands.h"
#include "commands/ServicePayloads.h"
#include "files/Backups.h"
#include "files/ConfigFile.h"
#include "layout/ImageLayout.h"
#include "link/Interruption.h"
#include "store/DefaultImage.h"
#include "store/Text.h"
#include "store/Texts.h"
#include "support/SimProcess.h"
#include "support/Transcript.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qrx;

namespace {

// A front end that records what the command asked of it, in order.
class RecordingFrontEnd : public CommandFrontEnd {
public:
    // label collects the visible status texts, and hidden collects those sent to the hidden
    // status. calls lists the polling, page, node and command-state requests in the order they
    // came.
    RecordingSink label, hidden;
    QStringList calls;
    std::vector<std::pair<QString, QString>> warnings;
    // Set only by rearmRestartTimer. The tests expect 3000 whenever 'timer' is among the calls.
    int restartTimerMs = 0;
    QString imei, lastText;
    // What the password-reset wait does: how long it lasts and whether it ends well.
    int resetWaitMs = 0;
    bool resetCompletes = true;
    // Whether the user asks for an empty login when no password is given, and how often it was asked.
    bool emptyLoginAnswer = true;
    // emptyLoginQuestions counts the confirmEmptyLogin calls. emptyLoginsAccepted counts the
    // command's reports that an empty password was taken.
    int emptyLoginQuestions = 0;
    int emptyLoginsAccepted = 0;

    StatusSink& status() override { return label; }
    StatusSink& hiddenStatus() override { return hidden; }
    void warning(const QString& caption, const QString& text) override {
        warnings.push_back({caption, text});
    }
    void stopPolling() override { calls << QStringLiteral("stop"); }
    void startPolling() override { calls << QStringLiteral("start"); }
    void rearmRestartTimer(int ms) override {
        restartTimerMs = ms;
        calls << QStringLiteral("timer");
    }
    void showRootPage() override { calls << QStringLiteral("root"); }
    void disableCommands() override { calls << QStringLiteral("disable"); }
    void enableCommands() override { calls << QStringLiteral("enable"); }
    void selectNode(int node) override { calls << QStringLiteral("node %1").arg(node); }
    void defaultsLoaded() override { calls << QStringLiteral("defaults"); }
    void lastResult(const QString& text) override { lastText = text; }
    void imeiRead(const QString& text) override { imei = text; }
    bool confirmEmptyLogin() override {
        ++emptyLoginQuestions;
        return emptyLoginAnswer;
    }
    void emptyLoginAccepted() override { ++emptyLoginsAccepted; }
    // Runs a local event loop for resetWaitMs, so timers and queued events in this thread keep
    // running during the wait. It then answers with resetCompletes.
    bool awaitPasswordReset() override {
        calls << QStringLiteral("wait");
        QEventLoop loop;
        QTimer::singleShot(resetWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
        return resetCompletes;
    }
};

// The running simulator's port, together with the default operation messages and supported
// versions.
LinkContext linkTo(const SimProcess& sim) {
    return {sim.portPath(), DefaultOperationMessages(), DefaultSupportedVersions()};
}

// ResetStore followed by the default image. Compared with an untouched Sim, this store matches the
// controller's image.
ConfigurationStore defaultStore() {
    ConfigurationStore store;
    store.ResetStore();
    store.LoadDefaultImage();
    return store;
}

// A simulated controller on a paced line that writes its transcript into a scratch folder.
struct Sim {
    // Members are built in declaration order, so dir exists before log and process take paths
    // inside it.
    QTemporaryDir dir;
    QString log = dir.filePath(QStringLiteral("line.jsonl"));
    SimProcess process;
    // The caller's options come first; the line speed, the transcript path and --log-secrets are
    // appended after them.
    explicit Sim(QStringList options = {})
        : process(options << QStringLiteral("--baud") << QStringLiteral("19200") << QStringLiteral("--log")
                          << dir.filePath(QStringLiteral("line.jsonl")) << QStringLiteral("--log-secrets")) {
    } // the tests read which password went out
    // Stops the simulator first so its transcript is complete, then returns the request sequence.
    // Tests call it once, after their last command.
    QString sequence() {
        process.stop();
        return requestSequence(log);
    }
};

// connection is counted from 1, and recordBase from 0.
void setConnectionType(ConfigurationStore& store, int connection, std::uint64_t type) {
    const FieldGroup& g = layout::connections();
    writeBits(store.data() + g.recordBase(connection - 1), g.at("ConnectionType"), type);
}

} // namespace

// The frames each configuration command sends, the frame's steps around them and its outcome.
TEST(DeviceCommands, ConfigurationCommandsSendExactlyTheirFrames) {
    // Each case runs one command on a fresh simulator and states the frames expected, the outcome
    // kind and the front-end calls in order.
    struct Case {
        const char* name;
        QStringList sim;
        std::function<CommandOutcome(DeviceCommands&)> command;
        const char* frames;
        CommandOutcome::Kind outcome;
        const char* calls;
    };
    // The frames show what the program options do: the first option adds 08 and 09 after the
    // verify, and the second chooses a restart (10) over a reconfigure (0f).
    const Case cases[] = {
        {"program",
         {},
         [](DeviceCommands& c) {
             return c.program({false, true});
         },
         "05 11 06x21 07x21 10",
         CommandOutcome::Done,
         "stop root disable timer"},
        {"program clearing the modes",
         {},
         [](DeviceCommands& c) {
             return c.program({true, true});
         },
         "05 11 06x21 07x21 08 09 10",
         CommandOutcome::Done,
         "stop root disable timer"},
        {"reconfigure",
         {},
         [](DeviceCommands& c) {
             return c.program({false, false});
         },
         "05 11 06x21 07x21 0f",
         CommandOutcome::Done,
         "stop root disable enable start"},
        // The controller refuses the first chunk: the reconfigure command still goes out.
        {"reconfigure after a failed write",
         {QStringLiteral("--fault"), QStringLiteral("status=1:3")},
         [](DeviceCommands& c) {
             return c.program({true, false});
         },
         "05 11 06 0f",
         CommandOutcome::OperationFailed,
         "stop root disable enable start"},
        {"program after a failed write",
         {QStringLiteral("--fault"), QStringLiteral("status=1:3")},
         [](DeviceCommands& c) {
             return c.program({true, true});
         },
         "05 11 06",
         CommandOutcome::OperationFailed,
         "stop root disable enable start"},
        {"compare presents no password",
         {},
         [](DeviceCommands& c) { return c.compare(); },
         "05 07x21",
         CommandOutcome::Done,
         "stop root disable enable start"},
        {"read, which needs no login without a password",
         {},
         [](DeviceCommands& c) { return c.read(); },
         "05 07x21",
         CommandOutcome::Done,
         "stop root disable enable start"},
        {"restart",
         {},
         [](DeviceCommands& c) { return c.restart(); },
         "05 11 10",
         CommandOutcome::Done,
         "stop root disable timer"},
        {"unsupported model",
         {QStringLiteral("--name"), QStringLiteral("QRX209")},
         [](DeviceCommands& c) {
             return c.program({true, true});
         },
         "05",
         CommandOutcome::UnsupportedDevice,
         "stop root disable enable start"},
        {"refused password",
         {QStringLiteral("--password"), QStringLiteral("secret")},
         [](DeviceCommands& c) { return c.restart(); },
         "05 11",
         CommandOutcome::PasswordRefused,
         "stop root disable enable start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim(c.sim);
        ASSERT_TRUE(sim.process.started());
        ConfigurationStore store = defaultStore();
        RecordingFrontEnd ui;
        DeviceCommands commands(linkTo(sim.process), store, ui);
        EXPECT_EQ(c.outcome, c.command(commands).kind);
        EXPECT_EQ(QString::fromLatin1(c.frames), sim.sequence());
        EXPECT_EQ(QString::fromLatin1(c.calls), ui.calls.join(QLatin1Char(' ')));
        // After a restart the calls end with 'timer' instead of 'enable start', and the rearmed
        // interval must be 3000 ms.
        if (ui.calls.contains(QStringLiteral("timer"))) {
            EXPECT_EQ(3000, ui.restartTimerMs);
        }
    }
}

// The reconfigure that follows a failed write reports on TMPLabel as always, but its success does not take
// the failure's place: the failure stays the command's last word.
TEST(DeviceCommands, AReconfigureAfterAFailedWriteLeavesTheFailureTheLastWord) {
    // status=1:3 refuses the first chunk. {false, false} asks for a reconfigure, which still goes
    // out as 0f after the failure.
    Sim sim({QStringLiteral("--fault"), QStringLiteral("status=1:3")});
    ASSERT_TRUE(sim.process.started());
    ConfigurationStore store = defaultStore();
    RecordingFrontEnd ui;
    DeviceCommands commands(linkTo(sim.process), store, ui);
    const CommandOutcome o = commands.program({false, false});
    // The flash error text must be both the outcome's message and the label's last caption, even
    // though the reconfigure ran after it.
    const QString flashError = DefaultOperationMessages()[MsgFlashError];
    EXPECT_EQ(CommandOutcome::OperationFailed, o.kind);
    EXPECT_EQ(flashError, o.message);
    EXPECT_EQ(flashError, ui.label.caption());
    EXPECT_TRUE(ui.hidden.entries.empty()) << "the reconfigure's own texts are not shown";
    EXPECT_EQ(QStringLiteral("05 11 06 0f"), sim.sequence());
}

namespace {
// A label that asks the line to stop when a text shows.
class InterruptingSink : public RecordingSink {
public:
    // The status text at which the line is asked to stop.
    QString atText;
    void ShowStatus(const QString& text, Colour colour) override {
        RecordingSink::ShowStatus(text, colour);
        // The text is recorded before the stop is asked for, so the entries also hold the text
        // that triggered it.
        if (text == atText) interruptLine();
    }
};
// Hands the command the interrupting sink in place of the plain label.
struct InterruptingFrontEnd : RecordingFrontEnd {
    InterruptingSink interrupting;
    StatusSink& status() override { return interrupting; }
};
// Calls resumeLine at scope exit, even after a failed ASSERT. A stop made in one case therefore
// does not carry into the next case or test.
struct LineResumed {
    ~LineResumed() { resumeLine(); }
};
} // namespace

// Asked to stop, a command lets the frame on the line finish and runs no step after it: no further chunk, no
// restart, no reconfigure, no version tag; its last word says what the controller holds. A block transfer is
// stopped in the middle of a frame's attempts: the simulator loses chunk 3 twice, and the stop comes once its
// transcript shows the first loss.
TEST(DeviceCommands, AnInterruptedCommandRunsNoFurtherStepAndSaysWhatTheControllerHolds) {
    const QStringList messages = DefaultOperationMessages();
    struct Case {
        const char* name;
        QStringList sim;
        std::function<CommandOutcome(DeviceCommands&)> command;
        QString atText; // the stop comes when this text shows
        int atRequest;  // or when the simulator has received this request
        const char* frames;
        Interruption interruption;
    };
    // Requests are counted from 1: 05 is the first, 11 the second, and chunks 1 and 2 are the
    // third and fourth, so request 5 is chunk 3. Losing it twice and letting the third attempt
    // finish gives 06x5.
    const QStringList chunk3Lost = {QStringLiteral("--fault"), QStringLiteral("silent:5:2")};
    // A read sends no login, so there request 4 is already chunk 3, which gives 05 07x5 with the
    // same two losses.
    const Case cases[] = {
        {"program, in the write",
         chunk3Lost,
         [](DeviceCommands& c) {
             return c.program({true, true});
         },
         {},
         5,
         "05 11 06x5",
         Interruption::PartlyWritten},
        {"program, written and verified, before the restart",
         {},
         [](DeviceCommands& c) {
             return c.program({false, true});
         },
         messages[MsgProgrammed],
         -1,
         "05 11 06x21 07x21",
         Interruption::PartlyWritten},
        {"factory reset, in the write",
         chunk3Lost,
         [](DeviceCommands& c) { return c.factoryReset(); },
         {},
         5,
         "05 11 06x5",
         Interruption::FactoryPartlyWritten},
        {"read",
         {QStringLiteral("--fault"), QStringLiteral("silent:4:2")},
         [](DeviceCommands& c) { return c.read(); },
         {},
         4,
         "05 07x5",
         Interruption::ReadStopped},
        {"restart, before the login",
         {},
         [](DeviceCommands& c) { return c.restart(); },
         messages[MsgIdentityRead],
         -1,
         "05",
         Interruption::NothingWritten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineResumed resumed;
        Sim sim(c.sim);
        ASSERT_TRUE(sim.process.started());
        ConfigurationStore store = defaultStore();
        // One byte is changed so the store differs from the controller's image. before is kept for
        // the read case, whose store must stay as it was.
        store.data()[4000] ^= 0x01;
        const ConfigurationStore before = store;
        InterruptingFrontEnd ui;
        ui.interrupting.atText = c.atText;
        QTimer watch; // runs while the command waits for its workers
        // Checks the transcript every 5 ms and stops the line once the case's request count is
        // reached. Cases that stop on a text set atRequest to -1, so they never trigger here.
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (c.atRequest > 0 && int(receivedFrames(sim.log).size()) >= c.atRequest) interruptLine();
        });
        watch.start(5);
        DeviceCommands commands(linkTo(sim.process), store, ui);
        const CommandOutcome o = c.command(commands);
        EXPECT_EQ(CommandOutcome::Interrupted, o.kind);
        EXPECT_EQ(c.interruption, o.interruption);
        EXPECT_EQ(interruptedText(c.interruption), o.message);
        // The interruption text must be the last caption on the label the command was given, and
        // it must be red.
        EXPECT_EQ(o.message, ui.interrupting.caption());
        EXPECT_EQ(StatusSink::Red, ui.interrupting.colour());
        EXPECT_EQ(QString::fromLatin1(c.frames), sim.sequence());
        EXPECT_EQ(QStringLiteral("stop root disable enable start"), ui.calls.join(QLatin1Char(' ')))
            << "no restart timer: polling and the commands come back at once";
        EXPECT_TRUE(ui.hidden.entries.empty());
        if (c.interruption == Interruption::ReadStopped) {
            EXPECT_EQ(before.bytes, store.bytes);
        }
    }
}

// With a backup folder, the controller's image is read whole before the first write and kept there; an
// invalid image is not worth a file and the write goes on; a backup that cannot be written stops the command.
TEST(DeviceCommands, ABackupOfTheControllersImageComesBeforeTheFirstWrite) {
    // restart chooses between program (10) and reconfigure (0f). folderIsAFile puts a plain file
    // where the backup folder goes, so the folder cannot be made. backups is the number of files
    // expected in the folder.
    struct Case {
        const char* name;
        QStringList sim;
        bool restart;
        bool folderIsAFile;
        const char* frames;
        CommandOutcome::Kind outcome;
        int backups;
        StatusSink::Colour backupColour;
    };
    const Case cases[] = {
        {"program", {}, true, false, "05 11 07x21 06x21 07x21 10", CommandOutcome::Done, 1, StatusSink::Blue},
        {"reconfigure",
         {},
         false,
         false,
         "05 11 07x21 06x21 07x21 0f",
         CommandOutcome::Done,
         1,
         StatusSink::Blue},
        {"invalid controller image",
         {QStringLiteral("--invalid-image")},
         true,
         false,
         "05 11 07x21 06x21 07x21 10",
         CommandOutcome::Done,
         0,
         StatusSink::Black},
        {"unwritable folder",
         {},
         true,
         true,
         "05 11 07x21",
         CommandOutcome::BackupFailed,
         0,
         StatusSink::Red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim(c.sim);
        ASSERT_TRUE(sim.process.started());
        const QString folder = sim.dir.filePath(QStringLiteral("backups"));
        // Opening the file for writing creates it, empty, at the folder's path.
        if (c.folderIsAFile) {
            QFile f(folder);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        ConfigurationStore store = defaultStore();
        store.data()[4000] ^= 0x01; // what is written differs from what the controller held
        RecordingFrontEnd ui;
        // The third program option is the backup folder.
        const CommandOutcome o =
            DeviceCommands(linkTo(sim.process), store, ui).program({false, c.restart, folder});
        EXPECT_EQ(c.outcome, o.kind);
        // With a backup, the controller's image is read whole (07x21) after the login and before
        // the first chunk goes out. A backup that cannot be written ends the command right after
        // that read.
        EXPECT_EQ(QString::fromLatin1(c.frames), sim.sequence());
        const QStringList files = c.folderIsAFile ? QStringList() : backupFiles(folder);
        ASSERT_EQ(c.backups, files.size());
        // One expected text per case: saved, naming the file's path; failed, naming the folder; or
        // skipped, for an invalid image.
        const QString expectedText = c.backups         ? backupSavedText(o.backupPath)
                                     : c.folderIsAFile ? backupFailedText(folder)
                                                       : backupSkippedText();
        const auto shown = std::find_if(ui.label.entries.begin(), ui.label.entries.end(),
                                        [&](const auto& e) { return e.text == expectedText; });
        ASSERT_NE(shown, ui.label.entries.end());
        // Blue for a saved backup, Black for a skipped one, and Red for a failure.
        EXPECT_EQ(c.backupColour, shown->colour);
        EXPECT_EQ(expectedText, ui.lastText) << "kept after the write's texts";
        if (!c.backups) continue;
        EXPECT_EQ(files[0], o.backupPath);
        EXPECT_TRUE(files[0].contains(QStringLiteral("356938035643809"))) << "the IMEI of the device check";
        ConfigurationStore kept;
        ASSERT_EQ(ConfigFileResult::Loaded, LoadConfigFile(kept, o.backupPath));
        // Before the write the simulator held the default image, so the backup must hold that
        // image, not the changed store that was written.
        EXPECT_TRUE(std::equal(DefaultImage().begin(), DefaultImage().end(), kept.data()))
            << "the controller's image from before the write";
    }
}

// The password is the nine-byte text at offset 20. The version tag is filled with 0x77 so that the
// default tag sent on the line can be told apart from the store's tag.
TEST(DeviceCommands, ProgrammingWritesTheImageAndTheDefaultTagAndReportsOnTheLabel) {
    Sim sim;
    ConfigurationStore store = defaultStore();
    writeTextField(store.data() + 20, 9, QStringLiteral("pass1234"));
    std::fill_n(store.versionTag(), ConfigurationStore::VersionTagSize, 0x77);
    RecordingFrontEnd ui;
    // {true, true} clears the modes and restarts, so 08, 09 and 10 all go out.
    ASSERT_TRUE(DeviceCommands(linkTo(sim.process), store, ui).program({true, true}).ok());
    EXPECT_EQ(QStringLiteral("Перезагрузка устройства инициированна"), ui.label.caption());
    EXPECT_EQ(StatusSink::Blue, ui.label.colour());
    EXPECT_EQ(ConfigurationStore::VersionTagSize, ui.label.progressMaximum);
    sim.process.stop();
    // The login carries the eight characters of pass1234 and a terminating zero, nine bytes in
    // all.
    EXPECT_EQ(QStringList{QStringLiteral("70 61 73 73 31 32 33 34 00")}, payloadsOf(sim.log, 0x11))
        << "the image's password, presented before the first write";
    EXPECT_EQ(QStringList{QStringLiteral("00 00 00 00 0a 00 00 00 40 40 40 40 40 40 40 00")},
              payloadsOf(sim.log, 0x08))
        << "the default tag at address 0, whatever the store held";
}

// Hardware 12.02 and 13.02 refuse a type-1 connection, while 13.03 accepts it. A store with no
// such connection passes on 12.02.
TEST(DeviceCommands, ControllersWithoutCsdRefuseAPathorixConnectionBeforeAnyWrite) {
    struct Case {
        const char* hardware;
        int pathorix; // connection of type 1, 0 for none
        bool refused;
    };
    const Case cases[] = {{"12.02", 3, true}, {"13.02", 8, true}, {"12.02", 0, false}, {"13.03", 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hardware) + " connection " + std::to_string(c.pathorix));
        Sim sim({QStringLiteral("--hw"), QString::fromLatin1(c.hardware)});
        ConfigurationStore store = defaultStore();
        // Type 1 is the connection type that the expected warning calls Pathorix.
        if (c.pathorix) setConnectionType(store, c.pathorix, 1);
        RecordingFrontEnd ui;
        const CommandOutcome o = DeviceCommands(linkTo(sim.process), store, ui).program({false, true});
        if (!c.refused) {
            EXPECT_TRUE(o.ok());
            EXPECT_TRUE(ui.warnings.empty());
            continue;
        }
        EXPECT_EQ(CommandOutcome::CsdRefused, o.kind);
        EXPECT_EQ(QStringLiteral("05"), sim.sequence()) << "nothing written, no password";
        ASSERT_EQ(1u, ui.warnings.size());
        EXPECT_EQ(QStringLiteral("Проверка конфигурации"), ui.warnings[0].first);
        EXPECT_EQ(
            QStringLiteral("Контроллер аппаратной версии %1 не поддерживает функцию передачи данных CSD.\n"
                           "На вкладке \"Соединение %2\", установите параметр \"Тип соединения\" в "
                           "состояние отличное от \"Pathorix\".")
                .arg(QLatin1String(c.hardware))
                .arg(c.pathorix),
            ui.warnings[0].second);
        // The front end is sent to the node numbered one past the offending connection: connection
        // 3 selects node 4, and connection 8 selects node 9.
        EXPECT_TRUE(ui.calls.contains(QStringLiteral("node %1").arg(c.pathorix + 1)));
    }
}

// Byte 100 is changed first to show that an invalid image replaces the whole store with the
// defaults, the user's change included.
TEST(DeviceCommands, ReadingAnInvalidImageLoadsTheDefaultsAndSaysSoInRed) {
    Sim sim({QStringLiteral("--invalid-image")});
    ConfigurationStore store = defaultStore();
    store.data()[100] ^= 0xFF; // something the user had changed
    RecordingFrontEnd ui;
    EXPECT_EQ(CommandOutcome::InvalidImage, DeviceCommands(linkTo(sim.process), store, ui).read().kind);
    EXPECT_TRUE(std::equal(DefaultImage().begin(), DefaultImage().end(), store.data()));
    EXPECT_EQ(invalidImageText(), ui.label.caption());
    EXPECT_EQ(StatusSink::Red, ui.label.colour());
    EXPECT_TRUE(ui.calls.contains(QStringLiteral("defaults")));
    EXPECT_EQ(QStringLiteral("Контроллер не содержит достоверную конфигурацию.\nНастройте параметры как "
                             "необходимо и запрограммируйте конфигурацию."),
              invalidImageText());
}

// Byte 0 and the version text in bytes 1-8 are checked, and byte 9 is not. Byte 0 set to 2 fails,
// a different last digit at byte 7 fails, and a character at byte 8, where the text must end,
// fails.
TEST(DeviceCommands, ValidityLooksAtByteZeroAndTheVersionTextUpToItsEnd) {
    auto image = DefaultImage();
    EXPECT_TRUE(imageValid(image));
    image[9] = 0x55; // beyond the eight version bytes
    EXPECT_TRUE(imageValid(image));
    image = DefaultImage();
    image[0] = 2;
    EXPECT_FALSE(imageValid(image));
    image = DefaultImage();
    image[7] = '3'; // "v.01.03"
    EXPECT_FALSE(imageValid(image));
    image = DefaultImage();
    image[8] = 'x'; // one character more than "v.01.02"
    EXPECT_FALSE(imageValid(image));
}

// A silence fault from request 12 makes the read fail partway. The store keeps the user's change,
// and the red caption is the failure's text, not the invalid-image text.
TEST(DeviceCommands, AFailedReadLeavesTheStoreAndItsRedText) {
    Sim sim({QStringLiteral("--fault"), QStringLiteral("silent:12:0")});
    ConfigurationStore store = defaultStore();
    store.data()[100] ^= 0xFF;
    const ConfigurationStore before = store;
    RecordingFrontEnd ui;
    EXPECT_EQ(CommandOutcome::OperationFailed, DeviceCommands(linkTo(sim.process), store, ui).read().kind);
    EXPECT_EQ(before.bytes, store.bytes);
    EXPECT_NE(invalidImageText(), ui.label.caption());
    EXPECT_EQ(StatusSink::Red, ui.label.colour());
}

TEST(DeviceCommands, CompareSaysWhetherTheImagesMatchAndHandsBackTheControllers) {
    Sim sim;
    ConfigurationStore store = defaultStore();
    RecordingFrontEnd ui;
    DeviceCommands commands(linkTo(sim.process), store, ui);
    // The images match: the caption is blue, and the plain read text never shows during a compare.
    EXPECT_TRUE(commands.compare().ok());
    EXPECT_EQ(QStringLiteral("Данные в памяти контроллера аналогичны текущим"), ui.label.caption());
    EXPECT_EQ(StatusSink::Blue, ui.label.colour());
    for (const auto& e : ui.label.entries)
        EXPECT_NE(QStringLiteral("Данные считаны"), e.text) << "the plain read text never shows";

    store.data()[4000] ^= 0x01;
    // compare fills this with the controller's image. It starts zeroed, so the equality check
    // below proves that compare wrote it.
    std::array<std::uint8_t, ConfigurationStore::ImageSize> theirs{};
    EXPECT_EQ(CommandOutcome::Different, commands.compare(&theirs).kind);
    EXPECT_EQ(QStringLiteral("Данные в памяти контроллера отличаются от текущих"), ui.label.caption());
    EXPECT_EQ(StatusSink::Red, ui.label.colour());
    EXPECT_TRUE(std::equal(theirs.begin(), theirs.end(), DefaultImage().begin()));
    // Two compares, each a device check followed by a full read. No login goes out.
    EXPECT_EQ(QStringLiteral("05 07x21 05 07x21"), sim.sequence());
}

TEST(DeviceCommands, FactoryResetWaitsForAProtectedControllerAndGivesUpWhenTheWaitFails) {
    // completes is the value the front end's reset wait returns.
    struct Case {
        const char* name;
        QStringList sim;
        bool completes;
        const char* frames;
        CommandOutcome::Kind outcome;
        const char* calls;
    };
    // In the protected cases the simulator has a password, so the command waits. Polling runs
    // during the wait ('start wait stop'), and the reset then goes through. If the wait fails,
    // only 05 11 went out and the outcome is Cancelled.
    const Case cases[] = {
        {"unprotected",
         {},
         true,
         "05 11 06x21 07x21 08 09 0f",
         CommandOutcome::Done,
         "stop root disable enable start"},
        {"protected",
         {QStringLiteral("--password"), QStringLiteral("abc"), QStringLiteral("--reset-wait-s"),
          QStringLiteral("1")},
         true,
         "05 11 06x21 07x21 08 09 0f",
         CommandOutcome::Done,
         "stop root disable start wait stop enable start"},
        {"protected, link lost during the wait",
         {QStringLiteral("--password"), QStringLiteral("abc")},
         false,
         "05 11",
         CommandOutcome::Cancelled,
         "stop root disable start wait enable"},
        // A login that got no answer says nothing about protection: no wait, nothing written.
        {"no answer to the login",
         {QStringLiteral("--fault"), QStringLiteral("silent:2:0")},
         true,
         "05 11x3",
         CommandOutcome::PasswordRefused,
         "stop root disable enable start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim(c.sim);
        ConfigurationStore store = defaultStore();
        store.data()[100] ^= 0xFF;
        // The store's own password is not what the reset logs in with: its first login carries the
        // empty password.
        writeTextField(store.data() + 20, 9, QStringLiteral("abc"));
        RecordingFrontEnd ui;
        ui.resetCompletes = c.completes;
        // The front end's wait lasts 1.5 s, while the simulator's own reset wait in the protected
        // case is 1 s.
        ui.resetWaitMs = 1500;
        EXPECT_EQ(c.outcome, DeviceCommands(linkTo(sim.process), store, ui).factoryReset().kind);
        EXPECT_EQ(QString::fromLatin1(c.frames), sim.sequence());
        EXPECT_EQ(QString::fromLatin1(c.calls), ui.calls.join(QLatin1Char(' ')));
        const QStringList logins = payloadsOf(sim.log, 0x11);
        ASSERT_FALSE(logins.isEmpty());
        EXPECT_EQ(QStringLiteral("00 00 00 00 00 00 00 00 00"), logins[0]) << "the empty password";
        if (c.outcome == CommandOutcome::Done) {
            // A completed reset leaves the default image in the store, replacing both the byte 100
            // change and the password.
            EXPECT_TRUE(std::equal(DefaultImage().begin(), DefaultImage().end(), store.data()));
        }
    }
}

TEST(DeviceCommands, ClockTextsAreCheckedFieldByFieldBeforeAnythingIsSent) {
    struct Case {
        const char* text;
        ClockError error;
        const char* message;
    };
    // A clock text is day.month.year hour:minute:second, and each field is read as a number.
    const Case cases[] = {
        {"32.01.15 10:00:00", ClockError::Day, "Не верно установлено число"},
        {"31.13.15 10:00:00", ClockError::Month, "Не верно установлен месяц"},
        {"00.00.00 24:00:00", ClockError::Hour, "Не верно установлены часы"},
        {"01.01.15 23:60:00", ClockError::Minute, "Не верно установлены минуты"},
        {"99.99.99 99:99:99", ClockError::Day, "Не верно установлено число"}, // the first violation only
        {"31.12.99 23:59:99", ClockError::None, ""},                          // seconds are not checked
        {" 1. 2. 3  4: 5: 6", ClockError::None, ""},                          // blanks before digits
        {"  .  .     :  :  ", ClockError::None, ""},                          // no digits read as 0
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(c.error, validateClockText(text)) << c.text;
        EXPECT_EQ(QString::fromUtf8(c.message), clockErrorText(c.error)) << c.text;
    }
    // The payload runs year, month, day, hour, minute, second. '31.12.99 23:59:99' gives 99, 12,
    // 31, 23, 59, 99, with the 99 seconds kept as they are.
    EXPECT_EQ((ClockPayload{99, 12, 31, 23, 59, 99}), clockPayload(QStringLiteral("31.12.99 23:59:99")));
    EXPECT_EQ((ClockPayload{3, 2, 1, 4, 5, 6}), clockPayload(QStringLiteral(" 1. 2. 3  4: 5: 6")));
    // 260 mod 256 = 4.
    EXPECT_EQ(4, clockField(QStringLiteral("260"), 0)) << "modulo 256";
    // Formats a date and time as dd.MM.yy HH:mm:ss with leading zeros.
    EXPECT_EQ(QStringLiteral("09.03.26 07:05:01"), clockText(QDateTime({2026, 3, 9}, {7, 5, 1})));
}

TEST(DeviceCommands, ClockAndControlCommandsSendTheirPayloadAndShowTheirTextHidden) {
    struct Case {
        const char* name;
        std::function<CommandOutcome(DeviceCommands&)> command;
        const char* frames;
        int command_;
        const char* payload;
    };
    // The clock payload is the six numbers in hex: 99 = 63, 12 = 0c, 31 = 1f, 23 = 17, 59 = 3b.
    // The clock goes out without a login (05 0d), while every control command logs in first.
    const Case cases[] = {
        {"clock",
         [](DeviceCommands& c) { return c.setClock(clockPayload(QStringLiteral("31.12.99 23:59:99"))); },
         "05 0d", 0x0d, "63 0c 1f 17 3b 63"},
        {"relay 2 on", [](DeviceCommands& c) { return c.control(switchOutput(1, true)); }, "05 11 14", 0x14,
         "02 01 01"},
        {"output 5 off", [](DeviceCommands& c) { return c.control(switchOutput(6, false)); }, "05 11 14",
         0x14, "02 06 02"},
        {"scenario 14 on output 5", [](DeviceCommands& c) { return c.control(runScenario(6, 13)); },
         "05 11 14", 0x14, "02 06 10"},
        {"arm", [](DeviceCommands& c) { return c.control(modeCommand(ControlArm)); }, "05 11 14", 0x14,
         "00 00 00"},
        {"observe", [](DeviceCommands& c) { return c.control(modeCommand(ControlObserve)); }, "05 11 14",
         0x14, "01 00 00"},
        {"protect", [](DeviceCommands& c) { return c.control(modeCommand(ControlProtect)); }, "05 11 14",
         0x14, "03 00 00"},
        {"input 16", [](DeviceCommands& c) { return c.control(simulateInput(15)); }, "05 11 14", 0x14,
         "04 0f 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        ConfigurationStore store = defaultStore();
        RecordingFrontEnd ui;
        DeviceCommands commands(linkTo(sim.process), store, ui);
        EXPECT_TRUE(c.command(commands).ok());
        EXPECT_EQ(QString::fromLatin1(c.frames), sim.sequence());
        // Exactly one request carries this command's code and the case's payload. A switch sends
        // 02, the output index, then 01 for on or 02 for off. A mode command sends its code and
        // two zero bytes. Simulating input 16 sends 04 0f 00, index 15 counted from 0.
        EXPECT_EQ(QStringList{QString::fromLatin1(c.payload)}, payloadsOf(sim.log, c.command_));
        EXPECT_EQ(QStringLiteral("Данные переданы"), ui.hidden.caption());
        EXPECT_EQ(ui.hidden.caption(), ui.lastText);
        EXPECT_EQ(QStringLiteral("stop disable enable start"), ui.calls.join(QLatin1Char(' ')))
            << "the root page is not selected";
    }
}

TEST(DeviceCommands, ImeiAndSystemParameters) {
    // The simulator reports this IMEI, and readImei hands it to the front end after an 'IMEI: '
    // prefix.
    Sim sim({QStringLiteral("--imei"), QStringLiteral("123456789012345")});
    ConfigurationStore store = defaultStore();
    RecordingFrontEnd ui;
    DeviceCommands commands(linkTo(sim.process), store, ui);
    EXPECT_TRUE(commands.readImei().ok());
    EXPECT_EQ(QStringLiteral("IMEI: 123456789012345"), ui.imei);

    // The bytes are set to 1, 2, 3 and so on, so each position is checked after the round trip.
    for (int i = 0; i < ConfigurationStore::SysParSize; ++i)
        store.sysParBlock()[i] = std::uint8_t(i + 1);
    EXPECT_TRUE(commands.programSysParams().ok());
    // Zeroed in the store, so the read must bring every byte back from the controller.
    std::fill_n(store.sysParBlock(), ConfigurationStore::SysParSize, 0);
    EXPECT_TRUE(commands.readSysParams().ok());
    for (int i = 0; i < ConfigurationStore::SysParSize; ++i)
        EXPECT_EQ(i + 1, store.sysParBlock()[i]);
    // Three commands, each starting with the device check and a login: 05 11 for the IMEI, 05 11
    // 12 13 for the write, and 05 11 13 for the read.
    EXPECT_EQ(QStringLiteral("05 11 05 11 12 13 05 11 13"), sim.sequence());
}

// No password given: the commands that log in ask before an empty one goes out, and send nothing more when
// the answer is no; the factory reset presents it on purpose; a read needs no login.
TEST(DeviceCommands, AnEmptyPasswordGoesOutOnlyWhenTheUserAsksForIt) {
    // questions is the number of times the front end should be asked to confirm an empty login.
    struct Case {
        const char* name;
        std::function<CommandOutcome(DeviceCommands&)> command;
        bool answer;
        const char* frames;
        CommandOutcome::Kind outcome;
        int questions;
    };
    const auto restart = [](DeviceCommands& c) { return c.restart(); };
    const auto control = [](DeviceCommands& c) { return c.control(modeCommand(ControlArm)); };
    // The store has no password. Every command that logs in asks once and, given a no, sends only
    // 05. A read sends no login, and the factory reset logs in with the empty password without
    // asking.
    const Case cases[] = {
        {"restart, no", restart, false, "05", CommandOutcome::NoPassword, 1},
        {"restart, yes", restart, true, "05 11 10", CommandOutcome::Done, 1},
        {"program, no", [](DeviceCommands& c) { return c.program({}); }, false, "05",
         CommandOutcome::NoPassword, 1},
        {"control, no", control, false, "05", CommandOutcome::NoPassword, 1},
        {"imei, no", [](DeviceCommands& c) { return c.readImei(); }, false, "05", CommandOutcome::NoPassword,
         1},
        {"system parameters, no", [](DeviceCommands& c) { return c.readSysParams(); }, false, "05",
         CommandOutcome::NoPassword, 1},
        {"read", [](DeviceCommands& c) { return c.read(); }, false, "05 07x21", CommandOutcome::Done, 0},
        {"factory reset", [](DeviceCommands& c) { return c.factoryReset(); }, false,
         "05 11 06x21 07x21 08 09 0f", CommandOutcome::Done, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim sim;
        ASSERT_TRUE(sim.process.started());
        ConfigurationStore store = defaultStore();
        RecordingFrontEnd ui;
        ui.emptyLoginAnswer = c.answer;
        DeviceCommands commands(linkTo(sim.process), store, ui);
        const CommandOutcome o = c.command(commands);
        EXPECT_EQ(c.outcome, o.kind);
        // Only the restart answered yes and the factory reset send a login (an '11 ' in their
        // frames), so only they report an empty password as taken.
        EXPECT_EQ(c.questions, ui.emptyLoginQuestions);
        EXPECT_EQ(QString::fromLatin1(c.frames), sim.sequence());
        if (c.outcome == CommandOutcome::NoPassword) {
            EXPECT_EQ(noPasswordText(), ui.label.caption());
            EXPECT_EQ(StatusSink::Red, ui.label.colour());
        }
        // An empty password that was taken (the factory reset's own too) tells that the controller has none.
        EXPECT_EQ(QString::fromLatin1(c.frames).contains(QStringLiteral("11 ")) ? 1 : 0,
                  ui.emptyLoginsAccepted);
    }

    // A password given goes out without a question, a read included.
    Sim sim({QStringLiteral("--password"), QStringLiteral("secret1")});
    ConfigurationStore store = defaultStore();
    // The store's password matches the simulator's, so even the read logs in (05 11 07x21), and no
    // question is asked.
    writeTextField(store.data() + 20, 9, QStringLiteral("secret1"));
    RecordingFrontEnd ui;
    DeviceCommands commands(linkTo(sim.process), store, ui);
    EXPECT_TRUE(commands.read().ok());
    EXPECT_TRUE(commands.restart().ok());
    EXPECT_EQ(0, ui.emptyLoginQuestions);
    EXPECT_EQ(QStringLiteral("05 11 07x21 05 11 10"), sim.sequence());
}
