// A user outside the port's group: the window says in its status bar which group to join and how, and
// keeps saying it until the port opens. Only root can make such a port and become such a user, so the test
// runs its second half in a copy of this program started as the user nobody.
#include "commands/PollingThread.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"
#include "support/Waiting.h"
#include "support/WindowFixture.h"
#include "window/TFormCOMPortConfig.h"

#include <QAction>
#include <QCoreApplication>
#include <QProcess>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const char* const LockedPortVariable = "QRX_TEST_LOCKED_PORT";

class PortPermission : public WindowFixture {
protected:
    bool shown(const char* name) const { return ctl<QLabel>(name)->isVisibleTo(form.get()); }
};

} // namespace

TEST_F(PortPermission, TheGroupToJoinStaysInTheStatusBarUntilThePortOpens) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a device node and to run as another user";
    // A serial port (the numbers of ttyS0; a console's are refused as no port) that its group dialout may
    // read and write.
    QTemporaryDir nodes;
    ::chmod(QFile::encodeName(nodes.path()).constData(), 0755);
    const QString node = nodes.filePath(QStringLiteral("ttyLocked"));
    const group* dialout = ::getgrnam("dialout");
    if (!dialout || ::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0660, makedev(4, 64)) != 0 ||
        ::chown(QFile::encodeName(node).constData(), 0, dialout->gr_gid) != 0 ||
        ::chmod(QFile::encodeName(node).constData(), 0660) != 0)
        GTEST_SKIP() << "cannot make a device node here";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(LockedPortVariable), node);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const QStringList command =
        asNobody() + QStringList{QCoreApplication::applicationFilePath(),
                                 QStringLiteral("--gtest_filter=PortPermission.AsTheUserOutsideTheGroup")};
    child.start(command.first(), command.mid(1));
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(0, child.exitCode()) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
}

// The half that runs as nobody.
TEST_F(PortPermission, AsTheUserOutsideTheGroup) {
    const QString locked = qEnvironmentVariable(LockedPortVariable);
    if (locked.isEmpty()) GTEST_SKIP() << "runs only as nobody, started by the test before it";
    start();
    form->setPortName(locked);
    auto* advice = ctl<QLabel>("StatusPortAdvice");
    ASSERT_TRUE(waitUntil([&] { return shown("StatusPortAdvice"); }));
    EXPECT_TRUE(advice->text().startsWith(QStringLiteral("У пользователя нет прав на доступ к порту ") +
                                          locked + QStringLiteral(". Порт принадлежит группе dialout")))
        << advice->text().toStdString();
    EXPECT_TRUE(advice->text().contains(QStringLiteral("командой sudo usermod -aG dialout $USER и войдите")))
        << advice->text().toStdString();
    for (const char* panel : {"StatusPanel0", "StatusPanel1", "StatusPanel2", "StatusPanel3"})
        EXPECT_FALSE(shown(panel)) << panel;
    // Two lines over the width of the bar, whole, and no taller: the pages above keep their room.
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(advice->heightForWidth(advice->width()), advice->height());
    EXPECT_LT(advice->height(), 3 * advice->fontMetrics().lineSpacing());

    // The next cycles fail the same way, and the sentence stays.
    const int cycles = form->MonitorThread->Cycles;
    bool stayed = true;
    ASSERT_TRUE(waitUntil([&] {
        stayed = stayed && shown("StatusPortAdvice");
        return form->MonitorThread->Cycles >= cycles + 3;
    }));
    EXPECT_TRUE(stayed);

    // A port that opens: the panels come back.
    SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200")});
    ASSERT_TRUE(sim.started());
    form->PortDialogShown = [&](TFormCOMPortConfig& dialog) {
        dialog.PortList->setEditText(sim.portPath());
        dialog.okClicked();
    };
    form->ComPortConfig->trigger();
    ASSERT_TRUE(waitUntil([&] { return !shown("StatusPortAdvice"); }));
    EXPECT_EQ(sim.portPath().mid(5), form->statusText(1));
    for (const char* panel : {"StatusPanel0", "StatusPanel1", "StatusPanel2", "StatusPanel3"})
        EXPECT_TRUE(shown(panel)) << panel;
}
