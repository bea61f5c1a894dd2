#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class TForm1;

// The port selection dialog: lists the system's serial ports, tries the chosen one at once and says so when
// it cannot be opened.
class TFormCOMPortConfig : public QDialog {
    Q_OBJECT
public:
    explicit TFormCOMPortConfig(TForm1& form);

    QString OpenErrorText;
    QComboBox* PortList = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    // Shown once, under the list, while a service runs that may take USB-serial adapters for itself.
    QLabel* LabelPortServices = nullptr;

    void okClicked();     // OK: take the name and try it
    void cancelClicked(); // Cancel
    // Runs on every way of closing: the port then in force is tried once, silently, for status panel 1.
    void FormClose();
    void done(int r) override;

    // The explanation added to the warning when the user may not open the device at all (Linux: not in the
    // group that owns it): the group, how to join it, and that a new login is needed. Empty when that is not
    // the reason.
    static QString permissionHint(const QString& portName);

private:
    TForm1& form_;
};
