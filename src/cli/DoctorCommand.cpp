/*
 * Runs qrxctl's port checks and builds the diagnostic archive. `examinePort` produces one report,
 * and `doctor` walks its steps in order. A step whose index is below `passedSteps` passed, the one
 * at that index failed, and any later step was not checked. Each step's row comes from
 * `passedStep` or `failedStep` and is printed as a table with advice, or gathered into one JSON
 * outcome object. `diagnose` sends the port survey and `doctor`'s text through the `print`
 * callback into one string. It adds the image of `default.cnt` when that file loads, then writes
 * the archive. The `run` functions parse the general command line and build the link with
 * `linkTo`.
 */
#include "DoctorCommand.h"

#include "Failure.h"
#include "Language.h"
#include "Print.h"

#include "files/ConfigFile.h"
#include "files/Diagnostics.h"
#include "link/PortAdvice.h"
#include "link/PortClaim.h"
#include "link/PortDoctor.h"
#include "link/PortSurvey.h"
#include "store/Texts.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace {

// `key` is the stable identifier used in the JSON "step" and "failedStep" fields. `title` is the
// English label shown in the table and at the front of the failed step's message.
struct StepName {
    const char* key;
    const char* title;
};
// Indexed by the integer value of `DoctorStep`: `doctor` reads `StepNames[i]` for each step and
// `StepNames[int(*failed)]`. The order of these entries must therefore follow the enum's order.
constexpr StepName StepNames[qrx::DoctorStepCount] = {
    {"exists", "the port exists"},       {"may-open", "this user may open it"}, {"opens", "it opens"},
    {"answers", "a controller answers"}, {"supported", "model and version"},
};

// The count comes from `DoctorStepCount`; with the five steps named above it reads "All 5 checks
// passed." It is used both as the text verdict and as the JSON message on success.
QString allPassed() {
    return QStringLiteral("All %1 checks passed.").arg(qrx::DoctorStepCount);
}

// `detail` fills the row's text and its JSON "detail". `doctor` keeps `advice` only from the step
// that failed.
struct StepOutcome {
    QString detail;
    QString advice; // for a failed step: what to do
};

// Appends the port facts in parentheses when `portFactsText` yields any. Without facts, or with
// empty facts text, the result is the bare path.
QString namesOf(const QString& path, const std::optional<qrx::PortFacts>& facts) {
    const QString known = facts ? qrx::portFactsText(*facts) : QString();
    return known.isEmpty() ? path : path + QStringLiteral(" (") + known + QLatin1Char(')');
}

// Gives the words that follow the path in the failed "exists" row. `Terminal` and `Unknown` add
// nothing, so the sentence reads "path, not a serial port".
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

// Gives the detail for a step that passed; the advice is empty except where the port is claimed.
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
        // When the configurator holds the port, this row shows the busy sentence instead of the
        // line about opening.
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

// Gives the detail and advice for the first step that failed. `versions` is only used for the
// "supported" step.
StepOutcome failedStep(const qrx::DoctorReport& r, qrx::DoctorStep step, const QStringList& versions) {
    const QString path = r.problem.path;
    switch (step) {
    case qrx::DoctorStep::Exists:
        // Only a missing path gets the plug-in hint. Any other problem at this step means
        // something exists at the path but is no terminal.
        if (r.problem.kind == qrx::PortProblem::Missing)
            return {path + QStringLiteral(": no such device"), missingPortHint()};
        return {path + nodeWords(r.node) + QStringLiteral(", not a serial port"),
                QStringLiteral("Give the port's name (ttyUSB0) or its device path (/dev/ttyUSB0); `qrxctl "
                               "ports` lists the serial ports of this computer.")};
    case qrx::DoctorStep::MayOpen:
        // The owning group is named only when the problem found one.
        return {r.problem.group.isEmpty()
                    ? QStringLiteral("no permission to read and write it")
                    : QStringLiteral("no permission to read and write it; it belongs to group ") +
                          r.problem.group,
                portOpenDetail(r.problem, r.port)};
    case qrx::DoctorStep::Opens:
        if (r.claimed) return {QString::fromLatin1(ClaimedPortText), claimedPortAdvice()};
        // The problem kind's stable key goes in parentheses, the same key JSON gives as "cause".
        return {
            QStringLiteral("it does not open (%1)").arg(QLatin1String(qrx::portProblemKey(r.problem.kind))),
            portOpenDetail(r.problem, r.port)};
    case qrx::DoctorStep::Answers:
        // The exchange can still fail to open the port, or the port can fail mid-exchange. Every
        // other failure here (no reply, a bad reply) gets the cable and power advice. `r.shown` is
        // the last status text.
        if (r.failure.message == qrx::MsgCannotOpen) return {r.shown, portOpenDetail(r.problem, r.port)};
        if (r.failure.message == qrx::MsgPortError)
            return {r.shown,
                    QStringLiteral("The port failed during the exchange; was the adapter unplugged?")};
        return {r.shown,
                QStringLiteral("Check that the controller is powered and that its cable sits in this "
                               "port; the line runs at 19200 baud, 8N1. If this computer has other "
                               "serial ports, try them with --port.")};
    case qrx::DoctorStep::Supported:
        // `UnsupportedDevice` means the wrong model. Every other check result at this step is
        // treated as an unsupported firmware version, and the advice lists
        // `link.supportedVersions` joined by ", ".
        if (r.check == qrx::DeviceCheckResult::UnsupportedDevice)
            return {r.shown, QStringLiteral("This tool works with the QRX417 only; is this the right "
                                            "controller?")};
        return {r.shown, QStringLiteral("The supported firmware versions are %1. Update the controller's "
                                        "firmware, or use a tool made for this version.")
                             .arg(versions.join(QStringLiteral(", ")))};
    }
    return {};
}

