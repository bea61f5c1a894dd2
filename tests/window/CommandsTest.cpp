// The window's device commands against the simulated controller on a paced line.
#include "commands/DeviceCommands.h"
#include "commands/PollingThread.h"
#include "files/Backups.h"
#include "files/ConfigFile.h"
#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "store/Text.h"
#include "support/ChangedField.h"
#include "support/PlatformInput.h"
#include "support/Transcript.h"
#include "support/Typing.h"
#include "support/Waiting.h"
#include "support/WindowFixture.h"
#include "window/BorderIcons.h"
#include "window/CloseOnSignal.h"
#include "window/DifferencesDialog.h"
#include "window/LineLogWindow.h"
#include "window/TFormClearConfig.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/qtestspontaneevent.h>

#include <csignal>

namespace {

class WindowCommands : public WindowFixture {
protected:
    QString log;
    std::unique_ptr<SimProcess> sim;

    // Starts the simulator and the window attached to it.
    TForm1& startWith(QStringList options = {}) {
        log = path(QStringLiteral("line.jsonl"));
        QFile::remove(log); // a transcript of this simulator only
        // The tests read which password went out, so the transcript keeps it.
        sim = std::make_unique<SimProcess>(options << QStringLiteral("--baud") << QStringLiteral("19200")
                                                   << QStringLiteral("--log") << log
                                                   << QStringLiteral("--log-secrets"));
        EXPECT_TRUE(sim->started());
        TForm1& f = start();
        f.setPortName(sim->portPath());
        // The simulator has no password unless a test gives it one: the empty login is asked for and taken.
        riskyAnswer = true;
        return f;
    }
    // The command's frames: polling's identity and state reads (a 05 followed by a 0c, which no command
    // sends) are left out, as polling runs after a command and during the factory reset's wait.
    // Polling is stopped first, so that its last cycle is whole on the line.
    QString frames() {
        if (form) form->StopPolling();
        sim->stop();
        QStringList kept;
        for (const QString& frame : requestSequence(log).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (frame == QLatin1String("0c") && !kept.isEmpty() && kept.last() == QLatin1String("05")) {
                kept.removeLast();
                continue;
            }
            kept << frame;
        }
        return kept.join(QLatin1Char(' '));
    }
    QLabel* actionName() const { return ctl<QLabel>("ActionName"); }
    QColor actionColour() const { return actionName()->palette().color(QPalette::WindowText); }
    static void wait(int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }
    bool commandsEnabled() const {
        for (QAction* a :
             {form->Program, form->ReadConf, form->CompareConf, form->FactoryConfig, form->Reset,
              form->Reconfigure, form->FileOpen1, form->FileSave1, form->FileNew1, form->ComPortConfig})
            if (!a->isEnabled()) return false;
        return true;
    }
};

} // namespace

// F5 stores the page being left, programs, restarts, and leaves the commands off until RestartTimer's tick
// 3000 ms later.
TEST_F(WindowCommands, ProgrammingStoresTheShownPageAndRearmsTimer2) {
    for (bool clearModes : {false, true}) {
        SCOPED_TRACE(clearModes ? "clearing the modes" : "plain");
        TForm1& f = startWith();
        ctl<QCheckBox>("CheckBoxClearSaveArea")->setChecked(clearModes);
        f.selectNode(1);
        ctl<QCheckBox>("CheckBoxSysPassword")->click();
        ctl<QLineEdit>("MaskEditSysPassword")->setText(QStringLiteral("pass1234"));
        EXPECT_EQ(QKeySequence(Qt::Key_F5), f.Program->shortcut());
        f.Program->trigger();

        EXPECT_EQ(0, f.selectedNode());
        EXPECT_EQ(QStringLiteral("Перезагрузка устройства инициированна"), actionName()->text());
        EXPECT_EQ(QColor(0, 0, 255), actionColour());
        EXPECT_EQ(QStringLiteral("--------"), ctl<QLabel>("iDeviceNameLabel")->text()) << "no device shown";
        EXPECT_TRUE(f.RestartTimer->isActive());
        EXPECT_EQ(3000, f.RestartTimer->interval());
        EXPECT_FALSE(commandsEnabled()) << "until Timer2 fires";
        wait(3300);
        EXPECT_TRUE(commandsEnabled());
        EXPECT_FALSE(f.RestartTimer->isActive());

        // Polling came back with RestartTimer: identity reads unanswered while the controller restarts may
        // follow.
        const QString expected = clearModes ? QStringLiteral("05 11 06x21 07x21 08 09 10")
                                            : QStringLiteral("05 11 06x21 07x21 10");
        const QString sent = frames();
        EXPECT_EQ(expected, sent.left(expected.size()));
        EXPECT_TRUE(sent.mid(expected.size()).remove(QStringLiteral(" 05")).isEmpty()) << sent.toStdString();
        EXPECT_EQ(QStringList{QStringLiteral("70 61 73 73 31 32 33 34 00")}, payloadsOf(log, 0x11))
            << "the password typed on the page that was shown";
        form.reset();
        sim.reset();
    }
}

