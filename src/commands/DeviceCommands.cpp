/*
 * Runs the controller commands (program, read, compare, restart, factory reset, clock, control,
 * IMEI and the system parameters) as sequences of link operations on the configuration store. Each
 * exchange goes through run(), which builds a TReadData worker and records the first failure in
 * the command's CommandOutcome. A public command first calls expect() to name its label and
 * interruption texts. It then calls begin() (stop polling, disable commands, check the device) and
 * usually login(), and ends with finish(); the exceptions are a sent restart, which leaves that to
 * the restart timer, and the system-parameter commands, which only stop and start polling. wrote_
 * remembers whether any block write reached the controller, so that a stop is reported as partly
 * written or as nothing changed.
 */
#include "commands/DeviceCommands.h"

#include "files/Backups.h"

#include "layout/CsdCheck.h"
#include "layout/ImageLayout.h"
#include "layout/TreeNodes.h"
#include "link/IdentityTexts.h"
#include "link/Interruption.h"
#include "store/DefaultImage.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QDir>

#include <algorithm>
#include <cstring>
#include <memory>

namespace qrx {

namespace {

constexpr int ImageArea = AreaImage;

// Passes an operation's texts on, except the plain "read" success: a comparison reads the controller's
// image and then says itself whether it matched.
class ComparingSink : public StatusSink {
public:
    ComparingSink(StatusSink& target, QString readText) : target_(target), readText_(std::move(readText)) {}
    void ShowStatus(const QString& text, Colour colour) override {
        // Only the blue text equal to the read message is dropped; red failures and every other
        // text still reach the target.
        if (colour == Blue && text == readText_) return;
        target_.ShowStatus(text, colour);
    }
    void setCaption(const QString& text) override { target_.setCaption(text); }
    QString caption() const override { return target_.caption(); }
    // Progress is passed through, so the bar still moves while a comparison or backup reads.
    void setProgressMaximum(int m) override { target_.setProgressMaximum(m); }
    void setProgressPosition(int p) override { target_.setProgressPosition(p); }

private:
    StatusSink& target_;
    QString readText_;
};

// Where a step reports that runs after a failure: its own failure still shows, its progress and success
// texts do not, so the failure before it stays the last word.
class FollowUpSink : public StatusSink {
public:
    explicit FollowUpSink(StatusSink& target) : target_(target) {}
    void ShowStatus(const QString& text, Colour colour) override {
        if (colour == Red) target_.ShowStatus(text, colour);
    }
    // The caption is not replaced, so the target still holds the earlier failure's text; run()
    // does not copy it again, because the outcome is no longer ok.
    void setCaption(const QString&) override {}
    QString caption() const override { return target_.caption(); }

private:
    StatusSink& target_;
};

} // namespace

QString interruptedText(Interruption what) {
    switch (what) {
    case Interruption::ReadStopped:
        return translated("Чтение прервано, считанные данные не сохранены");
    case Interruption::NothingWritten:
        // NothingWritten falls through to the general text after the switch, which also answers
        // any value outside the cases.
        break;
    case Interruption::PartlyWritten:
        return translated("Программирование прервано: контроллер запрограммирован не полностью, "
                          "запрограммируйте его снова");
    case Interruption::FactoryPartlyWritten:
        return translated("Восстановление заводской конфигурации прервано: контроллер записан не полностью, "
                          "повторите восстановление");
    }
    return translated("Команда прервана, в контроллер ничего не записано");
}

QString invalidImageText() {
    return translated("Контроллер не содержит достоверную конфигурацию.\nНастройте параметры как "
                      "необходимо и запрограммируйте конфигурацию.");
}

QString backupSavedText(const QString& path) {
    return translated("Резервная копия конфигурации контроллера сохранена: %1")
        .arg(QDir::toNativeSeparators(path));
}

QString backupSkippedText() {
    return translated("Контроллер не содержит достоверную конфигурацию, резервная копия не сохранена.");
}

QString backupFailedText(const QString& folder, FileProblem problem) {
    // The text names the folder: one that is missing (could not be made) needs no reason of its own.
    const bool named = problem == FileProblem::None || problem == FileProblem::MissingFolder;
    // The reason starts with a space so that it follows the sentence's period; for None or
    // MissingFolder it is empty and the text goes straight on to the cancellation.
    const QString reason = named ? QString() : QLatin1Char(' ') + fileProblemText(problem);
    return translated("Не удалось сохранить резервную копию в %1.%2 Программирование отменено.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

QString noPasswordText() {
    return translated("Административный пароль не задан, команда не выполнена");
}

QString emptyLoginCaption() {
    return translated("Административный пароль");
}

QString emptyLoginQuestion() {
    return translated("Административный пароль не задан (страница \"Общие параметры соединений\"). "
                      "Контроллеру будет передан пустой пароль. Контроллер, защищенный паролем, в ответ "
                      "начнет сброс своего пароля, как при восстановлении заводской конфигурации.\n\n"
                      "Передать пустой пароль?");
}

bool imageValid(std::span<const std::uint8_t, ConfigurationStore::ImageSize> image) {
    const auto& factory = DefaultImage();
    const FieldGroup& header = layout::header();
    const Field& format = header.at("FormatNumber");
    // Both tests compare against the factory image: the format number bits first, then the version
    // text.
    if (readBits(image.data(), format) != readBits(factory.data(), format)) return false;
    // The version text ("v.01.02"), compared up to its terminating zero.
    const Field& version = header.at("FormatVersion");
    // strncmp stops at the first zero in either text, so bytes after the version's terminator are
    // not compared; at most the field's size is read.
    return std::strncmp(reinterpret_cast<const char*>(image.data() + version.offset),
                        reinterpret_cast<const char*>(factory.data() + version.offset), version.size) == 0;
}

DeviceCommands::DeviceCommands(LinkContext link, ConfigurationStore& store, CommandFrontEnd& frontEnd)
    : link_(std::move(link)), store_(store), ui_(frontEnd), identity_(NoDeviceIdentity()) {}

QString DeviceCommands::hardwareVersion() const {
    return identityTexts(identity_).hardware;
}

int DeviceCommands::run(CommandOutcome* outcome, StatusSink& label, StatusSink* bar, OperationKind kind,
                        int area, std::uint8_t* data, int count) {
    std::unique_ptr<TReadData> worker;
    // Block operations take the bar, the area and a start of 0; the others (login, reconfigure,
    // restart, clock, control) take only the label and the payload.
    if (kind == OpReadArea || kind == OpWriteArea || kind == OpCompareArea)
        worker = std::make_unique<TReadData>(&label, bar, link_.port, 0, count, data, area, kind);
    else
        worker = std::make_unique<TReadData>(&label, link_.port, count, data, kind);
    attach(*worker, link_);
    const int r = worker->execute();
    // A partial write counts as written too, so that a stop after it is reported with the written_
    // interruption rather than the unchanged one.
    if (kind == OpWriteArea && (r == 0 || worker->failure().written > 0)) wrote_ = true;
    // Only the first failure is kept: once the outcome is not ok, later steps (for example the
    // reconfigure after a failed write) leave its kind, failure and message alone. The message is
    // the label's caption, which the worker has just set.
    if (r != 0 && outcome && outcome->ok()) {
        if (worker->failure().message == LinkFailure::Interrupted) {
            interrupted(*outcome);
        } else {
            outcome->kind = CommandOutcome::OperationFailed;
            outcome->failure = worker->failure();
            outcome->message = label.caption();
        }
    }
    return r;
}

void DeviceCommands::expect(StatusSink& label, Interruption unchanged, Interruption written) {
    label_ = &label;
    unchanged_ = unchanged;
    written_ = written;
    // Resetting wrote_ here makes each command judge a stop by its own writes only.
    wrote_ = false;
}

void DeviceCommands::interrupted(CommandOutcome& outcome) {
    outcome.kind = CommandOutcome::Interrupted;
    outcome.failure = {};
    outcome.failure.message = LinkFailure::Interrupted;
    // For example, a read command passes ReadStopped as unchanged_, so a stop there gives the
    // read's text whatever wrote_ holds.
    outcome.interruption = wrote_ ? written_ : unchanged_;
    outcome.message = interruptedText(outcome.interruption);
    if (label_) label_->ShowStatus(outcome.message, StatusSink::Red);
}

void DeviceCommands::reconfigure(CommandOutcome& outcome) {
    // After a stop nothing more is sent; after a failure the step reports through FollowUpSink, so
    // only its own failure would replace the earlier one on the label.
    if (outcome.kind == CommandOutcome::Interrupted) return;
    std::uint8_t zero = 0;
    FollowUpSink afterFailure(ui_.hiddenStatus());
    run(&outcome, outcome.ok() ? ui_.hiddenStatus() : afterFailure, nullptr, OpReconfigure, 0, &zero, 1);
}

bool DeviceCommands::checkDevice(CommandOutcome& outcome, StatusSink& label) {
    // The identity is reset before each check so that one from an earlier command never outlives a
    // failed check.
    identity_ = NoDeviceIdentity();
    const auto display = [this](const IdentityRecord& r) { ui_.showIdentity(r); };
    const DeviceCheckResult result = CheckDevice(link_, label, display, &identity_, &outcome.failure);
    outcome.identity = identity_;
    outcome.message = label.caption();
    switch (result) {
    case DeviceCheckResult::Passed:
        // On a pass the message is cleared, since the label's caption then holds no complaint.
        outcome.message.clear();
        return true;
    case DeviceCheckResult::NoAnswer:
        // A stop during the check counts as an interruption, not as a silent controller.
        if (outcome.failure.message == LinkFailure::Interrupted)
            interrupted(outcome);
        else
            outcome.kind = CommandOutcome::NoAnswer;
        break;
    case DeviceCheckResult::UnsupportedDevice:
        outcome.kind = CommandOutcome::UnsupportedDevice;
        break;
    case DeviceCheckResult::UnsupportedVersion:
        outcome.kind = CommandOutcome::UnsupportedVersion;
        break;
    }
    return false;
}

bool DeviceCommands::begin(CommandOutcome& outcome, StatusSink& label, bool showRoot) {
    // Polling is stopped before the first exchange, and the root page is shown (storing the page
    // being left) before any block moves.
    ui_.stopPolling();
    if (showRoot) ui_.showRootPage();
    ui_.disableCommands();
    return checkDevice(outcome, label);
}

void DeviceCommands::finish() {
    ui_.enableCommands();
    ui_.startPolling();
}

bool DeviceCommands::hasPassword() const {
    // An empty stored password is one whose first byte is zero.
    return passwordBytes(store_)[0] != 0;
}

bool DeviceCommands::login(CommandOutcome& outcome, StatusSink& label, bool emptyOnPurpose) {
    std::array<std::uint8_t, 9> payload =
        emptyOnPurpose ? std::array<std::uint8_t, 9>{} : passwordBytes(store_);
    const bool empty = payload[0] == 0;
    // Without a stored password the front end must confirm the empty login; a refusal ends the
    // command with NoPassword before any exchange.
    if (empty && !emptyOnPurpose && !ui_.confirmEmptyLogin()) {
        label.ShowStatus(noPasswordText(), StatusSink::Red);
        outcome.kind = CommandOutcome::NoPassword;
        return false;
    }
    if (run(&outcome, label, nullptr, OpLogin, 0, payload.data(), int(payload.size())) == 0) {
        // The deliberate empty login of a factory reset also reports an accepted empty password.
        if (empty) ui_.emptyLoginAccepted();
        return true;
    }
    // Only a failed exchange becomes PasswordRefused; a stop keeps its Interrupted kind.
    if (outcome.kind == CommandOutcome::OperationFailed) outcome.kind = CommandOutcome::PasswordRefused;
    return false;
}

bool DeviceCommands::checkCsdSupport(CommandOutcome& outcome) {
    const QString hardware = hardwareVersion();
    if (!hardwareLacksCsd(hardware)) return true;
    const int connection = firstPathorixConnection(store_.image());
    // Zero means the image has no such connection, so the hardware's lack does not matter.
    // Otherwise connection 2, for example, selects the page of connection index 1.
    if (connection == 0) return true;
    ui_.selectNode(layout::nodeOf(layout::PageKind::Connection, connection - 1)); // connections count from 1
    ui_.warning(translated("Проверка конфигурации"), csdWarningText(hardware, connection));
    outcome.kind = CommandOutcome::CsdRefused;
    return false;
}

int DeviceCommands::writeImage(CommandOutcome& outcome, StatusSink& label) {
    return run(&outcome, label, &label, OpWriteArea, ImageArea, store_.data(), ConfigurationStore::ImageSize);
}

int DeviceCommands::writeVersionTag(CommandOutcome& outcome, StatusSink& label) {
    // The controller always receives the default tag.
    store_.ResetVersionTag();
    return run(&outcome, label, &label, OpWriteArea, AreaVersionTag, store_.versionTag(),
               ConfigurationStore::VersionTagSize);
}

CommandOutcome DeviceCommands::program(const ProgramOptions& options) {
    CommandOutcome outcome;
    StatusSink& label = ui_.status();
    expect(label);
    // The order matters: the device check fills identity_ (used by the CSD test and the backup's
    // IMEI) before the login.
    if (!begin(outcome, label) || !checkCsdSupport(outcome) || !login(outcome, label)) {
        finish();
        return outcome;
    }
    if (!options.backupFolder.isEmpty() && !backUp(outcome, label, options.backupFolder)) {
        finish();
        return outcome;
    }
    int r = writeImage(outcome, label);
    // The version tag is written only when the image write succeeded and the options ask for it.
    if (r == 0 && options.clearSaveArea) r = writeVersionTag(outcome, label);
    if (!options.restart) {
        // The controller takes whatever it now holds, even after a failed write (not after a stop).
        reconfigure(outcome);
        finish();
        return outcome;
    }
    // With a restart asked for, a failed write ends the command without restarting and without a
    // reconfigure.
    if (r != 0) {
        finish();
        return outcome;
    }
    restartController(outcome, label);
    return outcome;
}

void DeviceCommands::restartController(CommandOutcome& outcome, StatusSink& label) {
    std::uint8_t zero = 0;
    // The payload is one zero byte, as for the reconfigure.
    run(&outcome, label, nullptr, OpRestart, 0, &zero, 1);
    // Stopped before the restart went out: the controller runs on, and so do polling and the commands.
    if (outcome.kind == CommandOutcome::Interrupted) {
        finish();
        return;
    }
    // The shown identity is cleared, because the controller that gave it is going away.
    ui_.showIdentity(NoDeviceIdentity());
    // The restarting controller does not answer: polling and the commands come back with the timer.
    ui_.rearmRestartTimer(3000);
}

bool DeviceCommands::backUp(CommandOutcome& outcome, StatusSink& label, const QString& folder) {
    std::array<std::uint8_t, ConfigurationStore::ImageSize> image;
    ComparingSink shown(label, link_.messages.value(MsgRead));
    // The read goes into a local array, so the store keeps the image about to be written; a failed
    // read has already filled the outcome through run().
    if (run(&outcome, shown, &shown, OpReadArea, ImageArea, image.data(), int(image.size())) != 0)
        return false;
    // The label's text is soon replaced by the write's; the backup's stays in the last-result panel.
    const auto say = [&](const QString& text, StatusSink::Colour colour) {
        label.ShowStatus(text, colour);
        ui_.lastResult(text);
    };
    if (!imageValid(image)) {
        // Nothing worth keeping: the controller's configuration is lost already, the write goes on.
        say(backupSkippedText(), StatusSink::Black);
        return true;
    }
    // The backup file is named with the IMEI of the identity the device check found.
    const FileOutcome<QString> saved = saveBackup(folder, image, identityTexts(identity_).imei);
    if (!saved.ok()) {
        outcome.kind = CommandOutcome::BackupFailed;
        say(backupFailedText(folder, saved.problem), StatusSink::Red);
        // Returning false makes program() finish before any write, so a failed backup leaves the
        // controller as it was.
        return false;
    }
    outcome.backupPath = saved.value;
    say(backupSavedText(outcome.backupPath), StatusSink::Blue);
    return true;
}

CommandOutcome DeviceCommands::read() {
    CommandOutcome outcome;
    StatusSink& label = ui_.status();
    expect(label, Interruption::ReadStopped);
    // Block reads need no login: the password is presented only when one is given.
    if (!begin(outcome, label) || (hasPassword() && !login(outcome, label))) {
        finish();
        return outcome;
    }
    std::array<std::uint8_t, ConfigurationStore::ImageSize> image;
    if (run(&outcome, label, &label, OpReadArea, ImageArea, image.data(), int(image.size())) == 0)
        std::copy(image.begin(), image.end(), store_.data());
    // A failed read leaves the store as it was; the test then looks at that image. A stopped read ends
    // there.
    if (outcome.kind != CommandOutcome::Interrupted && !imageValid(store_.image())) {
        store_.LoadDefaultImage();
        ui_.defaultsLoaded();
        label.ShowStatus(invalidImageText(), StatusSink::Red);
        // InvalidImage is set only when nothing failed earlier, so a failed read keeps its own
        // kind even though the defaults were loaded.
        if (outcome.ok()) outcome.kind = CommandOutcome::InvalidImage;
    }
    finish();
    return outcome;
}

CommandOutcome
DeviceCommands::compare(std::array<std::uint8_t, ConfigurationStore::ImageSize>* controllerImage) {
    CommandOutcome outcome;
    StatusSink& label = ui_.status();
    expect(label);
    // A comparison needs no login; it only reads.
    if (!begin(outcome, label)) {
        finish();
        return outcome;
    }
    // The image is read whole, so that the caller may look at what differs; the line sees the same frames
    // as a comparison in the worker.
    std::array<std::uint8_t, ConfigurationStore::ImageSize> theirs;
    ComparingSink shown(label, link_.messages.value(MsgRead));
    if (run(&outcome, shown, &shown, OpReadArea, ImageArea, theirs.data(), int(theirs.size())) == 0) {
        // controllerImage may be null; it is filled only after a successful read.
        if (controllerImage) *controllerImage = theirs;
        const bool equal = std::equal(theirs.begin(), theirs.end(), store_.data());
        label.ShowStatus(link_.messages.value(equal ? MsgCompareEqual : MsgCompareDifferent),
                         equal ? StatusSink::Blue : StatusSink::Red);
        // A difference is reported as the kind Different, not as a failure of the line.
        if (!equal) outcome.kind = CommandOutcome::Different;
    }
    finish();
    return outcome;
}

CommandOutcome DeviceCommands::restart() {
    CommandOutcome outcome;
    StatusSink& label = ui_.status();
    expect(label);
    if (!begin(outcome, label) || !login(outcome, label)) {
        finish();
        return outcome;
    }
    // After a successful login the restart leaves polling and the commands to the restart timer,
    // unless it is stopped first.
    restartController(outcome, label);
    return outcome;
}

CommandOutcome DeviceCommands::factoryReset() {
    CommandOutcome outcome;
    StatusSink& label = ui_.status();
    // A stop before the default image goes out counts as nothing written; after any of it, as a
    // partly written factory configuration.
    expect(label, Interruption::NothingWritten, Interruption::FactoryPartlyWritten);
    if (!begin(outcome, label)) {
        finish();
        return outcome;
    }
    CommandOutcome loginOutcome;
    // The empty login gets its own outcome, so a password refusal expected here does not mark the
    // reset as failed.
    if (!login(loginOutcome, label, true)) {
        // Only a refused password means protection; a line that failed is no reason to wait half an hour
        // and then overwrite the configuration.
        if (loginOutcome.failure.message != MsgPasswordRequired) {
            finish();
            return loginOutcome;
        }
        // During the long wait polling runs to keep the link up, while the commands stay disabled.
        ui_.startPolling();
        if (!ui_.awaitPasswordReset()) {
            // Polling is already running, so only the commands come back here rather than through
            // finish().
            ui_.enableCommands();
            if (lineInterrupted())
                interrupted(outcome);
            else
                outcome.kind = CommandOutcome::Cancelled;
            return outcome;
        }
        // Polling stops again before the block writes.
        ui_.stopPolling();
    }
    // The store itself takes the factory image, which is then written to the controller.
    store_.LoadDefaultImage();
    if (writeImage(outcome, label) == 0) {
        // The tag's result does not keep the controller from taking the defaults.
        writeVersionTag(outcome, label);
        reconfigure(outcome);
    }
    finish();
    return outcome;
}

CommandOutcome DeviceCommands::shortCommand(OperationKind kind, std::uint8_t* data, int count,
                                            bool presentPassword) {
    CommandOutcome outcome;
    StatusSink& label = ui_.status();
    expect(label);
    // The root page stays as it is; the password goes out only when the command asks for it.
    if (begin(outcome, label, false) && (!presentPassword || login(outcome, label))) {
        StatusSink& hidden = ui_.hiddenStatus();
        run(&outcome, hidden, nullptr, kind, 0, data, count);
        // The hidden sink's last text goes to the last-result panel, since it shows on no page.
        ui_.lastResult(hidden.caption());
    }
    finish();
    return outcome;
}

CommandOutcome DeviceCommands::setClock(const ClockPayload& payload) {
    // The payload is copied because run() takes a writable pointer.
    ClockPayload bytes = payload;
    return shortCommand(OpSetClock, bytes.data(), int(bytes.size()), false);
}

CommandOutcome DeviceCommands::control(const ControlPayload& payload) {
    ControlPayload bytes = payload;
    // Unlike the clock, the control command presents the password first.
    return shortCommand(OpControl, bytes.data(), int(bytes.size()), true);
}

CommandOutcome DeviceCommands::readImei() {
    CommandOutcome outcome;
    StatusSink& label = ui_.status();
    expect(label);
    if (begin(outcome, label) && login(outcome, label))
        ui_.imeiRead(QStringLiteral("IMEI: ") + identityTexts(identity_).imei);
    finish();
    return outcome;
}

CommandOutcome DeviceCommands::readSysParams() {
    CommandOutcome outcome;
    StatusSink& label = ui_.sysParStatus();
    expect(label, Interruption::ReadStopped);
    // These commands neither disable the other commands nor show the root page; they only stop and
    // restart polling around their exchanges.
    ui_.stopPolling();
    if (checkDevice(outcome, label) && login(outcome, label)) {
        // The shown page is stored before the read and loaded after it, even after a failed read;
        // only a successful one replaces the block and allows programming.
        ui_.storeShownPage();
        std::array<std::uint8_t, ConfigurationStore::SysParSize> block;
        if (run(&outcome, label, &label, OpReadArea, AreaSystemParameters, block.data(), int(block.size())) ==
            0) {
            std::copy(block.begin(), block.end(), store_.sysParBlock());
            ui_.sysParRead();
        }
        ui_.loadShownPage();
    }
    ui_.startPolling();
    return outcome;
}

CommandOutcome DeviceCommands::programSysParams() {
    CommandOutcome outcome;
    StatusSink& label = ui_.sysParStatus();
    expect(label);
    ui_.stopPolling();
    if (checkDevice(outcome, label)) {
        ui_.storeShownPage();
        // Storing and then loading the shown page puts its edits into the store's block before the
        // login and write.
        ui_.loadShownPage();
        if (login(outcome, label))
            run(&outcome, label, &label, OpWriteArea, AreaSystemParameters, store_.sysParBlock(),
                ConfigurationStore::SysParSize);
    }
    ui_.startPolling();
    return outcome;
}

} // namespace qrx
