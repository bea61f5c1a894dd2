/*
 * Builds, binds and refreshes the power page: main supply, battery limits, board temperature
 * bounds, indication and tamper settings, and the readouts the controller reports. The constructor
 * builds five groups, connects the four sliders and two level lists to handlers that keep each
 * pair in order, then runs the slider handlers once to fill their value labels. prepare refills
 * the level and indication lists, load copies record 0 of the power group into the controls with
 * the battery limits last, store writes them back, and showLive or showLiveLost update the
 * readouts.
 */
#include "window/pages/PowerPage.h"

#include "commands/LiveTexts.h"
#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "link/Records.h"
#include "window/Binding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>

using namespace qrx;

namespace {

// A battery bar position p reads 100 - p percent, so position 60 is shown as 40%.
constexpr int BatteryBarMax = 100;
constexpr int TemperatureMin = -40, TemperatureMax = 90;

// The limits of the bars, from the field table that `qrxctl load` applies too.
int rangeMin(const char* field) {
    return static_cast<int>(layout::power().at(field).range.min);
}
int rangeMax(const char* field) {
    return static_cast<int>(layout::power().at(field).range.max);
}
// The first battery limit is at most its range's maximum (a bar position counts down from 100 %).
const int MinWarnPosition = BatteryBarMax - rangeMax("DischargeWarn");
const int HiBorderMin = rangeMin("TemperatHiBorder"), HiBorderMax = rangeMax("TemperatHiBorder");
const int LowBorderMin = rangeMin("TemperatLowBorder"), LowBorderMax = rangeMax("TemperatLowBorder");
// The two temperature bounds stay at least this far apart.
const int BorderGap = layout::power().at("TemperatLowBorder").pair.gap;

// Counts down from the bar's maximum: position 80 of 100 gives "20%".
QString percentText(const QSlider* bar) {
    return QString::number(bar->maximum() - bar->value()) + QLatin1Char('%');
}
QString degreesText(int v) {
    return QString::number(v) + QStringLiteral("° C");
}

// The object name of a field's control, from the layout table.
QByteArray controlOf(const char* field) {
    // Callers pass constData() of the returned temporary straight into a make call; those bytes
    // live only until the end of that full expression, so the pointer is not to be kept.
    return QByteArray::fromStdString(layout::power().at(field).control);
}

// The five groups share the page's height, so their rows sit close together.
QGridLayout* compactGrid(QWidget* box) {
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    return grid;
}

QComboBox* outputList(QWidget* parent, const char* field) {
    return makeComboBox(parent, controlOf(field).constData(), items::outputIndexes());
}
QComboBox* reactionList(QWidget* parent, const char* field) {
    return makeComboBox(parent, controlOf(field).constData(), items::reactionCodes());
}

// One event's relay/output and reaction on a row of `grid` from `column`: caption, output list, reaction
// list.
void addActOnRow(QGridLayout* grid, int row, int column, const char* field, const char* labelName,
                 const QString& caption) {
    // Controls are parented to the grid's widget, so the grid must already be set on its box, as
    // compactGrid does. For field "FltBrdArrive" the two lists take the controls of
    // "FltBrdArriveOut" and "FltBrdArriveScn" in the next two columns.
    QWidget* parent = grid->parentWidget();
    const std::string name(field);
    grid->addWidget(makeLabel(parent, labelName, caption), row, column);
    grid->addWidget(outputList(parent, (name + "Out").c_str()), row, column + 1);
    grid->addWidget(reactionList(parent, (name + "Scn").c_str()), row, column + 2);
}

// The starting position is set before the constructor connects the handlers, so it raises no
// handler call here.
QSlider* batteryBar(QWidget* parent, const char* field, const QString& hint, int position) {
    auto* bar = make<QSlider>(parent, controlOf(field).constData(), Qt::Vertical);
    bar->setRange(0, BatteryBarMax);
    bar->setInvertedAppearance(true); // position 0 (100 %) at the top
    bar->setTickPosition(QSlider::TicksBothSides);
    bar->setTickInterval(10);
    bar->setFixedHeight(58);
    bar->setToolTip(hint);
    bar->setValue(position);
    return bar;
}

QSlider* temperatureBar(QWidget* parent, const char* field, int position) {
    auto* bar = make<QSlider>(parent, controlOf(field).constData(), Qt::Horizontal);
    // Bars span -40..90 °C; the handlers narrow each bound further to its table range.
    bar->setRange(TemperatureMin, TemperatureMax);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(10);
    bar->setValue(position);
    return bar;
}

QLabel* valueLabel(QWidget* parent, const char* name) {
    QLabel* l = makeLabel(parent, name, QString());
    // Wide enough for "-40° C", the text at the low end of the bar range, so the label keeps one
    // width as the text changes.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("-40° C")) + 4);
    return l;
}

QProgressBar* liveBar(QWidget* parent, const char* name, int minimum, int maximum) {
    auto* bar = make<QProgressBar>(parent, name);
    bar->setRange(minimum, maximum);
    bar->setValue(minimum);
    bar->setTextVisible(false);
    bar->setFixedHeight(12);
    return bar;
}

} // namespace

