/*
 * Turns each way a qrxctl command fails into a `Failure` and prints failures and successes alike.
 * The constructors fill the reason, the text shown, English advice in `detail`, and extra JSON
 * fields such as "cause" and "file". `report` writes the explanation to standard error and, with
 * `--json`, one object made by `failureObject` and `outcomeObject`. `printSuccess` uses the same
 * `outcomeObject`, so every outcome carries "exitCode", "message" and, on failure, "reason". Exit
 * codes and reason keys come from `reasonEntry`.
 */
#include "Failure.h"

#include "Print.h"

#include "files/ConfigFile.h"
#include "link/PortAdvice.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <cstdio>

namespace {

// The reason keys of the operation texts a failure can end with.
struct ReasonKey {
    // A worker message number, compared with `LinkFailure::message`.
    int message;
    Reason reason;
};
// `linkFailure` scans every entry and keeps the last match; a message that matches none stays
// `Reason::Failed`. The three transfer errors share one reason.
constexpr ReasonKey ReasonKeys[] = {
    {qrx::MsgCannotOpen, Reason::PortOpen},
    {qrx::MsgPortError, Reason::PortError},
    {qrx::MsgNoReply, Reason::NoAnswer},
    {qrx::MsgBadReply, Reason::BadReply},
    {qrx::MsgTransferError1, Reason::TransferError},
    {qrx::MsgTransferError2, Reason::TransferError},
    {qrx::MsgTransferError3, Reason::TransferError},
    {qrx::MsgFlashError, Reason::FlashError},
    {qrx::MsgPasswordRequired, Reason::PasswordRequired},
    {qrx::MsgVerifyMismatch, Reason::VerifyMismatch},
    {qrx::MsgCompareDifferent, Reason::CompareDifferent},
    {qrx::LinkFailure::AreaId, Reason::AreaId},
};

// The help is English in either language; the texts it quotes in Russian ("задан", "Охрана") and the
// arrow of differences are the program's own and read as the program shows them.
QString helpInCurrentLanguage(const QString& text) {
    // Matches a double-quoted span holding at least one Cyrillic character (U+0400 to U+04FF).
    // Only the text inside the quotes, group 1, is replaced, so the quotes stay: `"Охрана"`
    // becomes `"` + `translated("Охрана")` + `"`.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*[\\x{0400}-\\x{04FF}][^\"]*)\""));
    QString out;
    qsizetype from = 0;
    // `from` marks the end of the text already copied, so the text between matches is kept as it
    // is.
    for (const QRegularExpressionMatch& m : quoted.globalMatch(text)) {
        out += text.mid(from, m.capturedStart(1) - from) + qrx::translated(m.captured(1));
        from = m.capturedEnd(1);
    }
    out += text.mid(from);
    // The arrow is swapped only with a space on each side, after the quoted texts.
    return out.replace(QStringLiteral(" → "), qrx::translated(" → "));
}

} // namespace

Failure linkFailure(const qrx::LinkFailure& failure, const QString& port, const QString& shown) {
    Failure f;
    f.message = shown;
    f.reason = Reason::Failed;
    for (const ReasonKey& k : ReasonKeys)
        if (k.message == failure.message) f.reason = k.reason;
    // Only a port that would not open is examined again with the open error, giving the port
    // advice and the stable "cause" key.
    if (failure.message == qrx::MsgCannotOpen) {
        const qrx::PortProblem p = qrx::diagnosePortOpen(port, failure.openError);
        f.detail = portOpenDetail(p, port);
        f.extra.insert(QStringLiteral("cause"), QLatin1String(qrx::portProblemKey(p.kind)));
    } else if (failure.message == qrx::MsgPortError) {
        f.detail = QStringLiteral("The port failed during the exchange; was the adapter unplugged?");
    }
    return f;
}

Failure refusal(qrx::DeviceCheckResult result, const QString& shown, const QJsonObject& identity) {
    Failure f;
    // `UnsupportedDevice` gives `RefusedModel`; every other result gives `RefusedVersion`. The
    // identity fields become the JSON extras.
    f.reason =
        result == qrx::DeviceCheckResult::UnsupportedDevice ? Reason::RefusedModel : Reason::RefusedVersion;
    f.message = shown;
    f.extra = identity;
    return f;
}

Failure usageFailure(const QString& complaint, const QString& usage) {
    Failure f;
    f.reason = Reason::Usage;
    f.message = complaint;
    // The usage text has its quoted program texts translated, as in `printHelp`.
    f.usage = helpInCurrentLanguage(usage);
    return f;
}

Failure plainFailure(Reason reason, const QString& message, const QString& detail) {
    Failure f;
    f.reason = reason;
    f.message = message;
    f.detail = detail;
    return f;
}

Failure fileFailure(Reason reason, const QString& path, qrx::FileProblem problem) {
    Failure f;
    f.reason = reason;
    // Every reason other than `FileUnreadable` is worded as a failed save.
    const bool reading = reason == Reason::FileUnreadable;
    f.message =
        reading ? qrx::translated("Невозможно открыть файл") : qrx::translated("Невозможно сохранить файл");
    f.detail = path + QStringLiteral(": ") + f.message;
    // `FileProblem::None` adds no cause. "file" is added in every case.
    if (problem != qrx::FileProblem::None) {
        f.detail += QStringLiteral(" (") + qrx::fileProblemEnglish(problem) + QLatin1Char(')');
        f.extra.insert(QStringLiteral("cause"), QLatin1String(qrx::fileProblemKey(problem)));
    }
    f.extra.insert(QStringLiteral("file"), path);
    return f;
}

