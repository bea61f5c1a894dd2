// Whole-configuration undo over the actions that replace the working configuration, and the mark in status
// panel 0 that says it was edited since it came from its file, the controller or the defaults.
#include "commands/PollingThread.h"
#include "files/ConfigFile.h"
#include "support/SimProcess.h"
#include "support/Typing.h"
#include "support/Waiting.h"
#include "support/WindowFixture.h"
#include "window/TPage.h"
#include "window/TStringGrid.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace qrx;

namespace {

constexpr int MarkerByte = 1500; // an input's byte: no page shown in these tests stores it
constexpr int PhoneNode = 2;     // "Соединение 1"

} // namespace

class ConfigUndo : public WindowFixture {
protected:
    std::unique_ptr<SimProcess> sim;

    void TearDown() override {
        form.reset();
        sim.reset();
        WindowFixture::TearDown();
    }
    // A valid configuration file whose marker byte is `marker`.
    QString writeConfig(const QString& name, std::uint8_t marker) {
        auto s = std::make_unique<ConfigurationStore>();
        s->ResetStore();
        s->bytes[MarkerByte] = marker;
        const QString p = path(name);
        QDir().mkpath(QFileInfo(p).path());
        EXPECT_EQ(SaveResult::Saved, SaveConfigFile(*s, p));
        return p;
    }
    // Opens a configuration file as the user does.
    void open(const QString& name, std::uint8_t marker) {
        openAnswer = writeConfig(name, marker);
        form->FileOpen1Execute();
        ASSERT_TRUE(warnings.empty());
    }
    // The window started against a simulated controller on a paced line.
    TForm1& startWith(QStringList options) {
        sim = std::make_unique<SimProcess>(options << QStringLiteral("--baud") << QStringLiteral("19200"));
        EXPECT_TRUE(sim->started());
        TForm1& f = start();
        f.setPortName(sim->portPath());
        riskyAnswer = true; // the simulator has no password: the empty login is asked for and taken
        return f;
    }
    // The window on the screen with the focus, so that shortcuts and focus changes work as for a person.
    void showActive() {
        form->show();
        QApplication::setActiveWindow(form.get());
    }

    std::uint8_t marker() const { return form->Store.bytes[MarkerByte]; }
    QString shownName() const { return ctl<QLabel>("StatusPanel0")->text(); }
    QString opened(const QString& name) const { return QDir::toNativeSeparators(path(name)); }
    QLineEdit* phone() const { return ctl<QLineEdit>("MaskEditPhone"); }
    // Lets the window look at what the last input changed.
    static void settle() { QCoreApplication::processEvents(); }
    // A change on the general page made as a person makes it: a click on a box.
    void clickABox() {
        form->selectNode(1);
        auto* box = ctl<QCheckBox>("CheckBoxACK");
        clickAt(box, box->rect().center());
        settle();
    }
};

