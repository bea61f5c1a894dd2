/*
 * Builds the system-parameter page. A tinted warning panel with an unlock button sits above a
 * fields panel that starts disabled, holding the clock calibration value and direction, the backup
 * battery type and two option boxes. Below come a status line, a progress bar and the read and
 * program buttons, kept in members, with program starting disabled. unlockFieldsClicked is the
 * only code here that enables the fields panel, and it hides the warning. load and store move the
 * fields between record 0 of layout::sysPar() in the host's store and the page's panel, through
 * loadFields and storeFields.
 */
#include "window/pages/SysParPage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "window/Binding.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

using namespace qrx;

SysParPage::SysParPage(PageHost& h) : TPage(h, nav::PageKind::SysPar) {
    // The values are set at manufacture for each device: the page opens read-only behind this warning.
    auto* warning = make<QFrame>(content, "Panel13");
    warning->setFrameShape(QFrame::StyledPanel);
    // Without autoFillBackground the widget would not paint its palette's Window colour, and the
    // tint would not show.
    warning->setAutoFillBackground(true);
    QPalette tint = warning->palette();
    tint.setColor(QPalette::Window, QColor(255, 248, 214));
    warning->setPalette(tint);
    auto* warningLayout = new QVBoxLayout(warning);
    warningLayout->setContentsMargins(10, 8, 10, 8);
    warningLayout->setSpacing(6);
    warningLayout->addWidget(makeWrappedLabel(
        warning, "Label108",
        QStringLiteral(
            "Системные параметры имеют индивидуальные значения для каждого экземпляра устройства и "
            "устанавливаются при производстве. Если необходимо изменить любой из этих параметров, "
            "считайте предустановленные значения, после изменения запрограммируйте.")));
    warningLayout->addWidget(makeWrappedLabel(
        warning, "Label110",
        QStringLiteral(
            "Для того, что бы новые значения вступили в силу необходимо перезапустить устройство. Для "
            "этого отключите и включите питание устройства или нажмите кнопку [Перезапустить].")));
    warningLayout->addWidget(makeWrappedLabel(
        warning, "Label109",
        QStringLiteral(
            "Эти значения не сохраняются в файле конфигурации и ни как не связанны с конфигурационными "
            "параметрами. Программирование доступно только из этого режима и ни как не влияет на "
            "конфигурацию прибора, так же как и конфигурирование не изменяет эти значения.")));
    auto* allow = make<QPushButton>(warning, "Button1", QStringLiteral("Разрешить редактирование"));
    // The button only unlocks the fields; reading and programming stay with the two buttons below.
    connect(allow, &QPushButton::clicked, this, &SysParPage::unlockFieldsClicked);
    warningLayout->addWidget(allow, 0, Qt::AlignRight);
    contentLayout->addWidget(warning);

    auto* fields = make<QWidget>(content, "PanelSysParFields");
    // Disabling the panel disables every editor inside it until unlockFieldsClicked enables it.
    fields->setEnabled(false);
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    fieldsLayout->setSpacing(6);

    auto* calibration =
        makeGroupBox(fields, "GroupBox24", QStringLiteral(" Калибровочное значение хода часов "));
    auto* calibrationRow = new QHBoxLayout(calibration);
    calibrationRow->addWidget(makeLabel(calibration, "Label106", QStringLiteral("Каждые ")));
    auto* value = makeEdit(calibration, "EditCALVAL", 10);
    // Wide enough for ten digits in the edit's font, plus 12 pixels for frame and padding.
    value->setFixedWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 12);
    calibrationRow->addWidget(value);
    calibrationRow->addWidget(makeLabel(calibration, "Label107", QStringLiteral("секунд, ")));
    calibrationRow->addWidget(makeComboBox(calibration, "ComboBoxCALDIR", items::calDir()));
    calibrationRow->addStretch(1);
    fieldsLayout->addWidget(calibration);

    auto* battery = makeGroupBox(fields, "GroupBox41", QStringLiteral(" Тип резервной батареи "));
    auto* batteryRow = new QHBoxLayout(battery);
    batteryRow->addWidget(makeComboBox(battery, "ComboBoxBatteryType", items::batteryType()));
    batteryRow->addStretch(1);
    fieldsLayout->addWidget(battery);

    fieldsLayout->addWidget(
        makeCheckBox(fields, "CheckBoxFWUpdateEnable",
                     QStringLiteral("Разрешено входить в режим обновления микропрограммы GSM модуля")));
    fieldsLayout->addWidget(
        makeCheckBox(fields, "CheckBoxCRCCheckDisable",
                     QStringLiteral("Не проверять CRC при считывании ключей TouchMemory")));
    contentLayout->addWidget(fields);

    // The block moves to and from the controller only through these two buttons; programming stays off until
    // a read has succeeded.
    auto* status = status_ = makeLabel(content, "LabelSysParMsg", QString());
    status->setWordWrap(true);
    contentLayout->addWidget(status);
    auto* progress = progress_ = make<QProgressBar>(content, "ProgressBarSysPar");
    progress->setTextVisible(false);
    progress->setFixedHeight(14);
    contentLayout->addWidget(progress);
    auto* buttons = new QHBoxLayout();
    read_ = make<QPushButton>(content, "BitBtnReadSysPar", QStringLiteral("Считать"));
    buttons->addWidget(read_);
    auto* program = program_ =
        make<QPushButton>(content, "BitBtnProgSysPar", QStringLiteral("Программировать"));
    program->setEnabled(false);
    buttons->addWidget(program);
    buttons->addStretch(1);
    contentLayout->addLayout(buttons);
    contentLayout->addStretch(1);
}

void SysParPage::unlockFieldsClicked() {
    ctl<QWidget>("Panel13")->hide();
    // The warning is hidden and its button disabled, so the unlock happens once. No code in this
    // file disables the fields panel again.
    ctl<QPushButton>("Button1")->setEnabled(false);
    ctl<QWidget>("PanelSysParFields")->setEnabled(true);
}

void SysParPage::load(int) {
    // Fills the panel's editors from record 0 of the system-parameter group in the host's store;
    // store writes them back the same way.
    loadFields(layout::sysPar(), 0, host.store(), panel());
}

void SysParPage::store(int) {
    storeFields(layout::sysPar(), 0, host.store(), panel());
}
