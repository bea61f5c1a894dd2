#include "window/pages/ArmInPage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "store/Text.h"
#include "window/Binding.h"
#include "window/KeyCapture.h"
#include "window/TStringGrid.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <algorithm>
#include <optional>

using namespace qrx;
using namespace keytable;

namespace {

constexpr int DelayARMMax = 240;
constexpr int RestrictedArmBoxes = 16; // inputs 9..16 belong to larger models: hidden, never stored
constexpr int RestrictedArmColumns = 4;
constexpr int MaxKeyProfile = 8;
constexpr int CodeBytes = 8;
constexpr int ListHeight = 20; // the lists of the four mode changes, packed to leave room for the key table

// Profile cells keep the profile they were loaded with while it is one the cell cannot store (9..15): the
// number stays in the cell and goes back unchanged unless the user types another one.
constexpr int LoadedProfileRole = Qt::UserRole + 1;

QByteArray controlOf(const FieldGroup& g, const char* field) {
    return QByteArray::fromStdString(g.at(field).control);
}

QString restrictedArmBoxName(int input) {
    return QStringLiteral("CheckBoxRestrArmMode%1").arg(input);
}

// A key code as typed: hexadecimal digits only, at most 64 bits; anything else is no code.
std::optional<std::uint64_t> parseKeyCode(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    std::uint64_t v = 0;
    for (QChar c : text) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0 || c.unicode() > 0x7F) return std::nullopt;
        if (v >> 60) return std::nullopt; // one more digit would not fit
        v = v << 4 | static_cast<std::uint64_t>(digit);
    }
    return v;
}

