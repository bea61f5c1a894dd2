/*
 * Moves each field between its record in the configuration image and the widget found under the
 * field's control name: loadField reads the field's bits and sets the widget, storeField reads the
 * widget back and writes the bits, both choosing what to do by the field's encoding. loadFields
 * and storeFields run this over a group's fields at one record's base. Small helpers reach a
 * widget's text or position and end the program through qFatal when the table names a widget of
 * the wrong kind. The parsing and formatting helpers turn typed text into stored numbers and back.
 */
#include "window/Binding.h"

#include "store/Text.h"
#include "window/TMaskEdit.h"
#include "window/Widgets.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSpinBox>

namespace qrx {

namespace {

QString controlName(const Field& f) {
    return QString::fromStdString(f.control);
}

// A TMaskEdit answers with its masked text, a line edit with its text, a combo box with its
// current text; any other widget stops the program.
QString editText(QWidget* w) {
    if (auto* m = dynamic_cast<TMaskEdit*>(w)) return m->maskedText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    qFatal("component %s holds no text", qPrintable(w->objectName()));
}

void setEditText(QWidget* w, const QString& text) {
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w))
        c->setEditText(text);
    else
        qFatal("component %s holds no text", qPrintable(w->objectName()));
}

// Sliders and spin boxes are the only widgets with a position here; any other kind stops the
// program.
int position(QWidget* w) {
    if (auto* s = qobject_cast<QAbstractSlider*>(w)) return s->value();
    if (auto* s = qobject_cast<QSpinBox*>(w)) return s->value();
    qFatal("component %s has no position", qPrintable(w->objectName()));
}

void setPosition(QWidget* w, int v) {
    if (auto* s = qobject_cast<QAbstractSlider*>(w))
        s->setValue(v);
    else if (auto* s = qobject_cast<QSpinBox*>(w))
        s->setValue(v);
    else
        qFatal("component %s has no position", qPrintable(w->objectName()));
}

// The mask of the field's width: 8 bits gives 0xFF. At 64 bits or more it is all ones, since
// shifting 1ULL by 64 would be undefined.
std::uint64_t allBits(const Field& f) {
    return f.bits >= 64 ? ~0ULL : (1ULL << f.bits) - 1;
}

// The three-state boxes of inputs 1..8: "selected" word gets checked or grayed boxes, "full" word checked
// ones.
void loadTriState(const Field& f, const std::uint8_t* record, QWidget* root) {
    // A copy of the field with only the offset changed, so the "full" word is read with the same
    // width and bit position.
    Field full = f;
    full.offset = f.offset2;
    const std::uint64_t sel = readBits(record, f) & 0xFF;
    const std::uint64_t fullBits = readBits(record, full) & 0xFF;
    // The order matters: all boxes are cleared, then selected bits gray theirs, then full bits
    // check theirs, so a full bit wins. With sel 0b011 and full 0b010, box 1 is grayed, box 2
    // checked and box 3 unchecked.
    for (int i = 0; i < 8; ++i) {
        auto* box = component<QCheckBox>(root, controlName(f) + QString::number(i + 1));
        box->setCheckState(Qt::Unchecked);
    }
    for (int i = 0; i < 8; ++i)
        if (sel & (1u << i))
            component<QCheckBox>(root, controlName(f) + QString::number(i + 1))
                ->setCheckState(Qt::PartiallyChecked);
    for (int i = 0; i < 8; ++i)
        if (fullBits & (1u << i))
            component<QCheckBox>(root, controlName(f) + QString::number(i + 1))->setCheckState(Qt::Checked);
}

// The reverse of loadTriState: a grayed box sets only its selected bit, a checked box sets both
// its selected and full bits.
void storeTriState(const Field& f, std::uint8_t* record, QWidget* root) {
    std::uint64_t sel = 0, fullBits = 0;
    for (int i = 0; i < 8; ++i) {
        const Qt::CheckState s =
            component<QCheckBox>(root, controlName(f) + QString::number(i + 1))->checkState();
        if (s != Qt::Unchecked) sel |= 1u << i;
        if (s == Qt::Checked) fullBits |= 1u << i;
    }
    Field full = f;
    full.offset = f.offset2;
    writeBits(record, f, sel); // bits 8-15 of both words are written 0
    writeBits(record, full, fullBits);
}

} // namespace

