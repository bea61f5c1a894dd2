#include "window/pages/ArmInPage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "store/Text.h"
#include "window/Binding.h"
#include "window/KeyCapture.h"
#include "window/TStringGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>
#include <optional>

using namespace qrx;
using namespace keytable;

namespace {

const int DelayARMMax = static_cast<int>(layout::perimeters().at("DelayARM").range.max);
constexpr int RestrictedArmBoxes = 16; // inputs 9..16 belong to larger models: hidden, never stored
constexpr int RestrictedArmColumns = 8;
constexpr int MaxKeyProfile = 8;
constexpr int CodeBytes = 8;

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
        if (digit < 0) return std::nullopt;
        if (v >> 60) return std::nullopt; // one more digit would not fit
        v = v << 4 | static_cast<std::uint64_t>(digit);
    }
    return v;
}

// A key code as it may be typed: hexadecimal digits, after the blanks of a free row (which the mask trims).
// Any other character would make the whole code unreadable, and the row would lose its key on the next store.
bool typeableCode(const QString& text) {
    static const QRegularExpression code(QStringLiteral("^ *[0-9A-F]*$"));
    return code.match(text).hasMatch();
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

// Two sheets: the input's settings with what each mode change does, and the key table. Side by side they
// would not fit the page at the window's size.
ArmInPage::ArmInPage(PageHost& h) : TPage(h, nav::PageKind::ArmIn) {
    tabs_ = make<QTabWidget>(content, "PageControlArmIn");
    contentLayout->addWidget(tabs_, 1);
    auto* settings = make<QWidget>(tabs_, "TabSheetArmInSettings");
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(4, 6, 4, 4);
    settingsLayout->setSpacing(6);
    tabs_->addTab(settings, QStringLiteral("Настройки входа"));
    keySheet_ = make<QWidget>(tabs_, "TabSheetKeys");
    tabs_->addTab(keySheet_, QStringLiteral("Ключи TouchMemory"));
    buildModeGroups(settings);
    buildTransitionGroups(settings);
    settingsLayout->addStretch(1);
    buildKeyArea(keySheet_);
}

// A list exactly as wide as its longest item.
QComboBox* ArmInPage::fittedList(QWidget* parent, const QByteArray& name, const QStringList& items) {
    QComboBox* c = makeComboBox(parent, name.constData(), items);
    c->setFixedWidth(c->sizeHint().width());
    return c;
}

// The input's mode and arming delay, and the inputs watched in mode ЗАЩИТА.
void ArmInPage::buildModeGroups(QWidget* sheet) {
    const FieldGroup& g = layout::perimeters();
    auto* mode = makeGroupBox(sheet, "GroupBoxArmInMode", QStringLiteral(" Режим входа "));
    auto* modeRow = new QHBoxLayout(mode);
    modeRow->setContentsMargins(8, 4, 8, 6);
    modeRow->setSpacing(10);
    modeRow->addWidget(fittedList(mode, controlOf(g, "ArmInMode"), items::armInMode()));
    modeRow->addWidget(
        makeWrappedLabel(mode, "LabelDelayARM",
                         QStringLiteral("Задержка взвода после поступления активного уровня, С")),
        1);
    upDownDelay_ = make<QSpinBox>(mode, controlOf(g, "DelayARM").constData());
    upDownDelay_->setRange(0, DelayARMMax);
    upDownDelay_->setFixedWidth(upDownDelay_->fontMetrics().horizontalAdvance(QStringLiteral("2400")) + 28);
    auto* delayEdit = upDownDelay_->findChild<QLineEdit*>();
    delayEdit->setObjectName(QStringLiteral("EditDelayARM"));
    connect(delayEdit, &QLineEdit::textChanged, this, [this] { EditDelayARMChange(); });
    modeRow->addWidget(upDownDelay_);
    sheet->layout()->addWidget(mode);

    auto* restricted = makeGroupBox(sheet, "GroupBoxProtectModeLink",
                                    QStringLiteral(" В режиме ЗАЩИТА контролируются следующие входы "));
    auto* boxes = new QGridLayout(restricted);
    boxes->setContentsMargins(8, 4, 8, 6);
    boxes->setHorizontalSpacing(14);
    boxes->setVerticalSpacing(4);
    for (int k = 1; k <= RestrictedArmBoxes; ++k) {
        auto* box =
            makeCheckBox(restricted, qPrintable(restrictedArmBoxName(k)), QStringLiteral("Вх. %1").arg(k));
        box->setVisible(k <= layout::EditedInputs);
        boxes->addWidget(box, (k - 1) / RestrictedArmColumns, (k - 1) % RestrictedArmColumns);
    }
    boxes->setColumnStretch(RestrictedArmColumns, 1);
    restricted->hide(); // shown when the page is entered
    sheet->layout()->addWidget(restricted);
}

// What every relay and output does, and which profile applies, at each of the four mode changes: four
// groups in two rows, each with its seven lists in two columns and the profile list under them.
void ArmInPage::buildTransitionGroups(QWidget* sheet) {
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
    constexpr int RowsPerColumn = 4;
    const QStringList outputs = items::outputIndexes();
    auto* all = new QGridLayout();
    all->setSpacing(4);
    static_cast<QVBoxLayout*>(sheet->layout())->addLayout(all);
    int index = 0;
    for (const auto& group : groups) {
        auto* box = makeGroupBox(sheet, group.groupName, QString::fromUtf8(group.caption));
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(6, 4, 6, 6);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(2);
        grid->setColumnMinimumWidth(2, 4); // between the two columns of lists
        for (int o = 0; o < layout::OutputCount; ++o) {
            const std::string field = group.reactions + std::to_string(o + 1);
            const int row = o % RowsPerColumn, column = 3 * (o / RowsPerColumn);
            grid->addWidget(makeLabel(box, ("Label" + field).c_str(), outputs[o]), row, column);
            grid->addWidget(fittedList(box, controlOf(g, field.c_str()), items::reactionCodes()), row,
                            column + 1);
        }
        grid->addWidget(fittedList(box, controlOf(g, group.profile), items::profileActions()), RowsPerColumn,
                        0, 1, 5, Qt::AlignLeft);
        all->addWidget(box, index / 2, index % 2);
        ++index;
    }
    all->setColumnStretch(2, 1);
    component<QGroupBox>(sheet, "GroupBox43")->hide(); // shown when the page is entered
}

// The key table (placed here by BuildKeyTable) and, beside it, what became of the last key presented.
void ArmInPage::buildKeyArea(QWidget* sheet) {
    auto* row = new QHBoxLayout(sheet);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(10);
    auto* message = makeWrappedLabel(sheet, "LabelTouchActionDiscription", QString());
    message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(message, 1);
}

void ArmInPage::BuildKeyTable() {
    KeyGrid = new TStringGrid(6, Rows + 1, keySheet_);
    KeyGrid->setObjectName(QStringLiteral("StringGrid1"));
    KeyGrid->setHeaderHeight(20);
    KeyGrid->setDataRowHeight(20);
    KeyGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeyGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QStringList headings = {QStringLiteral("№"),
                                  QStringLiteral("Код ключа TOUCH"),
                                  QStringLiteral("Имя пользователя"),
                                  QStringLiteral(" О"),
                                  QStringLiteral(" Н"),
                                  QStringLiteral("Проф.")};
    for (int c = 0; c < 6; ++c)
        KeyGrid->setCell(c, 0, headings[c]);
    const int gridWidth = 430;
    // Slightly wider than the classic 20 and 35 pixels so that "32" and "Проф." show whole in this font.
    const int numberWidth = 26, flagWidth = 22, profileWidth = 40;
    KeyGrid->setColWidth(ColNumber, numberWidth);
    KeyGrid->setColWidth(ColArm, flagWidth);
    KeyGrid->setColWidth(ColDisarm, flagWidth);
    KeyGrid->setColWidth(ColProfile, profileWidth);
    const int w = gridWidth - (numberWidth + 2 * flagWidth + profileWidth);
    KeyGrid->setColWidth(ColCode, w / 2 - 12);
    KeyGrid->setColWidth(ColName, w / 2 - 12);
    for (int r = 1; r <= Rows; ++r) {
        KeyGrid->setCell(ColNumber, r, QStringLiteral(" ") + QString::number(r));
        for (int c : {ColArm, ColDisarm}) {
            // The box is clicked; its cell is never typed into. The box lives on the sheet, over its cell,
            // and belongs to the cell so that it follows its key when rows are dragged.
            auto* cell = new QTableWidgetItem();
            cell->setFlags(Qt::ItemIsEnabled);
            KeyGrid->setItem(r - 1, c, cell);
            auto* check = new QCheckBox(keySheet_);
            check->setObjectName(QStringLiteral("StringGrid1Check%1_%2").arg(c).arg(r));
            check->setAutoFillBackground(true);
            check->setPalette(KeyGrid->viewport()->palette());
            check->setBackgroundRole(QPalette::Base);
            KeyGrid->setOuterObject(c, r, check);
        }
    }
    KeyGrid->setFixedWidth(gridWidth);
    static_cast<QHBoxLayout*>(keySheet_->layout())->insertWidget(0, KeyGrid);
    KeyGrid->setRowMoving(true);
    KeyGrid->GetEditMask = [this](int col, int row) { return keyGridEditMask(col, row); };
    KeyGrid->AcceptsTypedText = [](int col, int, const QString& text) {
        return col != ColCode || typeableCode(text);
    };
    KeyGrid->SelectCell = [this](int col, int row) { keyGridSelectCell(col, row); };
    KeyGrid->RowMoved = [this](int from, int to) { keyGridRowMoved(from, to); };
    connect(KeyGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { keyGridTopLeftChanged(); });
    KeyGrid->installEventFilter(this);
    gridViewport_ = KeyGrid->viewport();
    KeyGrid->viewport()->installEventFilter(this);
    keyGridSelectCell(ColCode, 1);
}

QString ArmInPage::keyGridEditMask(int col, int) const {
    switch (col) {
    case ColCode:
        return QStringLiteral("!>aaaaaaaaaaaaaaaa;1; ");
    case ColName:
        return QStringLiteral("aaaaaaaaaaaaaaaa;0; ");
    case ColProfile:
        return QStringLiteral("9;0; ");
    default:
        return {};
    }
}

void ArmInPage::keyGridSelectCell(int col, int) {
    const bool edited = col == ColCode || col == ColName || col == ColProfile;
    KeyGrid->setEditing(edited);
    // The focused cell is highlighted only where it can be typed into.
    KeyGrid->setSelectionMode(edited ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
}

void ArmInPage::keyGridRowMoved(int, int) {
    for (int r = 1; r <= Rows; ++r)
        KeyGrid->setCell(ColNumber, r, QString::number(r));
    keyGridTopLeftChanged();
}

void ArmInPage::keyGridTopLeftChanged() {
    const int top = KeyGrid->topRow(), shown = KeyGrid->visibleRowCount();
    for (int col : {ColArm, ColDisarm})
        for (int r = 1; r <= Rows; ++r) {
            QWidget* box = KeyGrid->object(col, r);
            if (!box) continue;
            const bool visible = r >= top && r < top + shown;
            box->setVisible(visible);
            if (!visible) continue; // a hidden box keeps its last place
            const QRect cell = KeyGrid->visualRect(KeyGrid->model()->index(r - 1, col));
            const QPoint at = KeyGrid->viewport()->mapTo(keySheet_, cell.topLeft());
            box->setGeometry(at.x() + 5, at.y() + 4, cell.width() - 5, cell.height() - 4);
            box->raise();
        }
}

bool ArmInPage::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) &&
        (watched == KeyGrid || watched == gridViewport_))
        keyGridTopLeftChanged();
    return TPage::eventFilter(watched, event);
}