TEST_F(WindowCommands, ReadingAnInvalidImageShowsTheDefaultsAndSaysSo) {
    TForm1& f = startWith({QStringLiteral("--invalid-image")});
    f.setStatusText(0, QStringLiteral("/tmp/site.cnt"));
    f.Store.data()[100] ^= 0xFF;
    f.ReadConf->trigger();
    EXPECT_TRUE(std::equal(qrx::DefaultImage().begin(), qrx::DefaultImage().end(), f.Store.data()));
    EXPECT_EQ(QStringLiteral("default.cnt"), f.statusText(0));
    EXPECT_EQ(qrx::invalidImageText(), actionName()->text());
    EXPECT_EQ(QColor(255, 0, 0), actionColour());
    EXPECT_TRUE(commandsEnabled());
    EXPECT_EQ(QStringLiteral("05 07x21"), frames()) << "no password given: the read logs in not at all";
}

// With the password field empty (as after opening any file), a command that logs in asks before it presents
// an empty password, No being the default and sending nothing more; a controller that took the empty
// password once is not asked about again; F6 reads without a login.
TEST_F(WindowCommands, AnEmptyPasswordIsPresentedOnlyAfterTheUserSaidYes) {
    TForm1& f = startWith();
    riskyAnswer = false;
    f.Reset->trigger();
    ASSERT_EQ(1u, riskyQuestions.size());
    EXPECT_EQ(qrx::emptyLoginCaption(), riskyQuestions[0].caption);
    EXPECT_EQ(qrx::emptyLoginQuestion(), riskyQuestions[0].text);
    EXPECT_EQ(qrx::noPasswordText(), actionName()->text());
    EXPECT_TRUE(commandsEnabled());
    ctl<QAbstractButton>("Button4")->click(); // relay 1 "Вкл."
    EXPECT_EQ(2u, riskyQuestions.size());

    riskyAnswer = true;
    ctl<QAbstractButton>("Button4")->click();
    ctl<QAbstractButton>("Button5")->click();
    EXPECT_EQ(3u, riskyQuestions.size()) << "the controller without a password is known now";
    f.ReadConf->trigger();
    EXPECT_EQ(3u, riskyQuestions.size());
    EXPECT_EQ(QStringLiteral("05x3 11 14 05 11 14 05 07x21"), frames());
}

TEST_F(WindowCommands, CompareSendsNoPassword) {
    TForm1& f = startWith({QStringLiteral("--password"), QStringLiteral("secret")});
    qrx::writeTextField(f.Store.data() + 20, 9, QStringLiteral("secret")); // part of the image compared
    f.CompareConf->trigger();
    EXPECT_EQ(QStringLiteral("Данные в памяти контроллера аналогичны текущим"), actionName()->text());
    EXPECT_EQ(QColor(0, 0, 255), actionColour());
    EXPECT_TRUE(commandsEnabled());
    EXPECT_EQ(QStringLiteral("05 07x21"), frames());
}

