/*
 * Tests the port dialog together with the main window. A port that opens is taken into PortName
 * and shown in status panel 1. A name that cannot be opened raises the dialog's warning, leaves
 * "NC" in that panel and keeps the dialog open. Other tests cover the command-line port not being
 * saved, names that are no terminal being refused without being touched, long names surviving a
 * restart, the dialog's fixed and centred frame, and the port list with its notice. Each test
 * starts the window through the fixture's start() and reads the warnings the fixture collects.
 */
#include "support/WindowFixture.h"

#include "files/SettingsFile.h"
#include "link/DeviceCheck.h"
#include "link/PortSurvey.h"
#include "link/SerialLine.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"
#include "window/TFormCOMPortConfig.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {
// A pseudo-terminal stands in for a free serial port.
struct FreePort {
    // Stays -1 when no pseudo-terminal could be had; path is then left empty, and each test
    // asserts it is not empty before relying on it.
    int master = -1;
    QString path;
    FreePort() {
        // O_NOCTTY keeps the new terminal from becoming the test process's controlling terminal.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        // The slave side can only be opened after both grantpt and unlockpt succeed, so its name
        // is taken only when all three calls work.
        if (master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0)
            path = QString::fromLocal8Bit(::ptsname(master));
    }
    // Closing the master ends the pseudo-terminal, so the port exists for exactly as long as the
    // FreePort object.
    ~FreePort() {
        if (master >= 0) ::close(master);
    }
};
} // namespace

class PortDialog : public WindowFixture {};

// The entered path is opened by okClicked; success leaves no warnings and accepts the dialog.
TEST_F(PortDialog, AFreePortIsTakenAndNamedInPanelOne) {
    TForm1& f = start();
    FreePort pty;
    ASSERT_FALSE(pty.path.isEmpty());
    TFormCOMPortConfig dialog(f, &f);
    dialog.PortList->setEditText(pty.path);
    dialog.okClicked();
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(QDialog::Accepted, dialog.result());
    EXPECT_EQ(pty.path, f.PortName);
    // mid(5) drops the leading "/dev/", so a path such as "/dev/pts/3" shows as "pts/3".
    EXPECT_EQ(pty.path.mid(5), f.statusText(1)) << "shown as the system names the port";
}

TEST_F(PortDialog, AnUnusablePortKeepsTheDialogOpenAndCancelRestoresNothing) {
    TForm1& f = start();
    // An unusable name in force before the dialog opens; the cancel step below relies on it.
    f.PortName = QStringLiteral("ttyNOPE1");
    TFormCOMPortConfig dialog(f, &f);
    // Gives the dialog the caption and message that the warning is then checked against.
    dialog.setWindowTitle(f.Texts.PortDialogCaption);
    dialog.OpenErrorText = f.Texts.PortBusyMessage;
    dialog.show();
    dialog.PortList->setEditText(QStringLiteral("/dev/no-such-port"));
    dialog.okClicked();
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ(QStringLiteral("Выбор COM порта"), warnings[0].caption);
    EXPECT_EQ(QStringLiteral("Не возможно открыть указанный COM порт, возможно он занят другим приложением."),
              warnings[0].text);
    // A failed open shows "NC" in panel 1.
    EXPECT_EQ(QStringLiteral("NC"), f.statusText(1));
    EXPECT_TRUE(dialog.isVisible()) << "the dialog stays for another choice";

    // Cancel reopens the name already in force, ttyNOPE1, which fails as well, so the panel keeps
    // "NC".
    dialog.cancelClicked();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(QStringLiteral("NC"), f.statusText(1)) << "the name in force was tried again";
}

TEST_F(PortDialog, ThePortFromTheCommandLineIsNotWrittenIntoTheSettings) {
    {
        // The first window saves ttyS3 into the settings when it closes.
        TForm1& f = start();
        f.PortName = QStringLiteral("ttyS3");
        f.close();
    }
    form = std::make_unique<TForm1>(hooks());
    // The override must be set before FormCreate so that it replaces the saved name at start-up.
    form->PortOverride = QStringLiteral("ttyACM9");
    form->FormCreate();
    EXPECT_EQ(QStringLiteral("ttyACM9"), form->PortName);
    form->close();
    // A third window without the override reads ttyS3 back, which shows that ttyACM9 was never
    // written.
    form = std::make_unique<TForm1>(hooks());
    form->FormCreate();
    EXPECT_EQ(QStringLiteral("ttyS3"), form->PortName);
}

