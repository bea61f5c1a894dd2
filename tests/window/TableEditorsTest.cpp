/*
 * Tests the three editable grids of the window: the key grid on the arm-in page, the scenario grid
 * and the scheduler grid on the clock page. The helpers take a column and a 1-based row, the way
 * the grid's cell() does, and convert the row to the model's 0-based index. edit() selects a cell
 * and opens its editor the way a user would, and Recorder captures what the scenario page draws as
 * a list of strings. Every test calls start() before showNode(), and must, because the pages come
 * from the form that start() creates.
 */
#include "support/Typing.h"
#include "support/WindowFixture.h"

#include "layout/ImageLayout.h"
#include "window/TStringGrid.h"
#include "window/pages/ArmInPage.h"
#include "window/pages/ClockPage.h"
#include "window/pages/ScenarioPage.h"

#include <QCheckBox>
#include <QColor>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPoint>
#include <QScrollBar>
#include <QTabWidget>

#include <vector>

using namespace qrx;

namespace {

// Tree node numbers handed to selectNode; for KeyNode, showNode also switches the page's tab
// control to index 1.
constexpr int KeyNode = 12, ClockNode = 10, ScenarioNode = 30;

// What the painter was asked to draw, one entry per call: "pen R,G,B/W", "move X,Y", "line X,Y".
struct Recorder : DiagramCanvas {
    // Order and spelling matter, because whole lists are compared; for example, setPen with pure
    // blue and width 2 records "pen 0,0,255/2".
    QStringList calls;
    void setPen(const QColor& c, int width) override {
        calls << QStringLiteral("pen %1,%2,%3/%4").arg(c.red()).arg(c.green()).arg(c.blue()).arg(width);
    }
    void moveTo(const QPoint& p) override { calls << QStringLiteral("move %1,%2").arg(p.x()).arg(p.y()); }
    void lineTo(const QPoint& p) override { calls << QStringLiteral("line %1,%2").arg(p.x()).arg(p.y()); }
};

// Rows here are 1-based and model indices 0-based, so row 5 maps to model row 4; the point is in
// viewport coordinates, where the mouse events are sent.
QPoint centre(TStringGrid* g, int col, int row) {
    return g->visualRect(g->model()->index(row - 1, col)).center();
}

// Press, release, double click, release at one point is the sequence a real double click delivers,
// so the grid reacts as it would to the mouse.
void doubleClick(TStringGrid* g, int col, int row) {
    const QPoint at = centre(g, col, row);
    mouseAt(g->viewport(), QEvent::MouseButtonPress, at);
    mouseAt(g->viewport(), QEvent::MouseButtonRelease, at);
    mouseAt(g->viewport(), QEvent::MouseButtonDblClick, at);
    mouseAt(g->viewport(), QEvent::MouseButtonRelease, at);
}

} // namespace

class TableEditorsTest : public WindowFixture {
protected:
    // Each accessor looks the page up again on every call instead of caching a pointer.
    TStringGrid* keys() { return form->page<ArmInPage>()->KeyGrid; }
    TStringGrid* scenarios() { return form->page<ScenarioPage>()->ScenarioGrid; }
    TStringGrid* tasks() { return form->page<ClockPage>()->SchedulerGrid; }
    ScenarioPage* scenarioPage() { return form->page<ScenarioPage>(); }

    // The events are processed so that page switching and layout finish before any test reads
    // geometry or visibility.
    void showNode(int node) {
        form->show();
        form->selectNode(node);
        if (node == KeyNode) component<QTabWidget>(form.get(), "PageControlArmIn")->setCurrentIndex(1);
        QApplication::processEvents();
    }
    // Selects a cell as a click does and opens its editor as typing would; the editor, or none.
    QLineEdit* edit(TStringGrid* g, int col, int row) {
        // setCurrentCell takes the 0-based row first, then the column, which is the reverse of the
        // argument order of cell() and setCell().
        g->setCurrentCell(row - 1, col);
        g->editItem(g->item(row - 1, col));
        // A cell that refuses editing yields nullptr; the tests use this to check which columns
        // can be edited.
        return qobject_cast<QLineEdit*>(g->openEditor());
    }
    // A fresh Recorder each time, so the list holds only this drawing's calls.
    QStringList diagram() {
        Recorder r;
        scenarioPage()->scenarioGridDrawDiagram(r);
        return r.calls;
    }
    // Columns 1 to 19 are always written, and value() returns an empty string past the end of the
    // list, so an old row is fully cleared; for example, {"", "", "", "10"} leaves only column 4
    // set, to "10".
    void setScenario(int row, const QStringList& cells) {
        for (int c = 1; c < 20; ++c)
            scenarios()->setCell(c, row, cells.value(c - 1));
    }
};