// An empty text or one that overflows a 64-bit integer also gives nothing, since the conversion
// then reports failure.
std::optional<std::int64_t> parseDecimal(const QString& text) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

// The checks run in order: no number gives notANumber, above max gives max, below low gives low
// only when clampLow is set, and anything else is masked to the field's width. With clampLow off,
// -1 in an 8-bit field is stored as 0xFF.
std::uint64_t applyNumberRule(std::optional<std::int64_t> v, const Field& f) {
    const NumberRule& r = f.rule;
    if (!v) return static_cast<std::uint64_t>(r.notANumber);
    if (*v > r.max) return static_cast<std::uint64_t>(r.max);
    if (r.clampLow && *v < r.low) return static_cast<std::uint64_t>(r.low);
    return static_cast<std::uint64_t>(*v) & allBits(f); // negative values keep their low bits
}

// A comma is made a point before conversion, so "1,5" reads as 1.5; any text that still fails to
// convert, the empty text included, gives 0.
double parseFloatText(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

double leadingNumber(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // The pattern accepts leading blanks, a sign, digits with an optional fraction or a bare
    // fraction like ".5", and an exponent only when digits follow it, so "1e" reads as 1.
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)"));
    const QRegularExpressionMatch m = number.match(t);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const double v = m.captured(0).trimmed().toDouble(&ok);
    return ok ? v : 0;
}

// QString::number always writes a point; it is swapped for the system separator, so 12.5 shows as
// "12,5" under a comma locale and parseFloatText reads it back.
QString formatGeneral(double v, int digits) {
    QString s = QString::number(v, 'g', digits);
    const QChar point = QLocale::system().decimalPoint().at(0);
    if (point != QLatin1Char('.')) s.replace(QLatin1Char('.'), point);
    return s;
}

void loadField(const Field& f, const std::uint8_t* record, QWidget* root) {
    // Fields with no control are left to their page's code, and Zero and Raw fields have nothing
    // to show.
    if (f.control.empty() || f.enc == Enc::Zero || f.enc == Enc::Raw) return;
    if (f.enc == Enc::TriState) return loadTriState(f, record, root);
    QWidget* w = component<QWidget>(root, controlName(f));
    switch (f.enc) {
    case Enc::List: {
        auto* c = qobject_cast<QComboBox*>(w);
        const auto v = static_cast<int>(readBits(record, f));
        // A stored value with no matching item sets index -1, so storeField later leaves those
        // bits as they were.
        c->setCurrentIndex(v < c->count() ? v : -1);
        break;
    }
    case Enc::Linear: {
        auto* c = qobject_cast<QComboBox*>(w);
        // The index is sign × (value − bias) and storing reverses it: with sign -1 and bias 10, a
        // stored 7 shows item 3, and item 3 stores -1 × 3 + 10 = 7.
        const int index = f.sign * (static_cast<int>(readSigned(record, f)) - f.bias);
        c->setCurrentIndex(index >= 0 && index < c->count() ? index : -1);
        break;
    }
    case Enc::Lang: {
        auto* c = qobject_cast<QComboBox*>(w);
        const auto code = static_cast<int>(readBits(record, f));
        // Codes 0 and 1 show items 0 and 1, code 3 shows item 2; storing item 2 writes 3, so a
        // stored code 2 is also shown as item 2 and written back as 3.
        c->setCurrentIndex(code == 3 ? 2 : code);
        break;
    }
    case Enc::Check:
        qobject_cast<QCheckBox*>(w)->setChecked(readBits(record, f) != 0);
        break;
    case Enc::Text:
        setEditText(w, readTextField(record + f.offset, f.size));
        break;
    case Enc::Number:
        setEditText(w, QString::number(readBits(record, f)));
        break;
    case Enc::Position:
        setPosition(w, static_cast<int>(readBits(record, f)));
        break;
    case Enc::Inverted:
        // With barMax 100, a stored 30 shows the bar at 70, and storing 70 writes 30 again.
        setPosition(w, f.barMax - static_cast<int>(readBits(record, f)));
        break;
    case Enc::Signed:
        setPosition(w, static_cast<int>(readSigned(record, f)));
        break;
    case Enc::Float:
        setEditText(w, formatGeneral(readFloat(record, f), 7));
        break;
    default:
        qFatal("field %s has no generic binding", f.name.c_str());
    }
}

