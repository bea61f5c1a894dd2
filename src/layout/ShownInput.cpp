/*
 * Parses the text a dump or an edited line shows for a field back into the bytes of the
 * configuration image. storeShown chooses the parser by the field's Show kind, and for ordinary
 * fields by its encoding. It runs the parser on a copy, so a refused value leaves the image
 * untouched and returns a StoreResult saying what the field accepts. After a value is stored,
 * keepControlRules applies the clamps and bound pairs the page's controls would. bytesNotShown
 * replays every shown value over the default image to find bytes no line reproduces; the exact-run
 * functions print, parse and apply those bytes, skipping the system password.
 */
#include "layout/ShownInput.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "layout/ShownValue.h"
#include "store/ConfigurationStore.h"
#include "store/DefaultImage.h"
#include "store/Text.h"
#include "store/Texts.h"
#include "store/Translated.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace qrx::layout {

namespace {

// Built once from the defaults. The scenario parsers take their cycle and level words from it.
const TextLists& texts() {
    static const TextLists t = TextLists::defaults();
    return t;
}

// The words and templates of shown values are read in Russian and in the program's language, so that a dump
// in either loads.
QStringList bothForms(const char* russian) {
    const QString own = QString::fromUtf8(russian), shown = translated(russian);
    // Gives a single form when the translation equals the Russian text, so no pattern is tried
    // twice.
    return own == shown ? QStringList{own} : QStringList{own, shown};
}

bool isWord(const QString& text, const char* russian) {
    return bothForms(russian).contains(text);
}

// A shown template ("Вх.%1 (частично)") matched against the whole of `text` in either language; %1, %2
// stand for the patterns in `groups`, captured in their order.
QRegularExpressionMatch matchShown(const char* russian, const QStringList& groups, const QString& text) {
    // Returns the first form's match. When no form matches it returns the last failed match, so
    // callers must test hasMatch.
    QRegularExpressionMatch last;
    for (const QString& form : bothForms(russian)) {
        // Escaping turns %1 into \%1, which is what the replace looks for. For example, "Вх.%1"
        // with group [1-8] matches "Вх.3" and captures 3.
        QString pattern = QRegularExpression::escape(form);
        for (int i = 0; i < groups.size(); ++i)
            pattern.replace(QStringLiteral("\\%%1").arg(i + 1),
                            QLatin1Char('(') + groups[i] + QLatin1Char(')'));
        // Anchored at both ends, so "Вх.3 (частично)" does not match the plain "Вх.%1" template.
        last = QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(text);
        if (last.hasMatch()) return last;
    }
    return last;
}

// The same for a template at the end of `text` ("... [биты 8-15: 01/00]"), its leading blank optional.
QRegularExpressionMatch matchShownEnd(const char* russian, const QStringList& groups, const QString& text) {
    QRegularExpressionMatch last;
    for (const QString& form : bothForms(russian)) {
        // The form is trimmed and its leading blank becomes the optional " ?", so the captured
        // length includes the blank. A caller's chop therefore removes it together with the
        // suffix.
        QString pattern = QRegularExpression::escape(form.trimmed());
        for (int i = 0; i < groups.size(); ++i)
            pattern.replace(QStringLiteral("\\%%1").arg(i + 1),
                            QLatin1Char('(') + groups[i] + QLatin1Char(')'));
        last = QRegularExpression(QStringLiteral(" ?") + pattern + QLatin1Char('$')).match(text);
        if (last.hasMatch()) return last;
    }
    return last;
}

// The suffix "%1 (нет в списке)" puts after a stored value that no item shows.
QStringList notListedSuffixes() {
    QStringList out;
    for (const QString& form : bothForms("%1 (нет в списке)"))
        out << form.arg(QString());
    return out;
}

std::optional<std::int64_t> integer(const QString& text) {
    bool ok = false;
    // Base 10 only, so "010" reads as 10 and "0x10" is refused. A sign is accepted, and any other
    // non-digit fails.
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<std::int64_t>(v) : std::nullopt;
}

// A number as shown, with or without the field's unit.
std::optional<std::int64_t> numberWithUnit(const Field& f, QString text) {
    text = text.trimmed();
    if (f.unit.empty()) return integer(text);
    // The unit is optional: with it or without it, the same number is read. Only a unit at the
    // very end is removed, and the first form that ends the text wins.
    for (const QString& form : bothForms(f.unit.c_str()))
        if (const QString unit = form.trimmed(); !unit.isEmpty() && text.endsWith(unit)) {
            text.chop(unit.size());
            break;
        }
    return integer(text);
}

std::int64_t maxOf(int bits) {
    // The largest unsigned value in `bits` bits, so 8 bits gives 255. From 63 bits on the result
    // is INT64_MAX.
    return bits >= 63 ? INT64_MAX : (std::int64_t(1) << bits) - 1;
}

QString range(std::int64_t low, std::int64_t high, const Field& f) {
    // Message for a refused number, for example "a number 0-255" followed by the translated unit.
    return QStringLiteral("a number %1-%2%3")
        .arg(low)
        .arg(high)
        .arg(f.unit.empty() ? QString() : translated(f.unit.c_str()));
}

// "N (нет в списке)": a stored value that no item shows, read back as it is.
std::optional<std::int64_t> notListed(const QString& text) {
    // For example, "300 (нет в списке)" gives 300, with the suffix in either language.
    for (const QString& suffix : notListedSuffixes())
        if (text.endsWith(suffix)) return integer(text.chopped(suffix.size()));
    return std::nullopt;
}

QString listAccepts(const QStringList& list) {
    const auto q = [](const QString& s) { return QLatin1Char('"') + translated(s) + QLatin1Char('"'); };
    // Lists of up to four items are quoted in full. Longer lists show only the first and last
    // items around an ellipsis, always followed by the index range.
    const QString items = list.size() <= 4 ? [&] {
        QStringList all;
        for (const QString& s : list)
            all << q(s);
        return all.join(QStringLiteral(", "));
    }()
                                           : q(list.first()) + translated(" … ") + q(list.last());
    return QStringLiteral("an item of its list (%1) or its index 0-%2").arg(items).arg(list.size() - 1);
}

// An item by its text, else by its index.
std::optional<int> itemIndex(const QStringList& list, const QString& text) {
    // The exact text is tried first, then trimmed text, then the translated item, and the index
    // comes last. So if "5" is item 2, the text "5" selects item 2, not index 5.
    if (const int at = list.indexOf(text); at >= 0) return at;
    for (int i = 0; i < list.size(); ++i) // items with blanks around them (" -") are read without
        if (list[i].trimmed() == text.trimmed()) return i;
    for (int i = 0; i < list.size(); ++i) // the item in the program's language
        if (translated(list[i]).trimmed() == text.trimmed()) return i;
    const auto v = integer(text);
    if (v && *v >= 0 && *v < list.size()) return int(*v);
    return std::nullopt;
}

StoreResult storeList(const Field& f, const QString& value, std::uint8_t* record) {
    const QStringList list = f.items();
    // A raw value no item shows is stored as its number when it fits the field's bits, so such
    // values survive a dump and reload.
    if (const auto stored = notListed(value); stored && *stored >= 0 && *stored <= maxOf(f.bits)) {
        writeBits(record, f, std::uint64_t(*stored));
        return {};
    }
    const auto index = itemIndex(list, value);
    // An item index larger than the field can hold is refused like an unknown item.
    if (!index || *index > maxOf(f.bits)) return {listAccepts(list)};
    writeBits(record, f, std::uint64_t(*index));
    return {};
}

StoreResult storeLinear(const Field& f, const QString& value, std::uint8_t* record) {
    const QStringList list = f.items();
    // A raw value from -128 to 255 is kept in its low 8 bits, so -1 stores 0xFF.
    if (const auto stored = notListed(value); stored && *stored >= -128 && *stored <= 255) {
        writeBits(record, f, std::uint64_t(*stored) & 0xFF);
        return {};
    }
    const auto index = itemIndex(list, value);
    if (!index) return {listAccepts(list)};
    // The item index goes through sign and bias. For example, sign -1 with bias 10 stores item 3
    // as 7.
    writeBits(record, f, std::uint64_t(f.sign * *index + f.bias) & 0xFF);
    return {};
}

// The window offers a third language that the controller stores as code 3.
StoreResult storeLang(const Field& f, const QString& value, std::uint8_t* record) {
    // The appended item makes index 2 valid, and that index is stored as code 3 rather than 2.
    const QStringList list = f.items() << QStringLiteral("Tavrix");
    const auto index = itemIndex(list, value);
    if (!index) return {listAccepts(list)};
    writeBits(record, f, *index == 2 ? 3 : std::uint64_t(*index));
    return {};
}

std::optional<bool> yesNo(const QString& text) {
    const QString t = text.trimmed();
    // Besides the two words in either language, "1" and "0" are accepted.
    if (isWord(t, "да") || t == QLatin1String("1")) return true;
    if (isWord(t, "нет") || t == QLatin1String("0")) return false;
    return std::nullopt;
}

// A text as dumps quote it ("…" with \xNN for control characters); one without quotes is taken as it is.
std::optional<QString> unquoted(const QString& value) {
    // Text without quotes at both ends, including a single quote character, is returned unchanged.
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"')))
        return value;
    const QString inner = value.mid(1, value.size() - 2);
    QString out;
    for (int i = 0; i < inner.size(); ++i) {
        // Only \x escapes are decoded; any other backslash is copied as it is. Each escape needs
        // exactly two hex digits, so "\x0A" gives a line feed, while "\xA" at the end refuses the
        // whole value.
        if (inner[i] == QLatin1Char('\\') && inner.mid(i + 1, 1) == QLatin1String("x")) {
            bool ok = false;
            const uint code = inner.mid(i + 2, 2).toUInt(&ok, 16);
            if (!ok || inner.mid(i + 2, 2).size() != 2) return std::nullopt;
            out += QChar(code);
            // Together with the loop's ++i, this steps over the backslash, the x and both digits.
            i += 3;
        } else {
            out += inner[i];
        }
    }
    return out;
}

// Windows-1251 bytes of a text; U+FFFD stands for 0x98, the one byte the code page leaves without a
// character (a dump shows it so).
std::optional<QByteArray> cp1251Bytes(const QString& text) {
    QByteArray out;
    for (const QString& part : text.split(QChar(0xFFFD))) {
        if (!holdsInCp1251(part)) return std::nullopt;
        out += toCp1251(part) + '\x98';
    }
    out.chop(1);
    return out;
}

StoreResult storeText(const Field& f, const QString& value, std::uint8_t* record) {
    const QString accepts =
        QStringLiteral("a text of at most %1 characters that Windows-1251 can hold, in quotes")
            .arg(f.size - 1);
    const auto text = unquoted(value);
    // Blanks are trimmed according to f.trim before encoding, and the length check applies to the
    // trimmed bytes.
    const auto bytes = text ? cp1251Bytes(trimmedBlanks(*text, f.trim)) : std::nullopt;
    if (!bytes || bytes->size() > f.size) return {accepts};
    // A text that fills the field has no end byte, as files written elsewhere may hold; kept as stored.
    std::memset(record + f.offset, 0, f.size);
    std::memcpy(record + f.offset, bytes->constData(), bytes->size());
    if (f.stripSpaces) StripSpaces(record + f.offset);
    return {};
}

// "Вх.1, Вх.3 (частично) [биты 8-15: 01/00]": checked inputs in both words, grayed ones in the first only.
StoreResult storeTriState(const Field& f, QString value, std::uint8_t* record) {
    const QString accepts =
        QStringLiteral("%1 or inputs \"%2\" (N 1-8) separated by \", \", grayed ones as \"%3\"")
            .arg(translated("нет"), translated("Вх.%1").arg(QLatin1Char('N')),
                 translated("Вх.%1 (частично)").arg(QLatin1Char('N')));
    // sel receives every named input, and `all` only the inputs that are not grayed. The optional
    // bracket suffix supplies bits 8-15 of each.
    std::uint64_t sel = 0, all = 0;
    const QString hex = QStringLiteral("[0-9a-f]{2}");
    if (const auto m = matchShownEnd(" [биты 8-15: %1/%2]", {hex, hex}, value); m.hasMatch()) {
        // Hex pairs must be lowercase. For example, "01/00" sets bit 8 in sel and no bit in `all`.
        sel |= m.captured(1).toUInt(nullptr, 16) << 8;
        all |= m.captured(2).toUInt(nullptr, 16) << 8;
        value.chop(m.capturedLength());
    }
    value = value.trimmed();
    if (!isWord(value, "нет") && !value.isEmpty()) {
        const QString input = QStringLiteral("[1-8]");
        for (const QString& part : value.split(QLatin1Char(','))) {
            const auto grayed = matchShown("Вх.%1 (частично)", {input}, part.trimmed());
            // The grayed template is tried first. "Вх.3 (частично)" sets bit 2 in sel only, while
            // "Вх.3" sets it in both.
            const auto checked = grayed.hasMatch() ? grayed : matchShown("Вх.%1", {input}, part.trimmed());
            if (!checked.hasMatch()) return {accepts};
            const std::uint64_t bit = 1u << (checked.captured(1).toInt() - 1);
            sel |= bit;
            if (!grayed.hasMatch()) all |= bit;
        }
    }
    writeBits(record, f, sel);
    writeBits(record, f.fullWord(), all);
    return {};
}

StoreResult storeMask(const Field& f, const QString& value, std::uint8_t* record) {
    // A field without an item list still accepts names of the form "бит N".
    const QStringList names = f.items ? f.items() : QStringList();
    QStringList shownNames;
    for (const QString& name : names)
        shownNames << translated(name);
    const QString accepts = QStringLiteral("%1 or names of %2 separated by \", \"")
                                .arg(translated("нет"), shownNames.join(QStringLiteral(", ")));
    std::uint64_t v = 0;
    if (!isWord(value.trimmed(), "нет")) {
        for (const QString& part : value.split(QLatin1Char(','))) {
            const QString name = part.trimmed();
            int bit = names.indexOf(name);
            if (bit < 0) bit = shownNames.indexOf(name);
            bool ok = bit >= 0;
            // A name found in neither list may be "бит N" with N below the field's width. For
            // example, "бит 3" sets 0x08.
            if (const auto m = matchShown("бит %1", {QStringLiteral("\\d+")}, name); !ok && m.hasMatch())
                bit = m.captured(1).toInt(&ok);
            if (!ok || bit < 0 || bit >= f.bits) return {accepts};
            v |= 1ULL << bit;
        }
    }
    writeBits(record, f, v);
    return {};
}

std::optional<std::vector<std::uint8_t>> hexList(const QString& text) {
    std::vector<std::uint8_t> out;
    // Every blank-separated part must be exactly two hex digits, so "A" and "0A0B" are refused.
    // Empty text gives an empty list.
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint b = part.toUInt(&ok, 16);
        if (!ok || part.size() != 2) return std::nullopt;
        out.push_back(std::uint8_t(b));
    }
    return out;
}

