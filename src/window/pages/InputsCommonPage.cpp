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

} // namespace

// The page title "Входы" is Label69; it reads as tree node 13 does.
InputsCommonPage::InputsCommonPage(PageHost& h) : TPage(h, nav::PageKind::InputsCommon) {
    title()->setText(QStringLiteral("Входы"));

    // One group for each of the three, a caption and a list in each.
    auto group = [this](const char* boxName, const char* title, const char* labelName, const char* caption,
                        const char* listName, const QStringList& items, QWidget* above = nullptr) {
        auto* box = makeGroupBox(content, boxName, QString::fromUtf8(title));
        QGridLayout* grid = makeCaptionGrid(box);
        if (above) {
            above->setParent(box);
            grid->addWidget(above, 0, 0, 1, 2, Qt::AlignLeft);
        }
        const int row = grid->rowCount();
        grid->addWidget(makeWrappedLabel(box, labelName, QString::fromUtf8(caption)), row, 0);
        QComboBox* list = makeComboBox(box, listName, items);
        list->setFixedWidth(ListWidth);
        grid->addWidget(list, row, 1);
        contentLayout->addWidget(box);
    };
    auto* portPower = makeComboBox(content, "ComboBoxPortPwrSensAllOn", items::portPwrSensAllOn());
    group("GroupBox45", " Порт питания датчиков (10VS) ", "Label162",
          "Время восстановления опроса входов после подачи питания", "ComboBoxNoScaningTimeAftArm",
          items::noScaningTimeAftArm(), portPower);
    group("GroupBox17", " Питание по шлейфу со сбросом ", "Label82",
          "Время снятия питания в случае формирования тревоги от любого ассоциированного входа",
          "ComboBoxLoopPwrResetTime", items::loopPwrResetTime());
    group("GroupBox18", " Включение устройства ", "Label96",
          "Задержка опроса входов при включении или при выходе из режима пониженного потребления",
          "ComboBoxNoScaningTimeAftReset", items::noScaningTimeAftReset());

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
