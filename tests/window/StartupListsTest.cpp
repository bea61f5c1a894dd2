/*
 * Checks the lists and grids the window fills at start-up: the items of named combo boxes, the
 * scheduler grid with its check boxes and action lists, the key table, and the profile rows laid
 * out in two columns. It also checks that picking a relay or output action shows the reaction list
 * and that other actions hide and reset it. Controls are found by object name through the
 * fixture's ctl().
 */
#include "support/WindowFixture.h"

#include "window/TStringGrid.h"
#include "window/pages/ArmInPage.h"
#include "window/pages/ClockPage.h"
#include "window/pages/ProfilePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

class StartupLists : public WindowFixture {};

TEST_F(StartupLists, ComboBoxesHoldTheirRunTimeItems) {
    start();
    // One expectation: a combo box, its item count, and the text at one index.
    struct Row {
        const char* box;
        int count;
        int index;
        const char* item;
    };
    const Row rows[] = {
        {"ComboBoxOnLineTime", 62, 61, "61 Sec."},
        {"ComboBoxOnLineTime", 62, 1, "Задается DTMF упр."},
        {"ComboBoxDialTranspWaitTime", 16, 15, "16 Min."},
        {"ComboBoxSMSTranspWaitTime", 16, 0, "1 Min."},
        {"ComboBoxPowerSignAverTime", 8, 7, "256 Sec."},
        {"ComboBoxRecoveryTime", 8, 0, "2 Min."},
        {"ComboBoxDelayTime", 64, 63, "315 Sec."},
        {"ComboBoxOutdatedMsgTime", 16, 0, "---"},
        {"ComboBoxOutdatedMsgTime", 16, 15, "30 Min."},
        {"ComboBoxTimeZone", 26, 0, "(GMT-12:00)"},
        {"ComboBoxTimeZone", 26, 12, "(GMT) Время по Гринвичу: Дублин, Лондон"},
        {"ComboBoxTimeZone", 26, 13, "(GMT+1:00)"},
        {"ComboBoxTimeZone", 26, 15, "(GMT+3:00) Москва, Санкт-Петербург, Тула"},
        {"ComboBoxTimeZone", 26, 25, "(GMT+13:00)"},
        {"ComboBoxLang", 3, 2, "Tavrix"},
        {"ComboBoxTestOut", 7, 6, "Выход 5"},
        {"ComboBoxTestScen", 14, 13, "сценарий 14"},
    };
    for (const Row& r : rows) {
        auto* box = ctl<QComboBox>(r.box);
        // ASSERT stops the test on a wrong count, before itemText is read at an index that may not
        // exist.
        ASSERT_EQ(r.count, box->count()) << r.box;
        EXPECT_EQ(QString::fromUtf8(r.item), box->itemText(r.index)) << r.box << " item " << r.index;
    }
    EXPECT_EQ(0, ctl<QComboBox>("ComboBoxTestOut")->currentIndex());
}