StoreResult storeCode(const Field& f, const QString& value, std::uint8_t* record) {
    const QString t = value.trimmed();
    std::uint8_t code[8] = {};
    if (!isWord(t, "нет ключа")) {
        static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{16}$"));
        if (!hex.match(t).hasMatch())
            return {QStringLiteral("16 hexadecimal digits or \"%1\"").arg(translated("нет ключа"))};
        for (int i = 0; i < 8; ++i)
            code[i] = std::uint8_t(t.mid(2 * i, 2).toUInt(nullptr, 16));
    }
    std::memcpy(record + f.offset, code, 8);
    return {};
}

StoreResult storeRaw(const Field& f, const QString& value, std::uint8_t* record) {
    const auto bytes = hexList(value);
    // The byte count must equal the field size exactly, neither more nor less.
    if (!bytes || int(bytes->size()) != f.size)
        return {QStringLiteral("%1 bytes in hexadecimal separated by blanks").arg(f.size)};
    std::memcpy(record + f.offset, bytes->data(), bytes->size());
    return {};
}

StoreResult storeFloat(const Field& f, const QString& value, std::uint8_t* record) {
    bool ok = false;
    const float v = value.trimmed().toFloat(&ok);
    // Text Qt cannot read is refused unless it starts with "nan" or contains "inf".
    if (!ok && !value.trimmed().startsWith(QLatin1String("nan")) &&
        !value.trimmed().contains(QLatin1String("inf")))
        return {QStringLiteral("a number such as 2.5 or -50")};
    float stored = v;
    if (!ok) { // Qt reads "nan" and "inf" through the C locale
        const QString t = value.trimmed();
        // Text starting with "nan" stores a quiet NaN. Otherwise the value is infinity, negative
        // when the text starts with '-', so "-inf" stores minus infinity.
        stored = t.startsWith(QLatin1String("nan")) ? std::nanf("")
                 : t.startsWith(QLatin1Char('-'))   ? -INFINITY
                                                    : INFINITY;
    }
    writeFloat(record, f, stored);
    return {};
}

