/*
 * Reads the controller's identity through the device check and prints it, either as rows of
 * caption and value or as a JSON object. A controller that answers but is not supported still has
 * its identity printed before the refusal is reported. A controller that does not answer gets only
 * the link failure. runInfo reads the general options, refuses a port that is already claimed, and
 * then hands over to info.
 */
#include "InfoCommand.h"

#include "Failure.h"
#include "Language.h"
#include "Print.h"
#include "TerminalSink.h"

#include "link/DeviceCheck.h"
#include "link/PortClaim.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Each word goes through qint64, so a word above 2^31-1 stays a positive number in JSON
// (0xFFFFFFFF gives 4294967295, not -1).
QJsonArray words(const std::array<std::uint32_t, 4>& w) {
    QJsonArray a;
    for (std::uint32_t v : w)
        a.append(qint64(v));
    return a;
}

// The two identifiers come from the record's raw words as number arrays; every other field is the
// text identityTexts made of the record.
QJsonObject identityObject(const qrx::IdentityRecord& record, bool supported) {
    const qrx::IdentityTexts t = qrx::identityTexts(record);
    return {{QStringLiteral("device"), t.deviceName},
            {QStringLiteral("modification"), t.modification},
            {QStringLiteral("hardware"), t.hardware},
            {QStringLiteral("firmware"), t.software},
            {QStringLiteral("bootLoader"), t.bootLoader},
            {QStringLiteral("date"), t.date},
            {QStringLiteral("countryCode"), t.countryCode},
            {QStringLiteral("boundId"), words(record.boundId)},
            {QStringLiteral("imei"), t.imei},
            {QStringLiteral("uniqueId"), words(record.uniqueId)},
            {QStringLiteral("version"), t.versionId()},
            {QStringLiteral("supported"), supported}};
}

void printIdentity(const qrx::IdentityRecord& record) {
    const qrx::IdentityTexts t = qrx::identityTexts(record);
    for (const qrx::IdentityRow& row : qrx::identityRows()) {
        // The identifiers are two lines of our own making; every other row is the controller's text.
        const bool ownLines =
            row.value == &qrx::IdentityTexts::boundId || row.value == &qrx::IdentityTexts::uniqueId;
        // Only the two identifier rows are split on CRLF; any other row stays one line even if it
        // holds line breaks, which withoutControls then handles.
        QStringList lines = ownLines ? (t.*row.value).trimmed().split(QStringLiteral("\r\n"))
                                     : QStringList{(t.*row.value).trimmed()};
        for (QString& line : lines)
            line = withoutControls(line);
        // The caption is padded to 28 columns, and continuation lines are indented by 28 spaces,
        // so an identifier's second line sits under its first value.
        printOut(qrx::translated(row.caption).leftJustified(28) +
                 lines.join(QStringLiteral("\n") + QString(28, QLatin1Char(' '))) + QLatin1Char('\n'));
    }
}

// The identity of a refused controller is printed too (in the failure's JSON object with --json): it says
// what is connected.
int info(const qrx::LinkContext& link, TerminalSink& sink, bool json) {
    qrx::IdentityRecord record;
    qrx::LinkFailure failure;
    const auto result = qrx::CheckDevice(link, sink, nullptr, &record, &failure);
    // NoAnswer means no identity was read, so there is nothing to print but the link failure; any
    // other result other than Passed is an answering controller that is refused.
    if (result == qrx::DeviceCheckResult::NoAnswer)
        return report(linkFailure(failure, link.port, sink.caption()), json);
    const bool supported = result == qrx::DeviceCheckResult::Passed;
    if (!json) {
        printIdentity(record);
        // In text mode the identity is already out before the refusal, which carries no extra
        // object.
        return supported ? ExitOk : report(refusal(result, sink.caption(), {}), false);
    }
    const QJsonObject identity = identityObject(record, supported);
    // With JSON the identity goes inside the refusal's object, so the output stays one object.
    if (!supported) return report(refusal(result, sink.caption(), identity), true);
    return printSuccess(true, sink.caption(), identity);
}

} // namespace

int runInfo(const Invocation& invocation) {
    const GeneralLine line = generalLine(invocation.args, &invocation.verb);
    if (line.answered) return *line.answered;
    TerminalSink sink(line.arguments.has("--quiet"));
    const qrx::LinkContext link{line.port(), operationMessages(), qrx::DefaultSupportedVersions()};
    // The claim is checked before the device check opens the port.
    if (qrx::PortClaim::isClaimed(link.port)) return report(claimedPortFailure(), line.json);
    return info(link, sink, line.json);
}
