#pragma once

#include "commands/CommandFrontEnd.h"
#include "files/SafeWrite.h"
#include "link/DeviceCheck.h"
#include "link/LinkContext.h"
#include "link/TReadData.h"
#include "store/ConfigurationStore.h"

#include <array>
#include <cstdint>
#include <optional>

namespace qrx {

// What an interrupted command leaves behind, which its last words say.
enum class Interruption {
    ReadStopped,         // a read: nothing of it is kept
    NothingWritten,      // the controller is as it was
    PartlyWritten,       // the controller is only partly programmed (written, verified, restarted): program
                         // it again
    FactoryPartlyWritten // the factory configuration is only partly written: restore it again
};
QString interruptedText(Interruption what);

// How a command ended, for front ends that say more than the status text (qrxctl's exit codes).
struct CommandOutcome {
    enum Kind {
        Done,
        NoAnswer,           // the identity read failed
        UnsupportedDevice,  // another model answered
        UnsupportedVersion, // a firmware the tool does not know
        CsdRefused,         // the configuration asks for CSD of a controller that lacks it
        PasswordRefused,    // the login failed
        OperationFailed,    // an exchange after the login failed
        Different,          // compare: the controller holds another image
        InvalidImage,       // read: the controller holds no valid configuration; the store has the defaults
        Cancelled,          // factory reset: the wait was cancelled or the link lost
        BackupFailed,       // program: the backup asked for could not be written; nothing was written
        NoPassword,         // no password was given and the user did not ask for an empty login
        Interrupted,        // asked to stop (a signal): it stopped between two frames, see `interruption`
    };
    Kind kind = Done;
    LinkFailure failure; // the failing operation's reason (NoAnswer, PasswordRefused, OperationFailed)
    // The text the failing operation showed: the command's last word, whatever ran after the failure (a
    // reconfigure runs after a failed write).
    QString message;
    Interruption interruption = Interruption::NothingWritten;
    IdentityRecord identity; // what answered the device check
    QString backupPath;      // program: where the controller's image was saved before the write
    bool ok() const { return kind == Done; }
};

struct ProgramOptions {
    ProgramOptions(bool clear = false, bool restartAfter = true, QString folder = {})
        : clearSaveArea(clear), restart(restartAfter), backupFolder(std::move(folder)) {}
    bool clearSaveArea;   // also rewrite the version tag (clears the controller's saved modes)
    bool restart;         // restart afterwards; without, the controller is told to reconfigure
    QString backupFolder; // when set, the controller's image is saved there before the first write
};

// The text the read shows in red when the controller holds no valid configuration.
QString invalidImageText();
// The texts of the backup taken before programming: saved (and where), skipped for an invalid image, failed.
QString backupSavedText(const QString& path);
QString backupSkippedText();
// With the reason, when one is known (a link under the backup's name); a missing folder is named alone.
QString backupFailedText(const QString& folder, FileProblem problem = FileProblem::None);
// Why a command that must log in did not, when no password was given and the user did not ask for an
// empty one: the status text, and the question that asks for it.
QString noPasswordText();
QString emptyLoginQuestion();
QString emptyLoginCaption();
// Whether an image read from a controller is a configuration: byte 0 and the version text at bytes 1..8
// must be those of the factory image.
bool imageValid(std::span<const std::uint8_t, ConfigurationStore::ImageSize> image);

using ControlPayload = std::array<std::uint8_t, 3>;
using ClockPayload = std::array<std::uint8_t, 6>;

// The command sequences that exchange with the controller, one implementation for the window and qrxctl.
// Each runs its transfer workers one after another on the calling thread, which keeps dispatching its
// events (but no user input) while it waits, and reports through the front end.
class DeviceCommands {
public:
    DeviceCommands(LinkContext link, ConfigurationStore& store, CommandFrontEnd& frontEnd);

    // Writes the image (and, if asked, the version tag), verifies it, and restarts or reconfigures.
    CommandOutcome program(const ProgramOptions& options);
    // Reads the image into the store; an invalid one is replaced by the defaults (InvalidImage).
    CommandOutcome read();
    // Compares the store's image with the controller's; no password is presented. `controllerImage`
    // receives what the controller holds when the whole image was read.
    CommandOutcome
    compare(std::array<std::uint8_t, ConfigurationStore::ImageSize>* controllerImage = nullptr);
    CommandOutcome restart();
    // Restores the factory configuration; a protected controller first clears its password itself.
    CommandOutcome factoryReset();
    CommandOutcome setClock(const ClockPayload& payload);
    // Reads the identity and presents the password; the IMEI goes to the front end.
    CommandOutcome readImei();
    CommandOutcome control(const ControlPayload& payload);
    // The system-parameter block (area 5), with the page's own label and without touching the actions.
    CommandOutcome readSysParams();
    CommandOutcome programSysParams();

    // The hardware version the last device check read ("12.02"), as the identity display shows it.
    QString hardwareVersion() const;

private:
    // Where the command reports and what an interruption leaves: the words for a controller it has not yet
    // written to, and for one it has. Every command says so first.
    void expect(StatusSink& label, Interruption unchanged = Interruption::NothingWritten,
                Interruption written = Interruption::PartlyWritten);
    // The command stops where the line stopped, and says what the controller now holds.
    void interrupted(CommandOutcome& outcome);
    // Tells the controller to take what it holds, whatever the writes before did. After a failure its
    // progress and success do not take the failure's place as the command's last word.
    void reconfigure(CommandOutcome& outcome);
    // Stops polling, shows the root page, disables the commands and checks the device.
    bool begin(CommandOutcome& outcome, StatusSink& label, bool showRoot = true);
    void finish();
    // The restart frame, the no-device identity, and RestartTimer re-armed for the controller to come back.
    void restartController(CommandOutcome& outcome, StatusSink& label);
    bool checkDevice(CommandOutcome& outcome, StatusSink& label);
    // Presents the store's password. An empty one goes out only when the front end confirms that the user
    // wants exactly that (or `emptyOnPurpose`, the factory reset's own login).
    bool login(CommandOutcome& outcome, StatusSink& label, bool emptyOnPurpose = false);
    bool hasPassword() const;
    bool checkCsdSupport(CommandOutcome& outcome);
    int run(CommandOutcome* outcome, StatusSink& label, StatusSink* bar, OperationKind kind, int area,
            std::uint8_t* data, int count);
    // Reads the controller's image and saves it in `folder`; false (and the outcome failed) when a valid
    // image could not be read or saved.
    bool backUp(CommandOutcome& outcome, StatusSink& label, const QString& folder);
    int writeImage(CommandOutcome& outcome, StatusSink& label);
    int writeVersionTag(CommandOutcome& outcome, StatusSink& label);
    CommandOutcome shortCommand(OperationKind kind, std::uint8_t* data, int count, bool presentPassword);

    LinkContext link_;
    ConfigurationStore& store_;
    CommandFrontEnd& ui_;
    IdentityRecord identity_;
    StatusSink* label_ = nullptr;
    Interruption unchanged_ = Interruption::NothingWritten, written_ = Interruption::PartlyWritten;
    bool wrote_ = false; // a block write of this command reached the controller
};

} // namespace qrx
