// --json for every command: each outcome is one JSON object on standard output with the exit code, and for a
// failure a reason of the table of reasons that goes with that exit code; the help and the man page list
// that table.
#include "cli/Reasons.h"
#include "files/ConfigFile.h"
#include "support/Paths.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace qrx;

namespace {

// Searches the reasons table from the start and returns the first entry whose key equals the given
// text, or nullptr when none does, so a reason printed by qrxctl but absent from the table becomes
// a test failure.
const ReasonEntry* reasonNamed(const QString& key) {
    for (const ReasonEntry& r : Reasons)
        if (key == QLatin1String(r.key)) return &r;
    return nullptr;
}

// Says whether a case runs with no simulator or with one started for it; the cases below use only
// None and Sim.
enum class Line { None, Sim, TwoSims };

struct Case {
    const char* name;
    QStringList args; // "SITE", "OTHER", "DIR/x" and "PORT" stand for the fixture's files and the simulator
    Line line;
    // The exit code qrxctl must return; for a failure it must also be the exit code the table
    // gives the expected reason.
    int exitCode;
    const char* reason; // for a failure
    // When set, the output is parsed line by line, and every line but the last must carry "event"
    // or "port".
    bool streams;       // one object a line, the outcome last
};

// The placeholder NOPORT becomes this path. PORT also becomes this path when the case starts no
// simulator.
const QString NoPort = QStringLiteral("/nonexistent/ttyQRX");

// Splits on single spaces and drops empty pieces, so "--password=" stays one argument whose value
// is empty.
QStringList words(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Every command, once done and once failed. The commands that log in get the empty password the simulator
// takes.
const Case Cases[] = {
    {"ports", words("ports"), Line::None, 0, nullptr, false},
    {"ports", words("ports extra"), Line::None, 2, "usage", false},
    {"info", words("--port PORT info"), Line::Sim, 0, nullptr, false},
    {"info", words("--port NOPORT info"), Line::None, 1, "port-open", false},
    {"doctor", words("--port PORT doctor"), Line::Sim, 0, nullptr, false},
    {"doctor", words("--port NOPORT doctor"), Line::None, 1, "check-failed", false},
    {"diagnose", words("--port NOPORT diagnose -o DIR/d.tar.gz"), Line::None, 0, nullptr, false},
    {"diagnose", words("--port NOPORT diagnose -o DIR/none/d.tar.gz"), Line::None, 3, "file-unwritable",
     false},
    {"dump", words("dump SITE"), Line::None, 0, nullptr, false},
    {"dump", words("dump DIR/missing.cnt"), Line::None, 3, "file-unreadable", false},
    {"diff", words("diff SITE SITE"), Line::None, 0, nullptr, false},
    {"diff", words("diff SITE OTHER"), Line::None, 5, "different", false},
    {"report", words("report SITE --pdf DIR/r.pdf --changed"), Line::None, 0, nullptr, false},
    {"report", words("report SITE --pdf DIR/none/r.pdf"), Line::None, 3, "file-unwritable", false},
    {"load", words("load DIR/lines.txt -o DIR/loaded.cnt"), Line::None, 0, nullptr, false},
    {"load", words("load DIR/missing.txt -o DIR/loaded.cnt"), Line::None, 3, "file-unreadable", false},
    {"set", words("set SITE Clock.TimeZone=3 -o DIR/set.cnt"), Line::None, 0, nullptr, false},
    {"set", words("set SITE Clock.TimeZone=99 -o DIR/set.cnt"), Line::None, 2, "invalid-values", false},
    {"get", words("get SITE Clock.TimeZone"), Line::None, 0, nullptr, false},
    {"get", words("get SITE Nope.X"), Line::None, 2, "invalid-values", false},
    {"render", words("render SITE DIR/sites.csv -o DIR"), Line::None, 0, nullptr, false},
    {"render", words("render SITE DIR/sites.csv -o DIR/none"), Line::None, 3, "file-unwritable", false},
    {"monitor", words("--port PORT monitor --cycles 2"), Line::Sim, 0, nullptr, true},
    {"monitor", words("--port PORT monitor --password-file DIR/missing"), Line::None, 3, "file-unreadable",
     false},
    {"read", words("--port PORT read DIR/read.cnt"), Line::Sim, 0, nullptr, false},
    {"read", words("--port NOPORT read DIR/read.cnt"), Line::None, 1, "port-open", false},
    {"program", words("--port PORT program SITE --password="), Line::Sim, 0, nullptr, false},
    {"program", words("--port PORT --port NOPORT program SITE --password="), Line::Sim, 1, "port-open", true},
    {"compare", words("--port PORT compare SITE"), Line::Sim, 0, nullptr, false},
    {"compare", words("--port PORT compare OTHER"), Line::Sim, 5, "different", false},
    {"restart", words("--port PORT restart --password="), Line::Sim, 0, nullptr, false},
    {"restart", words("--port PORT restart"), Line::None, 2, "usage", false},
    {"factory-reset", words("--port PORT factory-reset"), Line::Sim, 0, nullptr, false},
    {"factory-reset", words("--port NOPORT factory-reset"), Line::None, 1, "port-open", false},
    {"set-clock", words("--port PORT set-clock --pc"), Line::Sim, 0, nullptr, false},
    {"set-clock", words("--port NOPORT set-clock --pc"), Line::None, 1, "port-open", false},
    {"imei", words("--port PORT imei --password="), Line::Sim, 0, nullptr, false},
    {"imei", words("--port NOPORT imei --password="), Line::None, 1, "port-open", false},
    {"control", words("--port PORT control arm --password="), Line::Sim, 0, nullptr, false},
    {"control", words("--port NOPORT control arm --password="), Line::None, 1, "port-open", false},
    {"sysparams", words("--port PORT sysparams read DIR/s.bin --password="), Line::Sim, 0, nullptr, false},
    {"sysparams", words("--port PORT sysparams program DIR/short.bin --password="), Line::None, 3,
     "file-unreadable", false},
};

// The objects a run printed: the whole standard output as one, or one a line for a command that streams.
std::vector<QJsonObject> objects(const QString& out, bool streams, QString& complaint) {
    // Parsing stops at the first part that is not an object: what was found so far is dropped and
    // the complaint is set, so the caller sees an empty vector.
    std::vector<QJsonObject> found;
    // A non-streaming command must print one JSON document in total; two objects printed one after
    // the other would not parse as a single document. For a streaming command with no output the
    // list is empty, so an empty vector comes back and the complaint is left unset.
    const QStringList parts = streams ? out.split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList{out};
    for (const QString& part : parts) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(part.toUtf8(), &error);
        if (!doc.isObject()) {
            complaint = QStringLiteral("not one JSON object (%1): %2").arg(error.errorString(), part);
            return {};
        }
        found.push_back(doc.object());
    }
    return found;
}

TEST(CtlJsonOutcome, EveryCommandPrintsOneObjectWithItsExitCodeAndReason) {
    // The temporary directory is shared by every worker thread. Each case writes to its own names
    // inside it (d.tar.gz, r.pdf, set.cnt, and so on).
    QTemporaryDir dir;
    const QString site = dir.filePath(QStringLiteral("site.cnt")),
                  other = dir.filePath(QStringLiteral("other.cnt"));
    // The site file comes from the default image. The other file is the same image with two bits
    // of one byte flipped, so diff and compare of SITE against OTHER give "different" while SITE
    // against SITE does not.
    ConfigurationStore store;
    store.ResetStore();
    store.LoadDefaultImage();
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(store, site));
    store.data()[4000] ^= 0x03;
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(store, other));
    // ASSERT_TRUE inside a lambda returns only from the lambda: a failed open records a fatal
    // failure, but the test goes on.
    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write("lines.txt", "Clock.TimeZone=3\n");
    write("sites.csv", "name,Clock.TimeZone\nnorth,3\n");
    write("short.bin", QByteArray(10, '\x01')); // shorter than the 24 bytes of the block

    // Each worker writes only the slot of the index it drew, so no two threads touch the same
    // element.
    std::vector<CtlRun> runs(std::size(Cases));
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        // The atomic post-increment hands each index to exactly one worker. A worker stops once
        // the index it draws reaches the number of cases.
        for (std::size_t i; (i = next++) < std::size(Cases);) {
            const Case& c = Cases[i];
            // Each case that needs a line gets a simulator of its own, so cases on different
            // threads never share a port. The simulator is destroyed at the end of the iteration.
            std::unique_ptr<SimProcess> sim;
            if (c.line != Line::None) {
                sim = std::make_unique<SimProcess>(
                    QStringList{QStringLiteral("--baud"), QStringLiteral("19200")});
                if (!sim->started()) {
                    // Exit code -1 never matches an expected code. The empty output then fails to
                    // parse, so the case is reported rather than silently skipped.
                    runs[i] = {-1, {}, QStringLiteral("no simulator")};
                    continue;
                }
            }
            QStringList args;
            for (QString a : c.args) {
                // NOPORT is replaced before PORT because PORT is part of it: "NOPORT" handled
                // second would become "NO" plus the port path. DIR is replaced last so that a
                // temporary path that happens to contain SITE, OTHER or PORT is not rewritten.
                a.replace(QStringLiteral("NOPORT"), NoPort)
                    .replace(QStringLiteral("PORT"), sim ? sim->portPath() : NoPort)
                    .replace(QStringLiteral("SITE"), site)
                    .replace(QStringLiteral("OTHER"), other)
                    .replace(QStringLiteral("DIR"), dir.path());
                args << a;
            }
            // The temporary directory is also passed to the helper along with the arguments, and
            // every run gets --json at the end.
            runs[i] = qrxctl(args + QStringList{QStringLiteral("--json")}, dir.path());
        }
    };
    // Most runs wait on a paced line: several at once keep the table short.
    std::vector<std::unique_ptr<QThread>> threads;
    // Eight threads drain the shared index, and all of them are joined before any result is read.
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back(QThread::create(worker));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();

    // Results are checked on the main thread, in table order, after every run has finished.
    for (std::size_t i = 0; i < std::size(Cases); ++i) {
        const Case& c = Cases[i];
        const CtlRun& r = runs[i];
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // The run's stdout and stderr are printed with a mismatch so the failing command's output
        // can be seen.
        EXPECT_EQ(c.exitCode, r.exitCode) << r.out.toStdString() << r.err.toStdString();
        QString complaint;
        const std::vector<QJsonObject> printed = objects(r.out, c.streams, complaint);
        if (printed.empty()) {
            ADD_FAILURE() << complaint.toStdString() << r.err.toStdString();
            continue;
        }
        // A streaming command's outcome is its last line, which names no event or port.
        const QJsonObject outcome = printed.back();
        // For a streaming run the last object must carry neither key. Every earlier line must
        // carry at least one of "event" and "port", which separates progress lines from the
        // outcome.
        if (c.streams) {
            EXPECT_FALSE(outcome.contains(QStringLiteral("event")) ||
                         outcome.contains(QStringLiteral("port")));
            for (std::size_t k = 0; k + 1 < printed.size(); ++k)
                EXPECT_TRUE(printed[k].contains(QStringLiteral("event")) ||
                            printed[k].contains(QStringLiteral("port")));
        }
        // toInt(-1) turns a missing or non-numeric exitCode into -1, which a run that printed an
        // object never returns.
        EXPECT_EQ(r.exitCode, outcome.value(QStringLiteral("exitCode")).toInt(-1));
        EXPECT_TRUE(outcome.value(QStringLiteral("message")).isString());
        // A successful outcome must have no "reason" key at all, not even an empty one.
        if (c.exitCode == 0) {
            EXPECT_FALSE(outcome.contains(QStringLiteral("reason")));
            continue;
        }
        const QString reason = outcome.value(QStringLiteral("reason")).toString();
        EXPECT_EQ(QString::fromLatin1(c.reason), reason);
        const ReasonEntry* entry = reasonNamed(reason);
        if (!entry) {
            ADD_FAILURE() << "not in the table: " << reason.toStdString();
            continue;
        }
        // Ties the table to behaviour: the exit code the process returned must be the one the
        // table lists for the reason it printed.
        EXPECT_EQ(entry->exitCode, r.exitCode);
    }
}