// Only terminals are ports. Anything else, named in the dialog or in the settings file, is refused with the
// dialog's warning, neither opened nor written.
TEST_F(PortDialog, NamesThatAreNoTerminalAreRefusedUntouched) {
    // A regular file with known content; after the loop its bytes are read back to show it was
    // never opened for writing.
    QFile plain(path(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("keep");
    plain.close();
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("folder"))));
    // Consoles are terminals, but no lines (where the system has them).
    const char* const names[] = {"./plain",           "./folder", "../plain",     "/dev/null", "/dev/.",
                                 "/dev/no-such-port", "",         "/dev/console", "tty0",      "tty1"};

    FreePort pty;
    ASSERT_FALSE(pty.path.isEmpty());
    // A positive check first: the pseudo-terminal is a terminal, so the refusals below come from
    // the names and not from the check itself.
    EXPECT_TRUE(qrx::isTerminalDevice(pty.path));
    TForm1& f = start();
    for (const char* name : names) {
        EXPECT_FALSE(qrx::isTerminalDevice(QString::fromLatin1(name))) << name;
        // Cleared for every name so that each name has to raise exactly one warning of its own.
        warnings.clear();
        TFormCOMPortConfig dialog(f, &f);
        dialog.PortList->setEditText(QString::fromLatin1(name));
        dialog.okClicked();
        EXPECT_EQ(1u, warnings.size()) << name;
        EXPECT_EQ(QStringLiteral("NC"), f.statusText(1)) << name;
    }
    ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("keep"), plain.readAll());
    // Dropping the window here lets the next start() read the settings file written below instead
    // of reusing this window.
    form.reset();

    // Named in the settings file: start-up tries nothing and shows "NC".
    ASSERT_EQ(qrx::SaveResult::Saved,
              qrx::SaveSettings(path(QStringLiteral("QRXConfig.cfg")), QStringLiteral("/dev/null")));
    EXPECT_EQ(QStringLiteral("/dev/null"), start().PortName);
    EXPECT_EQ(QStringLiteral("NC"), form->statusText(1));
}

TEST_F(PortDialog, ALongPortNameComesBackWholeAfterARestart) {
    FreePort pty;
    ASSERT_FALSE(pty.path.isEmpty());
    // The test needs a path longer than seven characters.
    ASSERT_GT(pty.path.size(), 7);
    {
        TForm1& f = start();
        TFormCOMPortConfig dialog(f, &f);
        dialog.PortList->setEditText(pty.path);
        dialog.okClicked();
        // Closing writes the chosen name into the settings; the next start() has to read it back
        // in full.
        ASSERT_TRUE(f.close());
    }
    form.reset();
    EXPECT_EQ(pty.path, start().PortName);
    EXPECT_EQ(pty.path.mid(5), form->statusText(1));
}

TEST_F(PortDialog, TheDialogHasAFixedBorder) {
    TForm1& f = start();
    TFormCOMPortConfig dialog(f, &f);
    dialog.show();
    // Processing events lets the window system show and place the dialog before its flags and
    // geometry are read.
    QApplication::processEvents();
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "no resizing";
    // Distance between the dialog's centre and the centre of the screen's available area; up to 8
    // pixels are allowed for the frame.
    const QPoint offCentre = dialog.geometry().center() - dialog.screen()->availableGeometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 8) << "centred on the screen (give or take its frame)";
    EXPECT_EQ(QStringLiteral("Выбор COM порта"), dialog.windowTitle());
    EXPECT_EQ(f.Texts.PortBusyMessage, dialog.OpenErrorText);
}

// The list holds the ports the system has, each with what it knows of it; a service that may take USB-serial
// adapters is named once, under the list.
TEST_F(PortDialog, ListsThePortsAndSaysOnceWhenAServiceMayTakeTheAdapter) {
    TForm1& f = start();
    // The survey is taken first, so the list's order and per-item text can be compared with it one
    // entry at a time.
    const std::vector<qrx::PortFacts> ports = qrx::surveyPorts();
    {
        TFormCOMPortConfig dialog(f, &f);
        ASSERT_EQ(int(ports.size()), dialog.PortList->count());
        for (int i = 0; i < dialog.PortList->count(); ++i) {
            EXPECT_EQ(ports[i].name, dialog.PortList->itemText(i));
            EXPECT_EQ(qrx::portFactsText(ports[i]), dialog.PortList->itemData(i, Qt::UserRole).toString());
        }
        // The hidden label is checked only when no such service is running on this machine, since
        // a real one would show the notice.
        if (qrx::runningPortSeizers().isEmpty()) {
            EXPECT_FALSE(dialog.LabelPortServices->isVisibleTo(&dialog));
        }
    }
    QTemporaryDir bin;
    NamedProcess brltty(bin.path(), QStringLiteral("brltty"));
    // Two processes under the same name still have to produce the sentence only once.
    NamedProcess again(bin.path(), QStringLiteral("brltty")); // a second one changes nothing
    ASSERT_TRUE(brltty.started() && again.started());
    TFormCOMPortConfig dialog(f, &f);
    EXPECT_TRUE(dialog.LabelPortServices->isVisibleTo(&dialog));
    const QString notice = dialog.LabelPortServices->text();
    EXPECT_EQ(1, notice.count(QStringLiteral("Запущен brltty"))) << notice.toStdString();
    EXPECT_TRUE(notice.contains(QStringLiteral("sudo apt remove brltty")));
}
