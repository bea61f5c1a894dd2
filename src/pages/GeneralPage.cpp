/*
 * Builds the general page: one form row whose label holds a long text about outdated SMS commands,
 * beside a list that starts empty.
 */
#include "pages/GeneralPage.h"

#include <QFormLayout>

GeneralPage::GeneralPage(TForm1& f) : TPage(f, "Panel1", "Label15", true) {
    auto* form = new QFormLayout();
    form->addRow(makeLabel(content, "Label131",
                           QStringLiteral("SMS команды полученные позднее указанного времени, с момента "
                                          "отправки, не выполнять")),
                 makeComboBox(content, "ComboBoxOutdatedMsgTime", {}));
    contentLayout->addLayout(form);
    contentLayout->addStretch(1);
}
