#include "window/pages/PowerPage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "window/Binding.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QProgressBar>
#include <QSlider>

#include <algorithm>

using namespace qrx;

namespace {

// The caption column every group shares, so that the lists line up down the page.
constexpr int CaptionWidth = 200;

constexpr int BatteryBarMax = 100;
constexpr int MinWarnPosition = 10; // the first battery limit is at most 90 %
constexpr int TemperatureMin = -40, TemperatureMax = 90;
constexpr int HiBorderMin = -30, HiBorderMax = 82;
constexpr int LowBorderMin = -32, LowBorderMax = 80;
constexpr int BorderGap = 2; // the two temperature bounds stay at least this far apart

QString percentText(const QSlider* bar) {
    return QString::number(bar->maximum() - bar->value()) + QLatin1Char('%');
}
QString degreesText(int v) {
    return QString::number(v) + QStringLiteral("° C");
}

// The object name of a field's control, from the layout table.
QByteArray controlOf(const char* field) {
    return QByteArray::fromStdString(layout::power().at(field).control);
}

// The first free row; an empty grid still reports one row.
int nextRow(const QGridLayout* grid) {
    return grid->count() == 0 ? 0 : grid->rowCount();
}

void addWide(QGridLayout* grid, QWidget* w) {
    grid->addWidget(w, nextRow(grid), 0, 1, 3);
}

QSlider* batteryBar(QWidget* parent, const char* field, const QString& hint, int position) {
    auto* bar = make<QSlider>(parent, controlOf(field).constData(), Qt::Vertical);
    bar->setRange(0, BatteryBarMax);
    bar->setInvertedAppearance(true); // position 0 (100 %) at the top
    bar->setTickPosition(QSlider::TicksBothSides);
    bar->setTickInterval(10);
    bar->setFixedHeight(84);
    bar->setToolTip(hint);
    bar->setValue(position);
    return bar;
}

QSlider* temperatureBar(QWidget* parent, const char* field, int position) {
    auto* bar = make<QSlider>(parent, controlOf(field).constData(), Qt::Horizontal);
    bar->setRange(TemperatureMin, TemperatureMax);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(10);
    bar->setValue(position);
    return bar;
}

QLabel* valueLabel(QWidget* parent, const char* name) {
    QLabel* l = makeLabel(parent, name, QString());
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("-40° C")) + 4);
    return l;
}

} // namespace

PowerPage::PowerPage(PageHost& h) : TPage(h, "Panel3", "Label23", true) {
    buildMainPower();
    buildBattery();
    buildIndication();
    buildTemperature();
    buildTamper();
    contentLayout->addStretch(1);

    connect(warnBar_, &QSlider::valueChanged, this, [this] { TrackBarDischargeWarnChange(); });
    connect(alarmBar_, &QSlider::valueChanged, this, [this] { TrackBarDischargeAlarmChange(); });
    connect(hiBorderBar_, &QSlider::valueChanged, this, [this] { TrackBarTemperatHiBorderChange(); });
    connect(lowBorderBar_, &QSlider::valueChanged, this, [this] { TrackBarTemperatLowBorderChange(); });
    connect(hiLevel_, &QComboBox::activated, this, [this] { ComboBoxHiBorderLevelChange(); });
    connect(loLevel_, &QComboBox::activated, this, [this] { ComboBoxLoBorderLevelChange(); });
    TrackBarDischargeWarnChange();
    TrackBarDischargeAlarmChange();
    TrackBarTemperatHiBorderChange();
    TrackBarTemperatLowBorderChange();
}

// A group's settings on the left, in a grid with the shared caption column; live values may sit to the right.
QGridLayout* PowerPage::settingsGrid(QWidget* box) {
    auto* row = new QHBoxLayout(box);
    row->setSpacing(16);
    auto* grid = new QGridLayout();
    grid->setColumnMinimumWidth(0, CaptionWidth);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    row->addLayout(grid);
    contentLayout->addWidget(box);
    return grid;
}

// One event's relay/output and reaction: caption, output list, reaction list.
void PowerPage::addActOnRow(QGridLayout* grid, const char* field, const char* labelName,
                            const QString& caption) {
    QWidget* parent = grid->parentWidget();
    const int row = nextRow(grid);
    const std::string name(field);
    grid->addWidget(makeLabel(parent, labelName, caption), row, 0);
    grid->addWidget(
        makeComboBox(parent, controlOf((name + "Out").c_str()).constData(), items::outputIndexes()), row, 1);
    grid->addWidget(
        makeComboBox(parent, controlOf((name + "Scn").c_str()).constData(), items::reactionCodes()), row, 2);
}

