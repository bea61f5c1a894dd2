/*
 * Builds and runs the page that edits the controller's task scheduler, shows the controller's and
 * the PC's clocks, and picks which inputs and outputs an information message includes. The
 * constructor lays out the clock and message boxes and leaves the scheduler group empty; fillLists
 * builds the grid into it, with eight task rows that each carry check boxes and two lists. load
 * reads each task record from the host's byte store into its row through loadTask, and store
 * writes the rows back through storeTask after committing any open cell edit; the remaining fields
 * go through loadFields and storeFields with the clock group. Focus events on the controller-time
 * edit set a flag that makes showControllerTime leave the edit alone while it is being typed.
 */
#include "window/pages/ClockPage.h"

#include "layout/ImageLayout.h"
#include "layout/ItemLists.h"
#include "window/Binding.h"
#include "window/EditTracker.h"
#include "window/TMaskEdit.h"
#include "window/TStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

using namespace qrx;

namespace {

// Edit mask of the scheduler's time cells, handed to the grid through schedulerGridEditMask for
// data rows of the time column only.
const QString TimeCellMask = QStringLiteral("!99:99;1;-");
// Shared by both clock edits, whose equal fixed width is measured in the constructor.
const QString ClockMask = QStringLiteral("!99/99/99 99:99:99;1;-");

// Columns of the scheduler grid.
enum Column {
    // Grid column indices. Column 0 holds the row number and row 0 the headings, so task row r is
    // grid row r and record r-1.
    ColEnabled = 1,
    ColTime = 2,
    ColMonday = 3, // Monday .. Sunday in columns 3..9
    ColTest = 10,
    ColInfo = 11,
    ColAction = 12,
    ColReaction = 13,
};
// TaskDays holds one bit per day, bit d for column ColMonday + d, so Monday is bit 0.
constexpr int DayCount = 7;

using Actions = qrx::layout::SchedulerActions;
// Item indices in the action list. Items below FirstOutputItem are action codes themselves, items
// from FirstOutputItem up to FirstProfileItem pick an output, and items from FirstProfileItem pick
// a profile (see storeTask).
constexpr int FirstOutputItem = Actions::FirstOutputItem;
constexpr int FirstProfileItem = Actions::FirstProfileItem;

// The parsed parts, cast to unsigned when storeTask writes them.
struct TaskTime {
    std::int64_t hour = 0;
    std::int64_t minute = 0;
};

// A time cell reads "HH:MM"; each part that is not a number counts as 0. The mask edit leaves unfilled digit
// positions out ("7:05" for a single hour digit), so the separator, not the character position, divides the
// parts. A text without a separator is read by position: the hour around characters 3 to 5, the minute after
// the third character.
TaskTime parseTaskTime(const QString& text) {
    // Blanks around a part are trimmed before parsing, so "12:30" gives hour 12 and minute 30, and
    // " 7:05" gives 7 and 5.
    auto number = [](const QString& part) { return parseDecimal(part.trimmed()).value_or(0); };
    const int colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 0) return {number(text.left(colon)), number(text.mid(colon + 1))};
    return {number(QString(text).remove(2, 3)), number(text.mid(3))};
}

// Pads to at least two digits: 5 gives "05", while 123 stays "123".
QString twoDigits(std::uint64_t v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The reaction list of a task row. The grid shows every control laid over its cells whenever it lays them
// out, so the list itself remembers whether its action wants it shown.
class ReactionList : public QComboBox {
public:
    // Records the action's wish and applies it at once; every later show request is then checked
    // against it.
    void setWanted(bool wanted) {
        wanted_ = wanted;
        setVisible(wanted);
    }
    // Every show request, the grid's relayout included, passes through here and is combined with
    // wanted_, so an unwanted list stays hidden.
    void setVisible(bool visible) override { QComboBox::setVisible(visible && wanted_); }

private:
    // Starts true, so the list acts like a plain combo box until setWanted is called.
    bool wanted_ = true;
};

} // namespace

