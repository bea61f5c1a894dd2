// Wrong command lines, for every command: exit 2, the complaint on standard error, nothing done. All
// commands split their arguments the same way (options anywhere, "--option value" or "--option=value").
#include "support/Qrxctl.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// One refused command line, written as a single space-separated string, and the complaint qrxctl
// must print for it.
struct WrongLine {
    const char* args;
    const char* complaint;
};

// Both option forms are covered. An '=' with nothing after it counts as a missing value, as
// '--port=' and '--pdf=' show.
const WrongLine WrongLines[] = {
    {"", "no command given"},
    {"frob", "unknown command frob"},
    {"info extra", "unexpected argument extra"},
    {"--json=1 info", "unknown option --json=1"},
    {"info --port", "--port needs a port name"},
    {"--port= info", "--port needs a port name"},
    {"dump --port= a.cnt", "--port needs a port name"},
    {"dump a.cnt --pdf x.pdf", "dump takes no --pdf"},
    {"report a.cnt --pdf=", "--pdf needs a file name"},
    {"diff a.cnt", "diff needs two configuration files"},
    {"read --wait 3 a.cnt", "read takes no --wait"},
    {"program a.cnt --backup=", "--backup needs a folder"},
    {"read a.cnt --changed", "unknown option --changed"},
    {"restart --password", "--password needs a password"},
    {"monitor --page 13", "--page takes 0, 10, 11, 12 or 14..21"},
    {"monitor --page=12 extra", "unexpected argument extra"},
    {"monitor --cycles", "--cycles takes a number from 1"},
    {"monitor --cycles=0", "--cycles takes a number from 1"},
};

} // namespace

TEST(QrxctlUsage, AWrongCommandLineIsRefusedWithItsComplaint) {
    for (const WrongLine& line : WrongLines) {
        SCOPED_TRACE(line.args);
        // SkipEmptyParts turns the empty first entry into a run with no arguments at all.
        const QStringList args = QString::fromLatin1(line.args).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const CtlRun r = qrxctl(args);
        EXPECT_EQ(2, r.exitCode) << r.err.toStdString();
        // The complaint must directly follow 'qrxctl: ' and end its line. A message that adds
        // words before or after the expected text fails.
        EXPECT_TRUE(
            r.err.contains(QStringLiteral("qrxctl: ") + QLatin1String(line.complaint) + QLatin1Char('\n')))
            << r.err.toStdString();
    }
}

// The verbs the general help lists are the verbs qrxctl runs: each answers its own --help with its own usage
// line.
TEST(QrxctlUsage, EveryListedVerbAnswersItsOwnHelp) {
    const QString help = qrxctl({QStringLiteral("--help")}).out;
    // The verb list is the text after 'Commands:' up to the first blank line. Each verb starts a
    // line, after two spaces.
    const QString list = help.section(QStringLiteral("Commands:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    static const QRegularExpression verbLine(QStringLiteral("^  ([a-z-]+)"),
                                             QRegularExpression::MultilineOption);
    QStringList verbs;
    for (const QRegularExpressionMatch& m : verbLine.globalMatch(list))
        verbs << m.captured(1);
    ASSERT_FALSE(verbs.isEmpty()) << help.toStdString();
    for (const QString& verb : verbs) {
        SCOPED_TRACE(verb.toStdString());
        const CtlRun r = qrxctl({verb, QStringLiteral("--help")});
        EXPECT_EQ(0, r.exitCode) << r.err.toStdString();
        // Verbs hold only lowercase letters and hyphens, so they go into the pattern unescaped.
        // The optional group lets a usage line carry the port option before the verb.
        const QRegularExpression usage(QStringLiteral("^Usage: qrxctl (\\[--port NAME\\] )?") + verb +
                                       QLatin1Char(' '));
        EXPECT_TRUE(usage.match(r.out).hasMatch()) << r.out.left(200).toStdString();
    }
}
