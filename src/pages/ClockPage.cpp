/*
 * Builds the clock page. The constructor lays out an empty scheduler group box and a clock group
 * box with a time-zone list. BuildSchedulerGrid later fills the scheduler box with a grid of 14
 * columns and 9 rows (a heading row plus 8 task rows) holding check boxes and two lists per row.
 * ComboBoxActionGrChange, connected to each row's action list, shows that row's second list only
 * for some actions. BuildSchedulerGrid must run after the constructor, because it finds GroupBox3
 * by name and adds to that box's layout, and the handler needs StringGrid3 to exist.
 */
#include "pages/ClockPage.h"

#include "pages/ItemLists.h"
#include "window/TStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QVBoxLayout>

ClockPage::ClockPage(TForm1& f) : TPage(f, "Panel2", "Label5") {
    auto* scheduler = makeGroupBox(content, "GroupBox3", QStringLiteral(" Планировщик задач "));
    // The layout is not kept here; BuildSchedulerGrid reaches it through box->layout(), which
    // would be null without this line.
    new QVBoxLayout(scheduler);
    contentLayout->addWidget(scheduler);

    auto* clock = makeGroupBox(content, "GroupBox8", QStringLiteral(" Текущее время и дата "));
    auto* form = new QFormLayout(clock);
    form->addRow(makeLabel(clock, "Label130", QStringLiteral("Часовой пояс")),
                 makeComboBox(clock, "ComboBoxTimeZone", {}));
    contentLayout->addWidget(clock);
    contentLayout->addStretch(1);
}

void ClockPage::BuildSchedulerGrid() {
    auto* box = ctl<QGroupBox>("GroupBox3");
    // Columns come first, as setCell(c, r) below shows: 14 columns, with row 0 for headings and
    // rows 1..8 for the tasks.
    StringGrid3 = new TStringGrid(14, 9, box);
    StringGrid3->setObjectName(QStringLiteral("StringGrid3"));
    QFont bold = StringGrid3->font();
    bold.setBold(true);
    StringGrid3->setFont(bold);
    StringGrid3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid3->setDataRowHeight(22);
    StringGrid3->setHeaderHeight(22);
    StringGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);

    const QStringList headings = {QStringLiteral(" №"), QString(),          QStringLiteral("Время"),
                                  QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"),
                                  QStringLiteral("Чт"), QStringLiteral("Пт"), QStringLiteral("Сб"),
                                  QStringLiteral("Вс"), QStringLiteral("Тест"), QStringLiteral("Инфо"),
                                  QStringLiteral("                Действие"), QStringLiteral("  Доп. параметр")};
    // The widths add up to 611, so the grid below is 611 plus two frame widths wide.
    const int widths[14] = {25, 20, 46, 20, 20, 20, 20, 20, 20, 20, 40, 40, 180, 120};
    for (int c = 0; c < 14; ++c) {
        StringGrid3->setCell(c, 0, headings[c]);
        StringGrid3->setColWidth(c, widths[c]);
    }
    for (int r = 1; r <= 8; ++r) {
        StringGrid3->setCell(0, r, QStringLiteral(" ") + QString::number(r));
        // Column 0 holds the row number and column 2 stays a plain cell; columns 12 and 13 get the
        // lists. The wider columns 10 and 11 (40 px) get a 14 px margin, and the others 4 px.
        for (int c : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
            auto* check = new QCheckBox();
            check->setObjectName(QStringLiteral("StringGrid3Check%1_%2").arg(c).arg(r));
            check->setStyleSheet(QStringLiteral("margin-left:%1px").arg(c >= 10 ? 14 : 4));
            StringGrid3->setObject(c, r, check);
        }
        auto* action = new QComboBox();
        action->setObjectName(QStringLiteral("ComboBoxActionGr%1").arg(r));
        action->addItems(qrx::items::schedulerActions());
        // The row number travels with the list, so the shared handler can find the matching
        // reaction list in column 13.
        action->setProperty("tag", r);
        StringGrid3->setObject(12, r, action);
        auto* reaction = new QComboBox();
        reaction->setObjectName(QStringLiteral("ComboBoxParamGr%1").arg(r));
        reaction->addItems(qrx::items::reactionCodes());
        StringGrid3->setObject(13, r, reaction);
        reaction->hide(); // after placing it: the grid shows the controls it is given
        // activated fires on the user's choice, not on setCurrentIndex, so an index set from code
        // leaves the reaction list's visibility as it was.
        connect(action, &QComboBox::activated, this, [this, action] { ComboBoxActionGrChange(action); });
    }
    int width = 2 * StringGrid3->frameWidth();
    for (int c = 0; c < 14; ++c) width += widths[c];
    // Scroll bars are off, so the fixed height must hold the 22 px heading and 8 rows of 22 px:
    // 198 plus two frame widths.
    StringGrid3->setFixedSize(width, 22 + 8 * 22 + 2 * StringGrid3->frameWidth());
    box->layout()->addWidget(StringGrid3);
}

void ClockPage::ComboBoxActionGrChange(QComboBox* actionList) {
    const int row = actionList->property("tag").toInt();
    auto* reaction = static_cast<QComboBox*>(StringGrid3->object(13, row));
    const int index = actionList->currentIndex();
    // Indices 3 through 9 are included. Index 5 shows the list and keeps its selection; index 2
    // hides it.
    const bool relayOrOutput = index >= 3 && index <= 9;
    reaction->setVisible(relayOrOutput);
    // A hidden list goes back to its first item, so it keeps no earlier reaction.
    if (!relayOrOutput) reaction->setCurrentIndex(0);
}