Failure configFileFailure(const QString& path, qrx::ConfigFileResult result, qrx::FileProblem problem) {
    if (result == qrx::ConfigFileResult::CannotOpen)
        return fileFailure(Reason::FileUnreadable, path, problem);
    // Starts from a file failure to get the reason and the "file" field, then replaces the message
    // with the reader's format message. `UnknownFormat` gives "unknown-format", and every other
    // result gives "version-mismatch".
    Failure f = fileFailure(Reason::FileUnreadable, path, qrx::FileProblem::None);
    f.message = qrx::configFileMessage(result);
    f.detail = path + QStringLiteral(": ") + f.message;
    f.extra.insert(QStringLiteral("cause"),
                   QLatin1String(result == qrx::ConfigFileResult::UnknownFormat ? "unknown-format"
                                                                                : "version-mismatch"));
    return f;
}

std::optional<Failure> readConfigFile(qrx::ConfigurationStore& store, const QString& path) {
    qrx::FileProblem problem = qrx::FileProblem::None;
    // The loader fills `problem` when it cannot open the file; `configFileFailure` uses it only
    // for `CannotOpen`.
    if (const qrx::ConfigFileResult result = qrx::LoadConfigFile(store, path, &problem);
        result != qrx::ConfigFileResult::Loaded)
        return configFileFailure(path, result, problem);
    // `nullopt` means the file was loaded into `store`.
    return std::nullopt;
}

QString missingPortHint() {
    return QStringLiteral(
        "Is the adapter plugged in? `qrxctl ports` lists the serial ports of this computer.");
}

// Plain ASCII, so callers read it with `fromLatin1` or `fromUtf8` alike.
const char* const ClaimedPortText = "busy: the configurator uses this port";

QString claimedPortAdvice() {
    // Names the port dialog as the window shows it in the current language.
    return QStringLiteral(
               "Close the configurator, or choose another port in its port dialog (\"%1\"), and try again.")
        .arg(qrx::translated("COM порт..."));
}

Failure claimedPortFailure() {
    Failure f;
    f.reason = Reason::PortBusy;
    f.message = QString::fromLatin1(ClaimedPortText);
    f.detail = f.message + QStringLiteral(". ") + claimedPortAdvice();
    return f;
}

// For `Busy` and `Other`, the problem's own path is preferred, and the port as given is used when
// that path is empty.
QString portOpenDetail(const qrx::PortProblem& p, const QString& port) {
    switch (p.kind) {
    case qrx::PortProblem::Missing:
        return QStringLiteral("%1: no such device. ").arg(p.path) + missingPortHint();
    case qrx::PortProblem::Permission:
        return qrx::permissionAdvice(p, qrx::Wording::English);
    case qrx::PortProblem::Busy:
        return QStringLiteral("%1 is in use by another program (the configurator uses the port while its "
                              "window is open). Close that program and try again.")
            .arg(p.path.isEmpty() ? port : p.path);
    case qrx::PortProblem::Other:
        break;
    }
    return QStringLiteral("%1 cannot be used as a serial port.").arg(p.path.isEmpty() ? port : p.path);
}

// `data`'s fields come first; "exitCode", "reason" and "message" then overwrite any same-named
// keys. A success carries exit code 0 and no "reason".
QJsonObject outcomeObject(std::optional<Reason> reason, const QString& message, const QJsonObject& data) {
    QJsonObject o = data;
    o.insert(QStringLiteral("exitCode"), reason ? reasonEntry(*reason).exitCode : int(ExitOk));
    if (reason) o.insert(QStringLiteral("reason"), QLatin1String(reasonEntry(*reason).key));
    o.insert(QStringLiteral("message"), message);
    return o;
}

QJsonObject failureObject(const Failure& f) {
    QJsonObject data = f.extra;
    // "detail" appears only when there is advice.
    if (!f.detail.isEmpty()) data.insert(QStringLiteral("detail"), f.detail);
    return outcomeObject(f.reason, f.message, data);
}

void printJsonObject(const QJsonObject& o) {
    // Printed as it is: the values are JSON strings, whose control characters are escaped already.
    std::fputs(QJsonDocument(o).toJson(QJsonDocument::Indented).constData(), stdout);
}

void printJsonLine(const QJsonObject& o) {
    // Each object is written as one compact line and flushed at once, so a script reading the pipe
    // sees each event as it is printed.
    std::fputs(QJsonDocument(o).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
    std::fflush(stdout);
}

// Without `json` it prints nothing; the caller has already shown its own text.
int printSuccess(bool json, const QString& message, const QJsonObject& data) {
    if (json) printJsonObject(outcomeObject(std::nullopt, message, data));
    return ExitOk;
}

int printHelp(const QString& text, bool json) {
    const QString help = helpInCurrentLanguage(text);
    // The help goes to standard output in text mode. With JSON it goes only as the outcome's
    // message.
    if (!json) printOut(help);
    return printSuccess(json, help);
}

int report(const Failure& f, bool json) {
    // A usage error prints the complaint, a blank line and the usage text. Other failures print
    // only their detail, and nothing on standard error when the detail is empty.
    if (f.exitCode() == ExitUsage) {
        printErr(QStringLiteral("qrxctl: ") + f.message + QStringLiteral("\n\n") + f.usage);
    } else if (!f.detail.isEmpty()) {
        printErr(QStringLiteral("qrxctl: ") + f.detail + QLatin1Char('\n'));
    }
    if (json) printJsonObject(failureObject(f));
    return f.exitCode();
}
