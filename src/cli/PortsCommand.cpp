/*
 * Lists this computer's serial ports for `qrxctl ports` in one of three forms. runPorts reads the
 * general command line and returns at once when generalLine has already answered. Otherwise
 * ports() takes a single survey from surveyPorts and prints it in one of three ways: as a JSON
 * outcome, as one name-and-description line per port, or as verbose blocks built by printVerbose.
 * The note on services that may take USB-serial adapters comes from runningPortSeizers and is
 * added only in the JSON and verbose forms.
 */
#include "PortsCommand.h"

#include "Failure.h"
#include "Print.h"

#include "link/PortAdvice.h"
#include "link/PortSurvey.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Prints the port's name, then indented rows with each label padded to 20 columns. Empty texts and
// negative ids show as "-".
void printVerbose(const qrx::PortFacts& p) {
    const QString unknown = QStringLiteral("-");
    // What the system and the adapter say of themselves is shown as plain text.
    const auto orUnknown = [&](const QString& s) { return s.isEmpty() ? unknown : withoutControls(s); };
    const auto hex = [&](int id) {
        // A known id is written as four lowercase hex digits, zero-filled; for example, 1027
        // prints as "0403".
        return id < 0 ? unknown : QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0'));
    };
    // The vendor:product row is a single "-" only when both ids are unknown. When only one is
    // known, the other shows as "-", for example "0403:-".
    const QString rows[][2] = {
        {QStringLiteral("device"), p.path},
        {QStringLiteral("description"), orUnknown(p.description)},
        {QStringLiteral("manufacturer"), orUnknown(p.manufacturer)},
        {QStringLiteral("USB vendor:product"),
         p.vendorId < 0 && p.productId < 0 ? unknown : hex(p.vendorId) + QLatin1Char(':') + hex(p.productId)},
        {QStringLiteral("serial number"), orUnknown(p.serialNumber)},
    };
    printOut(p.name + QLatin1Char('\n'));
    for (const auto& row : rows)
        printOut(QStringLiteral("  ") + row[0].leftJustified(20) + row[1] + QLatin1Char('\n'));
}

int ports(bool verbose, bool json) {
    // One survey feeds whichever form is printed, so the count in the JSON message matches the
    // list.
    const std::vector<qrx::PortFacts> found = qrx::surveyPorts();
    if (json) {
        QJsonArray list;
        // JSON keeps the texts as the system gave them and the ids as numbers, negative when
        // unknown. Escaping is left to the JSON writer.
        for (const qrx::PortFacts& p : found)
            list.append(QJsonObject{{QStringLiteral("name"), p.name},
                                    {QStringLiteral("path"), p.path},
                                    {QStringLiteral("description"), p.description},
                                    {QStringLiteral("manufacturer"), p.manufacturer},
                                    {QStringLiteral("vendorId"), p.vendorId},
                                    {QStringLiteral("productId"), p.productId},
                                    {QStringLiteral("serialNumber"), p.serialNumber}});
        QJsonObject data{{QStringLiteral("ports"), list}};
        const QString notice = qrx::seizerNotice(qrx::runningPortSeizers(), qrx::Wording::English);
        if (!notice.isEmpty()) data.insert(QStringLiteral("note"), notice);
        // The message counts the ports, for example "3 serial ports found". The note appears only
        // when seizerNotice returns a non-empty text.
        return printSuccess(true, QStringLiteral("%1 serial ports found").arg(found.size()), data);
    }
    for (const qrx::PortFacts& p : found) {
        if (verbose)
            printVerbose(p);
        else
            printOut(p.name + QLatin1Char('\t') + withoutControls(p.description) + QLatin1Char('\n'));
    }
    // The plain list stops here, so on a computer without serial ports it prints nothing and still
    // exits with ExitOk.
    if (!verbose) return ExitOk;
    if (found.empty()) printOut(QStringLiteral("No serial ports found.\n"));
    const QString notice = qrx::seizerNotice(qrx::runningPortSeizers(), qrx::Wording::English);
    if (!notice.isEmpty()) printOut(QStringLiteral("\nNote: ") + notice + QLatin1Char('\n'));
    return ExitOk;
}

} // namespace

int runPorts(const Invocation& invocation) {
    // An answered line already holds the exit code to return; otherwise only --verbose and the
    // JSON choice steer ports().
    const GeneralLine line = generalLine(invocation.args, &invocation.verb);
    if (line.answered) return *line.answered;
    return ports(line.arguments.has("--verbose"), line.json);
}
