#include "DoctorCommand.h"

#include "Failure.h"
#include "Print.h"

#include "link/PortAdvice.h"
#include "link/PortDoctor.h"
#include "store/Texts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

const char* const DoctorHelp =
    "Usage: qrxctl [--port NAME] doctor [--json]\n"
    "Checks the port from end to end, one step after the other:\n"
    "  exists      the name stands for a terminal device (not a directory, a file or /dev/null)\n"
    "  may-open    this user may read and write it (Linux: is in the group that owns it)\n"
    "  opens       it opens at the controller's line settings (no other program holds it, and the\n"
    "              configurator's window does not use it)\n"
    "  answers     a controller answers the identity request\n"
    "  supported   it is a QRX417 with a supported firmware version\n"
    "Prints each step with its outcome and, at the first step that fails, what to do; the steps after it\n"
    "are not run. Notes when ModemManager or brltty runs, which may take USB-serial adapters.\n"
    "With --json: one object with \"passed\", \"steps\" (\"step\", \"outcome\": pass, fail or skipped,\n"
    "\"detail\"), \"exitCode\", \"message\", and for a failure \"reason\" (check-failed), \"failedStep\",\n"
    "\"advice\" and, for the port steps, \"cause\".\n"
    "Exit codes: 0 every step passed, 1 a step failed, 2 wrong usage.\n";

namespace {

struct StepName {
    const char* key;
    const char* title;
};
constexpr StepName StepNames[qrx::DoctorStepCount] = {
    {"exists", "the port exists"},       {"may-open", "this user may open it"}, {"opens", "it opens"},
    {"answers", "a controller answers"}, {"supported", "model and version"},
};

QString allPassed() {
    return QStringLiteral("All %1 checks passed.").arg(qrx::DoctorStepCount);
}

struct StepOutcome {
    QString detail;
    QString advice; // for a failed step: what to do
};

QString namesOf(const QString& path, const std::optional<qrx::PortFacts>& facts) {
    const QString known = facts ? qrx::portFactsText(*facts) : QString();
    return known.isEmpty() ? path : path + QStringLiteral(" (") + known + QLatin1Char(')');
}

QString nodeWords(qrx::PortNode node) {
    switch (node) {
    case qrx::PortNode::OtherDevice:
        return QStringLiteral(" is a device but no terminal");
    case qrx::PortNode::Directory:
        return QStringLiteral(" is a directory");
    case qrx::PortNode::File:
        return QStringLiteral(" is a plain file");
    case qrx::PortNode::Terminal:
    case qrx::PortNode::Unknown:
        break;
    }
    return {};
}

StepOutcome passedStep(const qrx::DoctorReport& r, qrx::DoctorStep step) {
    const qrx::IdentityTexts id = qrx::identityTexts(r.identity);
    switch (step) {
    case qrx::DoctorStep::Exists:
        return {namesOf(r.problem.path, r.facts) +
                    (r.node == qrx::PortNode::Terminal ? QStringLiteral(": a terminal device") : QString()),
                {}};
    case qrx::DoctorStep::MayOpen:
        return {QStringLiteral("read and write allowed"), {}};
    case qrx::DoctorStep::Opens:
        if (r.claimed) return {QString::fromLatin1(ClaimedPortText), claimedPortAdvice()};
        return {QStringLiteral("opened at 19200 baud, 8N1, and closed again"), {}};
    case qrx::DoctorStep::Answers:
        return {r.readText + QStringLiteral(": ") + id.deviceName, {}};
    case qrx::DoctorStep::Supported:
        return {id.deviceName + QStringLiteral(", firmware ") + id.versionId() +
                    QStringLiteral(": supported"),
                {}};
    }
    return {};
}

StepOutcome failedStep(const qrx::DoctorReport& r, qrx::DoctorStep step, const QStringList& versions) {
    const QString path = r.problem.path;
    switch (step) {
    case qrx::DoctorStep::Exists:
        if (r.problem.kind == qrx::PortProblem::Missing)
            return {path + QStringLiteral(": no such device"), missingPortHint()};
        return {path + nodeWords(r.node) + QStringLiteral(", not a serial port"),
                QStringLiteral("Give the port's name (ttyUSB0) or its device path (/dev/ttyUSB0); `qrxctl "
                               "ports` lists the serial ports of this computer.")};
    case qrx::DoctorStep::MayOpen:
        return {r.problem.group.isEmpty()
                    ? QStringLiteral("no permission to read and write it")
                    : QStringLiteral("no permission to read and write it; it belongs to group ") +
                          r.problem.group,
                portOpenDetail(r.problem, r.port)};
    case qrx::DoctorStep::Opens:
        if (r.claimed) return {QString::fromLatin1(ClaimedPortText), claimedPortAdvice()};
        return {
            QStringLiteral("it does not open (%1)").arg(QLatin1String(qrx::portProblemKey(r.problem.kind))),
            portOpenDetail(r.problem, r.port)};
    case qrx::DoctorStep::Answers:
        if (r.failure.message == qrx::MsgCannotOpen) return {r.shown, portOpenDetail(r.problem, r.port)};
        if (r.failure.message == qrx::MsgPortError)
            return {r.shown,
                    QStringLiteral("The port failed during the exchange; was the adapter unplugged?")};
        return {r.shown,
                QStringLiteral("Check that the controller is powered and that its cable sits in this "
                               "port; the line runs at 19200 baud, 8N1. If this computer has other "
                               "serial ports, try them with --port.")};
    case qrx::DoctorStep::Supported:
        if (r.check == qrx::DeviceCheckResult::UnsupportedDevice)
            return {r.shown, QStringLiteral("This tool works with the QRX417 only; is this the right "
                                            "controller?")};
        return {r.shown, QStringLiteral("The supported firmware versions are %1. Update the controller's "
                                        "firmware, or use a tool made for this version.")
                             .arg(versions.join(QStringLiteral(", ")))};
    }
    return {};
}

} // namespace