// With the box ticked, F5 reads the controller's image into a backup before the first write; a backup that
// cannot be written stops it in red with nothing written.
TEST_F(WindowCommands, TheBackupBoxKeepsTheControllersImageBeforeProgramming) {
    for (bool folderIsAFile : {false, true}) {
        SCOPED_TRACE(folderIsAFile ? "a file in place of the folder" : "a folder");
        TForm1& f = startWith();
        f.BackupFolder = path(QStringLiteral("backups%1").arg(folderIsAFile));
        if (folderIsAFile) {
            QFile file(f.BackupFolder);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ctl<QCheckBox>("CheckBoxBackupBeforeProgramming")->setChecked(true);
        f.Store.data()[4000] ^= 0x01;
        f.Program->trigger();
        if (folderIsAFile) {
            EXPECT_EQ(qrx::backupFailedText(f.BackupFolder), actionName()->text());
            EXPECT_EQ(QColor(255, 0, 0), actionColour());
            EXPECT_EQ(QStringLiteral("05 11 07x21"), frames()) << "nothing written";
        } else {
            const QStringList backups = qrx::backupFiles(f.BackupFolder);
            ASSERT_EQ(1, backups.size());
            EXPECT_EQ(qrx::backupSavedText(backups[0]), f.statusText(3));
            qrx::ConfigurationStore kept;
            ASSERT_EQ(qrx::ConfigFileResult::Loaded, qrx::LoadConfigFile(kept, backups[0]));
            EXPECT_TRUE(std::equal(qrx::DefaultImage().begin(), qrx::DefaultImage().end(), kept.data()));
            wait(3300);
            const QString expected = QStringLiteral("05 11 07x21 06x21 07x21 10");
            EXPECT_EQ(expected, frames().left(expected.size()));
        }
        form.reset();
        sim.reset();
    }
}

// A comparison that finds differences offers their list beside the red text; a row's double-click shows
// its page; the next command hides the button.
TEST_F(WindowCommands, TheDifferencesOfACompareAreListedAndLeadToTheirPages) {
    TForm1& f = startWith();
    auto* button = ctl<QPushButton>("ButtonShowDifferences");
    EXPECT_EQ(QStringLiteral("Показать различия"), button->text());
    EXPECT_TRUE(button->isHidden());
    const qrx::layout::CatalogueEntry& changed = changeFieldOnAPage(f.Store.data());
    f.CompareConf->trigger();
    EXPECT_EQ(QStringLiteral("Данные в памяти контроллера отличаются от текущих"), actionName()->text());
    EXPECT_EQ(QColor(255, 0, 0), actionColour());
    ASSERT_FALSE(button->isHidden());

    bool shown = false;
    f.DifferencesShown = [&](DifferencesDialog& d) {
        shown = true;
        ASSERT_EQ(1, d.rowCount());
        auto* list = d.findChild<QTreeWidget*>(QStringLiteral("TreeDifferences"));
        EXPECT_EQ(changed.caption(), list->topLevelItem(0)->text(1));
        EXPECT_EQ(changed.value(qrx::DefaultImage().data()), list->topLevelItem(0)->text(3))
            << "the controller's value";
        d.chooseRow(0);
    };
    button->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(changed.node, f.selectedNode());

    f.selectNode(0);
    changeFieldOnAPage(f.Store.data()); // the bit back as the controller holds it
    f.CompareConf->trigger();
    EXPECT_EQ(QStringLiteral("Данные в памяти контроллера аналогичны текущим"), actionName()->text());
    EXPECT_TRUE(button->isHidden()) << "no differences, no button";
}

TEST_F(WindowCommands, APathorixConnectionStopsProgrammingOnItsPage) {
    TForm1& f = startWith({QStringLiteral("--hw"), QStringLiteral("12.02")});
    const qrx::FieldGroup& g = qrx::layout::connections();
    qrx::writeBits(f.Store.data() + g.recordBase(2), g.at("ConnectionType"), 1);
    f.Program->trigger();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Проверка конфигурации"), warnings[0].caption);
    EXPECT_TRUE(warnings[0].text.startsWith(QStringLiteral("Контроллер аппаратной версии 12.02 ")));
    EXPECT_EQ(4, f.selectedNode()) << "the page of connection 3";
    EXPECT_TRUE(commandsEnabled());
    EXPECT_EQ(QStringLiteral("05"), frames());
}

// The buttons of the root page: captions, hints and tags, and what two of them send.
TEST_F(WindowCommands, ControlButtonsCarryTheirTargetsAndSendTheirPayloads) {
    TForm1& f = startWith();
    for (int tag = 0; tag < 7; ++tag) {
        auto* on = ctl<QAbstractButton>(qPrintable(QStringLiteral("Button%1").arg(4 + 2 * tag)));
        auto* off = ctl<QAbstractButton>(qPrintable(QStringLiteral("Button%1").arg(5 + 2 * tag)));
        EXPECT_EQ(tag, on->property("tag").toInt());
        EXPECT_EQ(tag, off->property("tag").toInt());
        EXPECT_EQ(QStringLiteral("Вкл."), on->text());
        EXPECT_EQ(QStringLiteral("Выкл."), off->text());
        EXPECT_EQ(QStringLiteral("Включить исполнительное устройство"), on->toolTip());
        EXPECT_EQ(QStringLiteral("Выключить исполнительное устройство"), off->toolTip());
    }
    for (int tag = 0; tag < 16; ++tag) {
        auto* input = ctl<QAbstractButton>(qPrintable(QStringLiteral("Button%1").arg(25 + tag)));
        EXPECT_EQ(tag, input->property("tag").toInt());
        EXPECT_TRUE(input->text().isEmpty());
        EXPECT_EQ(QStringLiteral("Имитировать активизацию входа"), input->toolTip());
    }
    struct Caption {
        const char* button;
        const char* caption;
        const char* group;
    };
    for (const Caption& c :
         {Caption{"Button18", "Охрана", "GroupBoxMaunPerimInfo"},
          Caption{"Button19", "Наблюдение", "GroupBoxMaunPerimInfo"},
          Caption{"Button22", "Защита", "GroupBoxMaunPerimInfo"},
          Caption{"Button23", "Охрана", "GroupBoxPerimetersInfo"},
          Caption{"Button24", "Наблюдение", "GroupBoxPerimetersInfo"},
          Caption{"Button20", "Выполнить", "GroupBox28"}, Caption{"Button4", "Вкл.", "GroupBoxOutIndicator"},
          Caption{"Button40", "", "GroupBoxInputIndicator"}}) {
        auto* b = ctl<QAbstractButton>(c.button);
        EXPECT_EQ(QString::fromUtf8(c.caption), b->text()) << c.button;
        EXPECT_EQ(QLatin1String(c.group), b->parentWidget()->objectName()) << c.button;
    }
    EXPECT_EQ(QStringLiteral(" Режим периметров "), ctl<QGroupBox>("GroupBoxPerimetersInfo")->title());
    EXPECT_EQ(QStringLiteral("При программировании очистить память режимов"),
              ctl<QCheckBox>("CheckBoxClearSaveArea")->text());

    ctl<QAbstractButton>("Button6")->click(); // relay 2 on
    ctl<QComboBox>("ComboBoxTestOut")->setCurrentIndex(6);
    ctl<QComboBox>("ComboBoxTestScen")->setCurrentIndex(13);
    ctl<QAbstractButton>("Button20")->click(); // scenario 14 on output 5
    ctl<QAbstractButton>("Button23")->click(); // arm, from the perimeter group
    ctl<QAbstractButton>("Button32")->click(); // input 8
    EXPECT_EQ(QStringLiteral("Данные переданы"), f.statusText(3));
    EXPECT_EQ(0, f.selectedNode());
    EXPECT_TRUE(commandsEnabled());
    EXPECT_EQ(QStringLiteral("05 11 14 05 11 14 05 11 14 05 11 14"), frames());
    EXPECT_EQ((QStringList{QStringLiteral("02 01 01"), QStringLiteral("02 06 10"), QStringLiteral("00 00 00"),
                           QStringLiteral("04 07 00")}),
              payloadsOf(log, 0x14));
}

TEST_F(WindowCommands, TheTypedClockIsCheckedAndForgottenWhenWrong) {
    TForm1& f = startWith();
    f.setClockButtonPressed(); // nothing typed: nothing happens
    f.ControllerTimeText = QStringLiteral("32.01.15 10:00:00");
    f.setClockButtonPressed();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Установка времени и даты"), warnings[0].caption);
    EXPECT_EQ(QStringLiteral("Не верно установлено число"), warnings[0].text);
    EXPECT_TRUE(f.ControllerTimeText.isEmpty());
    f.ControllerTimeText = QStringLiteral("31.12.99 23:59:99");
    f.setClockButtonPressed();
    EXPECT_EQ(1u, warnings.size());
    EXPECT_TRUE(f.ControllerTimeText.isEmpty());
    EXPECT_EQ(QStringLiteral("Данные переданы"), f.statusText(3));
    EXPECT_EQ(QStringLiteral("05 0d"), frames());
    EXPECT_EQ(QStringList{QStringLiteral("63 0c 1f 17 3b 63")}, payloadsOf(log, 0x0d));
}

// The time is typed into its field and handed over when the field is left; each number is read at its fixed
// offset, so a day typed with a leading blank is still the day.
TEST_F(WindowCommands, ATypedTimeWithALeadingBlankIsReadAtItsOffsets) {
    TForm1& f = startWith();
    f.show();
    QApplication::setActiveWindow(&f);
    f.selectNode(10);
    auto* edit = ctl<QLineEdit>("MaskEditContrCurTime");
    const auto typeAndLeave = [&](const QString& time) {
        edit->setFocus();
        edit->clear();
        typeText(edit, time);
        f.NavigationTree->setFocus();
    };
    typeAndLeave(QStringLiteral(" 1.13.15 10:00:00"));
    EXPECT_EQ(QStringLiteral(" 1.13.15 10:00:00"), f.ControllerTimeText);
    f.setClockButtonPressed();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Не верно установлен месяц"), warnings[0].text);

    typeAndLeave(QStringLiteral(" 1.01.15 10:00:00"));
    f.setClockButtonPressed();
    EXPECT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringList{QStringLiteral("0f 01 01 0a 00 00")}, payloadsOf(log, 0x0d));
}

