/*
 * Implements mask editing in the controller tool's notation on top of QLineEdit. EditMask::parse
 * turns a mask string into one slot per character position plus options. MaskValidator checks and
 * rewrites each typed text against those slots and an optional rule. TMaskEdit installs the
 * validator and a placeholder, and overrides key presses so that typing replaces the character
 * under the cursor and, in masks with literals, deleting leaves a blank. maskedText returns the
 * stored form. setTextRule rebuilds the validator from the mask in force, so it must follow
 * setEditMask.
 */
#include "window/TMaskEdit.h"

#include "store/Text.h"

#include <QKeyEvent>

namespace {

bool accepts(const EditMask::Slot& slot, QChar c) {
    using Kind = EditMask::Kind;
    // Every masked text goes into the image as Windows-1251: a character it cannot hold would be stored as
    // a substitute.
    if (!qrx::holdsInCp1251(QString(c))) return false;
    // A literal slot takes only its own character; the other kinds test the character's Unicode
    // category.
    switch (slot.kind) {
    case Kind::Digit:
        return c.isDigit();
    case Kind::DigitOrSign:
        return c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-');
    case Kind::LetterOrDigit:
        return c.isLetterOrNumber();
    case Kind::Letter:
        return c.isLetter();
    case Kind::Any:
        return c.isPrint();
    case Kind::Literal:
        return c == slot.literal;
    }
    return false;
}

QChar converted(const EditMask::Slot& slot, QChar c) {
    if (slot.convert == EditMask::Case::Upper) return c.toUpper();
    if (slot.convert == EditMask::Case::Lower) return c.toLower();
    return c;
}

} // namespace

EditMask EditMask::parse(const QString& mask) {
    const QStringList parts = mask.split(QLatin1Char(';'));
    EditMask m;
    // Only an explicit "0" in the second field drops literals, so "99/99" and "99/99;1" behave
    // alike.
    m.keepLiterals = parts.value(1, QStringLiteral("1")) != QLatin1String("0");
    // Only the first character of the third field counts; an absent or empty field keeps the space
    // as blank.
    if (parts.size() >= 3 && !parts[2].isEmpty()) m.blank = parts[2].at(0);
    // The case mode carries over to every later character slot until the next > or <; literals
    // ignore it.
    Case convert = Case::Keep;
    for (QChar c : parts.value(0)) {
        auto add = [&](Kind kind, bool required) { m.slots.push_back({kind, required, convert, QChar()}); };
        switch (c.unicode()) {
        case '9':
            add(Kind::Digit, false);
            break;
        case '0':
            add(Kind::Digit, true);
            break;
        case '#':
            add(Kind::DigitOrSign, false);
            break;
        case 'a':
            add(Kind::LetterOrDigit, false);
            break;
        case 'A':
            add(Kind::LetterOrDigit, true);
            break;
        case 'l':
            add(Kind::Letter, false);
            break;
        case 'L':
            add(Kind::Letter, true);
            break;
        case 'c':
            add(Kind::Any, false);
            break;
        case 'C':
            add(Kind::Any, true);
            break;
        case '>':
            convert = Case::Upper;
            break;
        case '<':
            convert = Case::Lower;
            break;
        case '!':
            // ! adds no slot; it only sets a flag that maskedText reads.
            m.trimLeading = true;
            break;
        default:
            // Any other mask character becomes a required literal, and "/" is stored as ".", so
            // "99/99/99" expects "12.03.15".
            m.slots.push_back(
                {Kind::Literal, true, Case::Keep, c == QLatin1Char('/') ? QChar(QLatin1Char('.')) : c});
        }
    }
    return m;
}

bool EditMask::hasLiterals() const {
    for (const Slot& s : slots)
        if (s.kind == Kind::Literal) return true;
    return false;
}

QString EditMask::emptyText() const {
    // With "99/99/99" and the space blank this gives "  .  .  ".
    QString t;
    for (const Slot& s : slots)
        t += s.kind == Kind::Literal ? s.literal : blank;
    return t;
}

