/*
 * Lays out the connection page as one form of four labelled lists. Three of them start empty; only
 * the language list gets its items here, from qrx::items::language().
 */
#include "pages/ConnectionPage.h"

#include "pages/ItemLists.h"

#include <QFormLayout>

ConnectionPage::ConnectionPage(TForm1& f) : TPage(f, "Panel5", "Label74", true) {
    auto* form = new QFormLayout();
    form->addRow(makeLabel(content, "Label81", QStringLiteral("Продолжительность исходящего голосового соединения")),
                 makeComboBox(content, "ComboBoxOnLineTime", {}));
    // The two wait-time rows share one label text; only the list names tell the dialled and SMS
    // variants apart.
    form->addRow(makeLabel(content, "Label77", QStringLiteral("Снять данные с передачи, если не переданны за")),
                 makeComboBox(content, "ComboBoxDialTranspWaitTime", {}));
    form->addRow(makeLabel(content, "Label78", QStringLiteral("Снять данные с передачи, если не переданны за")),
                 makeComboBox(content, "ComboBoxSMSTranspWaitTime", {}));
    form->addRow(makeLabel(content, "LabelProtocolAlias", QStringLiteral("Язык интерфейса")),
                 makeComboBox(content, "ComboBoxLang", qrx::items::language()));
    contentLayout->addLayout(form);
    contentLayout->addStretch(1);
}