TEST_F(TableEditorsTest, EachColumnEditsWithItsMask) {
    start();
    const struct {
        int node;
        // The grid codes are mapped to a grid pointer on each pass through the loop below.
        int grid; // 1 keys, 2 scenarios, 3 tasks
        int col, row;
        bool edited;
        const char* typed;
        const char* shown;
    } cases[] = {
        {KeyNode, 1, 0, 3, false, "", ""},
        {KeyNode, 1, 1, 3, true, "ab12ef-!0", "AB12EF0"}, // hexadecimal digits, upper case
        {KeyNode, 1, 1, 3, true, "zz12gh3Ж4", "1234"},    // no other letter
        {KeyNode, 1, 1, 3, true, " 12 34", "1234"},       // no blank after the first digit
        {KeyNode, 1, 2, 3, true, "Иван 7_x", "Иван 7x"},  // a name: blanks between words
        {KeyNode, 1, 2, 4, true, "abcdefghijklmnopqrs", "abcdefghijklmnop"},
        {KeyNode, 1, 3, 3, false, "", ""}, // the check boxes are clicked
        {KeyNode, 1, 4, 3, false, "", ""},
        {KeyNode, 1, 5, 3, true, "x73", "7"},   // one digit
        {ScenarioNode, 2, 1, 5, false, "", ""}, // toggled by double click
        {ScenarioNode, 2, 3, 5, false, "", ""},
        {ScenarioNode, 2, 2, 5, false, "", ""}, // repetitions only with a cycle
        {ScenarioNode, 2, 2, 1, true, "3x", "3"},
        {ScenarioNode, 2, 6, 5, true, "12a3456", "12345"}, // up to five digits
        {ClockNode, 3, 2, 2, true, "1a230", "12:30"},
        {ClockNode, 3, 0, 2, false, "", ""},
        {ClockNode, 3, 12, 2, false, "", ""},
    };
    for (const auto& c : cases) {
        showNode(c.node);
        TStringGrid* g = c.grid == 1 ? keys() : c.grid == 2 ? scenarios() : tasks();
        const QString before = g->cell(c.col, c.row);
        QLineEdit* editor = edit(g, c.col, c.row);
        // The message names the grid and the cell, so a failing case can be found in the table.
        EXPECT_EQ(c.edited, editor != nullptr) << c.grid << ":" << c.col << "," << c.row;
        // A refused cell must keep exactly what it held before the attempt.
        if (!editor) {
            EXPECT_EQ(before, g->cell(c.col, c.row));
            continue;
        }
        // Clearing first means the expected text comes only from the typed keys and not from what
        // the cell held.
        editor->selectAll();
        editor->del();
        typeText(editor, QString::fromUtf8(c.typed));
        // Committing writes the editor's text back, and only then is the cell read.
        g->commitEditor();
        EXPECT_EQ(QString::fromUtf8(c.shown), g->cell(c.col, c.row))
            << c.grid << ":" << c.col << "," << c.row;
    }
}

// Texts put in by setCell bypass the masks; opening the editor and committing without typing must
// keep them unchanged, even "ZZ12" or "7:5", which no mask would accept.
TEST_F(TableEditorsTest, AMaskNeverChangesALoadedText) {
    start();
    const struct {
        int node, grid, col, row;
        const char* loaded;
    } cases[] = {
        {KeyNode, 1, 1, 6, "                "}, // a free key row
        {KeyNode, 1, 1, 7, "ZZ12"},             // a code no one could type
        {KeyNode, 1, 2, 6, "ab-cd_1 (x)"},
        {KeyNode, 1, 5, 6, "12"},
        {ScenarioNode, 2, 6, 5, "abc"},
        {ClockNode, 3, 2, 4, "7:5"},
    };
    for (const auto& c : cases) {
        showNode(c.node);
        TStringGrid* g = c.grid == 1 ? keys() : c.grid == 2 ? scenarios() : tasks();
        g->setCell(c.col, c.row, QString::fromUtf8(c.loaded));
        QLineEdit* editor = edit(g, c.col, c.row);
        // An editor is needed for the checks that follow, so the test stops here if there is none.
        ASSERT_NE(nullptr, editor) << c.loaded;
        EXPECT_EQ(QString::fromUtf8(c.loaded), editor->text());
        g->commitEditor();
        EXPECT_EQ(QString::fromUtf8(c.loaded), g->cell(c.col, c.row));
    }
}

