/*
 * Shows the scenario records as rows of a 20-column grid: name, cycle flag, cycle count, start
 * level, then sixteen step durations. It draws the current row's signal form over the header row.
 * loadRow decodes a record from the host's store into a row, and storeRow encodes the row back
 * through layout::encodeScenario, clamping each cell to its field. The grid's callbacks decide
 * which columns are editable, toggle the cycle flag and level on double click, and empty the cycle
 * cells of plain rows. Every change, click or scroll ends in redraw, which repaints only the
 * header, where DiagramHeader calls scenarioGridDrawDiagram.
 */
#include "window/pages/ScenarioPage.h"

#include "window/Binding.h"
#include "window/TStringGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

using namespace qrx;

namespace {

// Columns is ColFirstStep plus StepCount (4 + 16). Rows counts the header row, leaving grid rows 1
// to 14 for scenarios.
constexpr int Columns = 20, Rows = 15;
// Column widths without their one-pixel grid line, which Qt draws inside the cell.
constexpr int DefaultColumnWidth = 46, NameColumnWidth = 110;
constexpr int RowHeight = 16, HeaderHeight = 28;
constexpr int StepCount = 16;

// Columns of a scenario row.
enum Column { ColName = 0, ColCycle = 1, ColCycles = 2, ColLevel = 3, ColFirstStep = 4 };

// A stored step keeps its duration in the low 15 bits and its level in bit 15, so a typed duration
// is clamped to 32767. The cycle count is clamped to 65535.
constexpr int MaxDuration = 0x7FFF; // bit 15 of a step is its level
constexpr int MaxCycles = 0xFFFF;
const QString StepMask = QStringLiteral("99999;0; ");

// The header row with the signal form drawn over it.
class DiagramHeader : public QHeaderView {
public:
    DiagramHeader(ScenarioPage& page, TStringGrid* grid) : QHeaderView(Qt::Horizontal, grid), page_(page) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        // The standard header is painted first and the form drawn over it on the same viewport, so
        // the captions stay under the line.
        QHeaderView::paintEvent(event);
        // Column 0 stays at the left and the first scrolling column shown begins where it ends, as the form's
        // coordinates have it.
        QPainter painter(viewport());
        // Canvas adapts DiagramCanvas to the painter and keeps the current point itself, because
        // drawLine takes both ends. Flat caps and miter joins keep the corners of the 2-pixel line
        // square.
        struct Canvas : DiagramCanvas {
            QPainter& p;
            QPoint at;
            explicit Canvas(QPainter& painter) : p(painter) {}
            void setPen(const QColor& colour, int width) override {
                p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
            }
            void moveTo(const QPoint& to) override { at = to; }
            void lineTo(const QPoint& to) override {
                p.drawLine(at, to);
                at = to;
            }
        } canvas(painter);
        page_.scenarioGridDrawDiagram(canvas);
    }

private:
    ScenarioPage& page_;
};

// A cell read as a number: empty, not a number or negative count as 0, and a number beyond what the field
// holds stores the field's largest value rather than its low bits (40000 must not become 7232).
int cellNumber(const QString& text, int max) {
    // Examples for a step: " 40000 " trims to 40000 and is stored as 32767; "-3" and "abc" both
    // give 0.
    const std::int64_t v = parseDecimal(text.trimmed()).value_or(0);
    return static_cast<int>(std::clamp<std::int64_t>(v, 0, max));
}

QString note() {
    return QStringLiteral(
        "Двойной щелчок в колонке признака цикла устанавливает или снимает \"ЦИКЛ\": сценарий будет "
        "повторяться. В соседней колонке указывается количество повторений, значение 0 обеспечит "
        "бесконечный цикл. Значение 1 эквивалентно нециклическому сценарию.\n"
        "Двойной щелчок в колонке уровня выбирает \"ВЫС\" или \"НИЗ\": начальный уровень на выходе.\n"
        "Далее задаются длительности шагов сигнала в единицах по 100 мс (10 = 1 сек., 600 = 1 мин., "
        "18000 = 30 мин.). Сигнал заканчивается на первой пустой ячейке или ячейке со значением 0.");
}

} // namespace