// A number edit stores its saturating maximum for any larger number and its lower limit for a smaller one.
StoreResult storeNumber(const Field& f, const QString& value, std::uint8_t* record) {
    const auto v = numberWithUnit(f, value);
    // Negative or unreadable text is refused. When the field clamps its low end, the message
    // starts its range at that limit instead of 0.
    if (!v || *v < 0) return {range(f.rule.clampLow ? f.rule.low : 0, f.rule.max, f)};
    // A large number saturates instead of being refused: with max 100, input 250 stores 100. With
    // clampLow and low 5, input 2 stores 5.
    std::int64_t stored = std::min(*v, f.rule.max);
    if (f.rule.clampLow && stored < f.rule.low) stored = f.rule.low;
    writeBits(record, f, std::uint64_t(stored));
    return {};
}

StoreResult storeUnsigned(const Field& f, const QString& value, std::uint8_t* record) {
    // A field with an item list is parsed as a list even though its encoding is unsigned.
    if (f.items) return storeList(f, value, record); // a grid column's list
    const auto v = numberWithUnit(f, value);
    // For example, a 4-bit field accepts 0-15.
    if (!v || *v < 0 || *v > maxOf(f.bits)) return {range(0, maxOf(f.bits), f)};
    writeBits(record, f, std::uint64_t(*v));
    return {};
}

