// What the tool tells about the ports of this computer: legacy ports without a device left out, the facts
// shown beside a name, the services that may take an adapter, and the advice for a refused permission.
#include "link/PortSurvey.h"
#include "link/PortAdvice.h"
#include "link/SerialLine.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qrx;

namespace {
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}
} // namespace

TEST(PortSurvey, LeavesOutLegacyPortsWithoutAUart) {
    QTemporaryDir sys;
    struct Case {
        const char* name;
        const char* type; // the sysfs "type" attribute; nullptr: none
        bool leftOut;
    };
    const Case cases[] = {
        {"ttyS5", "0\n", true},      // a reserved node with no UART
        {"ttyS0", "4\n", false},     // a 16550A
        {"ttyUSB0", nullptr, false}, // USB adapters have no type
        {"ttyACM0", nullptr, false},
        {"ttyS9", "", false}, // unreadable or empty: kept, the user may know better
    };
    for (const Case& c : cases) {
        const QString dir = sys.filePath(QStringLiteral("class/tty/") + QLatin1String(c.name));
        QDir().mkpath(dir);
        if (c.type) writeFile(dir + QStringLiteral("/type"), c.type);
    }
    for (const Case& c : cases)
        EXPECT_EQ(c.leftOut, isLegacyPortWithoutDevice(QLatin1String(c.name), sys.path())) << c.name;
    EXPECT_FALSE(isLegacyPortWithoutDevice(QStringLiteral("ttyUSB7"), sys.path())) << "no sysfs entry at all";
}

// A console is a terminal but no line: the frames would appear on its screen. Virtual consoles, the system
// console and the other terminals of major 5 are refused untouched; serial ports, USB adapters and
// pseudo-terminals (the simulator's) are ports.
TEST(PortSurvey, ConsolesAreNoPorts) {
    struct Numbers {
        unsigned major, minor;
        bool console;
    };
    const Numbers numbers[] = {
        {4, 0, true},    {4, 1, true},    {4, 63, true},    {5, 0, true},    {5, 1, true},
        {5, 2, true},    {4, 64, false},  {4, 255, false},  {136, 3, false}, {143, 0, false},
        {188, 0, false}, {166, 0, false}, {204, 64, false},
    };
    for (const Numbers& n : numbers)
        EXPECT_EQ(n.console, isConsoleDevice(n.major, n.minor)) << n.major << ":" << n.minor;

    for (const char* name : {"/dev/console", "console", "/dev/tty", "/dev/tty0", "tty1", "/dev/ptmx"}) {
        const QString port = QString::fromLatin1(name);
        if (!QFile::exists(portSystemLocation(port))) continue;
        EXPECT_FALSE(isTerminalDevice(port)) << name;
        QSerialPort line;
        QSerialPort::SerialPortError error = QSerialPort::NoError;
        EXPECT_FALSE(openLine(line, port, &error)) << name;
        EXPECT_EQ(QSerialPort::UnsupportedOperationError, error) << name;
    }
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    EXPECT_TRUE(isTerminalDevice(sim.portPath()));
}

