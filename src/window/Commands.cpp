// The window's device commands: thin handlers over the command sequences of the core.
#include "commands/DeviceCommands.h"
#include "commands/PollingThread.h"
#include "commands/ServicePayloads.h"
#include "files/Backups.h"
#include "window/DifferencesDialog.h"
#include "window/EditTracker.h"
#include "window/InputGuards.h"
#include "window/LabelStatus.h"
#include "window/TForm1.h"
#include "window/TFormClearConfig.h"
#include "window/TMaskEdit.h"
#include "window/pages/ClockPage.h"
#include "window/pages/RootPage.h"
#include "window/pages/SysParPage.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

using namespace qrx;

namespace {

// The window as the commands see it: the root page's status label and bar, TMPLabel, the boxes, the
// polling thread and the command actions.
class WindowFrontEnd : public CommandFrontEnd {
public:
    explicit WindowFrontEnd(TForm1& form) : form_(form) {}

    StatusSink& status() override {
        RootPage* root = form_.page<RootPage>();
        return *LabelStatus::of(root->statusLabel(), root->progressBar());
    }
    StatusSink& hiddenStatus() override { return *LabelStatus::of(form_.TMPLabel); }
    StatusSink& sysParStatus() override {
        SysParPage* sysPar = form_.page<SysParPage>();
        return *LabelStatus::of(sysPar->statusLabel(), sysPar->progressBar());
    }
    void showIdentity(const IdentityRecord& r) override {
        form_.IdentityDisplay(r);
        form_.repaint();
    }
    void warning(const QString& caption, const QString& text) override { form_.warning(caption, text); }
    // A pending tick is re-armed when the command ends unless the command settled the actions itself:
    // the system-parameter commands in the seconds after a restart leave them to the restart's tick.
    ~WindowFrontEnd() override {
        if (!timerSettled_) form_.resumeRestartTimer(heldTimer_);
    }

    void stopPolling() override {
        // A start-up or restart tick in the middle of a command would start polling on the command's line
        // and enable the actions too early.
        if (const int held = form_.holdRestartTimer(); held >= 0) heldTimer_ = held;
        form_.StopPolling();
    }
    // A command that a signal stopped is the window's last: it closes next, without polling again.
    void startPolling() override {
        if (!form_.closingOnSignal()) form_.StartPolling();
    }
    void rearmRestartTimer(int ms) override {
        timerSettled_ = true;
        form_.RestartTimer->start(ms);
    }
    void showRootPage() override { form_.selectNode(0); }
    void disableCommands() override {
        form_.DisableCommands();
        form_.repaint();
    }
    void enableCommands() override {
        timerSettled_ = true;
        form_.EnableCommands();
    }
    void selectNode(int node) override { form_.selectNode(node); }
    void defaultsLoaded() override { form_.setStatusText(0, QStringLiteral("default.cnt")); }
    void lastResult(const QString& text) override { form_.setStatusText(3, text); }
    void storeShownPage() override { form_.StorePage(form_.selectedNode()); }
    void loadShownPage() override { form_.LoadPage(form_.selectedNode()); }
    void sysParRead() override { form_.page<SysParPage>()->programButton()->setEnabled(true); }
    void imeiRead(const QString& text) override { QApplication::clipboard()->setText(text); }
    bool confirmEmptyLogin() override {
        const auto& who = form_.ConnectedIdentity;
        if (who && form_.ControllersWithoutPassword.contains(who->encode())) return true;
        return form_.Dialogs.riskyQuestion(&form_, emptyLoginCaption(), emptyLoginQuestion());
    }
    void emptyLoginAccepted() override {
        if (form_.ConnectedIdentity)
            form_.ControllersWithoutPassword.insert(form_.ConnectedIdentity->encode());
    }
    bool awaitPasswordReset() override {
        TFormClearConfig dialog(&form_);
        dialog.LinkLost = [this] { return form_.linkLost(); };
        if (form_.ClearConfigShown) form_.ClearConfigShown(dialog);
        dialog.exec();
        return dialog.Completed;
    }

private:
    TForm1& form_;
    int heldTimer_ = -1;
    bool timerSettled_ = false;
};

CommandOutcome runCommand(TForm1& form, const std::function<CommandOutcome(DeviceCommands&)>& command) {
    BusyWindow busy(form);
    // The differences belong to the comparison before: any next command hides them.
    form.page<RootPage>()->showDifferencesButton()->hide();
    form.ComparedImage.reset();
    WindowFrontEnd frontEnd(form);
    DeviceCommands commands(form.link(), form.Store, frontEnd);
    return command(commands);
}

int tagOf(QObject* sender) {
    return sender ? sender->property("tag").toInt() : 0;
}

bool imageReplaced(const ConfigSnapshot& before, const ConfigurationStore& store) {
    return !std::equal(before.image.begin(), before.image.end(), store.data());
}

bool checkPassed(const CommandOutcome& o) {
    return o.kind != CommandOutcome::NoAnswer && o.kind != CommandOutcome::UnsupportedDevice &&
           o.kind != CommandOutcome::UnsupportedVersion;
}

} // namespace