ScenarioPage::ScenarioPage(PageHost& h) : TPage(h, nav::PageKind::Scenarios) {
    ScenarioGrid = new TStringGrid(Columns, Rows, content);
    ScenarioGrid->setObjectName(QStringLiteral("StringGrid2"));
    QFont bold = ScenarioGrid->font();
    bold.setBold(true);
    ScenarioGrid->setFont(bold);
    // The grid's horizontal header is replaced, so every header repaint also draws the form. Fixed
    // sections with a zero minimum keep the widths set below exactly as given.
    auto* header = new DiagramHeader(*this, ScenarioGrid);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(0);
    ScenarioGrid->setHorizontalHeader(header);
    ScenarioGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScenarioGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Each width is one pixel more than its constant because Qt draws the grid line inside the
    // cell. The w() helper in scenarioGridDrawDiagram subtracts that pixel again.
    ScenarioGrid->horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth + 1);
    for (int c = 0; c < Columns; ++c)
        ScenarioGrid->setColWidth(c, DefaultColumnWidth + 1);
    ScenarioGrid->setDataRowHeight(RowHeight);
    ScenarioGrid->setHeaderHeight(HeaderHeight);
    ScenarioGrid->setColWidth(ColName, NameColumnWidth + 1);
    // The form's coordinates take column 0 as always at the left, which this keeps true while
    // scrolling.
    ScenarioGrid->freezeFirstColumn();
    ScenarioGrid->GetEditMask = [this](int col, int row) { return scenarioGridEditMask(col, row); };
    // Selecting a cell can change the current row, whose form the header shows, so the header is
    // repainted.
    ScenarioGrid->SelectCell = [this](int col, int row) {
        scenarioGridSelectCell(col, row);
        redraw();
    };
    ScenarioGrid->SetEditText = [this](int col, int row, const QString& text) {
        scenarioGridSetEditText(col, row, text);
    };
    connect(ScenarioGrid, &QTableWidget::cellDoubleClicked, this, [this] { scenarioGridDoubleClicked(); });
    connect(ScenarioGrid, &QTableWidget::cellClicked, this, [this] { scenarioGridClicked(); });
    connect(ScenarioGrid, &QTableWidget::itemChanged, this, [this] { redraw(); });
    connect(ScenarioGrid->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { scenarioGridTopLeftChanged(); });
    // Header plus fourteen 16-pixel rows (28 + 224 = 252), the frame on both sides and the
    // always-shown horizontal scroll bar. All scenarios fit, with the vertical scroll bar switched
    // off.
    ScenarioGrid->setFixedHeight(HeaderHeight + (Rows - 1) * RowHeight + 2 * ScenarioGrid->frameWidth() +
                                 ScenarioGrid->horizontalScrollBar()->sizeHint().height());
    contentLayout->addWidget(ScenarioGrid);

    ScenarioNote = make<QPlainTextEdit>(content, "Memo2");
    ScenarioNote->setReadOnly(true);
    ScenarioNote->setPlainText(note());
    contentLayout->addWidget(ScenarioNote, 1);
}

void ScenarioPage::prepare(int) {
    // Restores the shape, header caption, name-column width and header height on every prepare,
    // then selects the first scenario's cycle cell.
    ScenarioGrid->setShape(Columns, Rows);
    ScenarioGrid->setCell(ColName, 0, host.texts().SignalShapeCaption);
    ScenarioGrid->setColWidth(ColName, NameColumnWidth + 1);
    ScenarioGrid->setHeaderHeight(HeaderHeight);
    ScenarioGrid->setCurrentCell(0, ColCycle); // cell (1, 1): row 1 is the table's first data row
}

QString ScenarioPage::scenarioGridEditMask(int, int) const {
    // Every cell gets the same edit mask, whatever its column and row.
    return StepMask;
}

void ScenarioPage::scenarioGridSelectCell(int col, int row) {
    // The cycle flag and start level are never typed, only toggled by double click. The count can
    // be typed only in a row marked as a cycle. Every other column, steps included, is editable.
    if (col == ColCycle || col == ColLevel)
        ScenarioGrid->setEditing(false);
    else if (col == ColCycles)
        ScenarioGrid->setEditing(ScenarioGrid->cell(ColCycle, row) == host.texts().CycleWord);
    else
        ScenarioGrid->setEditing(true);
}

void ScenarioPage::scenarioGridDoubleClicked() {
    // currentRow() counts data rows from 0, while cell() and setCell() count the header as row 0,
    // hence the + 1.
    const int col = ScenarioGrid->currentColumn(), row = ScenarioGrid->currentRow() + 1;
    const TextLists& t = host.texts();
    if (col == ColCycle) {
        const bool cyclic = ScenarioGrid->cell(ColCycle, row) == t.CycleWord;
        // Marking a cycle writes a count of 0, an endless cycle by the note's text; unmarking
        // empties the count.
        ScenarioGrid->setCell(ColCycle, row, cyclic ? QString() : t.CycleWord);
        ScenarioGrid->setCell(ColCycles, row, cyclic ? QString() : QStringLiteral("0"));
    } else if (col == ColLevel) {
        // Any level other than the high word, an empty cell included, becomes high; high becomes
        // low.
        ScenarioGrid->setCell(ColLevel, row,
                              ScenarioGrid->cell(ColLevel, row) == t.HighWord ? t.LowWord : t.HighWord);
    }
    redraw();
    scenarioGridTopLeftChanged();
}

