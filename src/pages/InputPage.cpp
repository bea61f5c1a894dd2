#include "pages/InputPage.h"

#include <QFormLayout>

InputPage::InputPage(TForm1& f) : TPage(f, "Panel6", "Label10") {
    auto* form = new QFormLayout();
    auto* label = makeLabel(content, "Label89",
                            QStringLiteral("Задержка формирования тревожного события и управления реле при "
                                           "активизации входа"));
    label->setWordWrap(true);
    form->addRow(label, makeComboBox(content, "ComboBoxDelayTime", {}));
    contentLayout->addLayout(form);
    contentLayout->addStretch(1);
}
