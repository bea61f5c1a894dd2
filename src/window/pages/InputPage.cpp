#include "window/pages/InputPage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "window/Binding.h"
#include "window/InputReadout.h"
#include "window/TMaskEdit.h"
#include "window/TUpDown.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabWidget>

#include <algorithm>
#include <cstring>

using namespace qrx;

namespace {

constexpr int NameLength = 16;      // the name fields hold 16 characters and their NUL
constexpr int ScaleTextLength = 10; // what the installer may type into a scale edit
constexpr int RecoveryTimeMax = 63;
constexpr int AlarmControlsWidth = 330;

const QString VoltsCaption = QStringLiteral("В");
const QString PercentCaption = QStringLiteral("%");
const QString CalibrateCaption = QStringLiteral("K");

// The rows of the relay and output lists, in OutputIndex order.
const char* const ActLabels[] = {"Label102", "Label101", "Label24", "Label27",
                                 "Label31",  "Label33",  "Label34"};
const char* const PassLabels[] = {"Label98", "Label97", "Label36", "Label37",
                                  "Label38", "Label39", "Label40"};

// Caption left (wrapping in the spare width), control right.
void addRow(QGridLayout* grid, QLabel* caption, QWidget* control) {
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(control, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

void addWide(QGridLayout* grid, QWidget* w) {
    grid->addWidget(w, grid->rowCount(), 0, 1, 2);
}

// Space is kept for a control that the sensor type hides, so that the rows below it stay in place.
void keepPlaceWhenHidden(QWidget* w) {
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

QComboBox* nameList(QWidget* parent, const char* name, const QStringList& suggestions) {
    QComboBox* list = makeComboBox(parent, name, suggestions, true);
    list->lineEdit()->setMaxLength(NameLength);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(NameLength);
    return list;
}

TMaskEdit* scaleEdit(QWidget* parent, const char* name) {
    auto* e = make<TMaskEdit>(parent, name);
    e->setMaxLength(ScaleTextLength);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("-0.000000")) + 8);
    return e;
}

// The alarm rows below the two columns: their controls stand in one column, as wide as the widest list.
QGridLayout* alarmGrid(QWidget* parent = nullptr) {
    QGridLayout* grid = makeCaptionGrid(parent);
    // Outside a group box the rows make up for the box's frame.
    const int frame = parent ? 0 : 3;
    grid->setContentsMargins(8 + frame, parent ? 6 : 0, 8 + frame, parent ? 8 : 0);
    grid->setColumnMinimumWidth(1, AlarmControlsWidth);
    return grid;
}

QLabel* valueLabel(QWidget* parent, const char* name) {
    QLabel* l = makeLabel(parent, name, QString());
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("-0.0000e+00° C")) + 8);
    return l;
}

float floatAt(const std::uint8_t* record, const Field& f) {
    float v;
    std::memcpy(&v, record + f.offset, 4);
    return v;
}

void putFloat(std::uint8_t* record, const Field& f, float v) {
    std::memcpy(record + f.offset, &v, 4);
}

} // namespace