void PowerPage::buildMainPower() {
    auto* box = makeGroupBox(content, "GroupBox9", QStringLiteral(" Основное питание "));
    QGridLayout* grid = settingsGrid(box);
    grid->addWidget(makeLabel(box, "Label2", QStringLiteral("Время усреднения сигнала")), 0, 0);
    grid->addWidget(makeComboBox(box, "ComboBoxPowerSignAverTime", {}), 0, 1);
    grid->addWidget(makeLabel(box, "Label3", QStringLiteral("Формировать сообщения не чаще")), 1, 0);
    grid->addWidget(makeComboBox(box, "ComboBoxRecoveryTime", {}), 1, 1);
    addWide(grid, makeCheckBox(box, "CheckBoxExtPowerFault",
                               QStringLiteral("Формировать сообщение при отключении")));
    addWide(grid, makeCheckBox(box, "CheckBoxExtPowerRec",
                               QStringLiteral("Формировать сообщение при восстановлении")));
    auto* gps = makeCheckBox(box, "CheckBoxAsFaultSendGPSPos",
                             QStringLiteral("Отправить GPS информацию при изменении питания"));
    gps->hide();
    addWide(grid, gps);
    addActOnRow(grid, "FltBrdArrive", "LabelFltBrdArrive", QStringLiteral("При падении питания"));
    addActOnRow(grid, "FltBrdRecovery", "LabelFltBrdRecovery", QStringLiteral("При восстановлении питания"));

    // What the controller reports; filled while a controller answers.
    auto* live = new QVBoxLayout();
    live->addWidget(makeLabel(box, "LabelMainPowerCaption", QStringLiteral("Напряжение основного питания")));
    auto* bar = make<QProgressBar>(box, "ProgressBarMainPower");
    bar->setRange(0, 165);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setFixedHeight(14);
    live->addWidget(bar);
    live->addWidget(
        makeLabel(box, "LabelMainPower", QLocale::system().toString(0.0, 'f', 1) + QStringLiteral(" В")));
    live->addStretch(1);
    static_cast<QHBoxLayout*>(box->layout())->addLayout(live, 1);
}

void PowerPage::buildBattery() {
    auto* box = makeGroupBox(content, "GroupBox1", QStringLiteral(" Батарея "));
    QGridLayout* grid = settingsGrid(box);
    addWide(grid, makeCheckBox(box, "CheckBoxBatteryDischargeWarnEventEn",
                               QStringLiteral("Формировать сообщение при разряде до первой границы")));
    addWide(grid, makeCheckBox(box, "CheckBoxBatteryDischargeAlarmEventEn",
                               QStringLiteral("Формировать сообщение при разряде до второй границы")));
    auto* gps = makeCheckBox(box, "CheckBoxAsDischargeSendGPSPos",
                             QStringLiteral("Отправить GPS информацию при разряде батареи"));
    gps->hide();
    addWide(grid, gps);
    addActOnRow(grid, "DischWarnBrdArr", "LabelDischWarnBrdArr",
                QStringLiteral("При разряде до 1-й границы"));
    addActOnRow(grid, "DischAlarmBrdArr", "LabelDischAlarmBrdArr",
                QStringLiteral("При разряде до 2-й границы"));
    grid->setRowStretch(grid->rowCount(), 1);

    // The charge the controller reports beside the two limits, each bar over its percentage.
    auto* bars = new QGridLayout();
    bars->setHorizontalSpacing(14);
    bars->setVerticalSpacing(2);
    auto* charge = make<QProgressBar>(box, "ProgressBarBatCharge");
    charge->setOrientation(Qt::Vertical);
    charge->setRange(0, 100);
    charge->setValue(0);
    charge->setTextVisible(false);
    charge->setFixedSize(14, 84);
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
        bars->addWidget(new QLabel(QString::fromUtf8(col.caption), box), 0, c, Qt::AlignHCenter);
        bars->addWidget(col.bar, 1, c, Qt::AlignHCenter);
        bars->addWidget(makeLabel(box, col.valueName, QString()), 2, c, Qt::AlignHCenter);
        ++c;
    }
    component<QLabel>(box, "Label17")->setText(QStringLiteral("0%"));
    auto* message = makeLabel(box, "LabelBatMsg", QString());
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bars->addWidget(message, 0, c, 3, 1);
    bars->setColumnStretch(c, 1);
    static_cast<QHBoxLayout*>(box->layout())->addLayout(bars, 1);
}