void ScenarioPage::scenarioGridSetEditText(int, int row, const QString&) {
    const bool cyclic = ScenarioGrid->cell(ColCycle, row) == host.texts().CycleWord;
    // once holds only for a count that parses to exactly 1; an empty or unparsable count reads as
    // 0. Both cycle cells are emptied after a text change unless the row is a cycle or its count
    // is 1.
    const bool once = parseDecimal(ScenarioGrid->cell(ColCycles, row).trimmed()).value_or(0) == 1;
    if (!once && !cyclic) {
        // Switching editing off would also stop the typing of the step being entered (only its first digit
        // would get in): it goes off only when the rule really emptied something.
        const bool changed =
            !ScenarioGrid->cell(ColCycle, row).isEmpty() || !ScenarioGrid->cell(ColCycles, row).isEmpty();
        ScenarioGrid->setCell(ColCycle, row, QString());
        ScenarioGrid->setCell(ColCycles, row, QString());
        if (changed) ScenarioGrid->setEditing(false);
    }
    redraw();
    scenarioGridTopLeftChanged();
}

void ScenarioPage::scenarioGridClicked() {
    redraw();
    scenarioGridTopLeftChanged();
}

void ScenarioPage::scenarioGridTopLeftChanged() {
    const int left = ScenarioGrid->leftCol();
    // If the current column has scrolled out at the left, the current cell moves to the first
    // shown column of the same row (row 0 when there is no current row).
    if (ScenarioGrid->currentColumn() >= 0 && ScenarioGrid->currentColumn() < left)
        ScenarioGrid->setCurrentCell(std::max(0, ScenarioGrid->currentRow()), left);
    redraw();
}

void ScenarioPage::redraw() {
    // Only the header viewport is updated: the cells themselves do not change when the form moves.
    ScenarioGrid->horizontalHeader()->viewport()->update();
}

void ScenarioPage::scenarioGridDrawDiagram(DiagramCanvas& canvas) const {
    const TextLists& t = host.texts();
    const int columns = ScenarioGrid->colCount();
    // With no current row the first scenario is drawn. v() reads 0 for an empty, unparsable or
    // out-of-range column, and a 0 ends the sequence.
    const int row = std::max(1, ScenarioGrid->currentRow() + 1);
    const int left = ScenarioGrid->leftCol();
    const int h0 = ScenarioGrid->horizontalHeader()->height();
    auto w = [this](int i) { return ScenarioGrid->columnWidth(i) - 1; };
    auto v = [&](int i) -> std::int64_t {
        return i < columns ? parseDecimal(ScenarioGrid->cell(i, row).trimmed()).value_or(0) : 0;
    };
    // x starts at the end of the frozen name column and passes only the parameter columns still
    // shown, so x0 is where the first shown step begins. With default widths and left = 1 that is
    // 110 + 3 × 47 = 251.
    int x = w(ColName);
    for (int i = ColCycle; i <= ColLevel; ++i)
        if (i >= left) x += w(i) + 1;
    const int x0 = x;
    for (int i = ColFirstStep; i < left; ++i)
        if (v(i) == 0) return; // the sequence ended left of the view
    int p = 1;
    // Steps alternate, and step 1 in column 4 has phase 1, so an even column has phase 1 and an
    // odd one phase 0. When column 5 is the first one shown, p starts at 0.
    if (left >= ColFirstStep) p ^= left % 2;
    const bool startHigh = ScenarioGrid->cell(ColLevel, row) == t.HighWord;
    // Phase 1 is the start level. With a high start, phase 1 lies near the top (y = 6) and phase 0
    // near the bottom (y = h0 − 6, which is 22 for a 28-pixel header); a low start swaps them.
    auto level = [&](int phase) { return (phase == 1) == startHigh ? 6 : h0 - 6; };
    int y = level(p);
    p ^= 1;
    const bool cyclic = ScenarioGrid->cell(ColCycle, row) == t.CycleWord;
    canvas.setPen(QColor(0, 0, 255), 2);
    canvas.moveTo({x, y});
    // o maps the loop index to a column. While parameter columns are shown, j = left reads column
    // 4 (left = 1 gives o = 3), and o + j past the last column reads 0, which ends the loop.
    const int o = left < ColFirstStep ? ColFirstStep - left : 0;
    int j = left;
    // Example, high start, steps 10 and 20, no cycle, left = 1: move to (251, 6), line to (298,
    // 6), edge down to (298, 22), line to (345, 22), closing edge up to (345, 6).
    for (; j < columns && v(o + j) != 0; ++j) {
        x += w(o + j) + 1;
        canvas.lineTo({x, y});
        if (j != columns - 1) y = level(p);
        p ^= 1;
        if (j + 1 < columns && v(o + j + 1) != 0)
            canvas.lineTo({x, y}); // the edge to the next step
        else if (!cyclic)
            canvas.lineTo({x, y}); // the closing edge; a cycle returns to its start instead
    }
    // No step was drawn, so no cycle mark is drawn either.
    if (j == left) return;
    if (cyclic) {
        // A cycle gets a thinner dark-red line at mid-height from the end back to x0. The
        // left-pointing arrowhead at x0 is drawn only while the start of the steps is in view
        // (left ≤ 4).
        canvas.setPen(QColor(128, 0, 0), 1);
        const int ym = h0 / 2;
        canvas.moveTo({x, ym});
        canvas.lineTo({x0, ym});
        if (left <= ColFirstStep) {
            canvas.lineTo({x0 + 12, ym + 3});
            canvas.lineTo({x0 + 12, ym - 3});
            canvas.lineTo({x0, ym});
        }
    }
}