InputPage::InputPage(PageHost& h) : TPage(h, nav::PageKind::Input) {
    lastColour_ = QApplication::palette().color(QPalette::Button);

    // Two sheets, as all of it does not fit the window's default size: what the input is and how it is
    // judged, with its live value; then what it does to the relays and outputs and when alarm events form.
    // The sheets are named as the inputs' nodes and as the alarm actions' box (prepare).
    sheets_ = make<QTabWidget>(content, "PageControlInput");
    auto* inputSheet = make<QWidget>(sheets_, "TabSheetInput");
    auto* actionSheet = make<QWidget>(sheets_, "TabSheetInputActions");
    sheets_->addTab(inputSheet, QString());
    sheets_->addTab(actionSheet, QString());
    contentLayout->addWidget(sheets_);

    auto* input = new QVBoxLayout(inputSheet);
    input->setContentsMargins(6, 6, 6, 6);
    input->setSpacing(6);
    input->addLayout(buildInput());
    auto* level = makeGroupBox(content, "GroupBox2", QStringLiteral(" Активный входной уровень "));
    actLevel_ = makeComboBox(level, "ComboBoxSensActLevel", items::sensActLevel());
    (new QHBoxLayout(level))->addWidget(actLevel_, 0, Qt::AlignLeft);
    input->addWidget(level);
    input->addWidget(buildZone());
    input->addWidget(makeCheckBox(content, "CheckBox24HZone",
                                  QStringLiteral("Всегда контролировать этот вход (24 часа в сутки)")));
    input->addWidget(
        makeCheckBox(content, "CheckBoxNotArmingAsActive",
                     QStringLiteral("Не переходить в режим Охрана при активном состоянии входа")));
    input->addStretch(1);

    // The two reaction lists side by side, the false-alarm filter beside them; the alarm rows below.
    auto* actions = new QVBoxLayout(actionSheet);
    actions->setContentsMargins(6, 6, 6, 6);
    actions->setSpacing(6);
    auto* reactions = new QHBoxLayout();
    reactions->setSpacing(6);
    actions->addLayout(reactions);
    reactions->addWidget(buildReactions("GroupBoxInActActions", QStringLiteral(" При переходе в акт. сост. "),
                                        "ComboBoxActRele", ActLabels));
    reactions->addWidget(buildReactions("GroupBoxInPasActions",
                                        QStringLiteral(" При переходе в пасс. сост. "), "ComboBoxPassRele",
                                        PassLabels));
    reactions->addWidget(buildFilter(), 1, Qt::AlignTop);
    actions->addLayout(buildAlarmTiming());
    actions->addWidget(buildAlarmActions());
    actions->addStretch(1);
    connect(sensType_, &QComboBox::activated, this, [this] { ComboBoxSensTypeChange(); });
    connect(hiBar_, &QSlider::valueChanged, this, [this] { TrackBarHiBarrierChange(); });
    connect(loBar_, &QSlider::valueChanged, this, [this] { TrackBarLoBarrierChange(); });
    connect(recoveryUpDown_->associate(), &QLineEdit::textChanged, this,
            [this] { EditRecoveryTimeChange(); });
    connect(unitButton_, &QPushButton::clicked, this, [this] { ButtonVoltPercClick(); });
    paintCurrentValue(lastColour_);
}

// Names, type and how the input is measured; the lists share one column.
QGridLayout* InputPage::buildInput() {
    QGridLayout* grid = makeCaptionGrid();
    auto addFilled = [grid](QLabel* caption, QWidget* control) {
        const int row = grid->rowCount();
        control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row, 1);
    };
    addFilled(makeLabel(content, "Label87", QStringLiteral("Название входа")),
              nameList(content, "ComboBoxSensName", items::sensNameSuggestions()));
    addFilled(makeLabel(content, "Label12", QStringLiteral("Название активного состояния входа")),
              nameList(content, "ComboBoxSensActSt", items::sensStateSuggestions()));
    addFilled(makeLabel(content, "Label19", QStringLiteral("Название пассивного состояния входа")),
              nameList(content, "ComboBoxSensPassSt", items::sensStateSuggestions()));
    sensType_ = makeComboBox(content, "ComboBoxSensType", items::sensType());
    addFilled(makeLabel(content, "Label26", QStringLiteral("Тип входа")), sensType_);
    addFilled(makeWrappedLabel(content, "Label95", QStringLiteral("Время усреднения входного сгнала")),
              makeComboBox(content, "ComboBoxAverageTime", items::averageTime()));
    auto* source = makeComboBox(content, "ComboBoxSensorPwrSource", items::sensorPwrSource());
    source->setEnabled(false); // until an input's page is entered
    addFilled(makeWrappedLabel(content, "Label80",
                               QStringLiteral("Источник питания датчиков поключенных к этому входу")),
              source);
    return grid;
}