ClockPage::ClockPage(PageHost& h) : TPage(h, nav::PageKind::Clock) {
    auto* scheduler = makeGroupBox(content, "GroupBox3", QStringLiteral(" Планировщик задач "));
    // BuildSchedulerGrid later finds this layout through box->layout() and adds the grid to it.
    new QVBoxLayout(scheduler);
    contentLayout->addWidget(scheduler);

    auto* lower = new QHBoxLayout();
    lower->setSpacing(6);
    contentLayout->addLayout(lower);

    auto* clock = makeGroupBox(content, "GroupBox8", QStringLiteral(" Текущее время и дата "));
    // The clock fields show and take the controller's time, not its configuration.
    leaveOutOfEditCheck(clock);
    auto* clockGrid = new QGridLayout(clock);
    clockGrid->setHorizontalSpacing(6);
    auto* controllerTime = make<TMaskEdit>(clock, "MaskEditContrCurTime");
    controllerTime->setEditMask(ClockMask);
    // The page filters this edit's focus events to learn when the installer enters and leaves it
    // (see eventFilter).
    controllerTime->installEventFilter(this);
    // Read-only; only showPcTime writes it.
    auto* pcTime = pcTime_ = make<TMaskEdit>(clock, "MaskEditPCCurTime");
    pcTime->setEditMask(ClockMask);
    pcTime->setReadOnly(true);
    // Both edits get the same fixed width: the advance of a full date-time sample in the edit's
    // font, plus 16 pixels.
    const int timeWidth =
        controllerTime->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00 00:00:00")) + 16;
    controllerTime->setFixedWidth(timeWidth);
    pcTime->setFixedWidth(timeWidth);
    // The window connects the clock buttons to its commands.
    clockGrid->addWidget(makeLabel(clock, "Label16", QStringLiteral("Время контроллера")), 0, 0);
    clockGrid->addWidget(controllerTime, 0, 1);
    setClock_ = make<QPushButton>(clock, "Button2", QStringLiteral("Установить"));
    clockGrid->addWidget(setClock_, 0, 2);
    clockGrid->addWidget(makeLabel(clock, "Label28", QStringLiteral("Время компьютера")), 1, 0);
    clockGrid->addWidget(pcTime, 1, 1);
    syncClock_ = make<QPushButton>(clock, "Button3", QStringLiteral("Синхро."));
    clockGrid->addWidget(syncClock_, 1, 2);
    // The zone names are long: the list takes the box's whole width under its caption.
    clockGrid->addWidget(makeLabel(clock, "Label130", QStringLiteral("Часовой пояс")), 2, 0, 1, 3);
    clockGrid->addWidget(makeComboBox(clock, "ComboBoxTimeZone", {}), 3, 0, 1, 3);
    clockGrid->addWidget(makeCheckBox(clock, "CheckBoxDSTEnable",
                                      QStringLiteral("Автоматический переход на летнее время и обратно")),
                         4, 0, 1, 3);
    // Column 2 takes the spare width, so the label and edit columns keep their natural sizes.
    clockGrid->setColumnStretch(2, 1);
    lower->addWidget(clock, 1);

    auto* info =
        makeGroupBox(content, "GroupBoxInfoMsgContent", QStringLiteral(" Состав информационного сообщения "));
    auto* infoGrid = new QGridLayout(info);
    infoGrid->setHorizontalSpacing(8);
    // Boxes are laid four per row: input i goes to row (i-1)/4, column (i-1)%4, so input 6 lands
    // at row 1, column 1.
    constexpr int InfoColumns = 4;
    // Inputs 9..16 belong to larger models: they stay hidden and keep their bits.
    for (int i = 1; i <= 16; ++i) {
        auto* box = makeCheckBox(info, qPrintable(QStringLiteral("CheckBoxInfoIn%1").arg(i)),
                                 QStringLiteral("Вх. %1").arg(i));
        // Only inputs 1..4 show at first; prepare shows 5..8 later.
        box->setVisible(i <= 4);
        infoGrid->addWidget(box, (i - 1) / InfoColumns, (i - 1) % InfoColumns);
    }
    const QStringList outputs = {QStringLiteral("Р1"),    QStringLiteral("Р2"),    QStringLiteral("Вых.1"),
                                 QStringLiteral("Вых.2"), QStringLiteral("Вых.3"), QStringLiteral("Вых.4"),
                                 QStringLiteral("Вых.5")};
    // Outputs start at grid row 4, below the four input rows; output 5 lands at row 5, column 0.
    // Only the first four show until prepare.
    for (int i = 1; i <= 7; ++i) {
        auto* box = makeCheckBox(info, qPrintable(QStringLiteral("CheckBoxInfoR%1").arg(i)), outputs[i - 1]);
        box->setVisible(i <= 4);
        infoGrid->addWidget(box, 4 + (i - 1) / InfoColumns, (i - 1) % InfoColumns);
    }
    // Stretch in the empty fifth column keeps the boxes packed left, and row 6 absorbs the spare
    // height.
    infoGrid->setColumnStretch(InfoColumns, 1);
    infoGrid->setRowStretch(6, 1);
    lower->addWidget(info);
    contentLayout->addStretch(1);
}

