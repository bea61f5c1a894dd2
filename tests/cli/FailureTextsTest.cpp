// A failed command's message is its failure's, whatever runs after it: every fault of the simulator, at the
// frame where it hurts each device command of qrxctl, and never a success text beside a failing exit code.
#include "files/ConfigFile.h"
#include "store/Texts.h"
#include "support/Qrxctl.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace qrx;

namespace {

struct Command {
    const char* name;
    QStringList args;
    int frame; // the request the fault hits: the first that fails the command, or one after which it goes on
};

struct Result {
    QString command, fault;
    CtlRun run;
};

TEST(CtlFailureTexts, NoFailureEndsWithASuccessText) {
    QTemporaryDir dir;
    const QString site = dir.filePath(QStringLiteral("site.cnt"));
    ConfigurationStore store;
    store.ResetStore();
    store.LoadDefaultImage();
    ASSERT_EQ(SaveResult::Saved, SaveConfigFile(store, site));
    const QString sysParams = dir.filePath(QStringLiteral("sys.bin"));
    {
        QFile f(sysParams);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(24, '\x01'));
    }
    const QString none = QString(); // the empty password: the simulator has none
    const QString pw = QStringLiteral("--password");
    // Requests: 1 the identity, 2 the login (where there is one), then the command's own.
    const Command commands[] = {
        {"read", {QStringLiteral("read"), dir.filePath(QStringLiteral("read.cnt"))}, 2},
        {"program", {QStringLiteral("program"), site, pw, none}, 3},
        // The reconfigure still goes out after the failed write.
        {"program --no-restart",
         {QStringLiteral("program"), site, pw, none, QStringLiteral("--no-restart")},
         3},
        {"compare", {QStringLiteral("compare"), site}, 2},
        {"restart", {QStringLiteral("restart"), pw, none}, 3},
        // The version tag's write, after 21 chunks written and 21 read back; the reconfigure follows it.
        {"factory-reset", {QStringLiteral("factory-reset")}, 45},
        {"set-clock", {QStringLiteral("set-clock"), QStringLiteral("--pc")}, 2},
        {"imei", {QStringLiteral("imei"), pw, none}, 2},
        {"control", {QStringLiteral("control"), QStringLiteral("arm"), pw, none}, 3},
        {"sysparams read",
         {QStringLiteral("sysparams"), QStringLiteral("read"), dir.filePath(QStringLiteral("s.bin")), pw,
          none},
         3},
        {"sysparams program",
         {QStringLiteral("sysparams"), QStringLiteral("program"), sysParams, pw, none},
         3},
    };
    // Every fault of the simulator, for all three attempts of the frame it hits.
    const QStringList faults = {
        QStringLiteral("silent"),   QStringLiteral("short"), QStringLiteral("badsum"),
        QStringLiteral("status=1"), QStringLiteral("echo"),  QStringLiteral("hangup"),
        QStringLiteral("garbage"),  QStringLiteral("late"),  QStringLiteral("vanish")};
    struct Job {
        const Command* command;
        QString fault;
    };
    std::vector<Job> jobs;
    for (const Command& c : commands)
        for (const QString& f : faults)
            jobs.push_back({&c, QStringLiteral("%1:%2:3").arg(f).arg(c.frame)});

    // The runs wait on a paced line most of the time: several at once keep the table short.
    std::vector<Result> results(jobs.size());
    std::atomic<std::size_t> next{0};
    const auto worker = [&] {
        for (std::size_t i; (i = next++) < jobs.size();) {
            SimProcess sim({QStringLiteral("--baud"), QStringLiteral("19200"), QStringLiteral("--fault"),
                            jobs[i].fault});
            results[i] = {QString::fromLatin1(jobs[i].command->name), jobs[i].fault,
                          sim.started()
                              ? qrxctl(QStringList{QStringLiteral("--port"), sim.portPath()} +
                                           jobs[i].command->args + QStringList{QStringLiteral("--json")},
                                       dir.path())
                              : CtlRun{-1, {}, QStringLiteral("no simulator")}};
        }
    };
    // QThreads: QProcess wants a thread with an event dispatcher.
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < 12; ++t) {
        threads.emplace_back(QThread::create(worker));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();

    const QStringList messages = DefaultOperationMessages();
    const QStringList successes = {messages[MsgProgrammed],   messages[MsgRead], messages[MsgCompareEqual],
                                   messages[MsgIdentityRead], messages[MsgSent], messages[MsgRestarting]};
    int failures = 0;
    for (const Result& r : results) {
        SCOPED_TRACE((r.command + QLatin1Char(' ') + r.fault).toStdString());
        ASSERT_NE(-1, r.run.exitCode) << r.run.err.toStdString();
        if (r.run.exitCode == 0) continue;
        ++failures;
        const QString message = r.run.json().value(QStringLiteral("message")).toString();
        EXPECT_FALSE(message.isEmpty()) << r.run.out.toStdString();
        EXPECT_FALSE(successes.contains(message)) << r.run.out.toStdString() << r.run.err.toStdString();
    }
    EXPECT_GT(failures, int(results.size()) / 2) << "the faults hit where they fail the commands";
}

} // namespace