TEST(PortSurvey, FactsBesideTheName) {
    struct Case {
        PortFacts facts;
        QString text;
    };
    const Case cases[] = {
        {{QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
          QStringLiteral("FTDI"), QStringLiteral("A50285BI"), 0x0403, 0x6001},
         QStringLiteral("FT232R USB UART, FTDI, USB 0403:6001, S/N A50285BI")},
        // The maker already named in the description is not said twice; a lone identifier is no pair.
        {{QStringLiteral("ttyUSB1"), QStringLiteral("/dev/ttyUSB1"), QStringLiteral("CP2102 USB to UART"),
          QStringLiteral("CP2102"), QString(), 0x10c4, -1},
         QStringLiteral("CP2102 USB to UART")},
        {{QStringLiteral("ttyACM0"), QStringLiteral("/dev/ttyACM0"), QString(), QString(), QString(), 0x1a86,
          0x7523},
         QStringLiteral("USB 1a86:7523")},
        {{QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0"), QString(), QString(), QString(), -1, -1},
         QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, portFactsText(c.facts)) << c.facts.name.toStdString();
}

TEST(PortSurvey, FindsTheServicesThatMayTakeAnAdapter) {
    QTemporaryDir proc;
    const std::pair<const char*, const char*> processes[] = {
        {"1", "systemd\n"},        {"812", "brltty\n"},        {"40", "ModemManager\n"},
        {"41", "ModemManager\n"},  {"self", "ModemManager\n"}, // not a process number
        {"77", "brltty-helper\n"},                             // another program
    };
    for (const auto& [pid, comm] : processes)
        writeFile(proc.filePath(QLatin1String(pid) + QStringLiteral("/comm")), comm);
    EXPECT_EQ((QStringList{QStringLiteral("ModemManager"), QStringLiteral("brltty")}),
              runningPortSeizers(proc.path()));

    QTemporaryDir quiet;
    writeFile(quiet.filePath(QStringLiteral("1/comm")), "systemd\n");
    EXPECT_TRUE(runningPortSeizers(quiet.path()).isEmpty());

    // The real process table, with a process that calls itself brltty.
    QTemporaryDir bin;
    NamedProcess brltty(bin.path(), QStringLiteral("brltty"));
    ASSERT_TRUE(brltty.started());
    EXPECT_TRUE(runningPortSeizers().contains(QStringLiteral("brltty")));

    const QString notice =
        seizerNotice({QStringLiteral("ModemManager"), QStringLiteral("brltty")}, Wording::English);
    EXPECT_TRUE(notice.contains(QStringLiteral("sudo systemctl stop ModemManager")));
    EXPECT_TRUE(notice.contains(QStringLiteral("sudo apt remove brltty")));
    EXPECT_TRUE(seizerNotice({}, Wording::Russian).isEmpty());
}

TEST(PortSurvey, APermissionRefusalSaysWhichGroupHowToJoinAndThatANewLoginIsNeeded) {
    struct Case {
        const char* name;
        PortProblem problem;
        QStringList english, russian; // parts each wording must hold
        QString absent;               // and one it must not
    };
    const QString path = QStringLiteral("/dev/ttyUSB0");
    const Case cases[] = {
        {"joins",
         {PortProblem::Permission, path, QStringLiteral("dialout"), false},
         {QStringLiteral("group dialout"), QStringLiteral("sudo usermod -aG dialout $USER"),
          QStringLiteral("log out and in again")},
         {QStringLiteral("группе dialout"), QStringLiteral("sudo usermod -aG dialout $USER"),
          QStringLiteral("нового входа")},
         QString()},
        {"joined since login",
         {PortProblem::Permission, path, QStringLiteral("uucp"), true},
         {QStringLiteral("group uucp"), QStringLiteral("next login")},
         {QStringLiteral("группе uucp"), QStringLiteral("войдите заново")},
         QStringLiteral("usermod")},
        {"no group helps",
         {PortProblem::Permission, path, QString(), false},
         {QStringLiteral("only its owner")},
         {QStringLiteral("только владелец")},
         QStringLiteral("usermod")},
    };
    for (const Case& c : cases) {
        for (const auto& [wording, parts] :
             {std::pair{Wording::English, c.english}, std::pair{Wording::Russian, c.russian}}) {
            const QString advice = permissionAdvice(c.problem, wording);
            EXPECT_TRUE(advice.contains(path)) << c.name;
            for (const QString& part : parts)
                EXPECT_TRUE(advice.contains(part)) << c.name << ": " << advice.toStdString();
            if (!c.absent.isEmpty()) {
                EXPECT_FALSE(advice.contains(c.absent)) << c.name;
            }
        }
    }
    EXPECT_TRUE(permissionAdvice({PortProblem::Busy, path, QString(), false}, Wording::English).isEmpty());
}
