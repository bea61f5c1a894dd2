/*
 * Turns a field's bits in a record into the text a person reads. shownValue first looks at the
 * field's Show kind: the scheduler, scenario, key-profile and secret columns have their own
 * formatting, and every other field goes to byEncoding, which picks a form from the field's
 * encoding. Where a list lookup fails, the helpers print the stored number with a "not in the
 * list" note. Every word passes through translated().
 */
#include "layout/ShownValue.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "store/Text.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QStringList>

namespace qrx {

namespace {

// Built once on first use and shared by the scenario helpers.
const TextLists& texts() {
    static const TextLists t = TextLists::defaults();
    return t;
}

QString notListed(std::int64_t v) {
    return translated("%1 (нет в списке)").arg(v);
}

// The item at `index`; a value without an item reads as the stored value.
QString item(const Field& f, std::int64_t index, std::int64_t stored) {
    // A field without an items function acts as an empty list, so every index reads as not listed.
    const QStringList list = f.items ? f.items() : QStringList();
    // The index and the stored value differ only for Linear fields, whose note shows the raw
    // stored value and not the computed index.
    return index >= 0 && index < list.size() ? translated(list[index]) : notListed(stored);
}

QString withUnit(std::int64_t v, const Field& f) {
    // The unit follows the number with no space added; an empty unit gives the bare number.
    return QString::number(v) + (f.unit.empty() ? QString() : translated(f.unit.c_str()));
}

// One line per field: control characters of a stored text are written as \xNN.
QString quoted(const QString& text) {
    // Characters below 0x20 and DEL become a backslash, x and two lowercase hex digits (a tab
    // reads as \x09), so a stored newline cannot break the one-line form.
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString yesNo(bool v) {
    return v ? translated("да") : translated("нет");
}

// Eight three-state input boxes: checked inputs by name, grayed ones marked; bits 8-15 are written 0 by the
// page, so any set there are shown too.
QString triState(const Field& f, const std::uint8_t* record) {
    // `sel` is the field's own bits and `all` is its full word. An input set in `all` reads as
    // checked; one set only in `sel` reads as partial. Example: sel 0x03 and all 0x01 give "Вх.1,
    // Вх.2 (частично)".
    const std::uint64_t sel = readBits(record, f), all = readBits(record, f.fullWord());
    QStringList on;
    for (int i = 0; i < 8; ++i) {
        if (all & (1u << i))
            on << translated("Вх.%1").arg(i + 1);
        else if (sel & (1u << i))
            on << translated("Вх.%1 (частично)").arg(i + 1);
    }
    QString out = on.isEmpty() ? translated("нет") : on.join(QStringLiteral(", "));
    // Any bit above bit 7 in either word adds both high bytes in hex, sel first.
    if ((sel | all) >> 8)
        out += translated(" [биты 8-15: %1/%2]")
                   .arg(sel >> 8, 2, 16, QLatin1Char('0'))
                   .arg(all >> 8, 2, 16, QLatin1Char('0'));
    return out;
}

QString flagNames(const Field& f, std::uint64_t v) {
    const QStringList names = f.items ? f.items() : QStringList();
    QStringList on;
    // Only the field's low `f.bits` bits are named. A bit beyond the list gets a numbered "бит N"
    // word.
    for (int b = 0; b < f.bits; ++b)
        if (v & (1ULL << b)) on << (b < names.size() ? translated(names[b]) : translated("бит %1").arg(b));
    return on.isEmpty() ? translated("нет") : on.join(QStringLiteral(", "));
}

QString keyCode(const std::uint8_t* code) {
    QString s;
    bool any = false;
    for (int i = 0; i < 8; ++i) {
        // The eight bytes print as sixteen uppercase hex digits in stored order.
        s += QStringLiteral("%1").arg(code[i], 2, 16, QLatin1Char('0')).toUpper();
        any = any || code[i] != 0;
    }
    return any ? s : translated("нет ключа");
}

// The scheduler's action column, as the page's list shows it.
QString taskAction(const Field& f, const std::uint8_t* record) {
    // A negative item means the record maps to no list entry, and the stored number is shown with
    // the note.
    const int item = layout::schedulerActionItem(record);
    return item >= 0 ? translated(f.items()[item])
                     : notListed(static_cast<std::int64_t>(readBits(record, f)));
}

QString taskParam(const Field& f, const std::uint8_t* record) {
    const int param = static_cast<int>(readBits(record, f));
    // The parameter's meaning depends on the TaskAction value of the same record.
    const auto code = readBits(record, layout::scheduler().at("TaskAction"));
    if (code == 3) {
        const QStringList outputs = items::outputIndexes();
        const QString output =
            (param & 0x0F) < outputs.size() ? translated(outputs[param & 0x0F]) : notListed(param & 0x0F);
        // Example for action 3: param 0x21 shows output item 1 followed by " [биты 4-7: 2]".
        return (param >> 4) ? output + translated(" [биты 4-7: %1]").arg(param >> 4) : output;
    }
    // The stored value counts from 0, so 0 shows as profile 1.
    if (code == 4) return translated("профиль %1").arg(param + 1);
    return QString::number(param);
}

QString scenarioCycles(std::uint64_t v) {
    // 1 runs once, 0 shows the cycle word with the endless note, and any other count shows the
    // cycle word and the number.
    if (v == 1) return translated("1 (однократно)");
    if (v == 0) return translated(texts().CycleWord) + translated(" 0 (бесконечно)");
    return translated(texts().CycleWord) + QLatin1Char(' ') + QString::number(v);
}

QString scenarioStep(std::uint64_t v) {
    // Bit 15 picks the level word and the low 15 bits are the duration in tenths of a second.
    // Example: 0x8019 shows the high word, then "25 (2.5 с)". A duration of 0 marks the end.
    const QString level = translated((v & 0x8000) ? texts().HighWord : texts().LowWord);
    const int duration = static_cast<int>(v & 0x7FFF);
    if (duration == 0) return level + translated(" 0 (конец)");
    return level + translated(" %1 (%2 с)").arg(duration).arg(duration / 10.0);
}

QString byEncoding(const Field& f, const std::uint8_t* record) {
    const std::uint8_t* at = record + f.offset;
    switch (f.enc) {
    case Enc::List: {
        const auto v = static_cast<std::int64_t>(readBits(record, f));
        return item(f, v, v);
    }
    case Enc::Linear: {
        const std::int64_t v = readSigned(record, f);
        // Example: bias 10 and sign 1 turn a stored 12 into item 2. If there is no item 2, the
        // note shows 12.
        return item(f, f.sign * (v - f.bias), v);
    }
    case Enc::Lang: {
        const auto code = static_cast<std::int64_t>(readBits(record, f));
        // Codes 0 and 1 are list items; any higher code shows the fixed name.
        return code <= 1 ? item(f, code, code) : QStringLiteral("Tavrix");
    }
    case Enc::Check:
        return yesNo(readBits(record, f) != 0);
    case Enc::Text:
        return quoted(readTextField(at, f.size));
    case Enc::TriState:
        return triState(f, record);
    case Enc::Signed:
        return withUnit(readSigned(record, f), f);
    case Enc::Float:
        // Seven significant digits, so a float with more precision does not read back exactly from
        // this text.
        return QString::number(readFloat(record, f), 'g', 7);
    case Enc::Code:
        return keyCode(at);
    case Enc::Mask:
        return flagNames(f, readBits(record, f));
    case Enc::Raw:
        return hexBytes(at, f.size);
    // These encodings leave the switch and print as a plain number after it.
    case Enc::Number:
    case Enc::Position:
    case Enc::Inverted: // the stored value is the percentage; the bar shows it upside down
    case Enc::Zero:
        break;
    }
    const auto v = static_cast<std::int64_t>(readBits(record, f));
    // With a list, the number is an item index; without one, it shows with its unit.
    return f.items ? item(f, v, v) : withUnit(v, f); // a grid column's list (the scheduler's reaction)
}

} // namespace

QString shownValue(const Field& f, const std::uint8_t* record) {
    // The special Show kinds return from inside the switch; ByEncoding leaves the switch and falls
    // to byEncoding.
    switch (f.show) {
    case Show::ByEncoding:
        break;
    case Show::TaskAction:
        return taskAction(f, record);
    case Show::TaskParam:
        return taskParam(f, record);
    case Show::ScenarioCycles:
        return scenarioCycles(readBits(record, f));
    case Show::ScenarioStep:
        return scenarioStep(readBits(record, f));
    case Show::KeyProfile: {
        const std::uint64_t v = readBits(record, f);
        // 0 shows as "-".
        return v == 0 ? QStringLiteral("-") : QString::number(v);
    }
    case Show::Secret: // the controller takes the characters before the first zero byte
        // Only the first byte is tested, so any non-zero first byte reads as set and the secret's
        // characters never appear.
        return translated(record[f.offset] != 0 ? SecretSet : SecretNotSet);
    }
    return byEncoding(f, record);
}

// Uppercase two-digit bytes joined by single spaces: {0x0A, 0xFF} gives "0A FF", and a count of 0
// gives an empty string.
QString hexBytes(const std::uint8_t* bytes, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return out.join(QLatin1Char(' '));
}

} // namespace qrx