StoreResult storeSigned(const Field& f, const QString& value, std::uint8_t* record) {
    // The two's complement range of the field's width, so 8 bits gives -128 to 127. A negative
    // value reaches writeBits as its 64-bit pattern.
    const std::int64_t low = -(std::int64_t(1) << (f.bits - 1)), high = maxOf(f.bits - 1);
    const auto v = numberWithUnit(f, value);
    if (!v || *v < low || *v > high) return {range(low, high, f)};
    writeBits(record, f, std::uint64_t(*v));
    return {};
}

// The scheduler's action: items 0-2 are codes 0-2, items 3-9 code 3 with the relay/output in TaskParam's low
// nibble, items 10-17 code 4 with the profile in TaskParam.
StoreResult storeTaskAction(const Field& f, const QString& value, std::uint8_t* record) {
    const Field& param = scheduler().at("TaskParam");
    // A raw action code is stored on its own, and TaskParam is left unchanged.
    if (const auto stored = notListed(value); stored && *stored >= 0 && *stored <= maxOf(f.bits)) {
        writeBits(record, f, std::uint64_t(*stored));
        return {};
    }
    const auto index = itemIndex(f.items(), value);
    if (!index) return {listAccepts(f.items())};
    if (*index <= 2) {
        writeBits(record, f, std::uint64_t(*index));
    } else if (*index <= 9) {
        writeBits(record, f, 3);
        // The high nibble of TaskParam is kept and the low nibble receives the relay or output.
        // For example, item 5 stores action 3 with a low nibble of 2.
        writeBits(record, param, (readBits(record, param) & 0xF0) | std::uint64_t(*index - 3));
    } else {
        writeBits(record, f, 4);
        // A profile item replaces all of TaskParam. For example, item 12 stores action 4 with
        // parameter 2.
        writeBits(record, param, std::uint64_t(*index - 10));
    }
    return {};
}