TEST_F(WindowCommands, TheClearConfigDialogCountsDownFromHalfAnHour) {
    TFormClearConfig dialog;
    EXPECT_EQ(QStringLiteral("Сброс конфигурации"), dialog.windowTitle());
    EXPECT_EQ(QStringLiteral("1800 Сек."), dialog.SecondsLeftLabel->text());
    EXPECT_EQ(1800, dialog.Countdown->maximum());
    EXPECT_EQ(1800, dialog.Countdown->value());
    EXPECT_EQ(QStringLiteral("Отмена"), dialog.CancelButton->text());
    EXPECT_EQ(1000, dialog.CountdownTimer->interval());
    dialog.countdownTick();
    EXPECT_EQ(QStringLiteral("1799 Сек."), dialog.SecondsLeftLabel->text());
    EXPECT_FALSE(dialog.Completed);
    dialog.Countdown->setValue(0);
    dialog.countdownTick();
    EXPECT_TRUE(dialog.Completed);
}

// No border icons: the title bar asks for no close, minimise or maximise box, and a close that the window
// manager sends anyway ends nothing.
TEST_F(WindowCommands, TheClearConfigDialogHasNoBorderIcons) {
    TFormClearConfig dialog;
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // Motif hints: functions and decorations given; move only; border and title only.
    EXPECT_EQ((std::array<std::uint32_t, 5>{3, 4, 10, 0, 0}), titleOnlyMotifHints());
    dialog.show();
    // A close from the window manager, as the platform delivers it.
    QCloseEvent close;
    QSpontaneKeyEvent::setSpontaneous(&close);
    static_cast<QObject&>(dialog).event(&close);
    EXPECT_FALSE(close.isAccepted());
    EXPECT_TRUE(dialog.isVisible());
    dialog.CancelButton->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Completed);
}