// Finds GroupBox3 by name and adds the grid to its layout, so it needs the constructor to have
// run; fillLists calls it.
void ClockPage::BuildSchedulerGrid() {
    auto* box = ctl<QGroupBox>("GroupBox3");
    // 14 columns by 9 rows: row 0 holds the headings, rows 1..8 the tasks.
    SchedulerGrid = new TStringGrid(14, 9, box);
    SchedulerGrid->setObjectName(QStringLiteral("StringGrid3"));
    QFont bold = SchedulerGrid->font();
    bold.setBold(true);
    SchedulerGrid->setFont(bold);
    // Scroll bars stay off because the fixed size computed at the end fits every column and row.
    SchedulerGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SchedulerGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SchedulerGrid->setDataRowHeight(22);
    SchedulerGrid->setHeaderHeight(22);
    SchedulerGrid->GetEditMask = [this](int col, int row) { return schedulerGridEditMask(col, row); };
    // In-place editing is turned on only when a time cell is selected; every other cell stays
    // uneditable.
    SchedulerGrid->SelectCell = [this](int col, int) { SchedulerGrid->setEditing(col == ColTime); };

    const QStringList headings = {QStringLiteral(" №"),
                                  QString(),
                                  QStringLiteral("Время"),
                                  QStringLiteral("Пн"),
                                  QStringLiteral("Вт"),
                                  QStringLiteral("Ср"),
                                  QStringLiteral("Чт"),
                                  QStringLiteral("Пт"),
                                  QStringLiteral("Сб"),
                                  QStringLiteral("Вс"),
                                  QStringLiteral("Тест"),
                                  QStringLiteral("Инфо"),
                                  QStringLiteral("                Действие"),
                                  QStringLiteral("  Доп. параметр")};
    int widths[14] = {25, 20, 46, 20, 20, 20, 20, 20, 20, 20, 40, 40, 180, 120};
    // The grid's bold is for its own texts; its lists use the plain font, keep their widths where that font
    // allows, and grow to show their longest item whole.
    QFont plain = bold;
    plain.setBold(false);
    for (auto [column, items] : {std::pair{int(ColAction), qrx::items::schedulerActions()},
                                 std::pair{int(ColReaction), qrx::items::reactionCodes()}}) {
        // A throwaway list measures the width its items need in the plain font. The column keeps
        // its set width unless that is smaller than the hint plus 2, e.g. max(180, hint + 2) for
        // the action column.
        QComboBox probe;
        probe.setFont(plain);
        probe.setSizeAdjustPolicy(QComboBox::AdjustToContents);
        probe.addItems(items);
        widths[column] = std::max(widths[column], probe.sizeHint().width() + 2);
    }
    for (int c = 0; c < 14; ++c) {
        SchedulerGrid->setCell(c, 0, headings[c]);
        SchedulerGrid->setColWidth(c, widths[c]);
    }
    // Each task row gets a check box in the enable, day, test and info columns and the two lists
    // in the action and reaction columns.
    for (int r = 1; r <= 8; ++r) {
        SchedulerGrid->setCell(0, r, QStringLiteral(" ") + QString::number(r));
        for (int c : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
            auto* check = new QCheckBox();
            check->setObjectName(QStringLiteral("StringGrid3Check%1_%2").arg(c).arg(r));
            // Shifts the box further right in the 40-pixel test and info columns (14 pixels) than
            // in the 20-pixel ones (4 pixels).
            check->setStyleSheet(QStringLiteral("margin-left:%1px").arg(c >= 10 ? 14 : 4));
            SchedulerGrid->setObject(c, r, check);
        }
        auto* action = new QComboBox();
        action->setObjectName(QStringLiteral("ComboBoxActionGr%1").arg(r));
        action->setFont(plain);
        action->addItems(qrx::items::schedulerActions());
        // The row number travels with the list as its tag property; ComboBoxActionGrChange reads
        // it back to find that row's reaction list.
        action->setProperty("tag", r);
        SchedulerGrid->setObject(ColAction, r, action);
        // It must be a ReactionList, since ComboBoxActionGrChange reaches it through static_cast.
        auto* reaction = new ReactionList();
        reaction->setObjectName(QStringLiteral("ComboBoxParamGr%1").arg(r));
        reaction->setFont(plain);
        reaction->addItems(qrx::items::reactionCodes());
        SchedulerGrid->setObject(ColReaction, r, reaction);
        // Starts unwanted, so it stays hidden until an output action is chosen.
        reaction->setWanted(false);
        // activated fires only on a user's choice, not on setCurrentIndex, so loadTask calls
        // ComboBoxActionGrChange itself.
        connect(action, &QComboBox::activated, this, [this, action] { ComboBoxActionGrChange(action); });
    }
    // Width is the sum of the column widths plus both frame edges. Height is the header plus eight
    // 22-pixel rows plus both frame edges: 9 × 22 = 198 pixels before the frames.
    int width = 2 * SchedulerGrid->frameWidth();
    for (int c = 0; c < 14; ++c)
        width += widths[c];
    SchedulerGrid->setFixedSize(width, 22 + 8 * 22 + 2 * SchedulerGrid->frameWidth());
    box->layout()->addWidget(SchedulerGrid);
}

