#pragma once

#include <QLineEdit>

// Translates an edit mask written in the controller tool's notation ("99/99/99;1;-") into Qt's input mask
// ("00.00.00;-"). The two notations use the same letters for different things; see the table in the
// design notes.
QString qtInputMask(const QString& mask);

// A masked edit: takes the controller tool's mask and returns its text the way that tool did.
class TMaskEdit : public QLineEdit {
public:
    explicit TMaskEdit(QWidget* parent = nullptr);
    void setEditMask(const QString& mask);
    // The text as the tool stores it: literals dropped where the mask says ";0", leading blanks trimmed where
    // it begins with "!".
    QString maskedText() const;

private:
    bool keepLiterals_ = true;
    bool trimLeading_ = false;
    QString literals_;
};