void PowerPage::buildIndication() {
    auto* box = makeGroupBox(content, "GroupBox23", QStringLiteral(" Индикация "));
    QGridLayout* grid = settingsGrid(box);
    grid->addWidget(makeLabel(box, "LabelIndFunction", QStringLiteral("Индикаторы In1-In8")), 0, 0);
    grid->addWidget(makeComboBox(box, "ComboBoxIndFunction", {}), 0, 1, 1, 2);
    addWide(grid, makeCheckBox(box, "CheckBoxAlarmBlinking",
                               QStringLiteral("Показывать прошедшую активность входов вспышками")));
    addWide(grid, makeCheckBox(box, "CheckBoxDisableLedsAtCoverClose",
                               QStringLiteral("Выключить индикаторы In1-In8 при закрытом корпусе")));
    addWide(grid, makeCheckBox(box, "CheckBoxShowActiveInsToArmOut",
                               QStringLiteral("Показывать активность входов на ArmOut в реж. ОХРАНА")));
    static_cast<QHBoxLayout*>(box->layout())->addStretch(1);
}

void PowerPage::buildTemperature() {
    auto* box = makeGroupBox(content, "GroupBox21", QStringLiteral(" Температура системной платы "));
    QGridLayout* grid = settingsGrid(box);
    addWide(grid, makeCheckBox(box, "CheckBoxTemperatureEvent",
                               QStringLiteral("Оповещать о выходе температуры за указанные пределы")));
    hiBorderBar_ = temperatureBar(box, "TemperatHiBorder", 60);
    lowBorderBar_ = temperatureBar(box, "TemperatLowBorder", -25);
    grid->addWidget(makeLabel(box, "Label133", QStringLiteral("Верхняя граница оповещения")), 1, 0);
    grid->addWidget(hiBorderBar_, 1, 1, 1, 2);
    grid->addWidget(valueLabel(box, "LabelHiBorder"), 1, 3);
    grid->addWidget(makeLabel(box, "Label132", QStringLiteral("Нижняя граница оповещения")), 2, 0);
    grid->addWidget(lowBorderBar_, 2, 1, 1, 2);
    grid->addWidget(valueLabel(box, "LabelLowBorder"), 2, 3);

    // Outputs driven by the board temperature crossing a level.
    auto* levels = makeGroupBox(box, "GroupBox29", QStringLiteral(" Управление по температуре "));
    auto* levelGrid = new QGridLayout(levels);
    levelGrid->setColumnMinimumWidth(0, CaptionWidth - levelGrid->contentsMargins().left());
    levelGrid->setHorizontalSpacing(6);
    levelGrid->setVerticalSpacing(4);
    hiLevel_ = makeComboBox(levels, controlOf("HiBorderLevel").constData(), {});
    loLevel_ = makeComboBox(levels, controlOf("LoBorderLevel").constData(), {});
    const struct {
        const char* labelName;
        const char* caption;
        QComboBox* level;
        const char* out;
        const char* scn;
    } rows[] = {{"Label134", "При превышении", hiLevel_, "HiBorderOut", "HiBorderScn"},
                {"Label135", "При падении ниже", loLevel_, "LoBorderOut", "LoBorderScn"}};
    int r = 0;
    for (const auto& row : rows) {
        levelGrid->addWidget(makeLabel(levels, row.labelName, QString::fromUtf8(row.caption)), r, 0);
        levelGrid->addWidget(row.level, r, 1);
        levelGrid->addWidget(makeComboBox(levels, controlOf(row.out).constData(), items::outputIndexes()), r,
                             2);
        levelGrid->addWidget(makeComboBox(levels, controlOf(row.scn).constData(), items::reactionCodes()), r,
                             3);
        ++r;
    }
    levelGrid->setColumnStretch(4, 1);
    grid->addWidget(levels, 3, 0, 1, 4);

    // The modem's temperature as the controller reports it; the bar shows only while the value is valid.
    auto* live = new QVBoxLayout();
    auto* current =
        makeLabel(box, "LabelTemperature", QStringLiteral("Текущее значение температуры не доступно"));
    current->setWordWrap(true);
    current->setMinimumWidth(current->fontMetrics().horizontalAdvance(current->text()) / 2 + 20);
    live->addWidget(current);
    auto* bar = make<QProgressBar>(box, "ProgressBarModemTemperature");
    bar->setRange(TemperatureMin, TemperatureMax);
    bar->setValue(TemperatureMin);
    bar->setTextVisible(false);
    bar->setFixedHeight(14);
    QSizePolicy keepPlace = bar->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(keepPlace);
    bar->hide();
    live->addWidget(bar);
    live->addWidget(makeLabel(box, "LabelTempCurVal", QString()));
    live->addStretch(1);
    static_cast<QHBoxLayout*>(box->layout())->addLayout(live, 1);
}

