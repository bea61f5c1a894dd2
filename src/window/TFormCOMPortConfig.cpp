#include "window/TFormCOMPortConfig.h"

#include "link/PortProblem.h"
#include "link/SerialLine.h"
#include "store/Texts.h"
#include "window/TForm1.h"
#include "window/Widgets.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// The drop-down list shows each port's description beside its name; the chosen text stays the bare name.
class PortItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString description = index.data(Qt::UserRole).toString();
        if (!description.isEmpty()) option->text += QStringLiteral("   (") + description + QLatin1Char(')');
    }
};
} // namespace

TFormCOMPortConfig::TFormCOMPortConfig(TForm1& form) : QDialog(&form), form_(form) {
    setObjectName(QStringLiteral("FormCOMPortConfig"));
    setWindowTitle(qrx::DefaultPortDialogCaption());
    // A dialog border: no resizing, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    OpenErrorText = qrx::DefaultPortBusyMessage();

    ComComboBox1 = make<QComboBox>(this, "ComComboBox1");
    ComComboBox1->setEditable(true);
    ComComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComComboBox1->setItemDelegate(new PortItemDelegate(ComComboBox1));
    ComComboBox1->setMinimumWidth(220);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ComComboBox1->addItem(info.portName());
        ComComboBox1->setItemData(ComComboBox1->count() - 1, info.description(), Qt::UserRole);
    }
    ComComboBox1->setEditText(form.PortName.isEmpty() ? QStringLiteral("COM1") : form.PortName);

    Button1 = make<QPushButton>(this, "Button1", QStringLiteral("OK"));
    Button2 = make<QPushButton>(this, "Button2", QStringLiteral("Cancel"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TFormCOMPortConfig::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFormCOMPortConfig::Button2Click);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(ComComboBox1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    centreOnScreen(this);
}

QString TFormCOMPortConfig::permissionHint(const QString& portName) {
    const qrx::PortProblem p = qrx::diagnosePortOpen(portName, QSerialPort::PermissionError);
    if (p.kind != qrx::PortProblem::Permission) return QString();
    return QStringLiteral(
               "У пользователя нет прав на доступ к порту %1: добавьте его в группу %2 и войдите в "
               "систему заново.")
        .arg(p.path, p.group.isEmpty() ? QStringLiteral("dialout") : p.group);
}

void TFormCOMPortConfig::Button1Click() {
    form_.setPortName(ComComboBox1->currentText().trimmed());
    QSerialPort port;
    if (!qrx::openLine(port, form_.PortName)) {
        const QString hint = permissionHint(form_.PortName);
        form_.Dialogs.warning(this, windowTitle(),
                              hint.isEmpty() ? OpenErrorText : OpenErrorText + QLatin1Char('\n') + hint,
                              QMessageBox::Ok);
        form_.showPortState(false);
        return;
    }
    form_.ComPort1AfterOpen();
    port.close();
    accept();
}

void TFormCOMPortConfig::Button2Click() {
    reject();
}

void TFormCOMPortConfig::FormClose() {
    form_.showPortState(qrx::probeLine(form_.PortName));
}

void TFormCOMPortConfig::done(int r) {
    FormClose();
    QDialog::done(r);
}