// The alarm zone's bounds and the live value, each shown in the sensor's unit.
QWidget* InputPage::buildZone() {
    auto* box = makeGroupBox(content, "GroupBox10", QStringLiteral(" Границы зоны срабатывания "));
    QGridLayout* grid = makeCaptionGrid(box);
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1); // the bars take the spare width

    auto bar = [box](const char* name, QSlider::TickPosition ticks) {
        auto* b = make<QSlider>(box, name, Qt::Horizontal);
        b->setRange(0, readout::RawMax);
        b->setTickPosition(ticks);
        b->setTickInterval(readout::RawMax / 10);
        b->setPageStep(readout::RawMax / 20);
        return b;
    };
    hiBar_ = bar("TrackBarHiBarrier", QSlider::TicksBelow);
    loBar_ = bar("TrackBarLoBarrier", QSlider::TicksAbove);
    grid->addWidget(makeLabel(box, "Label152", QStringLiteral("Верхняя граница")), 0, 0);
    grid->addWidget(hiBar_, 0, 1);
    grid->addWidget(valueLabel(box, "LabelHiBarrier"), 0, 2, 1, 2);
    grid->addWidget(makeLabel(box, "Label151", QStringLiteral("Нижняя граница")), 1, 0);
    grid->addWidget(loBar_, 1, 1);
    grid->addWidget(valueLabel(box, "LabelLoBarrier"), 1, 2, 1, 2);

    grid->addWidget(makeLabel(box, "LabelCurrentValCaption", QStringLiteral("Текущее значение")), 2, 0);
    currentBar_ = make<QProgressBar>(box, "ProgressBarCurrentVal");
    currentBar_->setRange(0, readout::RawMax);
    currentBar_->setValue(0);
    currentBar_->setTextVisible(false);
    currentBar_->setFixedHeight(14);
    grid->addWidget(currentBar_, 2, 1);
    QLabel* current = valueLabel(box, "LabelCurrentVal");
    current->setAutoFillBackground(true);
    current->setContentsMargins(3, 1, 3, 1);
    grid->addWidget(current, 2, 2);
    unitButton_ = make<QPushButton>(box, "ButtonVoltPerc", PercentCaption);
    // As wide as the style draws its widest caption whole.
    int unitWidth = 0;
    for (const QString& caption : {VoltsCaption, PercentCaption, CalibrateCaption}) {
        unitButton_->setText(caption);
        unitWidth = std::max(unitWidth, unitButton_->sizeHint().width());
    }
    unitButton_->setText(PercentCaption);
    unitButton_->setFixedWidth(unitWidth);
    keepPlaceWhenHidden(unitButton_);
    grid->addWidget(unitButton_, 2, 3);

    // The scale of analogue and RTD-03 inputs: the values at the two ends of the measurement range.
    analogue_ = make<QWidget>(box, "PanelAnalogue");
    auto* scale = new QHBoxLayout(analogue_);
    scale->setContentsMargins(0, 2, 0, 0);
    minEdit_ = scaleEdit(analogue_, "MaskEditMinVal");
    maxEdit_ = scaleEdit(analogue_, "MaskEditMaxVal");
    scale->addWidget(makeLabel(analogue_, "Label93", QStringLiteral("Минимальное значение")));
    scale->addWidget(minEdit_);
    scale->addSpacing(10);
    scale->addWidget(makeLabel(analogue_, "Label94", QStringLiteral("Максимальное значение")));
    scale->addWidget(maxEdit_);
    scale->addStretch(1);
    keepPlaceWhenHidden(analogue_);
    grid->addWidget(analogue_, 3, 0, 1, 4);
    return box;
}

QGridLayout* InputPage::buildAlarmTiming() {
    QGridLayout* grid = alarmGrid();
    auto* recovery = new QWidget(content);
    auto* row = new QHBoxLayout(recovery);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QLineEdit* edit = makeEdit(recovery, "EditRecoveryTime", 2);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 12);
    recoveryUpDown_ = make<TUpDown>(recovery, "UpDownRecoveryTime");
    recoveryUpDown_->setRange(0, RecoveryTimeMax);
    recoveryUpDown_->setAssociate(edit);
    row->addWidget(edit);
    row->addWidget(recoveryUpDown_);
    addRow(
        grid,
        makeWrappedLabel(content, "Label88",
                         QStringLiteral("Время восстановления опроса входа  после возникновения тревожного "
                                        "события, Мин")),
        recovery);
    addRow(grid,
           makeWrappedLabel(content, "Label89",
                            QStringLiteral("Задержка формирования тревожного события и управления реле при "
                                           "активизации входа")),
           makeComboBox(content, "ComboBoxDelayTime", {}));
    addRow(grid,
           makeWrappedLabel(content, "Label91",
                            QStringLiteral("В одной охранной сессии формировать тревожные события")),
           makeComboBox(content, "ComboBoxAlarmTry", items::alarmTry()));
    return grid;
}

// An alarm event forms only after the given number of activations within the given time.
QWidget* InputPage::buildFilter() {
    auto* box = makeGroupBox(content, "GroupBoxFiltr", QStringLiteral(" Фильтр ложных тревожных событий "));
    QGridLayout* grid = makeCaptionGrid(box);
    addRow(grid, makeWrappedLabel(box, "Label100", QStringLiteral("Количество активизаций входа")),
           makeComboBox(box, "ComboBoxActiveTriggerNum", items::activeTriggerNum()));
    addRow(grid, makeWrappedLabel(box, "Label103", QStringLiteral("Время подсчета активизаций")),
           makeComboBox(box, "ComboBoxAlarmDelayTime", items::alarmDelayTime()));
    return box;
}