// What TaskParam shows depends on the action already stored in the entry.
StoreResult storeTaskParam(const Field& f, QString value, std::uint8_t* record) {
    // The action is read from the record being edited. In a dump, TaskAction must therefore be
    // applied before TaskParam, or the parameter is read in the wrong form.
    const auto code = readBits(record, scheduler().at("TaskAction"));
    value = value.trimmed();
    if (code == 3) {
        const QStringList outputs = items::outputIndexes();
        std::uint64_t highNibble = 0;
        // An optional " [биты 4-7: N]" suffix supplies the high nibble, which must fit in four
        // bits.
        if (const auto m = matchShownEnd(" [биты 4-7: %1]", {QStringLiteral("\\d+")}, value); m.hasMatch()) {
            highNibble = m.captured(1).toUInt();
            value.chop(m.capturedLength());
        }
        auto low = itemIndex(outputs, value);
        // A not-listed value from 0 to 15 takes precedence over the item lookup.
        if (const auto stored = notListed(value); stored && *stored >= 0 && *stored <= 15) low = int(*stored);
        if (!low || highNibble > 15) return {listAccepts(outputs)};
        writeBits(record, f, (highNibble << 4) | std::uint64_t(*low));
        return {};
    }
    if (code == 4) {
        const auto m = matchShown("профиль %1", {QStringLiteral("\\d+")}, value);
        // Profile N is stored as N - 1, so "профиль 1" stores 0. Any text that does not match is
        // refused as 0.
        const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (n < 1 || n > 256)
            return {QStringLiteral("\"%1\", N 1-256").arg(translated("профиль %1").arg(QLatin1Char('N')))};
        writeBits(record, f, std::uint64_t(n - 1));
        return {};
    }
    // Any other action shows TaskParam as a plain number.
    return storeUnsigned(f, value, record);
}

