#include "window/pages/ArmInPage.h"

#include "window/TStringGrid.h"

#include <QCheckBox>
#include <QHeaderView>

ArmInPage::ArmInPage(PageHost& h) : TPage(h, "PanelArmIn", "Label21") {
    auto* keys = makeGroupBox(content, "GroupBoxKeys", QStringLiteral(" Ключи TouchMemory "));
    new QVBoxLayout(keys);
    contentLayout->addWidget(keys);
    contentLayout->addStretch(1);
}

void ArmInPage::BuildKeyTable() {
    auto* box = ctl<QGroupBox>("GroupBoxKeys");
    StringGrid1 = new TStringGrid(6, 33, box);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHeaderHeight(20);
    StringGrid1->setDataRowHeight(20);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QStringList headings = {QStringLiteral("№"),
                                  QStringLiteral("Код ключа TOUCH"),
                                  QStringLiteral("Имя пользователя"),
                                  QStringLiteral(" О"),
                                  QStringLiteral(" Н"),
                                  QStringLiteral("Проф.")};
    for (int c = 0; c < 6; ++c)
        StringGrid1->setCell(c, 0, headings[c]);
    const int gridWidth = 560;
    // Slightly wider than the classic 20 and 35 pixels so that "32" and "Проф." show whole in this font.
    const int numberWidth = 26, flagWidth = 22, profileWidth = 40;
    StringGrid1->setColWidth(0, numberWidth);
    StringGrid1->setColWidth(3, flagWidth);
    StringGrid1->setColWidth(4, flagWidth);
    StringGrid1->setColWidth(5, profileWidth);
    const int w = gridWidth - (numberWidth + 2 * flagWidth + profileWidth);
    StringGrid1->setColWidth(1, w / 2 - 12);
    StringGrid1->setColWidth(2, w / 2 - 12);
    for (int r = 1; r <= 32; ++r) {
        StringGrid1->setCell(0, r, QStringLiteral(" ") + QString::number(r));
        for (int c : {3, 4}) {
            auto* check = new QCheckBox();
            check->setObjectName(QStringLiteral("StringGrid1Check%1_%2").arg(c).arg(r));
            check->setStyleSheet(QStringLiteral("margin-left:4px"));
            StringGrid1->setObject(c, r, check);
        }
    }
    StringGrid1->setFixedWidth(gridWidth);
    StringGrid1->setFixedHeight(20 + 12 * 20 + 2 * StringGrid1->frameWidth());
    box->layout()->addWidget(StringGrid1);
    // Shown, but not editable until the page moves the keys to and from the configuration.
    StringGrid1->setEnabled(false);
}