int doctor(const qrx::LinkContext& link, bool json, const std::function<void(const QString&)>& print) {
    const qrx::DoctorReport r = qrx::examinePort(link);
    const QString notice = r.passed() ? QString() : qrx::seizerNotice(r.seizers, qrx::Wording::English);

    QJsonArray steps;
    QString advice, failedDetail;
    if (!json) print(QStringLiteral("Checking port ") + r.port + QLatin1Char('\n'));
    for (int i = 0; i < qrx::DoctorStepCount; ++i) {
        const auto step = qrx::DoctorStep(i);
        const bool passed = i < r.passedSteps, failed = i == r.passedSteps;
        const StepOutcome o = passed   ? passedStep(r, step)
                              : failed ? failedStep(r, step, link.supportedVersions)
                                       : StepOutcome{QStringLiteral("not checked"), {}};
        if (failed) {
            advice = o.advice;
            failedDetail = QString::fromLatin1(StepNames[i].title) + QStringLiteral(": ") + o.detail;
        }
        const char* outcome = passed ? "pass" : failed ? "fail" : "skipped";
        steps.append(QJsonObject{{QStringLiteral("step"), QLatin1String(StepNames[i].key)},
                                 {QStringLiteral("title"), QLatin1String(StepNames[i].title)},
                                 {QStringLiteral("outcome"), QLatin1String(outcome)},
                                 {QStringLiteral("detail"), o.detail}});
        if (!json)
            print(QStringLiteral("  %1  %2%3\n")
                      .arg(passed   ? QStringLiteral("[ ok ]")
                           : failed ? QStringLiteral("[FAIL]")
                                    : QStringLiteral("[ -- ]"),
                           QString::fromLatin1(StepNames[i].title).leftJustified(24), o.detail));
    }
    const int exitCode = r.passed() ? ExitOk : ExitDevice;
    if (json) {
        QJsonObject o{{QStringLiteral("port"), r.port},
                      {QStringLiteral("passed"), r.passed()},
                      {QStringLiteral("steps"), steps},
                      {QStringLiteral("services"), QJsonArray::fromStringList(r.seizers)}};
        if (const auto failed = r.failedStep()) {
            o.insert(QStringLiteral("failedStep"), QLatin1String(StepNames[int(*failed)].key));
            o.insert(QStringLiteral("advice"), advice);
            if (*failed <= qrx::DoctorStep::Opens)
                o.insert(QStringLiteral("cause"), QLatin1String(qrx::portProblemKey(r.problem.kind)));
        }
        if (!notice.isEmpty()) o.insert(QStringLiteral("note"), notice);
        o = r.passed() ? outcomeObject(std::nullopt, allPassed(), o)
                       : outcomeObject(Reason::CheckFailed, failedDetail, o);
        print(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)));
        return exitCode;
    }
    if (r.passed())
        print(allPassed() + QLatin1Char('\n'));
    else
        print(QStringLiteral("What to do: ") + advice + QLatin1Char('\n'));
    if (!notice.isEmpty()) print(QStringLiteral("Note: ") + notice + QLatin1Char('\n'));
    return exitCode;
}
