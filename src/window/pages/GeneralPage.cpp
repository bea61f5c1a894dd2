/*
 * Builds the general settings page: access and SMS control, dialling order and USSD balance
 * monitoring, each a group box holding a two-column caption-and-control grid. The access box fills
 * the left column, balance monitoring and the password warning fill the right, and the dialling
 * box spans the width beneath them. Load and store move the general field group's single record
 * between the host's store and the page's panel. The password check box enables the password edit
 * and shows the warning. Preset buttons fill the balance command and key word, and the Modbus edit
 * is rewritten by its field's number rule when editing ends.
 */
#include "window/pages/GeneralPage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "window/Binding.h"
#include "window/TMaskEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

using namespace qrx;

namespace {

// An empty mask sets no input mask, so the edit takes free text up to maxLength. The balance edits
// pass "" and accept any 8 characters. The width is a fixed pixel count, not derived from the
// font.
TMaskEdit* maskEdit(QWidget* parent, const char* name, const char* mask, int maxLength, int width) {
    auto* e = make<TMaskEdit>(parent, name);
    if (*mask) e->setEditMask(QString::fromLatin1(mask));
    e->setMaxLength(maxLength);
    e->setFixedWidth(width);
    return e;
}

// Caption left, control right; the caption column takes the spare width.
void addRow(QGridLayout* grid, QLabel* label, QWidget* control) {
    // Each call appends below the last row in use, so rows appear in the order the constructor
    // adds them.
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0);
    grid->addWidget(control, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

// Spans both columns, for check boxes, nested boxes and long texts that need no control beside
// them.
void addWide(QGridLayout* grid, QWidget* w) {
    grid->addWidget(w, grid->rowCount(), 0, 1, 2);
}

// The layout is installed on the box itself, and each group box gets exactly one. The constructor
// reuses its local grid pointer for each new box.
QGridLayout* gridOf(QGroupBox* box) {
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 6, 8, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(5);
    grid->setColumnStretch(0, 1);
    return grid;
}

// Operator presets of the balance request: USSD command and the key word in front of the figure.
struct BalancePreset {
    // The radio button's object name. It is given at creation and again when connecting, so both
    // must use this same table entry.
    const char* button;
    QString name, command, keyWord;
};
// The table is built on the first call. i must be 0 to 3, because nothing checks the bound. The
// third preset has an empty key word, so applying it clears that edit.
const BalancePreset& balancePreset(int i) {
    static const BalancePreset presets[4] = {
        {"RadioButton1", QStringLiteral("МТС"), QStringLiteral("*100#"), QStringLiteral("Баланс:")},
        {"RadioButton2", QStringLiteral("Билайн"), QStringLiteral("*102#"), QStringLiteral("Баланс ")},
        {"RadioButton3", QStringLiteral("Мегафон"), QStringLiteral("*100#"), QString()},
        {"RadioButton4", QStringLiteral("Теле 2"), QStringLiteral("*105#"), QStringLiteral("OCTATOK ")},
    };
    return presets[i];
}

// Looked up in the general field group on every call. Its number rule is what
// EditModBusAddressExit applies to the typed address.
const Field& modBusAddress() {
    return layout::general().at("ModBusAddress");
}

} // namespace

// Static text, shown in the right column's warning label by CheckBoxSysPasswordClick.
QString GeneralPage::sysPasswordWarning() {
    return QStringLiteral(
        "Административный пароль необходим для использования расширенного набора команд через SMS "
        "и защищает конфигурацию контроллера от чтения и записи. "
        "Этот пароль не сохраняется в файле конфигурации его нужно будет вводить при каждом запуске "
        "программы.");
}

// The columns stretch 5:6, so of any extra width the left gets 5/11 and the right 6/11.
GeneralPage::GeneralPage(PageHost& h) : TPage(h, nav::PageKind::General) {
    auto* columns = new QHBoxLayout();
    columns->setSpacing(8);
    contentLayout->addLayout(columns);
    auto* left = new QVBoxLayout();
    auto* right = new QVBoxLayout();
    columns->addLayout(left, 5);
    columns->addLayout(right, 6);

    // Passwords and who may control the controller
    auto* access = makeGroupBox(content, "GroupBox6", QStringLiteral(" Доступ и управление "));
    QGridLayout* g = gridOf(access);
    auto* usePassword =
        makeCheckBox(access, "CheckBoxSysPassword", QStringLiteral("Использовать административный пароль"));
    addWide(g, usePassword);
    addRow(g,
           makeWrappedLabel(access, "Label84",
                            QStringLiteral("Административный пароль и пароль защиты конфигурации")),
           maskEdit(access, "MaskEditSysPassword", "aaaaaaaa;1; ", 8, 84));
    addRow(g, makeWrappedLabel(access, "Label72", QStringLiteral("PIN код")),
           maskEdit(access, "MaskEditPIN", "99999999;1; ", 8, 84));
    addRow(g, makeWrappedLabel(access, "Label73", QStringLiteral("Пароль доступа для DTMF управления")),
           maskEdit(access, "MaskEditDTMFPass", "9999;1; ", 4, 84));
    addRow(g, makeWrappedLabel(access, "Label70", QStringLiteral("Пароль доступа для SMS управления")),
           maskEdit(access, "MaskEditPassword", "aaaaaaaa;1; ", 8, 84));
    addRow(g, makeWrappedLabel(access, "Label8", QStringLiteral("Номер телефона SMS центра")),
           maskEdit(access, "MaskEditSMSCA", "#99999999999999;1; ", 15, 120));
    addWide(g, makeCheckBox(access, "CheckBoxDTMFControlOnlyList",
                            QStringLiteral("DTMF управление только с телефонов из списка")));
    addWide(g, makeCheckBox(access, "CheckBoxControlOnlyList",
                            QStringLiteral("SMS управление только с телефонов из списка")));
    addWide(
        g, makeCheckBox(access, "CheckBoxACK", QStringLiteral("Всегда подтверждать выполнение SMS команды")));
    addRow(g,
           makeWrappedLabel(
               access, "Label131",
               QStringLiteral(
                   "SMS команды полученные позднее указанного времени, с момента отправки, не выполнять")),
           makeComboBox(access, "ComboBoxOutdatedMsgTime", {}));
    left->addWidget(access);
    left->addStretch(1);

    // Voice reporting: how the connections take turns
    auto* dialling = makeGroupBox(content, "GroupBox12", QStringLiteral(" Порядок дозвона "));
    g = gridOf(dialling);
    addRow(g,
           makeWrappedLabel(dialling, "Label128",
                            QStringLiteral("Принцип чередования соединений при голосовом оповещении")),
           makeComboBox(dialling, "ComboBoxDialPriority", items::dialPriority()));
    addRow(
        g,
        makeWrappedLabel(dialling, "Label129",
                         QStringLiteral("Пауза между окончанием одного соединения и началом нового, Сек.")),
        makeComboBox(dialling, "ComboBoxCall2CallPauseX10S", items::call2CallPause()));
    // Not shown; they still carry their fields through every load and store.
    auto* protocolLabel =
        makeWrappedLabel(dialling, "LabelDATAProtocol", QStringLiteral("Протокол передачи данных"));
    auto* protocol = makeComboBox(dialling, "ComboBoxDATAProtocol", items::dataProtocol());
    addRow(g, protocolLabel, protocol);
    auto* modBusLabel =
        makeWrappedLabel(dialling, "LabelModBusAddress", QStringLiteral("Адрес устройства в сети Modbus"));
    auto* modBus = makeEdit(dialling, "EditModBusAddress", 3);
    modBus->setFixedWidth(40);
    addRow(g, modBusLabel, modBus);
    // Hidden widgets take no space in a grid, so these rows collapse while the controls stay in
    // place for the field binding.
    for (QWidget* w : std::initializer_list<QWidget*>{protocolLabel, protocol, modBusLabel, modBus})
        w->hide();

    // Balance monitoring by USSD request
    auto* balance = makeGroupBox(content, "GroupBox13", QStringLiteral(" Контроль баланса "));
    g = gridOf(balance);
    addRow(g, makeWrappedLabel(balance, "Label49", QStringLiteral("USSD команда запроса")),
           maskEdit(balance, "MaskEditBalansReqCMD", "", 8, 84));
    addRow(g,
           makeWrappedLabel(balance, "Label50",
                            QStringLiteral("Ключевое слово для идентификации сообщения о балансе")),
           maskEdit(balance, "MaskEditBalansIdWord", "", 8, 84));
    // Five characters fit the largest value in the caption, 65535.
    auto* minVal = makeEdit(balance, "EditBalansMinVal", 5);
    minVal->setFixedWidth(84);
    addRow(
        g,
        makeWrappedLabel(balance, "Label41",
                         QStringLiteral("Формировать оповещение при значении равном или меньше (0 - 65535)")),
        minVal);
    // Three characters fit the largest period, 255.
    auto* period = makeEdit(balance, "EditReqPeriodH", 3);
    period->setFixedWidth(84);
    addRow(g,
           makeWrappedLabel(balance, "Label42",
                            QStringLiteral("Период запроса информации о балансе в часах (0 - 255)")),
           period);
    auto* presets = makeGroupBox(balance, "GroupBox16", QStringLiteral(" Предустановленные шаблоны "));
    auto* presetRow = new QHBoxLayout(presets);
    presetRow->setContentsMargins(8, 4, 8, 6);
    // Buttons take their object names and captions from the preset table, in preset order 0 to 3.
    for (int i = 0; i < 4; ++i)
        presetRow->addWidget(make<QRadioButton>(presets, balancePreset(i).button, balancePreset(i).name));
    presetRow->addStretch(1);
    addWide(g, presets);
    addWide(g, makeWrappedLabel(
                   balance, "StaticText1",
                   QStringLiteral("Контроллер периодически отправляет USSD команду запроса и ищет в ответе "
                                  "оператора ключевое слово, за которым следует сумма на счёте. "
                                  "Ключевое слово - это ближайшие восемь символов слева от числового "
                                  "значения баланса.")));
    right->addWidget(balance);
    // Why the administrative password matters; the left column has no room left for it.
    auto* warning = makeWrappedLabel(content, "LabelSharedParWarningMsg", QString());
    warning->setStyleSheet(QStringLiteral("color: #800000"));
    warning->hide(); // until there is something to say
    right->addWidget(warning);
    right->addStretch(1);
    // The dialling order under both columns: its list's items are long and shown whole.
    contentLayout->addWidget(dialling);
    contentLayout->addStretch(1);

    connect(usePassword, &QCheckBox::clicked, this, &GeneralPage::CheckBoxSysPasswordClick);
    // The lambda captures i by value, so each button applies its own preset. Only user clicks emit
    // clicked, not programmatic checks.
    for (int i = 0; i < 4; ++i)
        connect(ctl<QRadioButton>(balancePreset(i).button), &QRadioButton::clicked, this,
                [this, i] { applyBalancePreset(i); });
    connect(modBus, &QLineEdit::editingFinished, this, &GeneralPage::EditModBusAddressExit);

    CheckBoxSysPasswordClick(); // the password edit starts off, as the box does
}

// The edit and its caption follow the box's state. The warning is only ever shown here, never
// hidden, so once shown it stays until the page is rebuilt.
void GeneralPage::CheckBoxSysPasswordClick() {
    const bool use = ctl<QCheckBox>("CheckBoxSysPassword")->isChecked();
    ctl<QWidget>("MaskEditSysPassword")->setEnabled(use);
    ctl<QWidget>("Label84")->setEnabled(use);
    // Unticking keeps the explanation in view; it still says why the password matters.
    if (use) {
        auto* warning = ctl<QLabel>("LabelSharedParWarningMsg");
        warning->setText(sysPasswordWarning());
        warning->show();
    }
}

void GeneralPage::applyBalancePreset(int preset) {
    // Both edits are overwritten, so a preset with an empty key word leaves that edit empty.
    ctl<QLineEdit>("MaskEditBalansReqCMD")->setText(balancePreset(preset).command);
    ctl<QLineEdit>("MaskEditBalansIdWord")->setText(balancePreset(preset).keyWord);
}

void GeneralPage::EditModBusAddressExit() {
    auto* edit = ctl<QLineEdit>("EditModBusAddress");
    // typed is empty when the trimmed text does not parse as a decimal. The number rule still
    // yields an address from it.
    const auto typed = parseDecimal(edit->text().trimmed());
    const std::uint64_t address = applyNumberRule(typed, modBusAddress());
    // The edit is rewritten only when nothing parsed or the rule changed the value. A typed value
    // that already satisfies the rule is left as the user entered it.
    if (!typed || *typed != static_cast<std::int64_t>(address)) edit->setText(QString::number(address));
}

void GeneralPage::fillLists() {
    // Only the list created empty needs filling here. The others received their items when they
    // were made.
    fillList("ComboBoxOutdatedMsgTime", items::outdatedMsgTime());
}

void GeneralPage::load(int) {
    // The node is ignored because the general group has one record, index 0.
    CheckBoxSysPasswordClick();
    loadFields(layout::general(), 0, host.store(), panel());
}

void GeneralPage::store(int) {
    // The administrative password is kept only while the user says it is used.
    if (!ctl<QCheckBox>("CheckBoxSysPassword")->isChecked()) ctl<QLineEdit>("MaskEditSysPassword")->clear();
    // Refreshes the edit's enabled state to match the box after the possible clear.
    CheckBoxSysPasswordClick();
    // Writes record 0, so an unused password is stored as the cleared edit's empty text.
    storeFields(layout::general(), 0, host.store(), panel());
}
