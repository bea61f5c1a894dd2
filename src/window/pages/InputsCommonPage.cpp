#include "window/pages/InputsCommonPage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "window/Binding.h"
#include "window/PictureBox.h"

#include <QGridLayout>

using namespace qrx;

namespace {

// The lists of the three groups share one width, so that they stand in one column down the page.
constexpr int ListWidth = 100;

// A group of caption-and-list rows; the captions wrap in the width that the lists leave free.
QGridLayout* rowsOf(QGroupBox* box) {
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(0, 1);
    return grid;
}

void addRow(QGridLayout* grid, QLabel* caption, QComboBox* list) {
    const int row = grid->rowCount();
    list->setFixedWidth(ListWidth);
    grid->addWidget(caption, row, 0);
    grid->addWidget(list, row, 1);
}

} // namespace

// The page title "Входы" is Label69; it reads as tree node 13 does.
InputsCommonPage::InputsCommonPage(PageHost& h) : TPage(h, "Panel7", "Label69") {
    title()->setText(QStringLiteral("Входы"));

    auto* port = makeGroupBox(content, "GroupBox45", QStringLiteral(" Порт питания датчиков (10VS) "));
    QGridLayout* grid = rowsOf(port);
    auto* portPower = makeComboBox(port, "ComboBoxPortPwrSensAllOn", items::portPwrSensAllOn());
    grid->addWidget(portPower, 0, 0, 1, 2, Qt::AlignLeft);
    addRow(grid,
           makeWrappedLabel(port, "Label162",
                            QStringLiteral("Время восстановления опроса входов после подачи питания")),
           makeComboBox(port, "ComboBoxNoScaningTimeAftArm", items::noScaningTimeAftArm()));
    contentLayout->addWidget(port);

    auto* loop = makeGroupBox(content, "GroupBox17", QStringLiteral(" Питание по шлейфу со сбросом "));
    addRow(rowsOf(loop),
           makeWrappedLabel(loop, "Label82",
                            QStringLiteral("Время снятия питания в случае формирования тревоги от любого "
                                           "ассоциированного входа")),
           makeComboBox(loop, "ComboBoxLoopPwrResetTime", items::loopPwrResetTime()));
    contentLayout->addWidget(loop);

    auto* powerUp = makeGroupBox(content, "GroupBox18", QStringLiteral(" Включение устройства "));
    addRow(rowsOf(powerUp),
           makeWrappedLabel(powerUp, "Label96",
                            QStringLiteral("Задержка опроса входов при включении или при выходе из режима "
                                           "пониженного потребления")),
           makeComboBox(powerUp, "ComboBoxNoScaningTimeAftReset", items::noScaningTimeAftReset()));
    contentLayout->addWidget(powerUp);

    ImageQRX417InsBase = new PictureBox(QStringLiteral(":/window/inputs_terminals.svg"), content);
    ImageQRX417InsBase->setObjectName(QStringLiteral("ImageQRX417InsBase"));
    contentLayout->addWidget(ImageQRX417InsBase, 1);

    connect(portPower, &QComboBox::activated, this, [this] { ComboBoxPortPwrSensAllOnChange(); });
    ComboBoxPortPwrSensAllOnChange();
}

void InputsCommonPage::ComboBoxPortPwrSensAllOnChange() {
    auto* list = ctl<QComboBox>("ComboBoxPortPwrSensAllOn");
    list->setToolTip(list->currentText());
}

void InputsCommonPage::prepare(int) {
    ImageQRX417InsBase->show();
}

void InputsCommonPage::load(int) {
    loadFields(layout::inputsCommon(), 0, host.store(), panel());
    // A hint naming another item than the one shown would mislead.
    ComboBoxPortPwrSensAllOnChange();
}

void InputsCommonPage::store(int) {
    storeFields(layout::inputsCommon(), 0, host.store(), panel());
}
