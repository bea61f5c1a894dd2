#pragma once

#include <QLineEdit>
#include <QList>
#include <QValidator>

#include <functional>

// An edit mask in the controller tool's notation ("99/99/99;1;-"), read into one slot per character
// position. The tool's mask letters mean other things than Qt's (its "9" is an optional digit, Qt's "0"):
//   9 / 0 digit, optional / required      a / A letter or digit      l / L letter      c / C any character
//   # digit or sign, optional              > / < upper / lower case from here on
//   ! optional characters are kept as leading blanks: a mask with literals keeps every field at its
//     offset (" 1.01.15" is day 1), one without literals is trimmed at its start
//   / and : date and time separators ("/" shows as ".", as the controller's clock writes dates)
//   ;1 / ;0 literals are / are not part of the text       third field: the blank character
struct EditMask {
    enum class Kind { Digit, DigitOrSign, LetterOrDigit, Letter, Any, Literal };
    enum class Case { Keep, Upper, Lower };
    struct Slot {
        Kind kind;
        bool required = false;
        Case convert = Case::Keep;
        QChar literal; // Literal slots only
    };
    QList<Slot> slots;
    bool keepLiterals = true;
    bool trimLeading = false;
    QChar blank = QLatin1Char(' ');

    static EditMask parse(const QString& mask);
    bool hasLiterals() const;
    // The empty mask as the tool shows it: blanks in the character positions, literals in theirs.
    QString emptyText() const;
};

// A rule a typed text must keep besides its mask, for what the mask notation cannot say.
using TextRule = std::function<bool(const QString& text)>;

// Checks what the user types against a mask (and a rule, when given, on the text as the mask turned it). It
// never sees a text set by the program, so a stored text the mask could not have typed ("ab-cd_1" under
// "aaaaaaaa") is shown and stored back as it is. An optional position takes a blank too; a literal position
// is filled in when the user types past it.
class MaskValidator : public QValidator {
public:
    MaskValidator(EditMask mask, QObject* parent, TextRule rule = {})
        : QValidator(parent), mask_(std::move(mask)), rule_(std::move(rule)) {}
    State validate(QString& input, int& pos) const override;

private:
    EditMask mask_;
    TextRule rule_;
};

// A masked edit: takes the controller tool's mask, filters typing with it and returns its text the way that
// tool did. Loading a text (setText) is never filtered. As mask editors do, a typed character replaces the
// one under the cursor and steps over the literals; in a mask with literals (a date, a time) deleting leaves
// a blank in place, so the other fields keep their offsets.
class TMaskEdit : public QLineEdit {
public:
    explicit TMaskEdit(QWidget* parent = nullptr);
    void setEditMask(const QString& mask);
    // Typing must also keep `rule` (the key code takes hexadecimal digits only). Set after the mask.
    void setTextRule(TextRule rule);
    const EditMask& editMask() const { return mask_; }
    // The text as the tool stores it: literals dropped where the mask says ";0", leading blanks trimmed where
    // it begins with "!" and has no literals to hold the fields in place.
    QString maskedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isLiteral(int position) const;
    bool typeOver(QKeyEvent* event);
    bool blankOut(QKeyEvent* event);

    EditMask mask_;
};