void storeField(const Field& f, std::uint8_t* record, QWidget* root) {
    // Zero fields are cleared before the control check, so they are zeroed even when no widget is
    // named for them.
    if (f.enc == Enc::Zero) return writeBits(record, f, 0);
    if (f.control.empty() || f.enc == Enc::Raw) return;
    if (f.enc == Enc::TriState) return storeTriState(f, record, root);
    QWidget* w = component<QWidget>(root, controlName(f));
    switch (f.enc) {
    // A value the list has no item for shows no selection; storing then keeps the field's bits as they are,
    // so an unknown value (from a newer controller, say) survives a visit to the page unchanged. This holds
    // for offset lists too: a time zone of +14 stays +14.
    case Enc::List: {
        const int index = qobject_cast<QComboBox*>(w)->currentIndex();
        if (index >= 0) writeBits(record, f, static_cast<std::uint64_t>(index));
        break;
    }
    case Enc::Linear: {
        const int index = qobject_cast<QComboBox*>(w)->currentIndex();
        if (index >= 0) writeBits(record, f, static_cast<std::uint64_t>(f.sign * index + f.bias));
        break;
    }
    case Enc::Lang: {
        const int index = qobject_cast<QComboBox*>(w)->currentIndex();
        writeBits(record, f, static_cast<std::uint64_t>(index == 2 ? 3 : index));
        break;
    }
    case Enc::Check:
        writeBits(record, f, qobject_cast<QCheckBox*>(w)->isChecked() ? 1 : 0);
        break;
    case Enc::Text: {
        // The text is trimmed as the field's trim setting asks; when stripSpaces is set,
        // StripSpaces then runs on the bytes already written to the record.
        writeTextField(record + f.offset, f.size, trimmedBlanks(editText(w), f.trim));
        if (f.stripSpaces) StripSpaces(record + f.offset);
        break;
    }
    case Enc::Number: {
        const QString t = editText(w).trimmed();
        // The edit gets back its trimmed text, not the value after the number rule, so a clamped
        // entry still shows what was typed.
        setEditText(w, t);
        writeBits(record, f, applyNumberRule(parseDecimal(t), f));
        break;
    }
    case Enc::Position:
        writeBits(record, f, static_cast<std::uint64_t>(position(w)));
        break;
    case Enc::Inverted:
        writeBits(record, f, static_cast<std::uint64_t>(f.barMax - position(w)));
        break;
    case Enc::Signed:
        // A negative position is cast to its 64-bit two's-complement pattern before it reaches
        // writeBits.
        writeBits(record, f, static_cast<std::uint64_t>(position(w)));
        break;
    case Enc::Float:
        // The parsed double is narrowed to a float, the only precision the field stores.
        writeFloat(record, f, static_cast<float>(parseFloatText(editText(w))));
        break;
    default:
        qFatal("field %s has no generic binding", f.name.c_str());
    }
}

void loadFields(const FieldGroup& g, int r, const ConfigurationStore& store, QWidget* root) {
    // The record starts at the group's base for record r in the store's image; the fields are
    // loaded in table order.
    const std::uint8_t* record = store.data() + g.recordBase(r);
    for (const Field& f : g.fields)
        loadField(f, record, root);
}

void storeFields(const FieldGroup& g, int r, ConfigurationStore& store, QWidget* root) {
    // Writes straight into the store's image at record r, in table order.
    std::uint8_t* record = store.data() + g.recordBase(r);
    for (const Field& f : g.fields)
        storeField(f, record, root);
}

} // namespace qrx