TEST_F(WindowCommands, AProtectedFactoryResetWritesAfterTheCountdownAndNothingWhenTheLinkIsLost) {
    struct Case {
        const char* name;
        bool linkLost;
        const char* frames;
    };
    for (const Case& c :
         {Case{"link lost", true, "05 11"}, Case{"countdown ended", false, "05 11 06x21 07x21 08 09 0f"}}) {
        SCOPED_TRACE(c.name);
        TForm1& f = startWith({QStringLiteral("--password"), QStringLiteral("abc"),
                               QStringLiteral("--reset-wait-s"), QStringLiteral("1")});
        f.Store.data()[100] ^= 0xFF;
        const qrx::ConfigurationStore before = f.Store;
        bool shown = false;
        f.ClearConfigShown = [&](TFormClearConfig& d) {
            shown = true;
            EXPECT_EQ(QStringLiteral("1800 Сек."), d.SecondsLeftLabel->text());
            EXPECT_FALSE(commandsEnabled()) << "the commands stay off during the wait";
            if (c.linkLost) d.LinkLost = [] { return true; };
            d.Countdown->setValue(2); // three ticks, longer than the controller's own wait
            d.CountdownTimer->setInterval(600);
        };
        f.FactoryConfig->trigger();
        EXPECT_TRUE(shown);
        EXPECT_TRUE(commandsEnabled());
        EXPECT_EQ(QString::fromLatin1(c.frames), frames());
        if (c.linkLost) {
            EXPECT_EQ(before.bytes, f.Store.bytes);
        } else {
            EXPECT_TRUE(std::equal(qrx::DefaultImage().begin(), qrx::DefaultImage().end(), f.Store.data()));
        }
        form.reset();
        sim.reset();
    }
}

