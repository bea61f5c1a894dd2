/*
 * Builds the port selection dialog and ties it to a PortDialogHost. The constructor fills an
 * editable combo box from the system's port survey and preselects the host's current port. It also
 * shows a notice about running port-taking services when there is one. OK stores the typed name in
 * the host and opens the line once to test it; on failure it warns, adding a permission hint when
 * there is one, and it accepts only after a successful open. Every close passes through done(),
 * which calls FormClose, so a silent probe refreshes the host's port state whichever way the
 * dialog ended.
 */
#include "window/TFormCOMPortConfig.h"

#include "link/PortAdvice.h"
#include "link/PortProblem.h"
#include "link/PortSurvey.h"
#include "link/SerialLine.h"
#include "store/Texts.h"
#include "window/Widgets.h"
#include "window/WindowLanguage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
// The port's advice in the window's language (the line's helpers word it both ways for qrxctl too).
qrx::Wording wording() {
    return windowlanguage::english() ? qrx::Wording::English : qrx::Wording::Russian;
}
} // namespace

namespace {
// The drop-down list shows what the system knows of each port (description, USB identifiers, serial number)
// beside its name; the chosen text stays the bare name.
class PortItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Qt::UserRole holds the facts text set for each item in the constructor. An item without
        // facts shows its name alone, and only the drawn text changes, so the combo's current text
        // stays the bare name.
        const QString facts = index.data(Qt::UserRole).toString();
        if (!facts.isEmpty()) option->text += QStringLiteral("   (") + facts + QLatin1Char(')');
    }
};
} // namespace

TFormCOMPortConfig::TFormCOMPortConfig(PortDialogHost& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("FormCOMPortConfig"));
    setWindowTitle(qrx::DefaultPortDialogCaption());
    // A dialog border: no resizing, no minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    OpenErrorText = qrx::DefaultPortBusyMessage();

    PortList = make<QComboBox>(this, "ComComboBox1");
    PortList->setEditable(true);
    PortList->setInsertPolicy(QComboBox::NoInsert);
    PortList->setItemDelegate(new PortItemDelegate(PortList));
    PortList->setMinimumWidth(220);
    // Each surveyed port adds one item. count() - 1 addresses the item just added, so the facts
    // (for the delegate) and the device path (as tooltip) land on it.
    for (const qrx::PortFacts& port : qrx::surveyPorts()) {
        PortList->addItem(port.name);
        PortList->setItemData(PortList->count() - 1, qrx::portFactsText(port), Qt::UserRole);
        PortList->setItemData(PortList->count() - 1, port.path, Qt::ToolTipRole);
    }
    // The list opens as wide as its longest line, whatever the width of the box.
    PortList->view()->setMinimumWidth(PortList->view()->sizeHintForColumn(0) +
                                      PortList->view()->verticalScrollBar()->sizeHint().width());
    // The edit text is set after the items are added, so it replaces whatever the first item put
    // there. With no port in force the edit starts at "COM1".
    PortList->setEditText(host.portName().isEmpty() ? QStringLiteral("COM1") : host.portName());

    OkButton = make<QPushButton>(this, "Button1", QStringLiteral("OK"));
    CancelButton = make<QPushButton>(this, "Button2", QStringLiteral("Cancel"));
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, &TFormCOMPortConfig::okClicked);
    connect(CancelButton, &QPushButton::clicked, this, &TFormCOMPortConfig::cancelClicked);

    LabelPortServices =
        makeWrappedLabel(this, "LabelPortServices", qrx::seizerNotice(qrx::runningPortSeizers(), wording()));
    LabelPortServices->setTextInteractionFlags(Qt::TextSelectableByMouse); // the command can be copied
    // The notice is empty when no seizer runs. The label is then hidden and gets no minimum width,
    // so the fixed-size dialog stays narrow.
    LabelPortServices->setVisible(!LabelPortServices->text().isEmpty());
    if (LabelPortServices->isVisibleTo(this)) LabelPortServices->setMinimumWidth(420);

    auto* layout = new QVBoxLayout(this);
    // SetFixedSize holds the dialog at its layout's size hint, so it follows the notice being
    // shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(PortList);
    layout->addWidget(LabelPortServices);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    centreOnScreen(this);
}

QString TFormCOMPortConfig::permissionHint(const QString& portName) {
    // The open is diagnosed as a permission failure; permissionAdvice words that diagnosis in the
    // window's language.
    return qrx::permissionAdvice(qrx::diagnosePortOpen(portName, QSerialPort::PermissionError), wording());
}

void TFormCOMPortConfig::okClicked() {
    // The name is stored before the test, so a failed open still leaves it as the port in force,
    // and FormClose probes it when the dialog closes.
    host_.setPortName(PortList->currentText().trimmed());
    QSerialPort port;
    if (!qrx::openLine(port, host_.portName())) {
        // On failure the dialog stays open. The warning carries the busy message, plus the hint on
        // its own line when there is one, and the host shows the port as closed.
        const QString hint = permissionHint(host_.portName());
        host_.dialogs().warning(this, windowTitle(),
                                hint.isEmpty() ? OpenErrorText : OpenErrorText + QLatin1Char('\n') + hint,
                                QMessageBox::Ok);
        host_.showPortState(false);
        return;
    }
    host_.portOpened();
    // The test port is closed before accept, so it is free for the next opener; accept then
    // reaches FormClose through done().
    port.close();
    accept();
}

void TFormCOMPortConfig::cancelClicked() {
    reject();
}

void TFormCOMPortConfig::FormClose() {
    host_.showPortState(qrx::probeLine(host_.portName()));
}

// Accept, reject and the close box all end here, so FormClose runs before each of them.
void TFormCOMPortConfig::done(int r) {
    FormClose();
    QDialog::done(r);
}