void TForm1::connectCommands() {
    connect(Program, &QAction::triggered, this, &TForm1::ProgramExecute);
    connect(Reconfigure, &QAction::triggered, this, &TForm1::ReconfigureExecute);
    connect(ReadConf, &QAction::triggered, this, &TForm1::ReadConfExecute);
    connect(CompareConf, &QAction::triggered, this, &TForm1::CompareConfExecute);
    connect(Reset, &QAction::triggered, this, &TForm1::ResetExecute);
    connect(FactoryConfig, &QAction::triggered, this, &TForm1::FactoryConfigExecute);
    connect(ReadIMEICode, &QAction::triggered, this, &TForm1::ReadIMEICodeExecute);
}

void TForm1::connectPageCommands(TPage* page) {
    // Each button is connected when the page that holds it is built.
    const auto click = [this](QAbstractButton* button, void (TForm1::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    if (auto* root = dynamic_cast<RootPage*>(page)) {
        const RootButtons& b = root->buttons();
        click(root->showDifferencesButton(), &TForm1::ButtonShowDifferencesClick);
        click(b.runScenario, &TForm1::runScenarioButtonClicked);
        for (QAbstractButton* arm : b.arm)
            click(arm, &TForm1::armButtonClicked);
        for (QAbstractButton* observe : b.observe)
            click(observe, &TForm1::observeButtonClicked);
        for (QAbstractButton* protect : b.protect)
            click(protect, &TForm1::protectButtonClicked);
        for (int tag = 0; tag < OutputCount; ++tag) {
            click(b.outputOn[tag], &TForm1::outputOnButtonClicked);
            click(b.outputOff[tag], &TForm1::outputOffButtonClicked);
        }
        for (int tag = 0; tag < SimulatedInputCount; ++tag)
            click(b.simulateInput[tag], &TForm1::simulateInputButtonClicked);
        connect(root->backupBeforeProgrammingBox(), &QCheckBox::toggled, this,
                [this](bool on) { saveBackupOption(settingsPath(), on); });
    }
    if (auto* clock = dynamic_cast<ClockPage*>(page)) {
        click(clock->syncClockButton(), &TForm1::syncClockButtonClicked);
        // The clock is set on the press, after the controller-time field has handed over its text on losing
        // the focus.
        connect(clock->setClockButton(), &QPushButton::pressed, this, &TForm1::setClockButtonPressed);
    }
    if (auto* sysPar = dynamic_cast<SysParPage*>(page)) {
        click(sysPar->readButton(), &TForm1::BitBtnReadSysParClick);
        click(sysPar->programButton(), &TForm1::BitBtnProgSysParClick);
    }
}

bool TForm1::linkLost() const {
    // Not before polling's first identity read has ended: a thread that has not yet heard the controller has
    // not lost it, and on a slow line the countdown's first tick would otherwise end the wait at once.
    return MonitorThread && MonitorThread->Cycles > 0 && !MonitorThread->Connected;
}

ProgramOptions TForm1::programOptions(bool restart) {
    RootPage* root = page<RootPage>();
    const bool backup = root->backupBeforeProgrammingBox()->isChecked();
    return {root->buttons().clearSaveArea->isChecked(), restart, backup ? BackupFolder : QString()};
}

void TForm1::ProgramExecute() {
    const ProgramOptions options = programOptions(true);
    // The controller now holds the working configuration: nothing in it is an unsent edit.
    if (runCommand(*this, [&](DeviceCommands& c) { return c.program(options); }).ok())
        edits_->setEdited(false);
}

void TForm1::ReconfigureExecute() {
    const ProgramOptions options = programOptions(false);
    if (runCommand(*this, [&](DeviceCommands& c) { return c.program(options); }).ok())
        edits_->setEdited(false);
}

// The read and the factory reset replace the working configuration (with the controller's image or the
// defaults) and keep the one before for a step back; one that ended before it reached the store keeps none.
void TForm1::ReadConfExecute() {
    ConfigSnapshot before = shownConfiguration();
    const CommandOutcome o = runCommand(*this, [](DeviceCommands& c) { return c.read(); });
    // A failed read of a store holding no valid image still puts the defaults in its place.
    if (o.ok() || o.kind == CommandOutcome::InvalidImage || imageReplaced(before, Store))
        keepReplaced(std::move(before));
}

void TForm1::CompareConfExecute() {
    std::array<std::uint8_t, ConfigurationStore::ImageSize> theirs;
    if (runCommand(*this, [&](DeviceCommands& c) { return c.compare(&theirs); }).kind !=
        CommandOutcome::Different)
        return;
    ComparedImage = theirs;
    page<RootPage>()->showDifferencesButton()->show();
}

void TForm1::ButtonShowDifferencesClick() {
    if (!ComparedImage) return;
    StorePage(selectedNode());
    DifferencesDialog dialog(this, Store.data(), ComparedImage->data());
    connect(&dialog, &DifferencesDialog::pageChosen, this, &TForm1::selectNode);
    if (DifferencesShown)
        DifferencesShown(dialog);
    else
        dialog.exec();
}

void TForm1::ResetExecute() {
    runCommand(*this, [](DeviceCommands& c) { return c.restart(); });
}

void TForm1::FactoryConfigExecute() {
    ConfigSnapshot before = shownConfiguration();
    const CommandOutcome o = runCommand(*this, [](DeviceCommands& c) { return c.factoryReset(); });
    if (o.ok() || imageReplaced(before, Store)) keepReplaced(std::move(before));
}

void TForm1::ReadIMEICodeExecute() {
    runCommand(*this, [](DeviceCommands& c) { return c.readImei(); });
}

void TForm1::BitBtnReadSysParClick() {
    runCommand(*this, [](DeviceCommands& c) { return c.readSysParams(); });
}

void TForm1::BitBtnProgSysParClick() {
    runCommand(*this, [](DeviceCommands& c) { return c.programSysParams(); });
}

void TForm1::setClockButtonPressed() {
    if (ControllerTimeText.isEmpty()) return;
    const ClockError error = validateClockText(ControllerTimeText);
    if (error != ClockError::None) {
        warning(clockCaption(), clockErrorText(error));
        ControllerTimeText.clear();
        return;
    }
    const ClockPayload payload = clockPayload(ControllerTimeText);
    // A value that did not reach a supported controller stays pending for the next press.
    if (checkPassed(runCommand(*this, [&](DeviceCommands& c) { return c.setClock(payload); })))
        ControllerTimeText.clear();
}

void TForm1::syncClockButtonClicked() {
    QString shown = page<ClockPage>()->pcTimeEdit()->maskedText();
    // Before polling first filled the field it holds no time at all, which would set the controller's
    // clock to zeros; the PC's clock is what the button means.
    if (!shown.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        shown = clockText(QDateTime::currentDateTime());
    const ClockPayload payload = clockPayload(shown);
    runCommand(*this, [&](DeviceCommands& c) { return c.setClock(payload); });
}

void TForm1::outputOnButtonClicked() {
    const int tag = tagOf(sender());
    runCommand(*this, [tag](DeviceCommands& c) { return c.control(switchOutput(tag, true)); });
}

void TForm1::outputOffButtonClicked() {
    const int tag = tagOf(sender());
    runCommand(*this, [tag](DeviceCommands& c) { return c.control(switchOutput(tag, false)); });
}

void TForm1::runScenarioButtonClicked() {
    const int output = page<RootPage>()->testOutputList()->currentIndex();
    const int scenario = page<RootPage>()->testScenarioList()->currentIndex();
    // Nothing chosen in a list sends nothing rather than a target the controller would refuse.
    if (output < 0 || scenario < 0) return;
    runCommand(*this, [=](DeviceCommands& c) { return c.control(runScenario(output, scenario)); });
}

void TForm1::armButtonClicked() {
    runCommand(*this, [](DeviceCommands& c) { return c.control(modeCommand(ControlArm)); });
}

void TForm1::observeButtonClicked() {
    runCommand(*this, [](DeviceCommands& c) { return c.control(modeCommand(ControlObserve)); });
}

void TForm1::protectButtonClicked() {
    runCommand(*this, [](DeviceCommands& c) { return c.control(modeCommand(ControlProtect)); });
}

void TForm1::simulateInputButtonClicked() {
    const int tag = tagOf(sender());
    runCommand(*this, [tag](DeviceCommands& c) { return c.control(simulateInput(tag)); });
}