TEST_F(ConfigUndo, UndoAndRedoStepOverNewOpenAndBackup) {
    TForm1& f = start();
    EXPECT_FALSE(f.EditUndo1->isEnabled());
    EXPECT_FALSE(f.EditRedo1->isEnabled());
    const std::uint8_t factory = marker();
    open(QStringLiteral("site.cnt"), 0x3E);
    f.BackupFolder = path(QStringLiteral("backups"));
    openAnswer = writeConfig(QStringLiteral("backups/b.cnt"), 0x3F);
    f.FileOpenBackup1->trigger();
    f.FileNew1->trigger();

    struct State {
        std::uint8_t marker;
        QString name;
    };
    const State states[] = {{factory, QStringLiteral("default.cnt")},
                            {0x3E, opened(QStringLiteral("site.cnt"))},
                            {0x3F, opened(QStringLiteral("backups/b.cnt"))},
                            {factory, QStringLiteral("default.cnt")}};
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(f.EditUndo1->isEnabled()) << i;
        f.EditUndo1->trigger();
        EXPECT_EQ(states[i].marker, marker()) << i;
        EXPECT_EQ(states[i].name, f.statusText(0)) << i;
    }
    EXPECT_FALSE(f.EditUndo1->isEnabled());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(f.EditRedo1->isEnabled()) << i;
        f.EditRedo1->trigger();
        EXPECT_EQ(states[i].marker, marker()) << i;
        EXPECT_EQ(states[i].name, f.statusText(0)) << i;
    }
    EXPECT_FALSE(f.EditRedo1->isEnabled());

    // A new replacement after steps back drops the steps forward; its own step back is where it came from.
    f.EditUndo1->trigger();
    f.EditUndo1->trigger();
    EXPECT_EQ(0x3E, marker());
    open(QStringLiteral("other.cnt"), 0x40);
    EXPECT_FALSE(f.EditRedo1->isEnabled());
    f.EditUndo1->trigger();
    EXPECT_EQ(0x3E, marker());
    EXPECT_EQ(opened(QStringLiteral("site.cnt")), f.statusText(0));

    // Nothing steps while a device command runs.
    f.DisableCommands();
    EXPECT_FALSE(f.EditUndo1->isEnabled());
    EXPECT_FALSE(f.EditRedo1->isEnabled());
    f.EditUndo1->trigger();
    EXPECT_EQ(0x3E, marker());
    f.EnableCommands();
    EXPECT_TRUE(f.EditUndo1->isEnabled());
    EXPECT_TRUE(f.EditRedo1->isEnabled());

    // A file that is refused replaces nothing and leaves no step.
    open(QStringLiteral("another.cnt"), 0x41);
    f.EditUndo1->trigger();
    writeConfig(QStringLiteral("refused.cnt"), 0x42);
    QFile(path(QStringLiteral("refused.cnt"))).resize(100);
    openAnswer = path(QStringLiteral("refused.cnt"));
    f.FileOpen1Execute();
    EXPECT_EQ(1u, warnings.size());
    EXPECT_TRUE(f.EditRedo1->isEnabled()) << "the refused file cleared nothing";
    f.EditRedo1->trigger();
    EXPECT_EQ(0x41, marker());
}

TEST_F(ConfigUndo, MoreThanTenStepsComeBack) {
    TForm1& f = start();
    const std::uint8_t factory = marker();
    const int steps = 12;
    for (int i = 1; i <= steps; ++i)
        open(QStringLiteral("s%1.cnt").arg(i), std::uint8_t(i));
    for (int i = steps - 1; i >= 0; --i) {
        f.EditUndo1->trigger();
        EXPECT_EQ(i == 0 ? factory : i, marker()) << i;
    }
    EXPECT_FALSE(f.EditUndo1->isEnabled());
    for (int i = 1; i <= steps; ++i)
        f.EditRedo1->trigger();
    EXPECT_EQ(steps, marker());
    EXPECT_EQ(opened(QStringLiteral("s12.cnt")), f.statusText(0));
}

// The step back holds what the page showed, typed and not yet stored, and the mark it had.
TEST_F(ConfigUndo, UndoBringsBackTheEditsThePageShowed) {
    TForm1& f = start();
    f.selectNode(PhoneNode);
    const QString loaded = phone()->text();
    typeText(phone(), QStringLiteral("89161234567"));
    const QString typed = phone()->text();
    ASSERT_NE(loaded, typed);
    settle();
    EXPECT_EQ(QStringLiteral("default.cnt *"), shownName());

    f.FileNew1->trigger();
    EXPECT_EQ(loaded, phone()->text());
    EXPECT_EQ(QStringLiteral("default.cnt"), shownName());
    f.EditUndo1->trigger();
    EXPECT_EQ(typed, phone()->text());
    EXPECT_EQ(QStringLiteral("default.cnt *"), shownName());
    f.EditRedo1->trigger();
    EXPECT_EQ(loaded, phone()->text());
    EXPECT_EQ(QStringLiteral("default.cnt"), shownName());
    // And back again: the page's state at the redo was kept for it.
    f.EditUndo1->trigger();
    EXPECT_EQ(typed, phone()->text());
}

