/*
 * Runs the configurator's polling cycle on one port with TerminalLiveDisplay as its display, so
 * each report of the cycle becomes a printed line. The display keeps the last line of each kind in
 * last_ and prints a kind again only when its line changes; losing the controller clears that
 * memory. runMonitor checks the options, password and port, starts polling, and runs the event
 * loop. A 20 ms timer ends the loop on a stop signal or once the requested number of cycles has
 * run. Polling then stops, and with JSON one outcome line follows.
 */
#include "MonitorCommand.h"

#include "Arguments.h"
#include "Failure.h"
#include "Language.h"
#include "PasswordSource.h"
#include "Print.h"

#include "commands/LiveDisplay.h"
#include "commands/LiveTexts.h"
#include "commands/PollingThread.h"
#include "link/IdentityTexts.h"
#include "link/Interruption.h"
#include "link/PortClaim.h"
#include "store/Text.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cstdio>

namespace {

// stdout is flushed after every line, so a program reading a pipe sees each event as it happens
// rather than when a buffer fills.
void line(const QString& s) {
    printOut(s + QLatin1Char('\n'));
    std::fflush(stdout);
}

// Bits at or above count are ignored. Example: mask 0b101 and count 8 give "1,3"; mask 0b11 with
// OutputCaptions gives "R1,R2"; no bit set gives "-".
QString bits(std::uint16_t mask, int count, const QStringList& names = {}) {
    QStringList on;
    for (int k = 0; k < count; ++k)
        if ((mask >> k) & 1) on << (names.isEmpty() ? QString::number(k + 1) : names.value(k));
    return on.isEmpty() ? QStringLiteral("-") : on.join(QLatin1Char(','));
}

// Now, as ISO 8601 with the local offset ("2026-03-01T14:03:07.250+03:00").
QString isoTimeNow() {
    // Converting to a fixed offset makes the ISO text carry the numeric offset, as in the example
    // above.
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

// One caption for each of the seven output bits the state line shows.
const QStringList OutputCaptions = {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("O1"),
                                    QStringLiteral("O2"), QStringLiteral("O3"), QStringLiteral("O4"),
                                    QStringLiteral("O5")};

// Prints what the polling cycle shows, each kind of line only when it differs from the last of its kind.
class TerminalLiveDisplay : public qrx::LiveDisplay {
public:
    // Page and password are fixed for the whole run; the polling cycle reads them through
    // shownPage and password.
    TerminalLiveDisplay(int page, std::array<std::uint8_t, 9> password, bool json)
        : page_(page), password_(password), json_(json) {}

    int shownPage() const override { return page_; }
    std::array<std::uint8_t, 9> password() const override { return password_; }

    void showIdentity(const qrx::IdentityRecord& r) override {
        // A record whose encoding equals NoDeviceIdentity's prints nothing and leaves the last
        // identity remembered.
        if (r.encode() == qrx::NoDeviceIdentity().encode()) return;
        const qrx::IdentityTexts t = qrx::identityTexts(r);
        emit(QStringLiteral("identity"),
             {{QStringLiteral("device"), t.deviceName},
              {QStringLiteral("version"), t.versionId()},
              {QStringLiteral("hardware"), t.hardware},
              {QStringLiteral("imei"), t.imei}},
             QStringLiteral("identity: %1 %2, hardware %3, IMEI %4")
                 .arg(withoutControls(t.deviceName), withoutControls(t.versionId()), t.hardware,
                      withoutControls(t.imei)));
    }
    void showLink(bool answering, const QString& lastMessage) override {
        // A lost controller forgets what it showed, so that the one plugged in next is shown whole.
        if (!answering) {
            // The link line is kept, so a repeated "no device" with the same message still prints
            // once; everything else is cleared.
            const QString link = last_.value(QStringLiteral("link"));
            last_.clear();
            last_.insert(QStringLiteral("link"), link);
        }
        emit(QStringLiteral("link"),
             {{QStringLiteral("connected"), answering},
              {QStringLiteral("message"), answering ? QString() : lastMessage}},
             answering ? QStringLiteral("connected") : QStringLiteral("no device: ") + lastMessage);
    }
    void showLastMessage(const QString& text) override {
        emit(QStringLiteral("message"), {{QStringLiteral("message"), text}}, text);
    }
    void showRefusal(const QString& text, bool red) override {
        // A refusal that is not red prints nothing, but it forgets the last refusal, so the same
        // red text later prints again.
        if (!red) {
            last_.remove(QStringLiteral("refused"));
            return;
        }
        emit(QStringLiteral("refused"), {{QStringLiteral("message"), text}},
             QStringLiteral("refused: ") + text);
    }
    void showControllerState(const qrx::StateRecord& s, const QString& gsmText) override {
        const qrx::live::ArmView arm = qrx::live::armView(s.armState);
        const QString mode = qrx::translated(qrx::TextLists::defaults().ArmStateTexts.value(arm.textIndex));
        const qrx::live::TemperatureView t = qrx::live::temperatureView(s);
        QJsonObject o{{QStringLiteral("gsm"), gsmText},
                      {QStringLiteral("gsmState"), s.gsmState},
                      {QStringLiteral("signal"), qrx::live::signalQuality(s)},
                      {QStringLiteral("armState"), s.armState},
                      {QStringLiteral("mode"), mode},
                      {QStringLiteral("inputs"), s.inputStates},
                      {QStringLiteral("outputs"), s.outputStates}};
        if (s.valid & 0x02) o[QStringLiteral("balance")] = double(s.balance);
        if (t.valid) o[QStringLiteral("temperature")] = t.celsius;
        // Example: "state: GSM <gsmText> | signal 17/31 | mode - | inputs 1,3 | outputs R1,O2",
        // followed by temperature and balance when the state has them.
        QString text = QStringLiteral("state: GSM %1 | signal %2/31 | mode %3 | inputs %4 | outputs %5")
                           .arg(gsmText)
                           .arg(qrx::live::signalQuality(s))
                           .arg(mode.isEmpty() ? QStringLiteral("-") : mode, bits(s.inputStates, 8),
                                bits(s.outputStates, 7, OutputCaptions));
        if (t.valid) text += QStringLiteral(" | temperature ") + t.value;
        const QString balance = qrx::live::balanceText(s);
        if (!balance.isEmpty()) text += QStringLiteral(" | ") + balance;
        emit(QStringLiteral("state"), o, text);
    }
    // Prints nothing; the last state line stays remembered, so the same state read after this is
    // not printed twice.
    void showControllerStateLost() override {}
    void showControllerTime(const qrx::StateRecord& s) override {
        const QString t = qrx::live::controllerTimeText(s);
        emit(QStringLiteral("clock"), {{QStringLiteral("controller"), t}}, QStringLiteral("clock: ") + t);
    }
    void showPower(const qrx::StateRecord& s) override {
        const qrx::live::BatteryView b = qrx::live::batteryView(s.battery);
        const qrx::live::TemperatureView t = qrx::live::temperatureView(s);
        // The JSON carries supplyValue divided by 10 as a number, and the text line uses
        // supplyText's wording instead.
        QJsonObject o{{QStringLiteral("supply"), qrx::live::supplyValue(s.supply) / 10.0},
                      {QStringLiteral("battery"), s.battery},
                      {QStringLiteral("batteryText"), b.message.trimmed()}};
        if (t.valid) o[QStringLiteral("temperature")] = t.celsius;
        emit(QStringLiteral("power"), o,
             QStringLiteral("power: supply %1 | battery %2 %3%4")
                 .arg(qrx::live::supplyText(s.supply), b.percent, b.message.simplified(),
                      t.valid ? QStringLiteral(" | temperature ") + t.value : QString()));
    }
    void showInputReading(int input, int raw, bool live) override {
        emit(QStringLiteral("input"),
             {{QStringLiteral("input"), input}, {QStringLiteral("raw"), raw}, {QStringLiteral("live"), live}},
             QStringLiteral("input %1: %2%3")
                 .arg(input)
                 .arg(raw)
                 .arg(live ? QString() : QStringLiteral(" (not measured)")));
    }
    void showLoginRefused() override {
        // This line has no fields, so it prints once, until a lost link clears what was shown.
        emit(QStringLiteral("login-refused"), {},
             qrx::translated("Взаимодействие запрещено без указания пароля, программа не сможет получить код "
                             "ключа"));
    }
    void showKeyTitles(bool keyOnReader) override {
        // The key is forgotten when none is on the reader, so the same key presented again prints
        // again.
        if (!keyOnReader) last_.remove(QStringLiteral("key"));
    }
    void showKey(const QString& code) override {
        emit(QStringLiteral("key"), {{QStringLiteral("code"), code}}, QStringLiteral("key: ") + code);
    }

private:
    // One line each time a kind of line changes.
    // Each carries the time it was read: ISO 8601 with the local offset in JSON ("time"), the local time of
    // day before a text line ("14:03:07.250 state: ...").
    void emit(const QString& event, QJsonObject fields, const QString& text) {
        // The event name is part of what is compared, while the time is added only after the
        // comparison, so the time alone never makes a line count as changed.
        fields.insert(QStringLiteral("event"), event);
        const QString shown =
            json_ ? QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)) : text;
        // Text lines are compared without their time-of-day prefix for the same reason.
        if (last_.value(event) == shown) return;
        last_.insert(event, shown);
        if (json_) {
            fields.insert(QStringLiteral("time"), isoTimeNow());
            line(QString::fromUtf8(QJsonDocument(fields).toJson(QJsonDocument::Compact)));
        } else {
            line(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + text);
        }
    }