QWidget* InputPage::buildAlarmActions() {
    auto* box = makeGroupBox(content, "GroupBox14",
                             QStringLiteral(" Действия при возникновении тревожного события "));
    QGridLayout* grid = alarmGrid(box);
    addRow(grid,
           makeWrappedLabel(
               box, "StaticText2",
               QStringLiteral("Установить голосовое соединение для связи через внешнее переговорное "
                              "устройство, по номеру ")),
           makeComboBox(box, "ComboBoxListenNum", items::listenNum()));
    addRow(grid, makeWrappedLabel(box, "Label193", QStringLiteral("Все реле/выходы управляются")),
           makeComboBox(box, "ComboBoxReleToAlarm", items::releToAlarm()));
    // Not shown; they still carry their fields through every load and store.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             makeComboBox(box, "ComboBoxActArmDisMode", items::armDisMode()),
             makeComboBox(box, "ComboBoxPassArmDisMode", items::armDisMode()),
             makeCheckBox(box, "CheckBoxActiveToGPS", QStringLiteral("Отправить GPS информацию"))}) {
        hidden->hide();
        addWide(grid, hidden);
    }
    return box;
}

// What each relay and output does when the input changes state: one reaction list per row.
QWidget* InputPage::buildReactions(const char* boxName, const QString& title, const char* listPrefix,
                                   const char* const labelNames[]) {
    auto* box = makeGroupBox(content, boxName, title);
    QGridLayout* grid = makeCaptionGrid(box);
    const QStringList outputs = items::outputIndexes();
    for (int o = 0; o < layout::OutputCount; ++o) {
        const QByteArray list = QByteArray(listPrefix) + QByteArray::number(o + 1);
        grid->addWidget(makeLabel(box, labelNames[o], outputs[o]), o, 0);
        grid->addWidget(makeComboBox(box, list.constData(), items::reactionCodes()), o, 1);
    }
    return box;
}

void InputPage::ComboBoxSensTypeChange() {
    if (sensType_->currentIndex() == readout::Rtd03) {
        minEdit_->setText(QStringLiteral("-50"));
        maxEdit_->setText(QStringLiteral("150"));
    }
    InputReadout();
}

// The bounds never cross: the other bound follows the one moved past it.
void InputPage::TrackBarHiBarrierChange() {
    if (hiBar_->value() < loBar_->value()) loBar_->setValue(hiBar_->value());
    InputReadout();
    ActiveLevelColour(false);
}

void InputPage::TrackBarLoBarrierChange() {
    if (loBar_->value() > hiBar_->value()) hiBar_->setValue(loBar_->value());
    InputReadout();
    ActiveLevelColour(false);
}

void InputPage::EditRecoveryTimeChange() {
    recoveryUpDown_->takeEditText();
}

void InputPage::ButtonVoltPercClick() {
    const int type = sensType_->currentIndex();
    if (type == readout::Analogue || type == readout::Rtd03) {
        if (AskCalibrationValue)
            if (const std::optional<double> wanted = AskCalibrationValue()) shiftScaleTo(*wanted);
    } else {
        unitButton_->setText(unitButton_->text() == VoltsCaption ? PercentCaption : VoltsCaption);
    }
    InputReadout();
}

void InputPage::shiftScaleTo(double wanted) {
    // Read as the typed value is, up to the first character that belongs to no number.
    const double min = leadingNumber(minEdit_->text());
    const double max = leadingNumber(maxEdit_->text());
    const double shown = min + (max - min) * currentBar_->value() / readout::RawMax;
    const double shift = wanted - shown;
    minEdit_->setText(formatGeneral(min + shift, 7));
    maxEdit_->setText(formatGeneral(max + shift, 7));
}

void InputPage::InputReadout() {
    readout::Scale s;
    s.sensorType = sensType_->currentIndex();
    switch (s.sensorType) {
    case readout::Disabled:
    case readout::Discrete:
        unitButton_->show();
        analogue_->hide();
        // The caption names the other unit: "%" while volts are shown.
        if (unitButton_->text() == CalibrateCaption) unitButton_->setText(VoltsCaption);
        s.volts = unitButton_->text() == PercentCaption;
        break;
    case readout::Analogue:
    case readout::Rtd03:
        unitButton_->show();
        unitButton_->setText(CalibrateCaption);
        analogue_->show();
        s.min = parseFloatText(minEdit_->text());
        s.max = parseFloatText(maxEdit_->text());
        break;
    case readout::Rtd02:
        unitButton_->hide();
        analogue_->hide();
        break;
    default:
        return; // no sensor type chosen: nothing to convert by
    }
    ctl<QLabel>("LabelHiBarrier")->setText(readout::valueText(s, hiBar_->value()));
    ctl<QLabel>("LabelLoBarrier")->setText(readout::valueText(s, loBar_->value()));
    ctl<QLabel>("LabelCurrentVal")->setText(readout::valueText(s, currentBar_->value()));
}

