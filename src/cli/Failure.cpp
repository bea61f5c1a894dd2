#include "Failure.h"

#include "Print.h"

#include "files/ConfigFile.h"
#include "link/PortAdvice.h"
#include "store/Texts.h"

#include <QJsonDocument>

#include <cstdio>

namespace {

// The reason keys of the operation texts a failure can end with.
struct ReasonKey {
    int message;
    const char* reason;
};
constexpr ReasonKey ReasonKeys[] = {
    {qrx::MsgCannotOpen, "port-open"},
    {qrx::MsgPortError, "port-error"},
    {qrx::MsgNoReply, "no-answer"},
    {qrx::MsgBadReply, "bad-reply"},
    {qrx::MsgTransferError1, "transfer-error"},
    {qrx::MsgTransferError2, "transfer-error"},
    {qrx::MsgTransferError3, "transfer-error"},
    {qrx::MsgFlashError, "flash-error"},
    {qrx::MsgPasswordRequired, "password-required"},
    {qrx::MsgVerifyMismatch, "verify-mismatch"},
    {qrx::MsgCompareDifferent, "compare-different"},
    {qrx::LinkFailure::AreaId, "area-id"},
};

} // namespace

Failure linkFailure(const qrx::LinkFailure& failure, const QString& port, const QString& shown) {
    Failure f;
    f.message = shown;
    f.reason = QStringLiteral("failed");
    for (const ReasonKey& k : ReasonKeys)
        if (k.message == failure.message) f.reason = QString::fromLatin1(k.reason);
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
    f.exitCode = ExitRefused;
    f.reason = result == qrx::DeviceCheckResult::UnsupportedDevice ? QStringLiteral("refused-model")
                                                                   : QStringLiteral("refused-version");
    f.message = shown;
    f.extra = identity;
    return f;
}

Failure usageFailure(const QString& complaint, const QString& usage) {
    Failure f;
    f.exitCode = ExitUsage;
    f.reason = QStringLiteral("usage");
    f.message = complaint;
    f.usage = usage;
    return f;
}

Failure fileFailure(const char* reason, const QString& path, qrx::FileProblem problem) {
    Failure f;
    f.exitCode = ExitFile;
    f.reason = QLatin1String(reason);
    const bool reading = f.reason == QLatin1String("file-unreadable");
    f.message =
        reading ? QStringLiteral("Невозможно открыть файл") : QStringLiteral("Невозможно сохранить файл");
    f.detail = path + QStringLiteral(": ") + f.message;
    if (problem != qrx::FileProblem::None) {
        f.detail += QStringLiteral(" (") + qrx::fileProblemEnglish(problem) + QLatin1Char(')');
        f.extra.insert(QStringLiteral("cause"), QLatin1String(qrx::fileProblemKey(problem)));
    }
    f.extra.insert(QStringLiteral("file"), path);
    return f;
}

Failure configFileFailure(const QString& path, int result, qrx::FileProblem problem) {
    if (result == qrx::ConfigCannotOpen) return fileFailure("file-unreadable", path, problem);
    Failure f = fileFailure("file-unreadable", path, qrx::FileProblem::None);
    f.message = qrx::configFileMessage(result);
    f.detail = path + QStringLiteral(": ") + f.message;
    f.extra.insert(QStringLiteral("cause"),
                   QLatin1String(result == qrx::ConfigUnknownFormat ? "unknown-format" : "version-mismatch"));
    return f;
}

QString missingPortHint() {
    return QStringLiteral(
        "Is the adapter plugged in? `qrxctl ports` lists the serial ports of this computer.");
}

const char* const ClaimedPortText = "busy: the configurator uses this port";

QString claimedPortAdvice() {
    return QStringLiteral(
        "Close the configurator, or choose another port in its port dialog (\"COM порт...\"), "
        "and try again.");
}

Failure claimedPortFailure() {
    Failure f;
    f.reason = QStringLiteral("port-busy");
    f.message = QString::fromLatin1(ClaimedPortText);
    f.detail = f.message + QStringLiteral(". ") + claimedPortAdvice();
    return f;
}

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

int report(const Failure& f, bool json) {
    if (f.exitCode == ExitUsage) {
        printErr(QStringLiteral("qrxctl: ") + f.message + QStringLiteral("\n\n") + f.usage);
    } else if (!f.detail.isEmpty()) {
        printErr(QStringLiteral("qrxctl: ") + f.detail + QLatin1Char('\n'));
    }
    if (json) {
        QJsonObject o = f.extra;
        o.insert(QStringLiteral("exitCode"), f.exitCode);
        o.insert(QStringLiteral("reason"), f.reason);
        o.insert(QStringLiteral("message"), f.message);
        if (!f.detail.isEmpty()) o.insert(QStringLiteral("detail"), f.detail);
        std::fputs(QJsonDocument(o).toJson(QJsonDocument::Indented).constData(), stdout);
    }
    return f.exitCode;
}