// "1 (однократно)", "ЦИКЛ 0 (бесконечно)", "ЦИКЛ 5" or a bare number.
StoreResult storeCycles(const Field& f, const QString& value, std::uint8_t* record) {
    const QString t = value.trimmed();
    const QByteArray cycle = texts().CycleWord.toUtf8();
    // The word, the number, and for 0 its note (" 0 (бесконечно)").
    QRegularExpressionMatch m;
    // For each pair of language forms, tries "word N (бесконечно)" and then "word N". Later
    // attempts run only while nothing has matched, so the first match is kept. mid(2) drops " 0",
    // so the note is accepted after any number.
    for (const QString& word : bothForms(cycle.constData()))
        for (const QString& endless : bothForms(" 0 (бесконечно)")) {
            const QString pattern = QRegularExpression::escape(word) + QStringLiteral(" (\\d+)") +
                                    QRegularExpression::escape(endless.mid(2));
            if (!m.hasMatch()) m = QRegularExpression(QLatin1Char('^') + pattern + QLatin1Char('$')).match(t);
            if (!m.hasMatch())
                m = QRegularExpression(QStringLiteral("^%1 (\\d+)$").arg(QRegularExpression::escape(word)))
                        .match(t);
        }
    // mid(1) drops the leading "1", so the once-note is accepted after any number.
    for (const QString& once : bothForms("1 (однократно)")) // the number, then the note
        if (!m.hasMatch())
            m = QRegularExpression(QStringLiteral("^(\\d+)") + QRegularExpression::escape(once.mid(1)) +
                                   QLatin1Char('$'))
                    .match(t);
    if (!m.hasMatch()) m = QRegularExpression(QStringLiteral("^(\\d+)$")).match(t);
    // Reads the first group of whichever pattern matched. Without a match the capture is empty and
    // integer fails.
    const auto v = integer(m.captured(1));
    if (!m.hasMatch() || !v || *v > 0xFFFF)
        return {QStringLiteral("\"%1\" or \"%2 N\", N 0-65535 (0 endlessly)")
                    .arg(translated("1 (однократно)"), translated(texts().CycleWord))};
    writeBits(record, f, std::uint64_t(*v));
    return {};
}

// "ВЫС 7 (0.7 с)", "НИЗ 0 (конец)" or without the note in parentheses.
StoreResult storeStep(const Field& f, const QString& value, std::uint8_t* record) {
    const QString t = value.trimmed();
    const QByteArray high = texts().HighWord.toUtf8(), low = texts().LowWord.toUtf8();
    QStringList levels = bothForms(high.constData()), notes;
    const qsizetype highForms = levels.size();
    levels << bothForms(low.constData());
    for (const QString& end : bothForms(" 0 (конец)")) // the note after the number
        notes << QRegularExpression::escape(end.mid(3));
    for (const QString& seconds : bothForms(" %1 (%2 с)"))
        notes << QRegularExpression::escape(seconds.mid(4))
                     .replace(QStringLiteral("\\%2"), QStringLiteral("[0-9.]+"));
    const QString pattern = QStringLiteral("^(%1) (\\d+)(?: (?:%2))?$");
    QStringList escapedLevels;
    for (const QString& level : levels)
        escapedLevels << QRegularExpression::escape(level);
    const auto m =
        QRegularExpression(pattern.arg(escapedLevels.join(QLatin1Char('|')), notes.join(QLatin1Char('|'))))
            .match(t);
    const auto v = integer(m.captured(2));
    if (!m.hasMatch() || !v || *v > 0x7FFF)
        return {QStringLiteral("\"%1 N\" or \"%2 N\", N 0-32767 tenths of a second (0 ends the train)")
                    .arg(translated(texts().HighWord), translated(texts().LowWord))};
    const bool isHigh = levels.indexOf(m.captured(1)) < highForms;
    // Bit 15 marks the high level and the lower 15 bits hold the duration. So "ВЫС 7" stores
    // 0x8007 and "НИЗ 0" stores 0.
    writeBits(record, f, std::uint64_t(*v) | (isHigh ? 0x8000 : 0));
    return {};
}

