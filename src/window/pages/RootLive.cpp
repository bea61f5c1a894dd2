/*
 * Builds the live display for the root page: a controller state group (mode panel, modem state,
 * signal bar, modem temperature, balance) and groups of input and output indicators. It repaints
 * them from each polled StateRecord. showState fills every part; showLost clears the signal, modem
 * text, mode and indicators but leaves the balance and temperature as they were. The indicator
 * groups are created here with the grid layouts that RootControls adds its buttons to, so this
 * widget must exist first.
 */
#include "window/pages/RootLive.h"

#include "commands/LiveTexts.h"
#include "window/Widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>

namespace {

// Only the Window role changes, and it shows only on labels with autoFillBackground set, as
// indicator and the mode panel do.
void paint(QLabel* panel, const QColor& c) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, c);
    panel->setPalette(p);
}

QColor buttonFace(const QWidget* w) {
    return w->palette().color(QPalette::Button);
}

// A small coloured panel with its caption centred on it.
QLabel* indicator(QWidget* parent, const QString& name, const QString& caption) {
    QLabel* led = plainLabel(parent, caption);
    led->setObjectName(name);
    led->setAlignment(Qt::AlignCenter);
    led->setAutoFillBackground(true);
    led->setFrameShape(QFrame::Panel);
    led->setFrameShadow(QFrame::Sunken);
    led->setFixedSize(24, RootLive::IndicatorHeight);
    paint(led, RootLive::unlit());
    return led;
}

} // namespace

