/*
 * Checks and encodes the clock page's "dd.mm.yy hh:mm:ss" text, and builds the byte payloads of
 * control commands. validateClockText and clockPayload both read fields through clockField at
 * fixed offsets. Validation reports the first field over its limit. The payload packs the same
 * fields year first. The control helpers only fill action, target and parameter.
 */
#include "commands/ServicePayloads.h"

#include "store/Translated.h"

namespace qrx {

// Reads one number starting at `offset`. If `offset` is at or past the end of the text, it gives
// 0. For example, " 7.12" at offset 0 skips the blank, reads "7", stops at the dot and gives 7;
// "300" gives 300 % 256 = 44.
int clockField(const QString& text, int offset) {
    int i = offset;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    int value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = (value * 10 + (text[i].unicode() - '0')) % 256; // a long run of digits cannot overflow
    return value;
}

ClockError validateClockText(const QString& text) {
    struct Limit {
        int offset, maximum;
        ClockError error;
    };
    // The order of this table decides which error is reported when several fields are wrong: the
    // day is checked before the month, and so on.
    static const Limit limits[] = {{0, 31, ClockError::Day},
                                   {3, 12, ClockError::Month},
                                   {6, 99, ClockError::Year},
                                   {9, 23, ClockError::Hour},
                                   {12, 59, ClockError::Minute}};
    for (const Limit& l : limits)
        if (clockField(text, l.offset) > l.maximum) return l.error;
    return ClockError::None;
}

QString clockErrorText(ClockError error) {
    switch (error) {
    case ClockError::Day:
        return translated("Не верно установлено число");
    case ClockError::Month:
        return translated("Не верно установлен месяц");
    case ClockError::Year:
        return translated("Не верно установлен год");
    case ClockError::Hour:
        return translated("Не верно установлены часы");
    case ClockError::Minute:
        return translated("Не верно установлены минуты");
    case ClockError::None:
        break;
    }
    return {};
}

QString clockCaption() {
    return translated("Установка времени и даты");
}

ClockPayload clockPayload(const QString& text) {
    const auto f = [&](int offset) { return std::uint8_t(clockField(text, offset)); };
    // For example, "13.12.26 10:15:00" gives {26, 12, 13, 10, 15, 0}.
    return {f(6), f(3), f(0), f(9), f(12), f(15)};
}

QString clockText(const QDateTime& time) {
    // Produces two-digit fields at the same offsets that clockField reads.
    return time.toString(QStringLiteral("dd.MM.yy HH:mm:ss"));
}

ControlPayload switchOutput(int output, bool on) {
    return {ControlOutput, std::uint8_t(output), on ? OutputOn : OutputOff};
}

ControlPayload runScenario(int output, int scenario) {
    // Scenario 0 maps to parameter 3, and scenario 13 to 16.
    return {ControlOutput, std::uint8_t(output), std::uint8_t(scenario + FirstScenarioCode)};
}

ControlPayload modeCommand(ControlAction mode) {
    // Mode commands need no target or parameter, so both are zero.
    return {mode, 0, 0};
}

ControlPayload simulateInput(int input) {
    return {ControlSimulateInput, std::uint8_t(input), 0};
}

} // namespace qrx