TEST_F(StartupLists, SchedulerGridHasItsHeadingsCheckBoxesAndLists) {
    start();
    TStringGrid* g = ctl<TStringGrid>("StringGrid3");
    // Fourteen columns, with a header row plus eight task rows.
    ASSERT_EQ(14, g->colCount());
    ASSERT_EQ(9, g->rowCountWithHeader());
    EXPECT_EQ(QStringLiteral(" №"), g->cell(0, 0));
    EXPECT_EQ(QStringLiteral("                Действие"), g->cell(12, 0));
    EXPECT_EQ(QStringLiteral("  Доп. параметр"), g->cell(13, 0));
    EXPECT_EQ(QStringLiteral(" 8"), g->cell(0, 8));
    for (int r = 1; r <= 8; ++r) {
        // Column 2 is the only body column left out: it holds no check box.
        for (int c : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            EXPECT_NE(nullptr, qobject_cast<QCheckBox*>(g->object(c, r)));
        auto* action = qobject_cast<QComboBox*>(g->object(12, r));
        auto* reaction = qobject_cast<QComboBox*>(g->object(13, r));
        ASSERT_TRUE(action && reaction);
        EXPECT_EQ(18, action->count());
        EXPECT_EQ(17, reaction->count());
        EXPECT_TRUE(reaction->isHidden()) << "row " << r;
        // The tag holds the row number, 1 to 8, which tells the change handler which row's
        // reaction list to show.
        EXPECT_EQ(r, action->property("tag").toInt());
    }
    EXPECT_EQ(46, g->columnWidth(2));
    // At least 180 pixels, more if the longest action text needs it.
    EXPECT_LE(180, g->columnWidth(12)) << "180 pixels, or as wide as the longest action needs";
    EXPECT_LE(120, g->columnWidth(13));
}

TEST_F(StartupLists, ActionListShowsTheReactionOnlyForRelaysAndOutputs) {
    start();
    auto* clock = form->page<ClockPage>();
    TStringGrid* g = ctl<TStringGrid>("StringGrid3");
    // Row 3's action and reaction lists.
    auto* action = qobject_cast<QComboBox*>(g->object(12, 3));
    auto* reaction = qobject_cast<QComboBox*>(g->object(13, 3));
    // Index 3 is a relay action, so calling the change handler by hand must show the reaction
    // list.
    action->setCurrentIndex(3); // "Управление Реле 1"
    clock->ComboBoxActionGrChange(action);
    EXPECT_FALSE(reaction->isHidden());
    reaction->setCurrentIndex(5);
    // Going back to index 0 hides the list and also sets it back to its first item, clearing the 5
    // chosen above.
    action->setCurrentIndex(0);
    clock->ComboBoxActionGrChange(action);
    EXPECT_TRUE(reaction->isHidden());
    EXPECT_EQ(0, reaction->currentIndex());
}

TEST_F(StartupLists, KeyTableHasThirtyTwoRowsWithTwoCheckBoxes) {
    start();
    TStringGrid* g = ctl<TStringGrid>("StringGrid1");
    ASSERT_EQ(6, g->colCount());
    // A header row plus 32 key rows.
    ASSERT_EQ(33, g->rowCountWithHeader());
    const QStringList headings = {"№", "Код ключа TOUCH", "Имя пользователя", " О", " Н", "Проф."};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(headings[c], g->cell(c, 0));
    EXPECT_EQ(QStringLiteral(" 32"), g->cell(0, 32));
    EXPECT_EQ(g->columnWidth(1), g->columnWidth(2));
    for (int r = 1; r <= 32; ++r)
        for (int c : {3, 4})
            EXPECT_NE(nullptr, qobject_cast<QCheckBox*>(g->object(c, r))) << r;
}

TEST_F(StartupLists, ProfileRowsAreBuiltInTwoColumns) {
    TForm1& f = start();
    // The rows are built with the profile page, which start() builds when this page is reached.
    const ProfileInputRows& rows = f.page<ProfilePage>()->profileRows(); // built with their page
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(rows.ProfInEnBoxes[i] && rows.ProfHiBars[i] && rows.ProfLoBars[i] &&
                    rows.ProfHiLabels[i] && rows.ProfLoLabels[i]);
        EXPECT_EQ(QString::number(i + 1), rows.ProfInEnBoxes[i]->text());
        EXPECT_EQ(4095, rows.ProfHiBars[i]->maximum());
        EXPECT_EQ(QSlider::TicksBelow, rows.ProfHiBars[i]->tickPosition());
        EXPECT_EQ(QSlider::TicksAbove, rows.ProfLoBars[i]->tickPosition());
        EXPECT_EQ(i, rows.ProfHiBars[i]->property("tag").toInt());
        // Even rows sit in the left column at x 8, odd rows in the right column at x 300.
        EXPECT_EQ(i % 2 == 0 ? 8 : 300, rows.ProfInEnBoxes[i]->x());
        // Two rows per line, 56 pixels apart from y 36: row 3 gives 1*56+36 = 92.
        EXPECT_EQ((i / 2) * 56 + 36, rows.ProfInEnBoxes[i]->y());
    }
}