StoreResult storeKeyProfile(const Field& f, const QString& value, std::uint8_t* record) {
    // "-" stores 0. Otherwise only numbers from 1 up to the field's maximum are accepted.
    if (value.trimmed() == QLatin1String("-")) {
        writeBits(record, f, 0);
        return {};
    }
    const auto v = integer(value);
    if (!v || *v < 1 || *v > maxOf(f.bits))
        return {QStringLiteral("\"-\" or a profile 1-%1").arg(maxOf(f.bits))};
    writeBits(record, f, std::uint64_t(*v));
    return {};
}

StoreResult byEncoding(const Field& f, const QString& value, std::uint8_t* record) {
    switch (f.enc) {
    case Enc::List:
        return storeList(f, value, record);
    case Enc::Linear:
        return storeLinear(f, value, record);
    case Enc::Lang:
        return storeLang(f, value, record);
    case Enc::Check: {
        const auto v = yesNo(value);
        if (!v) return {QStringLiteral("%1 or %2").arg(translated("да"), translated("нет"))};
        writeBits(record, f, *v ? 1 : 0);
        return {};
    }
    case Enc::Text:
        return storeText(f, value, record);
    case Enc::TriState:
        return storeTriState(f, value, record);
    case Enc::Signed:
        return storeSigned(f, value, record);
    case Enc::Float:
        return storeFloat(f, value, record);
    case Enc::Code:
        return storeCode(f, value, record);
    case Enc::Mask:
        return storeMask(f, value, record);
    case Enc::Raw:
        return storeRaw(f, value, record);
    case Enc::Number:
        return storeNumber(f, value, record);
    case Enc::Position:
    // Position, Inverted and Zero leave the switch and are read as a plain unsigned number.
    case Enc::Inverted:
    case Enc::Zero:
        break;
    }
    return storeUnsigned(f, value, record);
}

std::int64_t storedNumber(const Field& f, const std::uint8_t* record) {
    // Signed and Linear fields are read sign-extended, so clamps and pairs compare the actual
    // values.
    return f.enc == Enc::Signed || f.enc == Enc::Linear ? readSigned(record, f)
                                                        : static_cast<std::int64_t>(readBits(record, f));
}

// What the page's controls do with a value: a bar clamps it to its range, and a bound moved past its pair
// takes the other bound along.
void keepControlRules(const FieldGroup& g, const Field& f, std::uint8_t* record) {
    if (f.range.given())
        writeBits(record, f, std::uint64_t(std::clamp(storedNumber(f, record), f.range.min, f.range.max)));
    if (f.pair.other.empty()) return;
    const Field& other = g.at(f.pair.other);
    const std::int64_t v = storedNumber(f, record), w = storedNumber(other, record);
    // For an upper bound v, its lower pair must stay at least gap below it: with gap 2, v 30 and w
    // 29, w is moved to 28. A lower bound pushes its upper pair up in the same way.
    if (f.pair.upper && w > v - f.pair.gap) writeBits(record, other, std::uint64_t(v - f.pair.gap));
    if (!f.pair.upper && w < v + f.pair.gap) writeBits(record, other, std::uint64_t(v + f.pair.gap));
}

} // namespace

const CatalogueEntry* entryNamed(const QString& name) {
    // Built once from the catalogue, keyed by entry name. The name being looked up is trimmed
    // first.
    static const QHash<QString, const CatalogueEntry*> byName = [] {
        QHash<QString, const CatalogueEntry*> h;
        for (const CatalogueEntry& e : catalogue())
            h.insert(e.name(), &e);
        return h;
    }();
    return byName.value(name.trimmed(), nullptr);
}