TEST_F(WindowCommands, SystemParametersMayBeProgrammedOnlyAfterARead) {
    TForm1& f = startWith();
    f.selectNode(40);
    auto* program = ctl<QPushButton>("BitBtnProgSysPar");
    EXPECT_FALSE(program->isEnabled());
    sim->command(QStringLiteral("fault silent:1:3"));
    ctl<QPushButton>("BitBtnReadSysPar")->click();
    EXPECT_FALSE(program->isEnabled());
    EXPECT_EQ(QStringLiteral("Нет ответа от устройства"), ctl<QLabel>("LabelSysParMsg")->text());
    ctl<QPushButton>("BitBtnReadSysPar")->click();
    EXPECT_TRUE(program->isEnabled());
    EXPECT_EQ(QStringLiteral("Данные считаны"), ctl<QLabel>("LabelSysParMsg")->text());
    program->click();
    EXPECT_EQ(QStringLiteral("Программирование завершено успешно"), ctl<QLabel>("LabelSysParMsg")->text());
    EXPECT_EQ(40, f.selectedNode());
    EXPECT_EQ(QStringLiteral("05x4 11 13 05 11 12 13"), frames()) << "three unanswered identity reads first";
}

// The system-parameter commands settle neither polling's return nor the actions after a restart: the
// restart's pending tick still comes, enables the actions, and the window may close again.
TEST_F(WindowCommands, ASystemParameterReadRightAfterARestartLeavesTheRestartTickPending) {
    TForm1& f = startWith();
    f.Reset->trigger();
    ASSERT_TRUE(f.RestartTimer->isActive());
    f.selectNode(40);
    ctl<QPushButton>("BitBtnReadSysPar")->click();
    f.selectNode(0);
    ASSERT_TRUE(waitUntil([&] { return commandsEnabled(); }, 10000)) << "the restart's tick came";
    EXPECT_FALSE(f.RestartTimer->isActive());
    EXPECT_TRUE(f.close());
}

// What a person does while a command runs is dropped, not carried out after it: a click on "Вкл." under R1,
// F9 and the window manager's close during a comparison arrive through the platform's queue while the image
// is read; afterwards the line carries the comparison's frames only, the window is open, and a later click
// works again.
TEST_F(WindowCommands, InputDuringACommandIsDroppedNotCarriedOutAfterIt) {
    TForm1& f = startWith();
    f.show();
    QApplication::setActiveWindow(&f);
    f.selectNode(0);
    auto* relay1On = ctl<QAbstractButton>("Button4");
    int clicks = 0;
    QObject::connect(relay1On, &QAbstractButton::clicked, [&] { ++clicks; });
    bool queued = false;
    QObject::connect(ctl<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged, [&](int position) {
        if (queued || position < 2) return; // the image is being read
        queued = true;
        platformClick(relay1On);
        platformKey(&f, Qt::Key_F9);
        platformClose(&f);
    });
    f.CompareConf->trigger();
    ASSERT_TRUE(queued);
    wait(1000);
    EXPECT_EQ(0, clicks);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(commandsEnabled());

    platformClick(relay1On);
    EXPECT_TRUE(waitUntil([&] { return clicks == 1; }, 10000));
    EXPECT_EQ(QStringLiteral("05 07x21 05 11 14"), frames());
    EXPECT_EQ(QStringList{QStringLiteral("02 00 01")}, payloadsOf(log, 0x14));
}

// A window the command opens keeps its input: "Отмена" in the factory reset's countdown, clicked through the
// platform's queue, ends the wait, and nothing is written.
TEST_F(WindowCommands, TheCountdownsCancelWorksWhileTheResetWaits) {
    TForm1& f = startWith({QStringLiteral("--password"), QStringLiteral("abc")});
    f.show();
    f.ClearConfigShown = [](TFormClearConfig& d) {
        d.Countdown->setValue(5); // a broken cancel lets the countdown end: the reset is then written
        QTimer::singleShot(100, &d, [&d] { platformClick(d.CancelButton); });
    };
    f.FactoryConfig->trigger();
    EXPECT_TRUE(commandsEnabled());
    EXPECT_EQ(QStringLiteral("05 11"), frames());
}

TEST_F(WindowCommands, F10PutsTheImeiOnTheClipboard) {
    TForm1& f = startWith({QStringLiteral("--imei"), QStringLiteral("123456789012345")});
    EXPECT_EQ(QKeySequence(Qt::Key_F10), f.ReadIMEICode->shortcut());
    f.ReadIMEICode->trigger();
    EXPECT_EQ(QStringLiteral("IMEI: 123456789012345"), QApplication::clipboard()->text());
    EXPECT_TRUE(commandsEnabled());
}