// Checks the port; `print` takes what it says (standard output unless a caller collects it).
int doctor(
    const qrx::LinkContext& link, bool json,
    const std::function<void(const QString&)>& print = [](const QString& s) { printOut(s); }) {
    // The checks run once, here; everything below only formats this report.
    const qrx::DoctorReport r = qrx::examinePort(link);
    // The notice about services holding the port is built only when a check failed.
    const QString notice = r.passed() ? QString() : qrx::seizerNotice(r.seizers, qrx::Wording::English);

    QJsonArray steps;
    QString advice, failedDetail;
    if (!json) print(QStringLiteral("Checking port ") + r.port + QLatin1Char('\n'));
    for (int i = 0; i < qrx::DoctorStepCount; ++i) {
        const auto step = qrx::DoctorStep(i);
        // Example: with `passedSteps` 2, "exists" and "may-open" pass, "opens" fails, and
        // "answers" and "supported" are "not checked". When `passedSteps` equals
        // `DoctorStepCount`, no index matches and no row fails.
        const bool passed = i < r.passedSteps, failed = i == r.passedSteps;
        const StepOutcome o = passed   ? passedStep(r, step)
                              : failed ? failedStep(r, step, link.supportedVersions)
                                       : StepOutcome{QStringLiteral("not checked"), {}};
        // The failed row's title plus detail becomes the JSON message. `advice` becomes the text's
        // "What to do" line.
        if (failed) {
            advice = o.advice;
            failedDetail = QString::fromLatin1(StepNames[i].title) + QStringLiteral(": ") + o.detail;
        }
        const char* outcome = passed ? "pass" : failed ? "fail" : "skipped";
        // Every step goes into the JSON array, the skipped ones too, each with its outcome.
        steps.append(QJsonObject{{QStringLiteral("step"), QLatin1String(StepNames[i].key)},
                                 {QStringLiteral("title"), QLatin1String(StepNames[i].title)},
                                 {QStringLiteral("outcome"), QLatin1String(outcome)},
                                 {QStringLiteral("detail"), o.detail}});
        // `leftJustified(24)` pads each title so that the details line up in one column.
        if (!json)
            print(QStringLiteral("  %1  %2%3\n")
                      .arg(passed   ? QStringLiteral("[ ok ]")
                           : failed ? QStringLiteral("[FAIL]")
                                    : QStringLiteral("[ -- ]"),
                           QString::fromLatin1(StepNames[i].title).leftJustified(24), o.detail));
    }
    // Any failed step gives `ExitDevice`; only a fully passed report exits with `ExitOk`.
    const int exitCode = r.passed() ? ExitOk : ExitDevice;
    if (json) {
        QJsonObject o{{QStringLiteral("port"), r.port},
                      {QStringLiteral("passed"), r.passed()},
                      {QStringLiteral("steps"), steps},
                      {QStringLiteral("services"), QJsonArray::fromStringList(r.seizers)}};
        if (const auto failed = r.failedStep()) {
            o.insert(QStringLiteral("failedStep"), QLatin1String(StepNames[int(*failed)].key));
            o.insert(QStringLiteral("advice"), advice);
            // "cause" is added only for the steps up to "opens", where `r.problem` describes the
            // port. This comparison relies on the enum's order.
            if (*failed <= qrx::DoctorStep::Opens)
                o.insert(QStringLiteral("cause"), QLatin1String(qrx::portProblemKey(r.problem.kind)));
        }
        if (!notice.isEmpty()) o.insert(QStringLiteral("note"), notice);
        // `outcomeObject` adds "exitCode", "reason" (failures only) and "message" on top of the
        // fields gathered above.
        o = r.passed() ? outcomeObject(std::nullopt, allPassed(), o)
                       : outcomeObject(Reason::CheckFailed, failedDetail, o);
        // In JSON mode the whole outcome is one indented document and nothing else is printed.
        print(QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented)));
        return exitCode;
    }
    // Text mode ends with either the verdict or the failed step's advice, then the notice when
    // there is one.
    if (r.passed())
        print(allPassed() + QLatin1Char('\n'));
    else
        print(QStringLiteral("What to do: ") + advice + QLatin1Char('\n'));
    if (!notice.isEmpty()) print(QStringLiteral("Note: ") + notice + QLatin1Char('\n'));
    return exitCode;
}