StoreResult storeShown(const CatalogueEntry& e, const QString& value, std::uint8_t* image) {
    const Field& f = *e.field;
    // Work on a copy so that a refused value leaves the image as it was.
    std::vector<std::uint8_t> copy(image, image + ConfigurationStore::ImageSize);
    // r points at the entry's record inside the copy, not inside the image.
    std::uint8_t* r = copy.data() + e.base();
    StoreResult result;
    switch (f.show) {
    case Show::ByEncoding:
        result = byEncoding(f, value, r);
        break;
    case Show::TaskAction:
        result = storeTaskAction(f, value, r);
        break;
    case Show::TaskParam:
        result = storeTaskParam(f, value, r);
        break;
    case Show::ScenarioCycles:
        result = storeCycles(f, value, r);
        break;
    case Show::ScenarioStep:
        result = storeStep(f, value, r);
        break;
    case Show::KeyProfile:
        result = storeKeyProfile(f, value, r);
        break;
    case Show::Secret: // kept as it is: its shown word says only whether one is set
        // A secret is never written. Only its two shown words are accepted, and even those return
        // without touching the image or applying any control rules.
        if (!isWord(value.trimmed(), SecretSet.toUtf8().constData()) &&
            !isWord(value.trimmed(), SecretNotSet.toUtf8().constData()))
            result.accepts =
                QStringLiteral("only \"%1\" or \"%2\" (the password is never set from a text; it is "
                               "kept as it is)")
                    .arg(translated(SecretSet), translated(SecretNotSet));
        return result;
    }
    // Control rules run only after a successful store, still on the copy. Only then does the copy
    // replace the image.
    if (!result.stored()) return result;
    keepControlRules(*e.group, f, r);
    std::memcpy(image, copy.data(), copy.size());
    return {};
}

std::vector<ExactRun> bytesNotShown(const std::uint8_t* image, bool changedOnly) {
    constexpr int Size = ConfigurationStore::ImageSize;
    // Starts from the default image and copies in the bits no line covers, then replays every
    // shown line. Any byte that still differs is one the text cannot express.
    std::vector<std::uint8_t> rebuilt(DefaultImage().begin(), DefaultImage().end());
    std::vector<bool> skip(Size, false);
    for (const CoveredByte& c : uncoveredBytes())
        rebuilt[c.offset] = std::uint8_t((rebuilt[c.offset] & ~c.mask) | (image[c.offset] & c.mask));
    for (const CatalogueEntry& e : catalogue()) {
        if (e.secret()) {
            for (const CoveredByte& c : coveredBytes(e))
                skip[c.offset] = true;
            continue;
        }
        if (changedOnly && e.sameIn(image, DefaultImage().data())) continue; // a line the dump leaves out
        // The entry's value is printed from the image and parsed back into the rebuilt copy, as
        // reloading a dump would.
        storeShown(e, e.value(image), rebuilt.data());
    }
    std::vector<ExactRun> runs;
    for (int i = 0; i < Size; ++i) {
        if (skip[i] || rebuilt[i] == image[i]) continue;
        // Adjacent differing bytes merge into one run. Differences at 10, 11 and 13 give a
        // two-byte run at 10 and a one-byte run at 13.
        if (!runs.empty() && runs.back().offset + int(runs.back().bytes.size()) == i)
            runs.back().bytes.push_back(image[i]);
        else
            runs.push_back({i, {image[i]}});
    }
    return runs;
}

QString exactRunsText(const std::vector<ExactRun>& runs) {
    QStringList parts;
    for (const ExactRun& r : runs)
        parts << QStringLiteral("%1=%2").arg(r.offset).arg(hexBytes(r.bytes.data(), int(r.bytes.size())));
    return parts.join(QStringLiteral(", "));
}

bool parseExactRuns(const QString& text, std::vector<ExactRun>& runs) {
    // Parts are appended to `runs` one by one, so a malformed part returns false with the earlier
    // parts already appended. Each run needs at least one byte and must end within the image.
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        const auto offset = integer(part.left(eq));
        const auto bytes = hexList(part.mid(eq + 1));
        if (eq < 0 || !offset || !bytes || bytes->empty() || *offset < 0 ||
            *offset + std::int64_t(bytes->size()) > ConfigurationStore::ImageSize)
            return false;
        runs.push_back({int(*offset), *bytes});
    }
    return true;
}

void applyExactRuns(const std::vector<ExactRun>& runs, std::uint8_t* image) {
    const CatalogueEntry* password = entryNamed(QStringLiteral("General.SysPassword"));
    // Bytes inside the system password's range are skipped, so applying exact runs never changes
    // the password.
    const int from = password->offset(), to = from + password->field->size;
    for (const ExactRun& r : runs)
        for (size_t i = 0; i < r.bytes.size(); ++i)
            if (const int at = r.offset + int(i); at < from || at >= to) image[at] = r.bytes[i];
}

} // namespace qrx::layout