void ArmInPage::EditDelayARMChange() {
    const QString text = upDownDelay_->findChild<QLineEdit*>()->text().trimmed();
    const int v = static_cast<int>(std::clamp<std::int64_t>(parseDecimal(text).value_or(0), 0, DelayARMMax));
    if (v != upDownDelay_->value()) upDownDelay_->setValue(v);
}

void ArmInPage::KeyCapture(const QString& code) {
    tabs_->setCurrentWidget(keySheet_); // the installer sees where the key went
    ::KeyCapture(*KeyGrid, *ctl<QLabel>("LabelTouchActionDiscription"), host.texts(), code);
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
    KeyGrid->commitEditor();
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
    auto box = [this, row](int col) { return static_cast<QCheckBox*>(KeyGrid->object(col, row)); };
    int profile = 0;
    if (isEmptyCode(code)) {
        KeyGrid->setCell(ColCode, row, freeCode());
        KeyGrid->setCell(ColName, row, QString());
        box(ColArm)->setChecked(false);
        box(ColDisarm)->setChecked(false);
    } else {
        key[name.offset + name.size - 1] = 0; // a name without its terminating zero ends at 16 characters
        KeyGrid->setCell(ColCode, row, codeText(code));
        KeyGrid->setCell(ColName, row, readTextField(key + name.offset, name.size));
        box(ColArm)->setChecked(readBits(key, g.at("KeyArm")));
        box(ColDisarm)->setChecked(readBits(key, g.at("KeyDisarm")));
        profile = static_cast<int>(readBits(key, g.at("KeyProfile")));
    }
    KeyGrid->setCell(ColProfile, row, profile == 0 ? QStringLiteral("-") : QString::number(profile));
}