PowerPage::PowerPage(PageHost& h) : TPage(h, nav::PageKind::Power) {
    contentLayout->setSpacing(3);
    buildMainPower();
    buildBattery();
    buildTemperature();
    auto* lastRow = new QHBoxLayout();
    lastRow->setSpacing(4);
    contentLayout->addLayout(lastRow);
    lastRow->addWidget(buildIndication());
    lastRow->addWidget(buildTamper(), 1);
    contentLayout->addStretch(1);

    // Each handler may call setValue on its own or the paired bar; when that changes a position,
    // valueChanged runs the matching handler again, which then finds the pair in order and stops.
    connect(warnBar_, &QSlider::valueChanged, this, [this] { TrackBarDischargeWarnChange(); });
    connect(alarmBar_, &QSlider::valueChanged, this, [this] { TrackBarDischargeAlarmChange(); });
    connect(hiBorderBar_, &QSlider::valueChanged, this, [this] { TrackBarTemperatHiBorderChange(); });
    connect(lowBorderBar_, &QSlider::valueChanged, this, [this] { TrackBarTemperatLowBorderChange(); });
    // activated fires only on a user pick, so setCurrentIndex inside the level handlers does not
    // call the other handler.
    connect(hiLevel_, &QComboBox::activated, this, [this] { ComboBoxHiBorderLevelChange(); });
    connect(loLevel_, &QComboBox::activated, this, [this] { ComboBoxLoBorderLevelChange(); });
    // Run once by hand to write the value labels for the starting positions and bring the pairs
    // into order.
    TrackBarDischargeWarnChange();
    TrackBarDischargeAlarmChange();
    TrackBarTemperatHiBorderChange();
    TrackBarTemperatLowBorderChange();
}

