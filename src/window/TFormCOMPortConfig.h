#pragma once

#include <QDialog>

#include "window/DialogHooks.h"

class QComboBox;
class QLabel;
class QPushButton;

// What the port dialog asks of the window: the port in force, taking a new one, what it shows of the port,
// and the window's warning boxes.
class PortDialogHost {
public:
    virtual ~PortDialogHost() = default;
    virtual QString portName() const = 0;
    virtual void setPortName(const QString& name) = 0;
    virtual void showPortState(bool open) = 0;
    // The chosen port opened: the window names it (status panel 1).
    virtual void portOpened() = 0;
    virtual DialogHooks& dialogs() = 0;
};

// The port selection dialog: lists the system's serial ports, tries the chosen one at once and says so when
// it cannot be opened.
class TFormCOMPortConfig : public QDialog {
    Q_OBJECT
public:
    TFormCOMPortConfig(PortDialogHost& host, QWidget* parent);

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
    PortDialogHost& host_;
};