QString ClockPage::schedulerGridEditMask(int col, int row) const {
    // Row 0 gets no mask, even in the time column.
    return col == ColTime && row >= 1 ? TimeCellMask : QString();
}

// Only items in [FirstOutputItem, FirstProfileItem) show the reaction list. For any other item,
// and also when no item is selected (-1), the list is hidden and reset to item 0, so storeTask
// writes reaction 0 rather than a stale choice.
void ClockPage::ComboBoxActionGrChange(QComboBox* actionList) {
    const int row = actionList->property("tag").toInt();
    auto* reaction = static_cast<ReactionList*>(SchedulerGrid->object(ColReaction, row));
    const int index = actionList->currentIndex();
    const bool relayOrOutput = index >= FirstOutputItem && index < FirstProfileItem;
    reaction->setWanted(relayOrOutput);
    if (!relayOrOutput) reaction->setCurrentIndex(0);
}

void ClockPage::MaskEditContrCurTimeEnter() {
    // Sets the flag that showControllerTime checks and tells the host the edit is in use.
    timeEditing_ = true;
    host.setControllerTimeEditing(true);
}

void ClockPage::MaskEditContrCurTimeExit() {
    // The typed text reaches the host before the flag clears, so the host holds the installer's
    // time before live updates resume.
    host.setControllerTimeText(ctl<TMaskEdit>("MaskEditContrCurTime")->maskedText());
    timeEditing_ = false;
    host.setControllerTimeEditing(false);
}