RootLive::RootLive(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    auto* state = makeGroupBox(this, "GroupBoxDeviceState", QStringLiteral(" Состояние контроллера "));
    auto* grid = new QGridLayout(state);
    grid->setVerticalSpacing(3);
    useNarrowMargins(grid);
    grid->addWidget(makeLabel(state, "LabelArmStateCaption", QStringLiteral("Режим:")), 0, 0);
    armPanel_ = makeLabel(state, "PanelArmDisarmStatus", QString());
    armPanel_->setAlignment(Qt::AlignCenter);
    armPanel_->setAutoFillBackground(true);
    armPanel_->setFrameShape(QFrame::Panel);
    armPanel_->setFrameShadow(QFrame::Raised);
    armPanel_->setFixedHeight(22);
    QFont bold = armPanel_->font();
    bold.setBold(true);
    armPanel_->setFont(bold);
    paint(armPanel_, buttonFace(armPanel_));
    grid->addWidget(armPanel_, 0, 1);
    grid->addWidget(makeLabel(state, "LabelGSMStateCaption", QStringLiteral("GSM модем:")), 1, 0,
                    Qt::AlignTop);
    gsmState_ = makeWrappedLabel(state, "LabelGSMState", QString());
    // The minimum height reserves two text lines, so a modem state that wraps onto a second line
    // fits without the group growing.
    gsmState_->setMinimumHeight(2 * gsmState_->fontMetrics().height());
    gsmState_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(gsmState_, 1, 1);
    grid->addWidget(makeLabel(state, "LabelSignalCaption", QStringLiteral("Уровень сигнала:")), 2, 0);
    signal_ = make<QProgressBar>(state, "ProgressBarSignalQuality");
    signal_->setRange(0, 31);
    signal_->setValue(0);
    signal_->setTextVisible(false);
    signal_->setFixedHeight(12);
    grid->addWidget(signal_, 2, 1);
    grid->addWidget(makeLabel(state, "LabelModemTempCaption", QStringLiteral("Температура модема:")), 3, 0,
                    Qt::AlignTop);
    // Two lines: the sentence for a temperature the modem cannot give is longer than the column.
    temperature_ = makeWrappedLabel(state, "LabelModemTemperature", QString());
    temperature_->setMinimumHeight(2 * temperature_->fontMetrics().height());
    temperature_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(temperature_, 3, 1);
    balance_ = makeLabel(state, "LabelBalans", QString());
    grid->addWidget(balance_, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    row->addWidget(state, 3);

    auto* indicators = new QVBoxLayout();
    indicators->setSpacing(2);
    auto* inputs = makeGroupBox(this, "GroupBoxInputIndicator", QStringLiteral(" Состояние входов "));
    auto* inputGrid = new QGridLayout(inputs);
    inputGrid->setSpacing(3);
    useNarrowMargins(inputGrid);
    for (int k = 1; k <= 16; ++k) {
        QLabel* led = indicator(inputs, QStringLiteral("PanelLed%1").arg(k), QString::number(k));
        inputLeds_[k - 1] = led;
        // Indicators past ShownInputs are created and kept in inputLeds_ so showInputs can paint
        // all 16 bits, but they are hidden and never placed.
        if (k > ShownInputs) {
            led->hide();
            continue;
        }
        inputGrid->addWidget(led, inputRow(k - 1), (k - 1) % InputsPerRow);
    }
    // The stretching empty column after the last indicator keeps the indicators packed to the
    // left.
    inputGrid->setColumnStretch(InputsPerRow, 1);
    indicators->addWidget(inputs);
    auto* outputs = makeGroupBox(this, "GroupBoxOutIndicator", QStringLiteral(" Состояние выходов "));
    auto* outputGrid = new QGridLayout(outputs);
    outputGrid->setSpacing(3);
    useNarrowMargins(outputGrid);
    const char* const captions[] = {"R1", "R2", "O1", "O2", "O3", "O4", "O5"};
    for (int k = 1; k <= 7; ++k) {
        QLabel* led =
            indicator(outputs, QStringLiteral("PanelOut%1").arg(k), QString::fromLatin1(captions[k - 1]));
        outputLeds_[k - 1] = led;
        outputGrid->addWidget(led, 0, k - 1);
    }
    outputGrid->setColumnStretch(7, 1);
    indicators->addWidget(outputs);
    indicators->addStretch(1);
    row->addLayout(indicators, 2);
}

void RootLive::showState(const qrx::StateRecord& s, const QString& gsmText,
                         const QStringList& armStateTexts) {
    signal_->setValue(qrx::live::signalQuality(s));
    gsmState_->setText(gsmText);
    // armView picks an index into the caller's list to choose the mode text; an index outside the
    // list gives an empty string.
    showArmState(s.armState, armStateTexts);
    showInputs(s.inputStates);
    showOutputs(s.outputStates);
    balance_->setText(qrx::live::balanceText(s));
    // As on the power page: a temperature the modem cannot give is said, not left blank.
    const qrx::live::TemperatureView t = qrx::live::temperatureView(s);
    temperature_->setText(t.valid ? t.value : t.caption);
}

void RootLive::showLost() {
    signal_->setValue(0);
    gsmState_->clear();
    // The code 255 goes through armView like any other code; with the empty list, the panel text
    // becomes empty.
    showArmState(255, {});
    showInputs(0);
    showOutputs(0);
}

QColor RootLive::armStateColour() const {
    // The panel's current fill is read back so that a blinking mode can alternate.
    return armPanel_->palette().color(QPalette::Window);
}

void RootLive::showArmState(int code, const QStringList& armStateTexts) {
    const qrx::live::ArmView v = qrx::live::armView(std::uint8_t(code));
    armPanel_->setText(armStateTexts.value(v.textIndex));
    const QColor face = buttonFace(armPanel_);
    switch (v.colour) {
    case qrx::live::ArmView::Face:
        paint(armPanel_, face);
        break;
    case qrx::live::ArmView::Red:
        paint(armPanel_, armed());
        break;
    case qrx::live::ArmView::Yellow:
        paint(armPanel_, restricted());
        break;
    // Each call flips the panel: button face becomes the armed colour, and any other colour, red
    // or yellow included, becomes face. The first blink after a steady red therefore shows face.
    case qrx::live::ArmView::Blink:
        // The mode is changing: the panel blinks at the polling rate.
        paint(armPanel_, armStateColour() == face ? armed() : face);
        break;
    }
}

void RootLive::showInputs(std::uint16_t mask) {
    // Bit k lights indicator k + 1: mask 0x0005 lights inputs 1 and 3 and leaves the rest unlit,
    // hidden ones included.
    for (int k = 0; k < 16; ++k)
        paint(inputLeds_[k], (mask >> k) & 1 ? lit() : unlit());
}

void RootLive::showOutputs(std::uint8_t mask) {
    // Only the low seven bits are read, one per output in R1, R2, O1..O5 order.
    for (int k = 0; k < 7; ++k)
        paint(outputLeds_[k], (mask >> k) & 1 ? lit() : unlit());
}