void ScenarioPage::load(int) {
    // Grid row s shows scenario s, which is record s − 1 of the scenario group.
    for (int s = 1; s <= layout::ScenarioCount; ++s)
        loadRow(s);
    ScenarioGrid->viewport()->update();
}

void ScenarioPage::store(int) {
    // The open editor's text is committed first, so a step still being typed reaches its cell
    // before the rows are read.
    ScenarioGrid->commitEditor();
    for (int s = 1; s <= layout::ScenarioCount; ++s)
        storeRow(s);
}

void ScenarioPage::loadRow(int s) {
    const TextLists& t = host.texts();
    const FieldGroup& g = layout::scenarios();
    const std::uint8_t* record = host.store().data() + g.recordBase(s - 1);
    ScenarioGrid->setCell(ColName, s, t.ScenarioNumberCaption + QLatin1Char(' ') + QString::number(s));
    // All non-name cells are emptied first, so steps from an earlier load do not remain past the
    // new sequence's end.
    for (int c = ColCycle; c < Columns; ++c)
        ScenarioGrid->setCell(c, s, QString());
    const std::uint64_t cycles = readBits(record, g.at("ScnCycles"));
    // A stored count of 1 is the plain, non-cyclic form and leaves both cycle cells empty. Any
    // other count, 0 included, shows as a cycle with that count.
    if (cycles != 1) {
        ScenarioGrid->setCell(ColCycle, s, t.CycleWord);
        ScenarioGrid->setCell(ColCycles, s, QString::number(cycles));
    }
    for (int j = 1; j <= StepCount; ++j) {
        // fields[j] is read as step j, and the first zero duration ends the row. Only step 1's bit
        // 15 sets the start level: 0x800A shows high and 10. If step 1 is zero, the level cell
        // stays empty and storeRow reads it as low.
        const std::uint64_t step = readBits(record, g.fields[j]);
        const std::uint64_t duration = step & MaxDuration;
        if (duration == 0) break;
        if (j == 1) ScenarioGrid->setCell(ColLevel, s, (step & 0x8000) ? t.HighWord : t.LowWord);
        ScenarioGrid->setCell(ColLevel + j, s, QString::number(duration));
    }
}

// Every row, edited or not, is written as the grid shows it: levels alternate from the start level, and the
// terminator carries the level the controller expects (a stored train the grid cannot show as it is, with
// levels that do not alternate or another terminator, is written the grid's way).
void ScenarioPage::storeRow(int s) {
    const TextLists& t = host.texts();
    layout::ScenarioSteps steps;
    // Only the high word gives a high start. All sixteen durations are passed, with empty cells as
    // 0, which ends the sequence at the first gap.
    steps.startHigh = ScenarioGrid->cell(ColLevel, s) == t.HighWord;
    steps.cyclic = ScenarioGrid->cell(ColCycle, s) == t.CycleWord;
    steps.cycles = cellNumber(ScenarioGrid->cell(ColCycles, s), MaxCycles);
    for (int j = 1; j <= StepCount; ++j)
        steps.durations.push_back(cellNumber(ScenarioGrid->cell(ColLevel + j, s), MaxDuration));
    layout::encodeScenario(host.store().data() + layout::scenarios().recordBase(s - 1), steps);
}