bool ClockPage::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on the controller-time edit, matched here by name; every event
    // still passes on to TPage's filter.
    if (watched->objectName() == QLatin1String("MaskEditContrCurTime")) {
        if (event->type() == QEvent::FocusIn) MaskEditContrCurTimeEnter();
        // Switching to another window or opening a menu is no leaving the edit: the installer comes back
        // to the time being typed, and polling must not have overwritten it meanwhile.
        if (event->type() == QEvent::FocusOut) {
            // FocusOut events are QFocusEvents, which carry the reason.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                MaskEditContrCurTimeExit();
        }
    }
    return TPage::eventFilter(watched, event);
}

void ClockPage::fillLists() {
    BuildSchedulerGrid();
    // The time-zone list was created empty in the constructor and gets its items here.
    fillList("ComboBoxTimeZone", items::timeZones());
}

void ClockPage::prepare(int) {
    // Shows the message boxes the constructor left hidden: inputs 5..8 and outputs 5..7. The node
    // number is unused.
    for (int i = 5; i <= 8; ++i)
        ctl<QCheckBox>(qPrintable(QStringLiteral("CheckBoxInfoIn%1").arg(i)))->show();
    for (int i = 5; i <= 7; ++i)
        ctl<QCheckBox>(qPrintable(QStringLiteral("CheckBoxInfoR%1").arg(i)))->show();
}

void ClockPage::load(int) {
    // Each task row reads its own record. The clock options and message bits then load from the
    // clock group's record 0.
    for (int row = 1; row <= layout::SchedulerCount; ++row)
        loadTask(row);
    loadFields(layout::clock(), 0, host.store(), panel());
}

void ClockPage::store(int) {
    // Commits a time cell that is still being edited, so its text reaches storeTask.
    SchedulerGrid->commitEditor();
    for (int row = 1; row <= layout::SchedulerCount; ++row)
        storeTask(row);
    storeFields(layout::clock(), 0, host.store(), panel());
}

void ClockPage::loadTask(int row) {
    const FieldGroup& g = layout::scheduler();
    // Row r maps to record r-1 of the scheduler group; each field is read from the record's bytes
    // by its bit position.
    const std::uint8_t* entry = host.store().data() + g.recordBase(row - 1);
    auto check = [this, row](int col) { return static_cast<QCheckBox*>(SchedulerGrid->object(col, row)); };
    check(ColEnabled)->setChecked(readBits(entry, g.at("TaskEn")));
    SchedulerGrid->setCell(ColTime, row,
                           twoDigits(readBits(entry, g.at("TaskHour"))) + QLatin1Char(':') +
                               twoDigits(readBits(entry, g.at("TaskMinute"))));
    // Bit d ticks column ColMonday + d; days 0b0000101 ticks Monday and Wednesday.
    const std::uint64_t days = readBits(entry, g.at("TaskDays"));
    for (int d = 0; d < DayCount; ++d)
        check(ColMonday + d)->setChecked(days & (1u << d));
    check(ColTest)->setChecked(readBits(entry, g.at("TaskTest")));
    check(ColInfo)->setChecked(readBits(entry, g.at("TaskInfo")));

    const auto code = static_cast<int>(readBits(entry, g.at("TaskAction")));
    const auto param = static_cast<int>(readBits(entry, g.at("TaskParam")));
    // A code the list has no items for (5 and more) shows "Нет действия" and is stored back as code 0.
    const bool known = code <= Actions::Profile;
    const int actionItem = known ? qrx::layout::schedulerActionItem(entry) : 0;
    // A known output action shows TaskReaction in the reaction list, any other known action shows
    // TaskParam, and an unknown code shows item 0.
    const int reactionItem = !known ? 0
                             : code == Actions::Output
                                 ? static_cast<int>(readBits(entry, g.at("TaskReaction")))
                                 : param;
    // Items beyond a list's end leave it without a selection; storing then keeps the stored bytes.
    auto* action = static_cast<QComboBox*>(SchedulerGrid->object(ColAction, row));
    // setCurrentIndex does not emit activated, so the handler is called directly to show or hide
    // the reaction list. The reaction item is set only after that, so the handler's reset to 0
    // does not wipe it.
    action->setCurrentIndex(actionItem);
    ComboBoxActionGrChange(action);
    static_cast<QComboBox*>(SchedulerGrid->object(ColReaction, row))->setCurrentIndex(reactionItem);
}