// "  KEY  exit N  DESCRIPTION" lines, as the help writes them (the man page with "\-" for "-").
std::vector<QStringList> reasonLines(QString text) {
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"))
        .replace(QStringLiteral("\\e"), QStringLiteral("\\"));
    // A row must start with exactly two spaces, then a key of lowercase letters and hyphens, one
    // or more spaces, "exit", a number, and spaces before the description. Example: "  usage  exit
    // 2  ..." yields {"usage", "2", "..."}.
    static const QRegularExpression row(QStringLiteral("^  ([a-z-]+) +exit (\\d+) +(.*)$"),
                                        QRegularExpression::MultilineOption);
    std::vector<QStringList> lines;
    for (auto m = row.globalMatch(text); m.hasNext();) {
        const auto match = m.next();
        lines.push_back({match.captured(1), match.captured(2), match.captured(3)});
    }
    return lines;
}

TEST(CtlJsonOutcome, HelpAndManPageListTheTableOfReasons) {
    // Builds the expected rows from the table in its own order, so the comparisons demand the same
    // rows, in the same order, and nothing else.
    std::vector<QStringList> table;
    for (const ReasonEntry& r : Reasons)
        table.push_back({QLatin1String(r.key), QString::number(r.exitCode), QLatin1String(r.description)});
    // Compares against the help's output; the help is expected to list the table.
    EXPECT_EQ(table, reasonLines(qrxctl({QStringLiteral("--help")}).out));

    QTemporaryDir dir;
    const QString source = sourcePath(), page = dir.filePath(QStringLiteral("qrxctl.1"));
    QProcess sh;
    // Generates the man page from the template into the temporary directory with the packaging
    // script, using the built qrxctl.
    sh.start(QStringLiteral("sh"),
             {source + QStringLiteral("/packaging/man-page.sh"), qrxctlPath(), QStringLiteral("0"),
              source + QStringLiteral("/packaging/man/qrxctl.in"), page});
    // Waits up to 60 seconds for the script; a timeout or a nonzero exit stops the test, with the
    // script's stderr shown.
    ASSERT_TRUE(sh.waitForFinished(60000));
    ASSERT_EQ(0, sh.exitCode()) << sh.readAllStandardError().toStdString();
    QFile man(page);
    ASSERT_TRUE(man.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(man.readAll());
    // Restricts the search to the EXIT STATUS section. If no later ".SH " heading exists, next is
    // -1, the length passed to mid is negative, and mid returns everything to the end of the page.
    const qsizetype exitStatus = text.indexOf(QStringLiteral(".SH EXIT STATUS")),
                    next = text.indexOf(QStringLiteral(".SH "), exitStatus + 1);
    ASSERT_GE(exitStatus, 0);
    EXPECT_EQ(table, reasonLines(text.mid(exitStatus, next - exitStatus)));

    // Only the one helper writes the reason into an object: every other one takes it from the table.
    for (const QFileInfo& f :
         QDir(source + QStringLiteral("/src/cli")).entryInfoList({QStringLiteral("*.cpp")})) {
        if (f.fileName() == QLatin1String("Failure.cpp")) continue;
        QFile file(f.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("QStringLiteral(\"reason\")")) << f.fileName().toStdString();
    }
}

} // namespace