// Settings on the left; the two events' relays and outputs, and the supply the controller reports, on the
// right.
void PowerPage::buildMainPower() {
    auto* box = makeGroupBox(content, "GroupBox9", QStringLiteral(" Основное питание "));
    QGridLayout* grid = compactGrid(box);
    grid->addWidget(makeLabel(box, "Label2", QStringLiteral("Время усреднения сигнала")), 0, 0);
    grid->addWidget(makeComboBox(box, "ComboBoxPowerSignAverTime", {}), 0, 1);
    grid->addWidget(makeLabel(box, "Label3", QStringLiteral("Формировать сообщения не чаще")), 1, 0);
    grid->addWidget(makeComboBox(box, "ComboBoxRecoveryTime", {}), 1, 1);
    grid->addWidget(
        makeCheckBox(box, "CheckBoxExtPowerFault", QStringLiteral("Формировать сообщение при отключении")), 2,
        0, 1, 2);
    grid->addWidget(
        makeCheckBox(box, "CheckBoxExtPowerRec", QStringLiteral("Формировать сообщение при восстановлении")),
        3, 0, 1, 2);
    // Kept as a hidden child of the box, outside the grid, so a control of this name still exists.
    makeCheckBox(box, "CheckBoxAsFaultSendGPSPos",
                 QStringLiteral("Отправить GPS информацию при изменении питания"))
        ->hide();
    grid->setColumnStretch(2, 1);
    addActOnRow(grid, 0, 3, "FltBrdArrive", "LabelFltBrdArrive", QStringLiteral("При падении питания"));
    addActOnRow(grid, 1, 3, "FltBrdRecovery", "LabelFltBrdRecovery",
                QStringLiteral("При восстановлении питания"));
    grid->addWidget(makeLabel(box, "LabelMainPowerCaption", QStringLiteral("Напряжение основного питания")),
                    2, 3, 1, 2);
    // Starts at zero written with the system locale's decimal separator, e.g. "0,0 В" where that
    // is a comma.
    grid->addWidget(
        makeLabel(box, "LabelMainPower", QLocale::system().toString(0.0, 'f', 1) + QStringLiteral(" В")), 2,
        5);
    grid->addWidget(liveBar(box, "ProgressBarMainPower", 0, 165), 3, 3, 1, 3);
    contentLayout->addWidget(box);
}

// The two limits' settings on the left; the charge the controller reports beside the two limit bars, each
// over its percentage, on the right.
void PowerPage::buildBattery() {
    auto* box = makeGroupBox(content, "GroupBox1", QStringLiteral(" Батарея "));
    QGridLayout* grid = compactGrid(box);
    grid->addWidget(makeCheckBox(box, "CheckBoxBatteryDischargeWarnEventEn",
                                 QStringLiteral("Формировать сообщение при разряде до первой границы")),
                    0, 0, 1, 3);
    grid->addWidget(makeCheckBox(box, "CheckBoxBatteryDischargeAlarmEventEn",
                                 QStringLiteral("Формировать сообщение при разряде до второй границы")),
                    1, 0, 1, 3);
    makeCheckBox(box, "CheckBoxAsDischargeSendGPSPos",
                 QStringLiteral("Отправить GPS информацию при разряде батареи"))
        ->hide();
    addActOnRow(grid, 2, 0, "DischWarnBrdArr", "LabelDischWarnBrdArr",
                QStringLiteral("При разряде до 1-й границы"));
    addActOnRow(grid, 3, 0, "DischAlarmBrdArr", "LabelDischAlarmBrdArr",
                QStringLiteral("При разряде до 2-й границы"));
    grid->setColumnStretch(3, 1);

    auto* bars = new QGridLayout();
    bars->setHorizontalSpacing(12);
    bars->setVerticalSpacing(0);
    auto* charge = make<QProgressBar>(box, "ProgressBarBatCharge");
    charge->setOrientation(Qt::Vertical);
    charge->setRange(0, 100);
    charge->setValue(0);
    charge->setTextVisible(false);
    charge->setFixedSize(12, 58);
    warnBar_ = batteryBar(box, "DischargeWarn", QStringLiteral("Первая граница разряда"), 60);
    alarmBar_ = batteryBar(box, "DischargeAlarm", QStringLiteral("Вторая граница разряда"), 80);
    const struct {
        const char* caption;
        QWidget* bar;
        const char* valueName;
    } columns[] = {{"Заряд", charge, "Label17"},
                   {"1-я граница", warnBar_, "Label4"},
                   {"2-я граница", alarmBar_, "Label14"}};
    int c = 0;
    for (const auto& col : columns) {
        bars->addWidget(plainLabel(box, QString::fromUtf8(col.caption)), 0, c, Qt::AlignHCenter);
        bars->addWidget(col.bar, 1, c, Qt::AlignHCenter);
        bars->addWidget(makeLabel(box, col.valueName, QString()), 2, c, Qt::AlignHCenter);
        ++c;
    }
    component<QLabel>(box, "Label17")->setText(QStringLiteral("0%"));
    auto* message = makeWrappedLabel(box, "LabelBatMsg", QString());
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // After the three columns c is 3: the message takes that column over all three rows and gets
    // the spare width.
    bars->addWidget(message, 0, c, 3, 1);
    bars->setColumnStretch(c, 1);
    // The bars sit in column 4 over the four setting rows, right of the stretching column 3.
    grid->addLayout(bars, 0, 4, 4, 1);
    contentLayout->addWidget(box);
}