void ClockPage::storeTask(int row) {
    const FieldGroup& g = layout::scheduler();
    // Enable, time, days, test and info are written for every row; which action fields are written
    // depends on the chosen action item.
    std::uint8_t* entry = host.store().data() + g.recordBase(row - 1);
    auto checked = [this, row](int col) {
        return static_cast<QCheckBox*>(SchedulerGrid->object(col, row))->isChecked() ? 1u : 0u;
    };
    writeBits(entry, g.at("TaskEn"), checked(ColEnabled));
    // The reserved bits are cleared on each store.
    writeBits(entry, g.at("TaskEnReserved"), 0);
    // "07:30" writes hour 7 and minute 30.
    const TaskTime time = parseTaskTime(SchedulerGrid->cell(ColTime, row));
    writeBits(entry, g.at("TaskHour"), static_cast<std::uint64_t>(time.hour));
    writeBits(entry, g.at("TaskMinute"), static_cast<std::uint64_t>(time.minute));
    // Monday and Sunday ticked give days = 1 | 1<<6 = 65.
    std::uint64_t days = 0;
    for (int d = 0; d < DayCount; ++d)
        days |= std::uint64_t(checked(ColMonday + d)) << d;
    writeBits(entry, g.at("TaskDays"), days);
    writeBits(entry, g.at("TaskTest"), checked(ColTest));
    writeBits(entry, g.at("TaskInfo"), checked(ColInfo));

    const int actionItem = static_cast<QComboBox*>(SchedulerGrid->object(ColAction, row))->currentIndex();
    const int reactionItem = static_cast<QComboBox*>(SchedulerGrid->object(ColReaction, row))->currentIndex();
    const Field& action = g.at("TaskAction");
    const Field& param = g.at("TaskParam");
    Field outputIndex = param; // the low nibble; the upper one is kept
    outputIndex.bits = 4;
    if (actionItem < 0) return;
    // A plain action stores its item as the code and the reaction item as the parameter: item 2
    // with reaction 3 writes action 2 and param 3.
    if (actionItem < FirstOutputItem) {
        writeBits(entry, action, static_cast<std::uint64_t>(actionItem));
        if (reactionItem >= 0) writeBits(entry, param, static_cast<std::uint64_t>(reactionItem));
    } else if (actionItem < FirstProfileItem) {
        writeBits(entry, action, Actions::Output);
        writeBits(entry, outputIndex, static_cast<std::uint64_t>(actionItem - FirstOutputItem));
        if (reactionItem >= 0)
            writeBits(entry, g.at("TaskReaction"), static_cast<std::uint64_t>(reactionItem));
    } else if (actionItem < FirstProfileItem + Actions::ProfileItems) {
        writeBits(entry, action, Actions::Profile);
        writeBits(entry, param, static_cast<std::uint64_t>(actionItem - FirstProfileItem));
    }
}

void ClockPage::showPcTime(const QString& text) {
    ctl<TMaskEdit>("MaskEditPCCurTime")->setText(text);
}

void ClockPage::showControllerTime(const QString& text) {
    // Skipped while timeEditing_ is set, so polling does not overwrite a time being typed.
    if (!timeEditing_) ctl<TMaskEdit>("MaskEditContrCurTime")->setText(text);
}
