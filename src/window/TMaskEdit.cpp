#include "window/TMaskEdit.h"

QString qtInputMask(const QString& mask) {
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString body = parts.value(0);
    QString out;
    for (QChar c : body) {
        switch (c.unicode()) {
        case '9':
            out += QLatin1Char('0');
            break;
        case '0':
            out += QLatin1Char('9');
            break;
        case 'a':
            out += QLatin1Char('n');
            break;
        case 'A':
            out += QLatin1Char('N');
            break;
        case 'l':
            out += QLatin1Char('a');
            break;
        case 'L':
            out += QLatin1Char('A');
            break;
        case 'c':
            out += QLatin1Char('x');
            break;
        case 'C':
            out += QLatin1Char('X');
            break;
        case '#':
            out += QLatin1Char('#');
            break;
        case '>':
            out += QLatin1Char('>');
            break;
        case '<':
            out += QLatin1Char('<');
            break;
        case '!':
            break; // Qt has no "keep leading blanks"; TMaskEdit trims instead
        case '/':
            out += QLatin1Char('.');
            break; // the controller's clock writes dates with points
        case ':':
            out += QLatin1Char(':');
            break;
        default:
            // Qt's mask letters and escapes must be escaped to stand as literals.
            if (QStringLiteral("09nNaAxXhHbBdD#<>!\\{}[]").contains(c)) out += QLatin1Char('\\');
            out += c;
        }
    }
    const QString blank = parts.size() >= 3 ? parts[2] : QStringLiteral(" ");
    return out + QLatin1Char(';') + (blank.isEmpty() ? QStringLiteral(" ") : blank.left(1));
}

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent) {}

void TMaskEdit::setEditMask(const QString& mask) {
    const QStringList parts = mask.split(QLatin1Char(';'));
    keepLiterals_ = parts.value(1, QStringLiteral("1")) != QLatin1String("0");
    trimLeading_ = parts.value(0).startsWith(QLatin1Char('!'));
    literals_.clear();
    for (QChar c : parts.value(0))
        if (!QStringLiteral("90aAlLcC#<>!").contains(c))
            literals_ += c == QLatin1Char('/') ? QLatin1Char('.') : c;
    setInputMask(qtInputMask(mask));
}

QString TMaskEdit::maskedText() const {
    QString t = text();
    if (!keepLiterals_)
        for (QChar c : literals_)
            t.remove(c);
    if (trimLeading_) {
        int i = 0;
        while (i < t.size() && t[i] == QLatin1Char(' '))
            ++i;
        t = t.mid(i);
    }
    return t;
}