QValidator::State MaskValidator::validate(QString& input, int& pos) const {
    using Kind = EditMask::Kind;
    // Input and slots are walked together. A mismatched literal slot inserts its literal without
    // consuming input, and moves the cursor right when it is inserted before it. Typing "123"
    // under "99/99/99" with pos 3 yields "12.3" with the cursor at 4. Input longer than the mask
    // is Invalid.
    QString out;
    int cursor = pos;
    int slot = 0;
    for (int i = 0; i < input.size();) {
        if (slot >= mask_.slots.size()) return Invalid;
        const EditMask::Slot& s = mask_.slots[slot];
        const QChar c = input[i];
        if (s.kind == Kind::Literal && c != s.literal) {
            // Typed past a separator: it is put in place, as the tool's edit shows it standing there.
            out += s.literal;
            if (i < pos) ++cursor;
            ++slot;
            continue;
        }
        if (accepts(s, c))
            out += converted(s, c);
        else if (c == QLatin1Char(' ') && !s.required)
            out += c; // an optional position left blank, as between the words of a password
        else
            return Invalid;
        ++i;
        ++slot;
    }
    // The rule sees the rewritten text; if it refuses, the whole keystroke is refused.
    if (rule_ && !rule_(out)) return Invalid;
    input = out;
    pos = cursor;
    // Only unfilled required character slots make the text Intermediate: "5" under "00" is
    // Intermediate, and any text under "99/99" is Acceptable.
    for (; slot < mask_.slots.size(); ++slot)
        if (mask_.slots[slot].required && mask_.slots[slot].kind != Kind::Literal) return Intermediate;
    return Acceptable;
}

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEdit::setEditMask(const QString& mask) {
    mask_ = EditMask::parse(mask);
    setValidator(new MaskValidator(mask_, this));
    // A date or a time shows its separators while it is empty.
    setPlaceholderText(mask_.hasLiterals() ? mask_.emptyText() : QString());
}

void TMaskEdit::setTextRule(TextRule rule) {
    // The new validator is built from the mask in force, so a later setEditMask drops the rule.
    setValidator(new MaskValidator(mask_, this, std::move(rule)));
}

QString TMaskEdit::maskedText() const {
    QString t = text();
    // Every occurrence of each literal character is removed, so "12.03.15" under "99/99/99;0"
    // gives "120315".
    if (!mask_.keepLiterals)
        for (const EditMask::Slot& s : mask_.slots)
            if (s.kind == EditMask::Kind::Literal) t.remove(s.literal);
    // Trimming is skipped when there are literals, because there the leading blanks hold the
    // fields at their offsets.
    if (mask_.trimLeading && !mask_.hasLiterals()) {
        int i = 0;
        while (i < t.size() && t[i] == QLatin1Char(' '))
            ++i;
        t = t.mid(i);
    }
    return t;
}

bool TMaskEdit::isLiteral(int position) const {
    // Positions past the mask are never literal.
    return position < mask_.slots.size() && mask_.slots[position].kind == EditMask::Kind::Literal;
}

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
    // The helpers run only with a mask, a writable edit and no selection; otherwise, or when both
    // decline, QLineEdit handles the key.
    if (!mask_.slots.isEmpty() && !isReadOnly() && !hasSelectedText() && (typeOver(event) || blankOut(event)))
        return;
    QLineEdit::keyPressEvent(event);
}

bool TMaskEdit::typeOver(QKeyEvent* event) {
    const QString typed = event->text();
    // Only one printable character, typed with no modifier but Shift, is taken over; shortcuts and
    // control keys pass on.
    if (typed.size() != 1 || !typed[0].isPrint() || (event->modifiers() & ~Qt::ShiftModifier)) return false;
    const QString before = text();
    const int start = cursorPosition();
    int at = start;
    for (; at < before.size() && isLiteral(at); ++at)
        if (typed[0] == mask_.slots[at].literal) {
            // The separator that stands there is typed: the cursor steps over it.
            setCursorPosition(at + 1);
            event->accept();
            return true;
        }
    if (at >= before.size()) return false; // at the end the edit appends, the mask fills in its literals
    // Selecting the one character and handing the key to QLineEdit replaces it through the
    // validator. If the validator refuses, the cursor is not at at + 1 and goes back to where the
    // user had it.
    setSelection(at, 1);
    QLineEdit::keyPressEvent(event);
    if (cursorPosition() != at + 1) setCursorPosition(start); // the mask refused the character
    return true;
}

bool TMaskEdit::blankOut(QKeyEvent* event) {
    // Without literals Backspace and Delete behave as in QLineEdit.
    if (!mask_.hasLiterals() || (event->key() != Qt::Key_Backspace && event->key() != Qt::Key_Delete))
        return false;
    const QString before = text();
    int at = cursorPosition();
    // Backspace looks left and Delete right from the cursor, skipping literals; running off the
    // edge swallows the key with no change.
    if (event->key() == Qt::Key_Backspace) {
        do
            --at;
        while (at >= 0 && isLiteral(at));
        if (at < 0) return true;
    } else {
        while (at < before.size() && isLiteral(at))
            ++at;
        if (at >= before.size()) return true;
    }
    // A required position is not blanked, and the key is still swallowed, so the text keeps its
    // length.
    if (at >= mask_.slots.size() || mask_.slots[at].required) return true;
    QString after = before;
    after[at] = QLatin1Char(' ');
    // setText bypasses the validator. The cursor lands before the blank for Backspace and after it
    // for Delete.
    setText(after);
    setCursorPosition(event->key() == Qt::Key_Backspace ? at : at + 1);
    event->accept();
    return true;
}