// Column 1 toggles between "ЦИКЛ" (with "0" put in column 2) and empty, which empties column 2 as
// well; column 3 steps from empty to ВЫС, then alternates between НИЗ and ВЫС.
TEST_F(TableEditorsTest, DoubleClicksToggleCycleAndLevel) {
    start();
    showNode(ScenarioNode);
    TStringGrid* g = scenarios();
    // Only column 4 starts with a value; the final check shows that the double clicks leave it
    // alone.
    setScenario(5, {"", "", "", "10"});
    const struct {
        int col;
        const char* col1;
        const char* col2;
        const char* col3;
    } steps[] = {
        {1, "ЦИКЛ", "0", ""}, {1, "", "", ""}, {3, "", "", "ВЫС"}, {3, "", "", "НИЗ"}, {3, "", "", "ВЫС"},
    };
    for (const auto& s : steps) {
        doubleClick(g, s.col, 5);
        EXPECT_EQ(QString::fromUtf8(s.col1), g->cell(1, 5));
        EXPECT_EQ(QString::fromUtf8(s.col2), g->cell(2, 5));
        EXPECT_EQ(QString::fromUtf8(s.col3), g->cell(3, 5));
    }
    EXPECT_EQ(QStringLiteral("10"), g->cell(4, 5));
}

TEST_F(TableEditorsTest, ARowWithoutACycleKeepsColumnsOneAndTwoEmpty) {
    start();
    showNode(ScenarioNode);
    TStringGrid* g = scenarios();
    // A repetition count left without its cycle word: the first keystroke in the row clears it and ends
    // editing until another cell is selected.
    setScenario(6, {"", "5", "ВЫС", "10"});
    // Row 6 holds a count of 5 with no cycle word, so typing in column 5 clears columns 1 and 2.
    typeText(edit(g, 5, 6), QStringLiteral("2"));
    EXPECT_EQ(QString(), g->cell(1, 6));
    EXPECT_EQ(QString(), g->cell(2, 6));
    EXPECT_EQ(QStringLiteral("2"), g->cell(5, 6));
    // No editor is open after that keystroke: editing has ended.
    EXPECT_EQ(nullptr, g->openEditor());
    EXPECT_NE(nullptr, edit(g, 6, 6)) << "the next selection edits again";
    g->commitEditor();
    // A row already consistent takes a whole number, key by key.
    typeText(edit(g, 7, 6), QStringLiteral("250"));
    EXPECT_EQ(QStringLiteral("250"), g->cell(7, 6));
    g->commitEditor();
    // A cycle is left alone.
    setScenario(7, {"ЦИКЛ", "3", "ВЫС", "10"});
    typeText(edit(g, 5, 7), QStringLiteral("4"));
    EXPECT_EQ(QStringLiteral("ЦИКЛ"), g->cell(1, 7));
    EXPECT_EQ(QStringLiteral("3"), g->cell(2, 7));
}

