#include "window/pages/RootControls.h"

#include "window/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, int tag,
                    const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setProperty("tag", tag);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString name(int number) {
    return QStringLiteral("Button") + QString::number(number);
}

// A group of buttons in a row; the row above is left for the group's indicators.
QGroupBox* modeGroup(QWidget* content, const char* groupName, const QString& title,
                     std::initializer_list<std::pair<int, const char*>> buttons) {
    auto* group = makeGroupBox(content, groupName, title);
    auto* row = new QHBoxLayout(group);
    for (const auto& [number, caption] : buttons)
        row->addWidget(button(group, name(number), QString::fromUtf8(caption), 0));
    row->addStretch(1);
    return group;
}

} // namespace

void RootControls::add(QWidget* content, QVBoxLayout* page, QBoxLayout* side, QGroupBox* scenario) {
    auto* scenarioGrid = static_cast<QGridLayout*>(scenario->layout());
    scenarioGrid->addWidget(button(scenario, QStringLiteral("Button20"), QStringLiteral("Выполнить"), 0), 0,
                            2);

    int at = side->indexOf(scenario);
    side->insertWidget(at++, modeGroup(content, "GroupBoxMaunPerimInfo", QStringLiteral(" Режим "),
                                       {{18, "Охрана"}, {19, "Наблюдение"}, {22, "Защита"}}));
    side->insertWidget(at++,
                       modeGroup(content, "GroupBoxPerimetersInfo", QStringLiteral(" Режим периметров "),
                                 {{23, "Охрана"}, {24, "Наблюдение"}}));
    side->insertWidget(at + 1, makeCheckBox(content, "CheckBoxClearSaveArea",
                                            QStringLiteral("При программировании очистить память режимов")));

    // Outputs: relay 1, relay 2, outputs 1..5, a column each; "Вкл." is Button4, 6 .. 16, "Выкл." 5, 7 .. 17.
    auto* outputs = makeGroupBox(content, "GroupBoxOutIndicator", QStringLiteral(" Состояние выходов "));
    auto* outputGrid = new QGridLayout(outputs);
    for (int tag = 0; tag < 7; ++tag) {
        outputGrid->addWidget(button(outputs, name(4 + 2 * tag), QStringLiteral("Вкл."), tag,
                                     QStringLiteral("Включить исполнительное устройство")),
                              1, tag);
        outputGrid->addWidget(button(outputs, name(5 + 2 * tag), QStringLiteral("Выкл."), tag,
                                     QStringLiteral("Выключить исполнительное устройство")),
                              2, tag);
    }
    // Inputs 1..16: Button25 .. Button40, no caption.
    auto* inputs = makeGroupBox(content, "GroupBoxInputIndicator", QStringLiteral(" Состояние входов "));
    auto* inputGrid = new QGridLayout(inputs);
    for (int tag = 0; tag < 16; ++tag) {
        auto* b =
            button(inputs, name(25 + tag), QString(), tag, QStringLiteral("Имитировать активизацию входа"));
        b->setFixedSize(24, 16);
        inputGrid->addWidget(b, 1, tag, Qt::AlignHCenter);
    }
    auto* row = new QHBoxLayout();
    row->addWidget(inputs, 16);
    row->addWidget(outputs, 7);
    page->addLayout(row);
}