// `qrxctl diagnose`: the archive a support person asks for.
int diagnose(const qrx::LinkContext& link, const QString& output, bool json) {
    // The archive's checks text starts with every serial port the survey finds, one per line:
    // name, a tab, then its facts.
    QString checks = QStringLiteral("Serial ports:\n");
    for (const qrx::PortFacts& p : qrx::surveyPorts())
        checks += QStringLiteral("  %1\t%2\n").arg(p.name, withoutControls(qrx::portFactsText(p)));
    checks += QLatin1Char('\n');
    // A port the configurator claims is not examined, so no byte reaches it; the archive then
    // records only the busy sentence.
    const bool claimed = qrx::PortClaim::isClaimed(link.port);
    if (claimed)
        checks += QStringLiteral("%1: %2\n").arg(link.port, QString::fromUtf8(ClaimedPortText));
    else
        doctor(link, false, [&](const QString& text) { checks += text; });
    qrx::DiagnosticInput in{QStringLiteral("qrxctl"), checks, QDir::currentPath(), std::nullopt};
    qrx::ConfigurationStore store;
    // The store is reset before loading. `in.configuration` stays `nullopt` unless `default.cnt`
    // in the current directory loads.
    store.ResetStore();
    if (qrx::LoadConfigFile(store, QStringLiteral("default.cnt")) == qrx::ConfigFileResult::Loaded)
        in.configuration = store.image();
    const qrx::StepResult archive = qrx::writeDiagnosticArchive(output, in);
    // A failed write is reported as `FileUnwritable` with the writer's error text.
    if (!archive.ok())
        return report(plainFailure(Reason::FileUnwritable,
                                   QStringLiteral("cannot write %1: %2").arg(output, archive.error)),
                      json);
    // The text line is printed here. `printSuccess` prints only with JSON and returns 0 either
    // way.
    if (!json) printOut(QStringLiteral("Written: ") + output + QLatin1Char('\n'));
    return printSuccess(json, QStringLiteral("Written: ") + output, {{QStringLiteral("archive"), output}});
}

// The link uses the default supported versions, which are the list `failedStep` shows for an
// unsupported firmware.
qrx::LinkContext linkTo(const QString& port) {
    return {port, operationMessages(), qrx::DefaultSupportedVersions()};
}

} // namespace

// `line.answered` holds an exit code when `generalLine` has already responded, for instance to a
// usage error.
int runDoctor(const Invocation& invocation) {
    const GeneralLine line = generalLine(invocation.args, &invocation.verb);
    if (line.answered) return *line.answered;
    return doctor(linkTo(line.port()), line.json);
}

int runDiagnose(const Invocation& invocation) {
    const GeneralLine line = generalLine(invocation.args, &invocation.verb);
    if (line.answered) return *line.answered;
    QString output;
    // `-o` is required; without it the command is a usage error and nothing is examined.
    if (!line.arguments.take("-o", output))
        return generalUsageError(QStringLiteral("diagnose needs -o FILE.tar.gz"), line.json);
    return diagnose(linkTo(line.port()), output, line.json);
}
