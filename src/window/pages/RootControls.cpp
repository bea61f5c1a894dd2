/*
 * Creates the root page's command buttons and the programming check box inside group boxes and
 * layouts that already exist, and returns them in a RootButtons for the window to connect. The
 * mode buttons go into two new groups inserted beside the scenario group. The output switches and
 * input simulations go into the grids of the live display's indicator groups, found by object
 * name. Buttons for the same command share one vector, and each switch carries its index in the
 * tag property.
 */
#include "window/pages/RootControls.h"

#include "window/Widgets.h"
#include "window/pages/RootLive.h"

#include <QCheckBox>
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
    // With NoFocus, clicking a command button does not take keyboard focus from the widget being
    // edited.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString name(int number) {
    return QStringLiteral("Button") + QString::number(number);
}

// A group of buttons in a row; the row above is left for the group's indicators.
struct ModeButton {
    int number;
    const char* caption;
    std::vector<QAbstractButton*>& handledAs; // the buttons of the same command
};

QGroupBox* modeGroup(QWidget* content, const char* groupName, const QString& title,
                     std::initializer_list<ModeButton> buttons) {
    auto* group = makeGroupBox(content, groupName, title);
    auto* row = new QHBoxLayout(group);
    useNarrowMargins(row);
    for (const ModeButton& m : buttons) {
        auto* b = button(group, name(m.number), QString::fromUtf8(m.caption), 0);
        // Collecting into the caller's vector lets two groups share one command: arm ends up with
        // Button18 and Button23, observe with 19 and 24, and protect with 22 alone.
        m.handledAs.push_back(b);
        row->addWidget(b);
    }
    row->addStretch(1);
    return group;
}

} // namespace

RootButtons RootControls::add(QWidget* content, QBoxLayout* side, QGroupBox* scenario) {
    RootButtons made;
    auto* scenarioGrid = static_cast<QGridLayout*>(scenario->layout());
    made.runScenario = button(scenario, QStringLiteral("Button20"), QStringLiteral("Выполнить"), 0);
    scenarioGrid->addWidget(made.runScenario, 0, 2);

    // Each insertion shifts the scenario group down. With scenario at index 3, the mode group
    // takes 3 and the perimeter group 4, scenario moves to 5, and the check box lands at 6, just
    // after it.
    int at = side->indexOf(scenario);
    side->insertWidget(at++, modeGroup(content, "GroupBoxMaunPerimInfo", QStringLiteral(" Режим "),
                                       {{18, "Охрана", made.arm},
                                        {19, "Наблюдение", made.observe},
                                        {22, "Защита", made.protect}}));
    side->insertWidget(at++,
                       modeGroup(content, "GroupBoxPerimetersInfo", QStringLiteral(" Режим периметров "),
                                 {{23, "Охрана", made.arm}, {24, "Наблюдение", made.observe}}));
    made.clearSaveArea = makeCheckBox(content, "CheckBoxClearSaveArea",
                                      QStringLiteral("При программировании очистить память режимов"));
    side->insertWidget(at + 1, made.clearSaveArea);

    // The buttons sit under the indicators of the live display (RootLive), in their boxes: "Вкл." (Button4,
    // 6 .. 16) and "Выкл." (5, 7 .. 17) under each output, an input's simulation under its indicator.
    auto* outputs = content->findChild<QGroupBox*>(QStringLiteral("GroupBoxOutIndicator"));
    auto* outputGrid = static_cast<QGridLayout*>(outputs->layout());
    // Row 0 of the output grid holds the indicators, so On goes in row 1 and Off in row 2 of
    // column tag; tag 6 gets Button16 and Button17.
    for (int tag = 0; tag < 7; ++tag) {
        // Seven pairs side by side: small buttons that are as wide as their captions.
        const auto pair = [&](int number, const QString& caption, const QString& hint, int row) {
            auto* b = button<QToolButton>(outputs, name(number), caption, tag, hint);
            b->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
            b->setFixedHeight(RootLive::IndicatorHeight);
            outputGrid->addWidget(b, row, tag);
            return b;
        };
        made.outputOn[tag] = pair(4 + 2 * tag, QStringLiteral("Вкл."),
                                  QStringLiteral("Включить исполнительное устройство"), 1);
        made.outputOff[tag] = pair(5 + 2 * tag, QStringLiteral("Выкл."),
                                   QStringLiteral("Выключить исполнительное устройство"), 2);
    }
    // Inputs 1..16: Button25 .. Button40, no caption; 15 and 16 are hidden with their indicators.
    auto* inputs = content->findChild<QGroupBox*>(QStringLiteral("GroupBoxInputIndicator"));
    auto* inputGrid = static_cast<QGridLayout*>(inputs->layout());
    for (int tag = 0; tag < 16; ++tag) {
        auto* b =
            button(inputs, name(25 + tag), QString(), tag, QStringLiteral("Имитировать активизацию входа"));
        b->setFixedSize(16, 12);
        made.simulateInput[tag] = b;
        // Buttons past ShownInputs are still created and stored, so no simulateInput slot is null,
        // but they are hidden and left out of the grid.
        if (tag >= RootLive::ShownInputs) {
            b->hide();
            continue;
        }
        // Each button sits one grid row below its indicator's row, centred under it in the same
        // column.
        inputGrid->addWidget(b, RootLive::inputRow(tag) + 1, tag % RootLive::InputsPerRow, Qt::AlignHCenter);
    }
    return made;
}
