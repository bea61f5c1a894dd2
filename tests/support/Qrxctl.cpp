/*
 * Runs qrxctl as a child and gathers its exit code and outputs. It also gives a prefix for running
 * as nobody, and keeps a renamed copy of sleep running for a NamedProcess's lifetime.
 */
#include "support/Qrxctl.h"
#include "support/Paths.h"

#include <QFile>
#include <QJsonDocument>

QJsonObject CtlRun::json() const {
    return QJsonDocument::fromJson(out.toUtf8()).object();
}

CtlRun qrxctl(const QStringList& args, const QString& folder, const QStringList& program,
              const std::optional<QByteArray>& input) {
    // Exit code -1, with the reason in err, lets a test tell a missing build from a real run.
    if (qrxctlPath().isEmpty()) return {-1, {}, QStringLiteral("qrxctl was not built")};
    QProcess p;
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    // A prefix such as asNobody() is what gets started, with qrxctl and its arguments as that
    // program's arguments.
    const QStringList command = program + QStringList{qrxctlPath()} + args;
    p.start(command.first(), command.mid(1));
    if (input) {
        p.write(*input);
        p.closeWriteChannel();
    }
    p.waitForFinished(30000);
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

QStringList asNobody() {
    // 65534 is the user and group id that nobody has here.
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
            QStringLiteral("--clear-groups")};
}

NamedProcess::NamedProcess(const QString& folder, const QString& name) {
    const QString program = folder + QLatin1Char('/') + name;
    // An existing file of that name is reused. When the copy fails, nothing starts, and started()
    // reports false.
    if (!QFile::exists(program) && !QFile::copy(QStringLiteral("/bin/sleep"), program)) return;
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Six hundred seconds outlasts a test; the destructor kills it sooner.
    process_.start(program, {QStringLiteral("600")});
    process_.waitForStarted();
}

NamedProcess::~NamedProcess() {
    process_.kill();
    process_.waitForFinished();
}