void InputPage::ActiveLevelColour(bool live) {
    if (live) liveSeen_ = true;
    if (liveSeen_) {
        switch (readout::activeZone(actLevel_->currentIndex(), currentBar_->value(), loBar_->value(),
                                    hiBar_->value())) {
        case readout::Zone::Active:
            lastColour_ = QColor(255, 0, 0);
            break;
        case readout::Zone::Inactive:
            lastColour_ = QApplication::palette().color(QPalette::Button);
            break;
        case readout::Zone::Unchanged:
            break;
        }
    }
    paintCurrentValue(lastColour_);
}

void InputPage::paintCurrentValue(const QColor& c) {
    auto* label = ctl<QLabel>("LabelCurrentVal");
    QPalette p = label->palette();
    p.setColor(QPalette::Window, c);
    label->setPalette(p);
}

void InputPage::showCurrentValue(int raw, bool live) {
    // A reading past the bar's end stops there (a bar ignores a value outside its range).
    currentBar_->setValue(std::clamp(raw, currentBar_->minimum(), currentBar_->maximum()));
    InputReadout();
    ActiveLevelColour(live);
}

void InputPage::fillLists() {
    fillList("ComboBoxDelayTime", items::delayTime());
}

void InputPage::prepare(int node) {
    ctl<QComboBox>("ComboBoxSensorPwrSource")->setEnabled(true);
    // In the language the tree and the boxes speak: the input's node without its number, the alarm actions'
    // box. Set only when they change, as a tab's new caption lays the whole page out again.
    const QString captions[] = {host.nodeText(node).remove(QRegularExpression(QStringLiteral("\\s+\\d+$"))),
                                ctl<QGroupBox>("GroupBox14")->title().trimmed()};
    for (int sheet = 0; sheet < 2; ++sheet)
        if (sheets_->tabText(sheet) != captions[sheet]) sheets_->setTabText(sheet, captions[sheet]);
}

void InputPage::load(int node) {
    const FieldGroup& g = layout::inputs();
    std::uint8_t* record = host.store().data() + g.recordBase(layout::recordOf(node));
    // A name is at most 16 characters, whatever the last byte of its field held.
    for (const Field& f : g.fields)
        if (f.enc == Enc::Text) record[f.offset + f.size - 1] = 0;
    for (const Field& f : g.fields)
        if (f.enc != Enc::Float) loadField(f, record, panel());
    recoveryUpDown_->showPosition();

    // The scale is shown with 7 significant digits; the edit takes a longer text than the installer may type
    // rather than cutting it.
    const auto loadScale = [record](TMaskEdit* edit, const Field& f, LoadedScale& loaded) {
        loaded.value = floatAt(record, f);
        loaded.text = formatGeneral(loaded.value, 7);
        edit->setMaxLength(std::max<int>(ScaleTextLength, loaded.text.size()));
        edit->setText(loaded.text);
    };
    loadScale(minEdit_, g.at("MinVal"), loadedMin_);
    loadScale(maxEdit_, g.at("MaxVal"), loadedMax_);
    InputReadout();
}

void InputPage::store(int node) {
    const FieldGroup& g = layout::inputs();
    std::uint8_t* record = host.store().data() + g.recordBase(layout::recordOf(node));
    for (const Field& f : g.fields)
        if (f.enc != Enc::Float) storeField(f, record, panel());

    const auto scaleValue = [](const TMaskEdit* edit, const LoadedScale& loaded) {
        return edit->text() == loaded.text ? loaded.value : static_cast<float>(parseFloatText(edit->text()));
    };
    float min = scaleValue(minEdit_, loadedMin_);
    float max = scaleValue(maxEdit_, loadedMax_);
    // A scale needs two different ends: equal ones are moved one apart.
    if (min == max) {
        min -= 1;
        max += 1;
    }
    putFloat(record, g.at("MinVal"), min);
    putFloat(record, g.at("MaxVal"), max);
}
