#include "window/pages/ScenarioPage.h"

#include "window/Binding.h"
#include "window/TStringGrid.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

using namespace qrx;

namespace {

constexpr int Columns = 20, Rows = 15;
constexpr int DefaultColumnWidth = 46, NameColumnWidth = 110;
constexpr int RowHeight = 16, HeaderHeight = 28;
constexpr int StepCount = 16;

// Columns of a scenario row.
enum Column { ColName = 0, ColCycle = 1, ColCycles = 2, ColLevel = 3, ColFirstStep = 4 };

constexpr int MaxDuration = 0x7FFF; // bit 15 of a step is its level
constexpr int MaxCycles = 0xFFFF;

// A cell read as a number: empty, not a number or negative count as 0, and a number beyond what the field
// holds stores the field's largest value rather than its low bits (40000 must not become 7232).
int cellNumber(const QString& text, int max) {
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

ScenarioPage::ScenarioPage(PageHost& h) : TPage(h, "Panel12", "Label79") {
    StringGrid2 = new TStringGrid(Columns, Rows, content);
    StringGrid2->setObjectName(QStringLiteral("StringGrid2"));
    QFont bold = StringGrid2->font();
    bold.setBold(true);
    StringGrid2->setFont(bold);
    StringGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid2->horizontalHeader()->setDefaultSectionSize(DefaultColumnWidth);
    for (int c = 0; c < Columns; ++c)
        StringGrid2->setColWidth(c, DefaultColumnWidth);
    StringGrid2->setDataRowHeight(RowHeight);
    StringGrid2->setHeaderHeight(HeaderHeight);
    StringGrid2->setColWidth(ColName, NameColumnWidth);
    StringGrid2->setFixedHeight(HeaderHeight + (Rows - 1) * RowHeight + 2 * StringGrid2->frameWidth() +
                                StringGrid2->horizontalScrollBar()->sizeHint().height());
    contentLayout->addWidget(StringGrid2);

    Memo2 = make<QPlainTextEdit>(content, "Memo2");
    Memo2->setReadOnly(true);
    Memo2->setPlainText(note());
    contentLayout->addWidget(Memo2, 1);
}

void ScenarioPage::prepare(int) {
    StringGrid2->setShape(Columns, Rows);
    StringGrid2->setCell(ColName, 0, host.texts().SignalShapeCaption);
    StringGrid2->setColWidth(ColName, NameColumnWidth);
    StringGrid2->setHeaderHeight(HeaderHeight);
    StringGrid2->setCurrentCell(0, ColCycle); // cell (1, 1): row 1 is the table's first data row
}

void ScenarioPage::load(int) {
    for (int s = 1; s <= layout::ScenarioCount; ++s)
        loadRow(s);
    StringGrid2->viewport()->update();
}

void ScenarioPage::store(int) {
    StringGrid2->commitEditor();
    for (int s = 1; s <= layout::ScenarioCount; ++s)
        storeRow(s);
}

QStringList ScenarioPage::rowTexts(int s) const {
    QStringList texts;
    for (int c = ColCycle; c < Columns; ++c)
        texts << StringGrid2->cell(c, s);
    return texts;
}

void ScenarioPage::loadRow(int s) {
    const TextLists& t = host.texts();
    const FieldGroup& g = layout::scenarios();
    const std::uint8_t* record = host.store().data() + g.recordBase(s - 1);
    StringGrid2->setCell(ColName, s, t.ScenarioNumberCaption + QLatin1Char(' ') + QString::number(s));
    for (int c = ColCycle; c < Columns; ++c)
        StringGrid2->setCell(c, s, QString());
    const std::uint64_t cycles = readBits(record, g.at("ScnCycles"));
    if (cycles != 1) {
        StringGrid2->setCell(ColCycle, s, t.CycleWord);
        StringGrid2->setCell(ColCycles, s, QString::number(cycles));
    }
    for (int j = 1; j <= StepCount; ++j) {
        const std::uint64_t step = readBits(record, g.fields[j]);
        const std::uint64_t duration = step & MaxDuration;
        if (duration == 0) break;
        if (j == 1) StringGrid2->setCell(ColLevel, s, (step & 0x8000) ? t.HighWord : t.LowWord);
        StringGrid2->setCell(ColLevel + j, s, QString::number(duration));
    }
    loaded_[s] = rowTexts(s);
}

void ScenarioPage::storeRow(int s) {
    // The grid shows a train as alternating levels; a stored train it cannot show as it is (levels that do
    // not alternate, an unusual terminator) keeps its bytes until the user changes the row.
    if (rowTexts(s) == loaded_[s]) return;
    const TextLists& t = host.texts();
    layout::ScenarioSteps steps;
    steps.startHigh = StringGrid2->cell(ColLevel, s) == t.HighWord;
    steps.cyclic = StringGrid2->cell(ColCycle, s) == t.CycleWord;
    steps.cycles = cellNumber(StringGrid2->cell(ColCycles, s), MaxCycles);
    for (int j = 1; j <= StepCount; ++j)
        steps.durations.push_back(cellNumber(StringGrid2->cell(ColLevel + j, s), MaxDuration));
    layout::encodeScenario(host.store().data() + layout::scenarios().recordBase(s - 1), steps);
    loaded_[s] = rowTexts(s); // the record now holds what the row shows
}