// "Синхро." sends the PC time the page shows, unchecked; before polling first filled it, the PC's clock.
TEST_F(WindowCommands, SynchroSendsThePcTimeShown) {
    TForm1& f = startWith();
    f.selectNode(10);
    ctl<QLineEdit>("MaskEditPCCurTime")->setText(QStringLiteral("09.03.26 07:05:01"));
    ctl<QAbstractButton>("Button3")->click();
    ctl<QLineEdit>("MaskEditPCCurTime")->clear();
    ctl<QAbstractButton>("Button3")->click();
    EXPECT_EQ(QStringLiteral("05 0d 05 0d"), frames());
    const QStringList sent = payloadsOf(log, 0x0d);
    ASSERT_EQ(2, sent.size());
    EXPECT_EQ(QStringLiteral("1a 03 09 07 05 01"), sent[0]);
    const QByteArray now = QByteArray::fromHex(sent[1].toLatin1());
    EXPECT_EQ(QDate::currentDate().year() % 100, now[0]);
    EXPECT_EQ(QDate::currentDate().month(), now[1]);
    EXPECT_TRUE(ctl<QLineEdit>("MaskEditPCCurTime")->text().isEmpty()) << "the field is polling's to fill";
}

// The factory reset's countdown ends when polling has lost the controller, never before polling's first
// identity read has ended: on a slow line the first tick would otherwise end the wait at once.
TEST_F(WindowCommands, PollingThatHasNotYetEndedACycleHasNotLostTheController) {
    TForm1& f = start();
    f.StopPolling();
    EXPECT_FALSE(f.linkLost()) << "no polling thread";
    qrx::PollingThread thread(f.link(), nullptr);
    f.MonitorThread = &thread; // never started
    EXPECT_FALSE(f.linkLost());
    thread.Cycles = 1;
    EXPECT_TRUE(f.linkLost());
    thread.Connected = true;
    EXPECT_FALSE(f.linkLost());
    f.MonitorThread = nullptr;
}

// SIGTERM while F5 writes the image: the window lets the chunk on the line be answered (the simulator loses
// chunk 3 twice, and the signal comes while it is tried again), writes no chunk more and neither restarts nor
// reconfigures; it says what the controller holds and then closes as a close at the window would, keeping the
// working configuration in default.cnt, though the close arrived while the command ran.
TEST_F(WindowCommands, SigtermDuringProgrammingStopsAfterTheFrameAndClosesKeepingTheConfiguration) {
    TForm1& f = startWith({QStringLiteral("--fault"), QStringLiteral("silent:5:2")});
    new CloseOnSignal(f);
    f.show();
    f.Store.data()[4000] ^= 0x01;
    QTimer watch;
    bool raised = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (raised || receivedFrames(log).size() < 5) return;
        raised = true;
        std::raise(SIGTERM);
    });
    watch.start(5);
    f.Program->trigger();
    EXPECT_TRUE(raised);
    EXPECT_EQ(qrx::interruptedText(qrx::Interruption::PartlyWritten), actionName()->text());
    EXPECT_EQ(QColor(255, 0, 0), actionColour());
    ASSERT_TRUE(waitUntil([&] { return !f.isVisible(); })) << "closed once the command ended";
    qrx::ConfigurationStore saved;
    ASSERT_EQ(qrx::ConfigFileResult::Loaded, qrx::LoadConfigFile(saved, path(QStringLiteral("default.cnt"))));
    EXPECT_TRUE(
        std::equal(f.Store.data(), f.Store.data() + qrx::ConfigurationStore::ImageSize, saved.data()));
    EXPECT_NE(qrx::DefaultImage()[4000], saved.data()[4000]) << "the working configuration, not the defaults";
    EXPECT_EQ(QStringLiteral("05 11 06x5"), frames()) << "chunks 1 and 2, chunk 3 three times, nothing after";
}

// A signal between commands closes the window at once, as a close does, also in the seconds after a restart
// while the commands are off: default.cnt holds what the command left in the store.
TEST_F(WindowCommands, SigtermOrSighupAfterACommandClosesAsACloseDoes) {
    struct Case {
        const char* name;
        int signal;
        bool programs;
    };
    for (const Case& c :
         {Case{"after a read", SIGHUP, false}, Case{"in the pause after a restart", SIGTERM, true}}) {
        SCOPED_TRACE(c.name);
        TForm1& f = startWith();
        new CloseOnSignal(f);
        f.show();
        f.Store.data()[4000] ^= 0x01;
        (c.programs ? f.Program : f.ReadConf)->trigger();
        if (c.programs) {
            ASSERT_TRUE(f.RestartTimer->isActive());
            EXPECT_FALSE(commandsEnabled());
        } else {
            EXPECT_TRUE(std::equal(qrx::DefaultImage().begin(), qrx::DefaultImage().end(), f.Store.data()));
        }
        const qrx::ConfigurationStore expected = f.Store;
        std::raise(c.signal);
        ASSERT_TRUE(waitUntil([&] { return !f.isVisible(); }));
        qrx::ConfigurationStore saved;
        ASSERT_EQ(qrx::ConfigFileResult::Loaded,
                  qrx::LoadConfigFile(saved, path(QStringLiteral("default.cnt"))));
        EXPECT_TRUE(
            std::equal(expected.data(), expected.data() + qrx::ConfigurationStore::ImageSize, saved.data()));
        form.reset();
        sim.reset();
        QFile::remove(path(QStringLiteral("default.cnt")));
    }
}