// Ctrl+Z and Ctrl+Y step the configuration, except in an edit, where Ctrl+Z takes back the typing.
TEST_F(ConfigUndo, CtrlZInAnEditUndoesTheTypingThere) {
    TForm1& f = start();
    showActive();
    const std::uint8_t factory = marker();
    open(QStringLiteral("site.cnt"), 0x3E);
    f.selectNode(PhoneNode);
    phone()->setFocus();
    const QString before = phone()->text();
    typeText(phone(), QStringLiteral("5"));
    pressKey(phone(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(before, phone()->text());
    EXPECT_EQ(0x3E, marker());
    EXPECT_EQ(opened(QStringLiteral("site.cnt")), f.statusText(0));

    f.NavigationTree->setFocus();
    pressKey(f.NavigationTree, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(factory, marker());
    pressKey(f.NavigationTree, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(0x3E, marker());
}

// F6 keeps the configuration it replaces, with the page's edits, whether it brings the controller's image or
// the defaults (the controller holds no valid configuration); so does the factory reset, which puts the
// defaults in its place. A read that reaches no controller keeps none.
TEST_F(ConfigUndo, ReadingTheControllerCanBeUndone) {
    struct Case {
        const char* name;
        QStringList options;
        QAction* TForm1::*action;
        std::uint8_t markerAfter; // 0: the factory image's
        QString nameAfter;
    };
    const QString controllerImage = writeConfig(QStringLiteral("controller.cnt"), 0x5A);
    const Case cases[] = {
        {"valid image",
         {QStringLiteral("--image"), controllerImage},
         &TForm1::ReadConf,
         0x5A,
         opened(QStringLiteral("site.cnt"))},
        {"invalid image",
         {QStringLiteral("--invalid-image")},
         &TForm1::ReadConf,
         0,
         QStringLiteral("default.cnt")},
        {"factory reset", {}, &TForm1::FactoryConfig, 0, opened(QStringLiteral("site.cnt"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& f = startWith(c.options);
        const std::uint8_t factory = marker();
        const std::uint8_t expectedAfter = c.markerAfter ? c.markerAfter : factory;
        open(QStringLiteral("site.cnt"), 0x3E);
        f.selectNode(PhoneNode);
        typeText(phone(), QStringLiteral("123"));
        const QString typed = phone()->text();
        settle();
        (f.*c.action)->trigger();
        EXPECT_EQ(expectedAfter, marker());
        EXPECT_EQ(c.nameAfter, shownName()) << "unedited";

        f.EditUndo1->trigger();
        EXPECT_EQ(0x3E, marker());
        EXPECT_EQ(opened(QStringLiteral("site.cnt")) + QStringLiteral(" *"), shownName());
        f.selectNode(PhoneNode);
        EXPECT_EQ(typed, phone()->text());
        f.EditRedo1->trigger();
        EXPECT_EQ(expectedAfter, marker());
        EXPECT_EQ(c.nameAfter, shownName());
        form.reset();
        sim.reset();
    }

    TForm1& f = start();
    f.setPortName(path(QStringLiteral("no-such-port")));
    f.ReadConf->trigger();
    EXPECT_FALSE(f.EditUndo1->isEnabled());
}

// Changing a value marks the configuration; visiting pages, clicking and moving through their fields does
// not, nor does anything on the system parameters page, which is not part of it. The mark never reaches
// the name the save dialog proposes, and a save clears it.
TEST_F(ConfigUndo, TheEditedMarkFollowsChangesNotVisits) {
    TForm1& f = start();
    showActive();
    int editorsOpened = 0;
    for (int node = 0; node < 41; ++node) {
        f.selectNode(node);
        QWidget* page = f.PageArea->currentWidget();
        clickAt(page, QPoint(2, 2));
        // Each sheet of the page shown in turn, the first one last.
        for (QTabWidget* sheets : page->findChildren<QTabWidget*>())
            for (int i = sheets->count() - 1; i >= 0; --i)
                clickAt(sheets->tabBar(), sheets->tabBar()->tabRect(i).center());
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisible() || !w->isEnabled()) continue;
            if (auto* grid = dynamic_cast<TStringGrid*>(w)) {
                // A cell editor opened and left without typing
                grid->setFocus();
                for (int col = 1; col < grid->colCount() && !grid->openEditor(); ++col) {
                    grid->setCurrentIndex(grid->model()->index(0, col));
                    grid->edit(grid->currentIndex());
                }
                if (grid->openEditor()) ++editorsOpened;
                f.NavigationTree->setFocus();
                continue;
            }
            if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QAbstractSpinBox*>(w)) continue;
            w->setFocus();
            pressKey(w, Qt::Key_End);
        }
        f.NavigationTree->setFocus();
        settle();
        EXPECT_FALSE(f.configurationEdited()) << node;
    }
    EXPECT_GT(editorsOpened, 0);
    auto* allow = ctl<QPushButton>("Button1");
    f.selectNode(40);
    clickAt(allow, allow->rect().center());
    auto* sysPar = ctl<QCheckBox>("CheckBoxFWUpdateEnable");
    clickAt(sysPar, sysPar->rect().center());
    settle();
    EXPECT_TRUE(sysPar->isChecked());
    EXPECT_FALSE(f.configurationEdited());
    EXPECT_EQ(QStringLiteral("default.cnt"), shownName());

    clickABox();
    EXPECT_EQ(QStringLiteral("default.cnt *"), shownName());
    EXPECT_EQ(QStringLiteral("default.cnt"), f.statusText(0));
    saveAnswer = path(QStringLiteral("site.cnt"));
    f.FileSave1Execute();
    EXPECT_EQ(QStringLiteral("default.cnt"), lastSavePreset);
    EXPECT_EQ(opened(QStringLiteral("site.cnt")), shownName());

    // A change no input announced (a key the reader saw) is found when the page is left.
    f.selectNode(PhoneNode);
    phone()->setText(QStringLiteral("1"));
    EXPECT_FALSE(f.configurationEdited());
    f.selectNode(1);
    EXPECT_EQ(opened(QStringLiteral("site.cnt")) + QStringLiteral(" *"), shownName());
    f.FileSave1Execute();
    EXPECT_EQ(opened(QStringLiteral("site.cnt")), lastSavePreset);
}

TEST_F(ConfigUndo, NewAndOpenClearTheMark) {
    TForm1& f = start();
    const std::function<void()> actions[] = {[&] { f.FileNew1->trigger(); },
                                             [&] { open(QStringLiteral("site.cnt"), 0x3E); }};
    for (const auto& action : actions) {
        clickABox();
        ASSERT_TRUE(f.configurationEdited());
        action();
        EXPECT_FALSE(f.configurationEdited());
        EXPECT_FALSE(shownName().endsWith(QLatin1Char('*')));
    }
}

// The configuration read from, programmed into or reconfigured in the controller is unedited.
TEST_F(ConfigUndo, ReadingAndProgrammingClearTheMark) {
    struct Case {
        const char* name;
        QAction* TForm1::*action;
    };
    const Case cases[] = {{"F6", &TForm1::ReadConf}, {"F5", &TForm1::Program}, {"F8", &TForm1::Reconfigure}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TForm1& f = startWith({});
        clickABox();
        ASSERT_TRUE(f.configurationEdited());
        (f.*c.action)->trigger();
        EXPECT_FALSE(f.configurationEdited());
        EXPECT_EQ(QStringLiteral("default.cnt"), shownName());
        form.reset();
        sim.reset();
    }
}

// What polling shows on a page (the clocks, the supply, an input's reading) is not the user's change.
TEST_F(ConfigUndo, LiveValuesDoNotMark) {
    TForm1& f = startWith({});
    f.selectNode(10);
    auto* clock = ctl<QLineEdit>("MaskEditContrCurTime");
    const QString before = clock->text();
    ASSERT_TRUE(waitUntil([&] { return clock->text() != before; })) << "polling shows the controller's time";
    for (int node : {10, 11, 14}) {
        f.selectNode(node);
        QWidget* page = f.PageArea->currentWidget();
        const int cycles = f.MonitorThread ? f.MonitorThread->Cycles.load() : 0;
        ASSERT_TRUE(waitUntil([&] { return f.MonitorThread && f.MonitorThread->Cycles > cycles + 1; }));
        clickAt(page, QPoint(2, 2));
        settle();
        EXPECT_FALSE(f.configurationEdited()) << node;
    }
}