    int page_;
    std::array<std::uint8_t, 9> password_;
    bool json_;
    QHash<QString, QString> last_;
};

// Converted to Windows-1251 and cut to 8 bytes; the rest stays zero, so the ninth byte is always
// 0. Example: "abc" gives 61 62 63 and six zero bytes.
std::array<std::uint8_t, 9> passwordPayload(const QString& text) {
    std::array<std::uint8_t, 9> p{};
    const QByteArray bytes = qrx::toCp1251(text).left(8);
    for (int i = 0; i < bytes.size(); ++i)
        p[i] = std::uint8_t(bytes[i]);
    return p;
}

bool validPage(int page) {
    return page == 0 || page == 10 || page == 11 || page == 12 || (page >= 14 && page <= 21);
}

} // namespace

int runMonitor(const Invocation& invocation) {
    const QString& help = invocation.verb.help;
    // JSON is known before the arguments are split, so even a usage error is reported as JSON.
    const bool json = wantsJson(invocation.args);
    const auto usageError = [&](const QString& complaint) {
        return report(usageFailure(complaint, help), json);
    };
    Arguments a;
    if (const Complaint complaint = a.split(invocation.args, invocation.verb.options))
        return usageError(*complaint);
    // Only one positional word is accepted; the second one is named in the complaint.
    if (a.words.size() > 1) return usageError(QStringLiteral("unexpected argument ") + a.words[1]);
    int page = 0, cycles = 0;
    QString port, v;
    a.take("--port", port);
    bool ok = true;
    if (a.take("--page", v)) {
        page = v.toInt(&ok);
        // Without --page the page stays 0, and without --cycles, cycles stays 0, which the timer
        // takes to mean no limit.
        if (!ok || !validPage(page)) return usageError(Arguments::complaintAbout("--page"));
    }
    if (a.take("--cycles", v)) {
        cycles = v.toInt(&ok);
        if (!ok || cycles < 1) return usageError(Arguments::complaintAbout("--cycles"));
    }
    // Help comes only after the option values have passed their checks, so a bad --page fails even
    // when --help is given.
    if (a.has("--help")) return printHelp(help, json);
    PasswordChoice password;
    // Password problems end the command before the port is looked at or claimed.
    if (const auto failure = choosePassword(a, help, password)) return report(*failure, json);
    if (port.isEmpty()) port = defaultPort();
    if (qrx::PortClaim::isClaimed(port)) return report(claimedPortFailure(), json);

    // The cycle that runs is left to end by itself: the line is not interrupted.
    qrx::StopSignals stopSignals(false);

    TerminalLiveDisplay display(page, passwordPayload(password.text), json);
    qrx::PollingThread polling({port, operationMessages(), qrx::DefaultSupportedVersions()}, &display);
    polling.StateTexts = gsmStateTexts();
    QTimer watch;
    // The signal handler only sets a flag; the event loop looks at it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // With cycles at 0 only a signal ends the loop; otherwise the loop also ends once
        // polling.Cycles reaches the count asked for.
        if (qrx::StopSignals::received() || (cycles > 0 && polling.Cycles >= cycles))
            QCoreApplication::quit();
    });
    // 20 ms bounds how long the loop runs on after a signal or after the last cycle.
    watch.start(20);
    polling.start();
    QCoreApplication::exec();
    // The cycle that runs ends first: its worker closes the port, and what it read is still printed.
    polling.stop();
    // The last line is the outcome, without "event": {"exitCode": 0, "message", "cycles", "time"}.
    if (json)
        printJsonLine(outcomeObject(
            std::nullopt,
            qrx::StopSignals::received() ? QStringLiteral("stopped by a signal")
                                         : QStringLiteral("the cycles asked for ran"),
            {{QStringLiteral("cycles"), int(polling.Cycles)}, {QStringLiteral("time"), isoTimeNow()}}));
    // The exit code is 0 whether a signal or the cycle count ended the run.
    return ExitOk;
}