// The board's limits on the left, the outputs driven by the temperature crossing a level on the right, and
// above them the modem temperature the controller reports.
void PowerPage::buildTemperature() {
    auto* box = makeGroupBox(content, "GroupBox21", QStringLiteral(" Температура системной платы "));
    QGridLayout* grid = compactGrid(box);
    // The event box and the reported temperature share the first row, outside the columns below.
    auto* first = new QHBoxLayout();
    first->setSpacing(12);
    first->addWidget(makeCheckBox(box, "CheckBoxTemperatureEvent",
                                  QStringLiteral("Оповещать о выходе температуры за указанные пределы")));
    first->addWidget(
        makeLabel(box, "LabelTemperature", QStringLiteral("Текущее значение температуры не доступно")));
    first->addWidget(makeLabel(box, "LabelTempCurVal", QString()));
    // The bar shows only while the value is valid.
    auto* bar = liveBar(box, "ProgressBarModemTemperature", TemperatureMin, TemperatureMax);
    bar->hide();
    first->addWidget(bar, 1);
    grid->addLayout(first, 0, 0, 1, 8);

    hiBorderBar_ = temperatureBar(box, "TemperatHiBorder", 60);
    lowBorderBar_ = temperatureBar(box, "TemperatLowBorder", -25);
    hiLevel_ = makeComboBox(box, controlOf("HiBorderLevel").constData(), {});
    loLevel_ = makeComboBox(box, controlOf("LoBorderLevel").constData(), {});
    const struct {
        const char* barLabel;
        const char* barCaption;
        QSlider* bar;
        const char* valueName;
        const char* levelLabel;
        const char* levelCaption;
        QComboBox* level;
        const char* out;
        const char* scn;
    } rows[] = {{"Label133", "Верхняя граница оповещения", hiBorderBar_, "LabelHiBorder", "Label134",
                 "При превышении", hiLevel_, "HiBorderOut", "HiBorderScn"},
                {"Label132", "Нижняя граница оповещения", lowBorderBar_, "LabelLowBorder", "Label135",
                 "При падении ниже", loLevel_, "LoBorderOut", "LoBorderScn"}};
    int r = 1;
    for (const auto& row : rows) {
        grid->addWidget(makeWrappedLabel(box, row.barLabel, QString::fromUtf8(row.barCaption)), r, 0);
        grid->addWidget(row.bar, r, 1);
        grid->addWidget(valueLabel(box, row.valueName), r, 2);
        grid->addWidget(makeLabel(box, row.levelLabel, QString::fromUtf8(row.levelCaption)), r, 4);
        grid->addWidget(row.level, r, 5);
        grid->addWidget(outputList(box, row.out), r, 6);
        grid->addWidget(reactionList(box, row.scn), r, 7);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    // Column 3 holds nothing and serves as a gap of at least 6 pixels between a bound's value and
    // its level caption.
    grid->setColumnMinimumWidth(3, 6);
    contentLayout->addWidget(box);
}

QWidget* PowerPage::buildIndication() {
    auto* box = makeGroupBox(content, "GroupBox23", QStringLiteral(" Индикация "));
    QGridLayout* grid = compactGrid(box);
    grid->addWidget(makeComboBox(box, "ComboBoxIndFunction", {}), 0, 0);
    grid->addWidget(makeCheckBox(box, "CheckBoxAlarmBlinking",
                                 QStringLiteral("Показывать прошедшую активность входов вспышками")),
                    1, 0);
    grid->addWidget(makeCheckBox(box, "CheckBoxDisableLedsAtCoverClose",
                                 QStringLiteral("Выключить индикаторы In1-In8 при закрытом корпусе")),
                    2, 0);
    grid->addWidget(makeCheckBox(box, "CheckBoxShowActiveInsToArmOut",
                                 QStringLiteral("Показывать активность входов на ArmOut в реж. ОХРАНА")),
                    3, 0);
    return box;
}

QWidget* PowerPage::buildTamper() {
    auto* box = makeGroupBox(content, "GroupBox42", QStringLiteral(" Датчик вскрытия корпуса "));
    QGridLayout* grid = compactGrid(box);
    grid->addWidget(
        makeCheckBox(box, "CheckBoxTamperEnable", QStringLiteral("Оповещать о вскрытии корпуса устройства")),
        0, 0, 1, 3);
    makeCheckBox(box, "CheckBoxTamperInversion", QStringLiteral("Инверсия"))->hide();
    grid->addWidget(makeLabel(box, "Label157", QStringLiteral("При вскрытии устройства")), 1, 0, 1, 3);
    grid->addWidget(outputList(box, "TamperActOutN"), 2, 0);
    grid->addWidget(reactionList(box, "TamperActScnN"), 2, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);
    return box;
}

void PowerPage::TrackBarDischargeWarnChange() {
    ctl<QLabel>("Label4")->setText(percentText(warnBar_));
    // The label is written before this clamp; when setValue moves the bar, valueChanged re-enters
    // the handler and rewrites it with the clamped position. The second limit is then kept at no
    // more percent than the first: warn at 70 (30 %) moves an alarm at 60 (40 %) to 70.
    if (warnBar_->value() < MinWarnPosition) warnBar_->setValue(MinWarnPosition);
    if (alarmBar_->value() < warnBar_->value()) alarmBar_->setValue(warnBar_->value());
}

void PowerPage::TrackBarDischargeAlarmChange() {
    ctl<QLabel>("Label14")->setText(percentText(alarmBar_));
    // Moving the second limit above the first in percent drags the first along: alarm at 50 with
    // warn at 70 sets warn to 50, whose own handler then rechecks its minimum.
    if (alarmBar_->value() < warnBar_->value()) warnBar_->setValue(alarmBar_->value());
}

void PowerPage::TrackBarTemperatHiBorderChange() {
    // Keeps the low bound at most hi - BorderGap; >= also covers equality, where setValue changes
    // nothing and emits nothing. With a gap of 5, moving hi to 30 while low is 28 sets low to 25,
    // whose handler then finds nothing to move.
    hiBorderBar_->setValue(std::clamp(hiBorderBar_->value(), HiBorderMin, HiBorderMax));
    if (lowBorderBar_->value() >= hiBorderBar_->value() - BorderGap)
        lowBorderBar_->setValue(hiBorderBar_->value() - BorderGap);
    ctl<QLabel>("LabelHiBorder")->setText(degreesText(hiBorderBar_->value()));
}

void PowerPage::TrackBarTemperatLowBorderChange() {
    // The mirror of the high bound's rule: low 30 with hi 33 and a gap of 5 raises hi to 35;
    // clamping first means a bar past its table range snaps back before the pair is checked.
    lowBorderBar_->setValue(std::clamp(lowBorderBar_->value(), LowBorderMin, LowBorderMax));
    if (lowBorderBar_->value() + BorderGap >= hiBorderBar_->value())
        hiBorderBar_->setValue(lowBorderBar_->value() + BorderGap);
    ctl<QLabel>("LabelLowBorder")->setText(degreesText(lowBorderBar_->value()));
}

// Item i stands for 89 - i °C, so a smaller index is a higher temperature.
void PowerPage::ComboBoxHiBorderLevelChange() {
    // Keeps the low level's index at or above the high level's, so its temperature is no higher:
    // hi moved to index 10 (79 °C) with lo at 5 (84 °C) moves lo to 10.
    if (loLevel_->currentIndex() < hiLevel_->currentIndex())
        loLevel_->setCurrentIndex(hiLevel_->currentIndex());
}

void PowerPage::ComboBoxLoBorderLevelChange() {
    // The opposite pull: lo moved to index 3 with hi at 8 moves hi to 3.
    if (loLevel_->currentIndex() < hiLevel_->currentIndex())
        hiLevel_->setCurrentIndex(loLevel_->currentIndex());
}

void PowerPage::fillLists() {
    fillList("ComboBoxPowerSignAverTime", items::powerSignAverTime());
    fillList("ComboBoxRecoveryTime", items::recoveryTime());
}

void PowerPage::prepare(int) {
    // Both level lists are emptied and refilled on each entry, which leaves index 0 selected in
    // each.
    for (QComboBox* level : {hiLevel_, loLevel_}) {
        level->clear();
        level->addItems(items::borderLevels());
    }
    auto* indication = ctl<QComboBox>("ComboBoxIndFunction");
    indication->clear();
    // Only entries 0, 1 and 7 of IndicationModes are offered, in that order, at list positions
    // 0..2.
    for (int mode : {0, 1, 7})
        indication->addItem(host.texts().IndicationModes.value(mode));
    // The list keeps the least width of its first filling; on a narrow page it must still show these items.
    indication->setMinimumWidth(indication->sizeHint().width());
}

void PowerPage::load(int) {
    const FieldGroup& g = layout::power();
    // The loop skips every field encoded Enc::Inverted; the two battery limits are loaded by name
    // below.
    const std::uint8_t* image = host.store().data() + g.recordBase(0);
    for (const Field& f : g.fields)
        if (f.enc != Enc::Inverted) loadField(f, image, panel());
    // The battery limits come last, the first before the second, each followed by its handler: a stored
    // second limit above the first then raises the first instead of being pulled down to it.
    loadField(g.at("DischargeWarn"), image, panel());
    // The call is needed even when loadField leaves the position as it was, since valueChanged
    // fires only on a change. Stored warn 70 and alarm 50: warn loads first, then alarm 50 < 70
    // lifts warn to 50.
    TrackBarDischargeWarnChange();
    loadField(g.at("DischargeAlarm"), image, panel());
    TrackBarDischargeAlarmChange();
}

void PowerPage::store(int) {
    // Writes every field of record 0 back, the two battery limits included.
    storeFields(layout::power(), 0, host.store(), panel());
}

void PowerPage::showBattery(std::uint8_t raw) {
    // live::batteryView turns the raw byte into the percent text, bar position and message shown
    // together.
    const live::BatteryView v = live::batteryView(raw);
    ctl<QLabel>("Label17")->setText(v.percent);
    ctl<QProgressBar>("ProgressBarBatCharge")->setValue(v.bar);
    ctl<QLabel>("LabelBatMsg")->setText(v.message);
}

void PowerPage::showMainPower(std::uint8_t raw) {
    ctl<QLabel>("LabelMainPower")->setText(live::supplyText(raw));
    // A bar ignores a value outside its range and would go on showing the last one: it stops at its end.
    auto* bar = ctl<QProgressBar>("ProgressBarMainPower");
    // A supply value of 180 shows as 165, the bar's maximum; only the top end is limited.
    bar->setValue(std::min(live::supplyValue(raw), bar->maximum()));
}

void PowerPage::showLive(const StateRecord& s) {
    showBattery(s.battery);
    showMainPower(s.supply);
    const live::TemperatureView t = live::temperatureView(s);
    ctl<QLabel>("LabelTemperature")->setText(t.caption);
    auto* bar = ctl<QProgressBar>("ProgressBarModemTemperature");
    // Unlike the supply bar this one is clamped at both ends, and it is hidden while the reported
    // temperature is not valid; the caption and value labels are set either way.
    if (t.valid) bar->setValue(std::clamp(t.celsius, bar->minimum(), bar->maximum()));
    bar->setVisible(t.valid);
    ctl<QLabel>("LabelTempCurVal")->setText(t.value);
}

void PowerPage::showLiveLost() {
    // Battery and supply are shown as for a raw byte of 0; the temperature labels and bar keep
    // what was last shown.
    showBattery(0);
    showMainPower(0);
}