// The code's eight bytes, most significant first, as sixteen upper-case digits.
QString codeText(const std::uint8_t* code) {
    QString s;
    for (int i = 0; i < CodeBytes; ++i)
        s += QStringLiteral("%1").arg(code[i], 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

bool isEmptyCode(const std::uint8_t* code) {
    for (int i = 0; i < CodeBytes; ++i)
        if (code[i] != 0) return false;
    return true;
}

} // namespace

ArmInPage::ArmInPage(PageHost& h) : TPage(h, "PanelArmIn", "Label21") {
    buildModeGroups();
    buildTransitionGroups();
    buildKeyArea();
}

// The input's mode and arming delay, and the inputs watched in mode ЗАЩИТА.
void ArmInPage::buildModeGroups() {
    const FieldGroup& g = layout::perimeters();
    auto* row = new QHBoxLayout();
    row->setSpacing(4);
    contentLayout->addLayout(row);

    auto* mode = makeGroupBox(content, "GroupBoxArmInMode", QStringLiteral(" Режим входа "));
    auto* modeGrid = new QGridLayout(mode);
    modeGrid->setContentsMargins(6, 2, 6, 5);
    modeGrid->setHorizontalSpacing(6);
    modeGrid->setVerticalSpacing(4);
    modeGrid->addWidget(makeComboBox(mode, controlOf(g, "ArmInMode").constData(), items::armInMode()), 0, 0,
                        1, 2);
    auto* delayLabel = makeWrappedLabel(
        mode, "LabelDelayARM", QStringLiteral("Задержка взвода после поступления активного уровня, С"));
    modeGrid->addWidget(delayLabel, 1, 0);
    upDownDelay_ = make<QSpinBox>(mode, controlOf(g, "DelayARM").constData());
    upDownDelay_->setRange(0, DelayARMMax);
    upDownDelay_->setFixedWidth(upDownDelay_->fontMetrics().horizontalAdvance(QStringLiteral("2400")) + 28);
    auto* delayEdit = upDownDelay_->findChild<QLineEdit*>();
    delayEdit->setObjectName(QStringLiteral("EditDelayARM"));
    connect(delayEdit, &QLineEdit::textChanged, this, [this] { EditDelayARMChange(); });
    modeGrid->addWidget(upDownDelay_, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    modeGrid->setColumnStretch(0, 1);
    row->addWidget(mode);

    auto* restricted = makeGroupBox(content, "GroupBoxProtectModeLink",
                                    QStringLiteral(" В режиме ЗАЩИТА контролируются следующие входы "));
    auto* boxes = new QGridLayout(restricted);
    boxes->setContentsMargins(6, 2, 6, 5);
    boxes->setHorizontalSpacing(12);
    boxes->setVerticalSpacing(4);
    for (int k = 1; k <= RestrictedArmBoxes; ++k) {
        auto* box =
            makeCheckBox(restricted, qPrintable(restrictedArmBoxName(k)), QStringLiteral("Вх. %1").arg(k));
        box->setVisible(k <= layout::EditedInputs);
        boxes->addWidget(box, (k - 1) / RestrictedArmColumns, (k - 1) % RestrictedArmColumns);
    }
    boxes->setColumnStretch(RestrictedArmColumns, 1);
    boxes->setRowStretch(RestrictedArmBoxes / RestrictedArmColumns, 1);
    restricted->hide(); // shown when the page is entered
    row->addWidget(restricted, 1);
}

// What every relay and output does, and which profile applies, at each of the four mode changes. The four
// groups stand side by side with their rows level, so the relay and output captions of the first group name
// the rows of all four.
void ArmInPage::buildTransitionGroups() {
    const FieldGroup& g = layout::perimeters();
    const struct {
        const char* groupName;
        const char* caption;
        const char* reactions; // field name prefix of the seven reaction lists
        const char* profile;
    } groups[] = {
        {"GroupBoxArmToRele", "Переход в режим ОХРАНА ", "ArmToRele", "ArmToProfile"},
        {"GroupBoxDisarmToRele", " Переход в НАБЛЮДЕНИЕ ", "DisarmToRele", "DisarmToProfile"},
        {"GroupBoxCDtoRele", " Начат обратный отсчет ", "CDtoRele", "CDtoProfile"},
        {"GroupBox43", " Переход в режим ЗАЩИТА ", "RAtoRele", "RAtoProfile"},
    };
    const QStringList outputs = items::outputIndexes();
    auto* row = new QHBoxLayout();
    row->setSpacing(4);
    contentLayout->addLayout(row);
    auto list = [](QWidget* parent, const QByteArray& name, const QStringList& items) {
        QComboBox* c = makeComboBox(parent, name.constData(), items);
        c->setFixedHeight(ListHeight);
        return c;
    };
    bool first = true;
    for (const auto& group : groups) {
        auto* box = makeGroupBox(content, group.groupName, QString::fromUtf8(group.caption));
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(4, 2, 4, 4);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(1);
        const int listColumn = first ? 1 : 0;
        for (int o = 0; o < layout::OutputCount; ++o) {
            const std::string field = group.reactions + std::to_string(o + 1);
            if (first)
                grid->addWidget(
                    makeLabel(box, qPrintable(QStringLiteral("LabelArmInOut%1").arg(o + 1)), outputs[o]), o,
                    0);
            grid->addWidget(list(box, controlOf(g, field.c_str()), items::reactionCodes()), o, listColumn);
        }
        grid->addWidget(list(box, controlOf(g, group.profile), items::profileActions()), layout::OutputCount,
                        0, 1, listColumn + 1);
        row->addWidget(box);
        first = false;
    }
    row->addStretch(1);
    component<QGroupBox>(content, "GroupBox43")->hide(); // shown when the page is entered
}

// The key table (placed here by BuildKeyTable) and, beside it, what became of the last key presented.
void ArmInPage::buildKeyArea() {
    auto* area = make<QWidget>(content, "KeyTableArea");
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* message = makeWrappedLabel(area, "LabelTouchActionDiscription", QString());
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(message, 1);
    contentLayout->addWidget(area, 1);
}

void ArmInPage::BuildKeyTable() {
    auto* area = ctl<QWidget>("KeyTableArea");
    StringGrid1 = new TStringGrid(6, Rows + 1, area);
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
    const int gridWidth = 430;
    // Slightly wider than the classic 20 and 35 pixels so that "32" and "Проф." show whole in this font.
    const int numberWidth = 26, flagWidth = 22, profileWidth = 40;
    StringGrid1->setColWidth(ColNumber, numberWidth);
    StringGrid1->setColWidth(ColArm, flagWidth);
    StringGrid1->setColWidth(ColDisarm, flagWidth);
    StringGrid1->setColWidth(ColProfile, profileWidth);
    const int w = gridWidth - (numberWidth + 2 * flagWidth + profileWidth);
    StringGrid1->setColWidth(ColCode, w / 2 - 12);
    StringGrid1->setColWidth(ColName, w / 2 - 12);
    for (int r = 1; r <= Rows; ++r) {
        StringGrid1->setCell(ColNumber, r, QStringLiteral(" ") + QString::number(r));
        for (int c : {ColArm, ColDisarm}) {
            // The box is clicked; its cell is never typed into.
            auto* cell = new QTableWidgetItem();
            cell->setFlags(Qt::ItemIsEnabled);
            StringGrid1->setItem(r - 1, c, cell);
            auto* check = new QCheckBox();
            check->setObjectName(QStringLiteral("StringGrid1Check%1_%2").arg(c).arg(r));
            check->setStyleSheet(QStringLiteral("margin-left:4px"));
            StringGrid1->setObject(c, r, check);
        }
    }
    StringGrid1->setFixedWidth(gridWidth);
    static_cast<QHBoxLayout*>(area->layout())->insertWidget(0, StringGrid1);
}

void ArmInPage::EditDelayARMChange() {
    const QString text = upDownDelay_->findChild<QLineEdit*>()->text().trimmed();
    const int v = static_cast<int>(std::clamp<std::int64_t>(parseDecimal(text).value_or(0), 0, DelayARMMax));
    if (v != upDownDelay_->value()) upDownDelay_->setValue(v);
}

void ArmInPage::KeyCapture(const QString& code) {
    ::KeyCapture(*StringGrid1, *ctl<QLabel>("LabelTouchActionDiscription"), host.texts(), code);
}

void ArmInPage::prepare(int) {
    ctl<QGroupBox>("GroupBoxProtectModeLink")->show();
    ctl<QGroupBox>("GroupBox43")->show();
    ctl<QLabel>("LabelTouchActionDiscription")->clear();
}

void ArmInPage::load(int) {
    loadFields(layout::perimeters(), 0, host.store(), panel());
    const FieldGroup& in = layout::inputs();
    for (int k = 1; k <= layout::EditedInputs; ++k)
        ctl<QCheckBox>(qPrintable(restrictedArmBoxName(k)))
            ->setChecked(readBits(host.store().data() + in.recordBase(k - 1), in.at("RestrArmMode")));
    for (int row = 1; row <= Rows; ++row)
        loadKey(row);
}

void ArmInPage::store(int) {
    StringGrid1->commitEditor();
    storeFields(layout::perimeters(), 0, host.store(), panel());
    const FieldGroup& in = layout::inputs();
    for (int k = 1; k <= layout::EditedInputs; ++k)
        writeBits(host.store().data() + in.recordBase(k - 1), in.at("RestrArmMode"),
                  ctl<QCheckBox>(qPrintable(restrictedArmBoxName(k)))->isChecked() ? 1 : 0);
    for (int row = 1; row <= Rows; ++row)
        storeKey(row);
}

void ArmInPage::loadKey(int row) {
    const FieldGroup& g = layout::keys();
    std::uint8_t* key = host.store().data() + g.recordBase(row - 1);
    const std::uint8_t* code = key + g.at("KeyCode").offset;
    const Field& name = g.at("KeyUserName");
    auto box = [this, row](int col) { return static_cast<QCheckBox*>(StringGrid1->object(col, row)); };
    int profile = 0;
    if (isEmptyCode(code)) {
        StringGrid1->setCell(ColCode, row, freeCode());
        StringGrid1->setCell(ColName, row, QString());
        box(ColArm)->setChecked(false);
        box(ColDisarm)->setChecked(false);
    } else {
        key[name.offset + name.size - 1] = 0; // a name without its terminating zero ends at 16 characters
        StringGrid1->setCell(ColCode, row, codeText(code));
        StringGrid1->setCell(ColName, row, readTextField(key + name.offset, name.size));
        box(ColArm)->setChecked(readBits(key, g.at("KeyArm")));
        box(ColDisarm)->setChecked(readBits(key, g.at("KeyDisarm")));
        profile = static_cast<int>(readBits(key, g.at("KeyProfile")));
    }
    StringGrid1->setCell(ColProfile, row, profile == 0 ? QStringLiteral("-") : QString::number(profile));
    StringGrid1->item(row - 1, ColProfile)
        ->setData(LoadedProfileRole, profile > MaxKeyProfile ? QVariant(profile) : QVariant());
}

void ArmInPage::storeKey(int row) {
    const FieldGroup& g = layout::keys();
    std::uint8_t* key = host.store().data() + g.recordBase(row - 1);
    const std::uint64_t code =
        parseKeyCode(trimmedBlanks(StringGrid1->cell(ColCode, row), Trim::Both)).value_or(0);
    std::uint8_t* codeBytes = key + g.at("KeyCode").offset;
    for (int i = 0; i < CodeBytes; ++i)
        codeBytes[i] = static_cast<std::uint8_t>(code >> (8 * (CodeBytes - 1 - i)));
    const Field& name = g.at("KeyUserName");
    writeTextField(key + name.offset, name.size, StringGrid1->cell(ColName, row));
    auto checked = [this, row](int col) {
        return static_cast<QCheckBox*>(StringGrid1->object(col, row))->isChecked() ? 1u : 0u;
    };
    writeBits(key, g.at("KeyArm"), checked(ColArm));
    writeBits(key, g.at("KeyDisarm"), checked(ColDisarm));
    writeBits(key, g.at("KeyFlagsReserved"), 0);

    const QString profileText = trimmedBlanks(StringGrid1->cell(ColProfile, row), Trim::Both);
    const std::int64_t profile = parseDecimal(profileText).value_or(0);
    const QVariant loaded = StringGrid1->item(row - 1, ColProfile)->data(LoadedProfileRole);
    if (loaded.isValid() && profileText == QString::number(loaded.toInt())) return;
    writeBits(key, g.at("KeyProfile"),
              profile >= 1 && profile <= MaxKeyProfile ? static_cast<std::uint64_t>(profile) : 0);
}