// "Настройка → Журнал обмена" lists the frames of a read as they go, with polling's from before it opened,
// and saves them as JSON lines, as qrxctl --log writes them.
TEST_F(WindowCommands, TheLineLogListsTheFramesAndSavesThem) {
    TForm1& f = startWith();
    ASSERT_TRUE(waitUntil([&] { return f.Connected(); }));
    f.LineLog1->trigger();
    LineLogWindow* w = f.lineLogWindow();
    ASSERT_NE(nullptr, w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_GT(w->table()->rowCount(), 0) << "polling's frames from before the window opened";
    // The window keeps the last rows only, dropping the oldest: the read's rows are the last ones added.
    int added = 0;
    QObject::connect(w->table()->model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) { added += last - first + 1; });
    f.ReadConf->trigger();
    QCoreApplication::processEvents();
    ASSERT_LE(added, w->table()->rowCount());
    QStringList commands, readings;
    for (int r = w->table()->rowCount() - added; r < w->table()->rowCount(); ++r) {
        commands << w->table()->item(r, 2)->text();
        readings << w->table()->item(r, 5)->text();
    }
    EXPECT_EQ(21 * 2, commands.count(QStringLiteral("read image"))) << "each request and its reply";
    EXPECT_TRUE(readings.contains(QStringLiteral("адрес 256, 256 байт")));
    // Short frames read as what they are: the identity's reply names the device, a state reply has no
    // address.
    for (int r = 0; r < w->table()->rowCount(); ++r) {
        const QString command = w->table()->item(r, 2)->text(), reading = w->table()->item(r, 5)->text();
        if (command == QLatin1String("state")) {
            EXPECT_EQ(QString(), reading);
        }
        if (command == QLatin1String("identity") &&
            w->table()->item(r, 1)->text().startsWith(QChar(0x2190))) {
            EXPECT_EQ(QStringLiteral("QRX417"), reading);
        }
    }

    saveAnswer = path(QStringLiteral("saved.jsonl"));
    w->save();
    QFile saved(saveAnswer);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().trimmed().split('\n');
    EXPECT_EQ(w->table()->rowCount(), lines.size());
    for (const QByteArray& line : lines)
        EXPECT_TRUE(QJsonDocument::fromJson(line).object().contains(QStringLiteral("hex")))
            << line.toStdString();
}

// "? → Сохранить диагностику..." writes one archive with the frames of the line and the working configuration
// without its administrative password.
TEST_F(WindowCommands, DiagnosticsGoIntoOneArchiveWithoutThePassword) {
    TForm1& f = startWith();
    ASSERT_TRUE(waitUntil([&] { return f.Connected(); }));
    qrx::writeTextField(f.Store.data() + 20, 9, QStringLiteral("secret1"));
    saveAnswer = path(QStringLiteral("support.tar.gz"));
    f.SaveDiagnostics1->trigger();
    EXPECT_TRUE(warnings.empty());
    const auto member = [&](const char* name) {
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QStringLiteral("-xzOf"), saveAnswer, QLatin1String(name)});
        EXPECT_TRUE(tar.waitForFinished(30000));
        EXPECT_EQ(0, tar.exitCode()) << name;
        return tar.readAllStandardOutput();
    };
    EXPECT_TRUE(member("versions.txt").startsWith("qrxconf "));
    EXPECT_TRUE(
        member("checks.txt").contains(("Port: " + sim->portPath() + "\nController: answers").toUtf8()))
        << member("checks.txt").toStdString();
    EXPECT_TRUE(member("line.jsonl").contains("\"cmd\":5")) << "polling's identity reads";
    const QByteArray configuration = member("default.cnt");
    EXPECT_GT(configuration.size(), 5292);
    EXPECT_FALSE(configuration.contains("secret1"));

    saveAnswer = path(QStringLiteral("no-folder/support.tar.gz"));
    f.SaveDiagnostics1->trigger();
    EXPECT_EQ(1u, warnings.size());
}