// The expected numbers follow the widths given below: column 4 starts at 110 + 3 × 47 = 251, and
// each step adds 47 (298, 345, 392), with high at y 6, low at y 22 and the cycle arrow at the
// midpoint, y 14.
TEST_F(TableEditorsTest, TheSignalFormIsDrawnOverTheHeader) {
    start();
    showNode(ScenarioNode);
    TStringGrid* g = scenarios();
    // Column 0 is 110 pixels, the others 46, each with its grid line; the header row is 28 high.
    const struct {
        const char* what;
        QStringList cells;
        int scrolled; // first step column shown, 0 when not scrolled
        QStringList calls;
    } cases[] = {
        {"high, low, high and a closing edge",
         {"", "", "ВЫС", "10", "20", "10"},
         0,
         {"pen 0,0,255/2", "move 251,6", "line 298,6", "line 298,22", "line 345,22", "line 345,6",
          "line 392,6", "line 392,22"}},
        {"a cycle returns to its start",
         {"ЦИКЛ", "0", "ВЫС", "10", "20", "10"},
         0,
         {"pen 0,0,255/2", "move 251,6", "line 298,6", "line 298,22", "line 345,22", "line 345,6",
          "line 392,6", "pen 128,0,0/1", "move 392,14", "line 251,14", "line 263,17", "line 263,11",
          "line 251,14"}},
        {"starting low",
         {"", "", "НИЗ", "10"},
         0,
         {"pen 0,0,255/2", "move 251,22", "line 298,22", "line 298,6"}},
        {"scrolled to an odd column: the phase is inverted",
         {"", "", "ВЫС", "10", "20", "10"},
         5,
         {"pen 0,0,255/2", "move 110,22", "line 157,22", "line 157,6", "line 204,6", "line 204,22"}},
        {"scrolled past the end of the sequence", {"", "", "ВЫС", "10"}, 6, {}},
        {"no steps", {"", "", "ВЫС"}, 0, {"pen 0,0,255/2", "move 251,6"}},
    };
    // With 400 pixels the step columns overflow the viewport, so the scrolled cases are reachable.
    g->setFixedWidth(400); // narrow enough to scroll
    QApplication::processEvents();
    for (const auto& c : cases) {
        setScenario(2, c.cells);
        // Puts the current cell in grid row 2, the row setScenario has just filled.
        g->setCurrentCell(1, 4);
        // Column 0 holds the names and never scrolls, so 0 in the table means left column 1.
        g->setLeftCol(std::max(1, c.scrolled));
        QApplication::processEvents();
        // The drawing is compared only once the scroll position has really taken effect.
        ASSERT_EQ(std::max(1, c.scrolled), g->leftCol()) << c.what;
        EXPECT_EQ(c.calls, diagram()) << c.what;
    }
    // Scrolling moves the current cell into view.
    g->setLeftCol(1);
    g->setCurrentCell(1, 4);
    // The current cell sits in column 4; scrolling so that the view starts at column 7 drags it
    // along to column 7.
    g->setLeftCol(7);
    EXPECT_EQ(7, g->currentColumn());
}

TEST_F(TableEditorsTest, ScenarioNamesStayInPlaceWhileTheStepsScroll) {
    start();
    showNode(ScenarioNode);
    TStringGrid* g = scenarios();
    // What a person sees at a point of the grid: the text of the cell or header section drawn there.
    auto shownAt = [g](const QPoint& p) -> QString {
        QWidget* w = g->childAt(p);
        if (!w) return QStringLiteral("(nothing)");
        const QPoint local = w->mapFrom(g, p);
        if (auto* header = qobject_cast<QHeaderView*>(w->parentWidget()))
            return header->model()->headerData(header->logicalIndexAt(local), Qt::Horizontal).toString();
        if (auto* view = qobject_cast<QTableView*>(w->parentWidget()))
            return view->indexAt(local).data().toString();
        return QStringLiteral("(not a cell)");
    };
    const int frame = g->frameWidth(), header = g->horizontalHeader()->height();
    // Covers the frame, the header and 14 rows of column 0: the part that must not move while the
    // steps scroll.
    const QRect names(0, 0, frame + g->columnWidth(0), frame + header + g->rowHeight(0) * 14);
    const QImage unscrolled = g->grab(names).toImage();

    auto* bar = g->horizontalScrollBar();
    // One step, half way and the far end, so both small and full scrolls are checked.
    for (int offset : {bar->singleStep(), bar->maximum() / 2, bar->maximum()}) {
        bar->setValue(offset);
        QApplication::processEvents();
        ASSERT_GT(g->leftCol(), 1) << offset;
        // The name area must be identical pixel for pixel to the unscrolled image.
        EXPECT_EQ(unscrolled, g->grab(names).toImage()) << offset;
        EXPECT_EQ(QStringLiteral("Форма сигнала"), shownAt({frame + 20, frame + header / 2})) << offset;
        for (int row : {1, 7, 14})
            EXPECT_EQ(QStringLiteral("Сценарий № %1").arg(row),
                      shownAt({frame + 20, frame + header + g->rowHeight(0) * row - 8}))
                << offset;
        // The first step column shown begins where column 0 ends, whole.
        EXPECT_EQ(g->columnWidth(0), g->columnViewportPosition(g->leftCol())) << offset;
    }
    // The last column can be shown whole, and stays so when the window lays the grid out again; a current
    // cell left of the view brings its column back.
    g->setCurrentCell(0, 19);
    // The right edge of column 19 lies within the viewport, so the whole column is visible.
    EXPECT_LE(g->columnViewportPosition(19) + g->columnWidth(19), g->viewport()->width());
    const int last = g->leftCol();
    form->hide();
    form->show();
    QApplication::processEvents();
    // Hiding and showing relays the window out; the left column must survive that.
    EXPECT_EQ(last, g->leftCol());
    g->setCurrentCell(0, 5);
    // Column 5 lies left of the view, so making it current scrolls back until column 5 is the
    // first step column shown.
    EXPECT_EQ(5, g->leftCol());
    EXPECT_EQ(g->columnWidth(0), g->columnViewportPosition(5));
}

