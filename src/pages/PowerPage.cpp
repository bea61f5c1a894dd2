/*
 * Builds the power page: one group box holding two labelled lists, both created empty, above a
 * stretch that keeps them at the top.
 */
#include "pages/PowerPage.h"

#include <QFormLayout>

PowerPage::PowerPage(TForm1& f) : TPage(f, "Panel3", "Label23") {
    auto* power = makeGroupBox(content, "GroupBox9", QStringLiteral(" Основное питание "));
    auto* form = new QFormLayout(power);
    form->addRow(makeLabel(power, "Label2", QStringLiteral("Время усреднения сигнала")),
                 makeComboBox(power, "ComboBoxPowerSignAverTime", {}));
    form->addRow(makeLabel(power, "Label3", QStringLiteral("Формировать сообщения не чаще")),
                 makeComboBox(power, "ComboBoxRecoveryTime", {}));
    contentLayout->addWidget(power);
    contentLayout->addStretch(1);
}
