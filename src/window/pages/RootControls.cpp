#include "window/pages/RootControls.h"

#include "window/Widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

template <class B = QPushButton>
B* button(QWidget* parent, const QString& name, const QString& caption, int tag, const QString& hint = {}) {
    auto* b = new B(parent);
    b->setText(caption);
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
    outputGrid->setHorizontalSpacing(2);
    for (int tag = 0; tag < 7; ++tag) {
        // Seven pairs side by side: small buttons that are as wide as their captions.
        const auto pair = [&](int number, const QString& caption, const QString& hint, int row) {
            auto* b = button<QToolButton>(outputs, name(number), caption, tag, hint);
            b->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
            outputGrid->addWidget(b, row, tag);
        };
        pair(4 + 2 * tag, QStringLiteral("Вкл."), QStringLiteral("Включить исполнительное устройство"), 1);
        pair(5 + 2 * tag, QStringLiteral("Выкл."), QStringLiteral("Выключить исполнительное устройство"), 2);
    }
    // Inputs 1..16: Button25 .. Button40, no caption.
    auto* inputs = makeGroupBox(content, "GroupBoxInputIndicator", QStringLiteral(" Состояние входов "));
    auto* inputGrid = new QGridLayout(inputs);
    inputGrid->setHorizontalSpacing(2);
    for (int tag = 0; tag < 16; ++tag) {
        auto* b =
            button(inputs, name(25 + tag), QString(), tag, QStringLiteral("Имитировать активизацию входа"));
        b->setFixedSize(16, 16);
        inputGrid->addWidget(b, 1, tag, Qt::AlignHCenter);
    }
    auto* row = new QHBoxLayout();
    row->addWidget(inputs, 0);
    row->addWidget(outputs, 1);
    page->addLayout(row);
}