void PowerPage::buildTamper() {
    auto* box = makeGroupBox(content, "GroupBox42", QStringLiteral(" Датчик вскрытия корпуса "));
    QGridLayout* grid = settingsGrid(box);
    addWide(grid, makeCheckBox(box, "CheckBoxTamperEnable",
                               QStringLiteral("Оповещать о вскрытии корпуса устройства")));
    auto* inversion = makeCheckBox(box, "CheckBoxTamperInversion", QStringLiteral("Инверсия"));
    inversion->hide();
    addWide(grid, inversion);
    const int row = nextRow(grid);
    grid->addWidget(makeLabel(box, "Label157", QStringLiteral("При вскрытии устройства")), row, 0);
    grid->addWidget(makeComboBox(box, controlOf("TamperActOutN").constData(), items::outputIndexes()), row,
                    1);
    grid->addWidget(makeComboBox(box, controlOf("TamperActScnN").constData(), items::reactionCodes()), row,
                    2);
    static_cast<QHBoxLayout*>(box->layout())->addStretch(1);
}

void PowerPage::TrackBarDischargeWarnChange() {
    ctl<QLabel>("Label4")->setText(percentText(warnBar_));
    if (warnBar_->value() < MinWarnPosition) warnBar_->setValue(MinWarnPosition);
    if (alarmBar_->value() < warnBar_->value()) alarmBar_->setValue(warnBar_->value());
}

void PowerPage::TrackBarDischargeAlarmChange() {
    ctl<QLabel>("Label14")->setText(percentText(alarmBar_));
    if (alarmBar_->value() < warnBar_->value()) warnBar_->setValue(alarmBar_->value());
}

void PowerPage::TrackBarTemperatHiBorderChange() {
    hiBorderBar_->setValue(std::clamp(hiBorderBar_->value(), HiBorderMin, HiBorderMax));
    if (lowBorderBar_->value() >= hiBorderBar_->value() - BorderGap)
        lowBorderBar_->setValue(hiBorderBar_->value() - BorderGap);
    ctl<QLabel>("LabelHiBorder")->setText(degreesText(hiBorderBar_->value()));
}

void PowerPage::TrackBarTemperatLowBorderChange() {
    lowBorderBar_->setValue(std::clamp(lowBorderBar_->value(), LowBorderMin, LowBorderMax));
    if (lowBorderBar_->value() + BorderGap >= hiBorderBar_->value())
        hiBorderBar_->setValue(lowBorderBar_->value() + BorderGap);
    ctl<QLabel>("LabelLowBorder")->setText(degreesText(lowBorderBar_->value()));
}

// Item i stands for 89 - i °C, so a smaller index is a higher temperature.
void PowerPage::ComboBoxHiBorderLevelChange() {
    if (loLevel_->currentIndex() < hiLevel_->currentIndex())
        loLevel_->setCurrentIndex(hiLevel_->currentIndex());
}

void PowerPage::ComboBoxLoBorderLevelChange() {
    if (loLevel_->currentIndex() < hiLevel_->currentIndex())
        hiLevel_->setCurrentIndex(loLevel_->currentIndex());
}

void PowerPage::prepare(int) {
    for (QComboBox* level : {hiLevel_, loLevel_}) {
        level->clear();
        level->addItems(items::borderLevels());
    }
    auto* indication = ctl<QComboBox>("ComboBoxIndFunction");
    indication->clear();
    for (int mode : {0, 1, 7})
        indication->addItem(host.texts().IndicationModes.value(mode));
}

void PowerPage::load(int) {
    const FieldGroup& g = layout::power();
    const std::uint8_t* image = host.store().data() + g.recordBase(0);
    for (const Field& f : g.fields)
        if (f.enc != Enc::Inverted) loadField(f, image, panel());
    // The battery limits come last, the first before the second, each followed by its handler: a stored
    // second limit above the first then raises the first instead of being pulled down to it.
    loadField(g.at("DischargeWarn"), image, panel());
    TrackBarDischargeWarnChange();
    loadField(g.at("DischargeAlarm"), image, panel());
    TrackBarDischargeAlarmChange();
}

void PowerPage::store(int) {
    storeFields(layout::power(), 0, host.store(), panel());
}