TEST_F(TableEditorsTest, DraggedKeyRowsAreRenumberedAndKeepTheirBoxes) {
    start();
    showNode(KeyNode);
    TStringGrid* g = keys();
    // Columns 3 and 4 carry check boxes attached to cells; object() returns the widget attached to
    // a cell.
    auto box = [g](int col, int row) { return static_cast<QCheckBox*>(g->object(col, row)); };
    g->setCell(1, 2, QStringLiteral("0000000000000002"));
    g->setCell(1, 5, QStringLiteral("0000000000000005"));
    box(3, 5)->setChecked(true);
    // The pointers are kept so the test can check that the same widgets move with their row, not
    // copies of their state.
    QCheckBox* arm5 = box(3, 5);
    QCheckBox* disarm2 = box(4, 2);

    // Press on row 5's number cell and release on row 2 moves row 5 to row 2, and rows 2 to 4
    // shift down by one.
    mouseAt(g->viewport(), QEvent::MouseButtonPress, centre(g, 0, 5));
    mouseAt(g->viewport(), QEvent::MouseButtonRelease, centre(g, 0, 2));

    // The number column stays 1 to 32 after the move: rows are renumbered, not carried with their
    // old numbers.
    for (int r = 1; r <= 32; ++r)
        ASSERT_EQ(QString::number(r), g->cell(0, r));
    EXPECT_EQ(QStringLiteral("0000000000000005"), g->cell(1, 2));
    EXPECT_EQ(QStringLiteral("0000000000000002"), g->cell(1, 3));
    EXPECT_EQ(arm5, box(3, 2));
    EXPECT_TRUE(box(3, 2)->isChecked());
    EXPECT_EQ(disarm2, box(4, 3));
    // Each box stands over its cell.
    const QRect cell = g->visualRect(g->model()->index(1, 3));
    const QPoint at = g->viewport()->mapTo(arm5->parentWidget(), cell.topLeft());
    // A box is inset 5 pixels from the left and 4 from the top of its cell and keeps the cell's
    // right and bottom edges.
    EXPECT_EQ(QRect(at.x() + 5, at.y() + 4, cell.width() - 5, cell.height() - 4), arm5->geometry());
    // The moved key is stored as key 2.
    form->selectNode(0);
    // recordBase(1) is the second record, key 2; the 16 hex digits of "…05" make 8 bytes, and byte
    // 7 holds 5.
    const std::uint8_t* key2 = form->Store.data() + layout::keys().recordBase(1);
    EXPECT_EQ(5, key2[layout::keys().at("KeyCode").offset + 7]);
    // The arm box was checked on key 5, so the stored key 2 carries the KeyArm bit.
    EXPECT_EQ(1u, readBits(key2, layout::keys().at("KeyArm")));
}

TEST_F(TableEditorsTest, OnlyTheKeyRowsInViewShowTheirBoxes) {
    start();
    showNode(KeyNode);
    TStringGrid* g = keys();
    // Scrolling to the bottom puts the top row above 1, so both hidden and shown rows are present.
    g->verticalScrollBar()->setValue(g->verticalScrollBar()->maximum());
    QApplication::processEvents();
    const int top = g->topRow(), shown = g->visibleRowCount();
    ASSERT_GT(top, 1);
    for (int r = 1; r <= 32; ++r)
        for (int col : {3, 4})
            EXPECT_EQ(r >= top && r < top + shown, g->object(col, r)->isVisible()) << r;
}