void ArmInPage::storeKey(int row) {
    const FieldGroup& g = layout::keys();
    std::uint8_t* key = host.store().data() + g.recordBase(row - 1);
    const std::uint64_t code =
        parseKeyCode(trimmedBlanks(KeyGrid->cell(ColCode, row), Trim::Both)).value_or(0);
    std::uint8_t* codeBytes = key + g.at("KeyCode").offset;
    for (int i = 0; i < CodeBytes; ++i)
        codeBytes[i] = static_cast<std::uint8_t>(code >> (8 * (CodeBytes - 1 - i)));
    const Field& name = g.at("KeyUserName");
    writeTextField(key + name.offset, name.size, KeyGrid->cell(ColName, row));
    auto checked = [this, row](int col) {
        return static_cast<QCheckBox*>(KeyGrid->object(col, row))->isChecked() ? 1u : 0u;
    };
    writeBits(key, g.at("KeyArm"), checked(ColArm));
    writeBits(key, g.at("KeyDisarm"), checked(ColDisarm));
    writeBits(key, g.at("KeyFlagsReserved"), 0);

    // A profile the cell cannot store (9..15, as a stored one may be) stores none: the controller knows
    // eight.
    const std::int64_t profile =
        parseDecimal(trimmedBlanks(KeyGrid->cell(ColProfile, row), Trim::Both)).value_or(0);
    writeBits(key, g.at("KeyProfile"),
              profile >= 1 && profile <= MaxKeyProfile ? static_cast<std::uint64_t>(profile) : 0);
}

void ArmInPage::showKeyTitles(bool keyOnReader) {
    for (const char* name : {"Label21", "Label163"}) {
        auto* title = panel()->findChild<QLabel*>(QString::fromLatin1(name));
        if (!title) continue;
        // Red behind the title while a key lies on the reader; otherwise the colour of the panel under it.
        title->setAutoFillBackground(keyOnReader);
        if (keyOnReader) {
            QPalette p = title->palette();
            p.setColor(QPalette::Window, QColor(255, 0, 0));
            title->setPalette(p);
        }
    }
}

void ArmInPage::showLoginRefused() {
    const QString text = QStringLiteral(
        "Взаимодействие запрещено без указания пароля, программа не сможет получить код ключа");
    for (const char* name : {"LabelTouchActionDiscription", "LabelPerimetersActionDiscription"})
        if (auto* label = panel()->findChild<QLabel*>(QString::fromLatin1(name))) label->setText(text);
}

void ArmInPage::showKey(const QString& code) {
    ctl<QLabel>("LabelTouchActionDiscription")->clear();
    showKeyTitles(true);
    KeyCapture(code);
}
