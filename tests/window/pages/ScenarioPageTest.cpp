/*
 * Tests the scenario page's grid. Each row lists a cycle mark, a count, a starting level and up to
 * sixteen durations, and is stored as a record of words: the cycle count, then steps whose top bit
 * is the level and whose low bits are the duration. Records are written directly into the store,
 * shown through selecting ScenarioNode, and stored by StorePage or by leaving to node 0. The
 * checks compare all seventeen words, so words the page must leave alone are seeded with Kept.
 */
#include "support/WindowFixture.h"

#include "layout/ImageLayout.h"
#include "store/DefaultImage.h"
#include "window/TStringGrid.h"
#include "window/pages/ScenarioPage.h"

#include <QLineEdit>

#include <cstring>
#include <vector>

using namespace qrx;

namespace {

constexpr int ScenarioNode = 30;
// A step word is H | duration for high and plain duration for low, so H | 10 is ten at high level.
constexpr std::uint16_t H = 0x8000;    // level bit of a step
constexpr std::uint16_t Kept = 0x1234; // a word behind the terminator, which no store touches

// A scenario record as words: ScnCycles, then steps 1..16.
struct Record {
    std::uint16_t cycles;
    // Steps past the given ones are filled with Kept by write() and by words(Record), so both
    // sides of a comparison agree on them.
    std::vector<std::uint16_t> steps; // missing steps are Kept
};

// Cells of columns 1..19 of a row; those not given are empty.
std::vector<QString> texts(std::initializer_list<const char*> cells) {
    std::vector<QString> out;
    for (const char* c : cells)
        out.push_back(QString::fromUtf8(c));
    // Padding to 19 gives exactly columns 1..19, matching what row() returns.
    out.resize(19);
    return out;
}

} // namespace

class ScenarioPageTest : public WindowFixture {
protected:
    TStringGrid* grid() const { return form->page<ScenarioPage>()->ScenarioGrid; }
    // Scenarios are 1-based here; recordBase takes the 0-based index.
    std::uint8_t* record(int s) { return form->Store.data() + layout::scenarios().recordBase(s - 1); }
    std::uint16_t word(int s, int index) {
        const std::uint8_t* r = record(s) + 2 * index;
        // Little-endian word: bytes 0x34, 0x12 read as 0x1234.
        return static_cast<std::uint16_t>(r[0] | r[1] << 8);
    }
    void setWord(int s, int index, std::uint16_t v) {
        record(s)[2 * index] = static_cast<std::uint8_t>(v);
        record(s)[2 * index + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void write(int s, const Record& r) {
        setWord(s, 0, r.cycles);
        for (int j = 1; j <= 16; ++j)
            setWord(s, j, j <= int(r.steps.size()) ? r.steps[j - 1] : Kept);
    }
    std::vector<std::uint16_t> words(int s) {
        std::vector<std::uint16_t> out;
        for (int i = 0; i <= 16; ++i)
            out.push_back(word(s, i));
        return out;
    }
    static std::vector<std::uint16_t> words(const Record& r) {
        std::vector<std::uint16_t> out{r.cycles};
        for (int j = 1; j <= 16; ++j)
            out.push_back(j <= int(r.steps.size()) ? r.steps[j - 1] : Kept);
        return out;
    }
    // Columns 1..19 of row s.
    std::vector<QString> row(int s) {
        std::vector<QString> out;
        for (int c = 1; c < 20; ++c)
            out.push_back(grid()->cell(c, s));
        return out;
    }
    void setRow(int s, const std::vector<QString>& cells) {
        for (int c = 1; c < 20; ++c)
            grid()->setCell(c, s, c - 1 < int(cells.size()) ? cells[c - 1] : QString());
    }
};

// Durations alternate the level from the one given, and the train ends at the first empty or
// non-numeric cell with a zero-duration terminator. A train of sixteen steps has no terminator. A
// cyclic row stores its count, where 0 means endless and a non-number reads as 0; other rows store
// 1. An unknown level word counts as low.
TEST_F(ScenarioPageTest, RowsAreStoredAsPulseTrains) {
    struct Case {
        const char* name;
        std::vector<QString> cells; // columns 1..19: cycle, count, level, durations
        Record stored;
    };
    const std::vector<QString> sixteen = texts({"", "", "ВЫС", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                                "10", "11", "12", "13", "14", "15", "16"});
    std::vector<QString> sixteenCyclic = sixteen;
    sixteenCyclic[0] = QStringLiteral("ЦИКЛ");
    sixteenCyclic[1] = QStringLiteral("7");
    std::vector<std::uint16_t> alternating;
    for (int j = 1; j <= 16; ++j)
        alternating.push_back(static_cast<std::uint16_t>(j | (j % 2 ? H : 0)));
    const Case cases[] = {
        // The terminator of a cyclic train carries the level of its last step ...
        {"cyclic", texts({"ЦИКЛ", "3", "ВЫС", "10", "5", "", "7"}), {3, {H | 10, 5, 0}}},
        // ... that of a single train the level after it.
        {"not cyclic", texts({"", "3", "ВЫС", "10", "5", "", "7"}), {1, {H | 10, 5, H}}},
        {"starting low", texts({"", "", "НИЗ", "600", "18000", "1"}), {1, {600, H | 18000, 1, H}}},
        {"sixteen steps, no terminator", sixteen, {1, alternating}},
        {"sixteen steps, cyclic", sixteenCyclic, {7, alternating}},
        {"first step 0", texts({"", "", "ВЫС", "0", "5"}), {1, {H}}},
        {"first step empty, cyclic", texts({"ЦИКЛ", "2", "ВЫС"}), {2, {0}}},
        {"first step empty, low", texts({"", "", "НИЗ"}), {1, {0}}},
        {"endless", texts({"ЦИКЛ", "0", "ВЫС", "1", "1"}), {0, {H | 1, 1, 0}}},
        {"count 1 is a single train", texts({"ЦИКЛ", "1", "ВЫС", "1", "1"}), {1, {H | 1, 1, 0}}},
        {"count not a number", texts({"ЦИКЛ", "x", "ВЫС", "4"}), {0, {H | 4, H}}},
        {"level neither word", texts({"", "", "?", "4"}), {1, {4, H}}},
        {"a cell not a number ends the train", texts({"", "", "ВЫС", "4", "abc", "4"}), {1, {H | 4, 0}}},
        // Beyond the fields: the largest value the field holds, not its low bits.
        {"largest values",
         texts({"ЦИКЛ", "99999", "ВЫС", "32767", "32768", "99999"}),
         {65535, {H | 32767, 32767, H | 32767, H}}},
    };
    start();
    form->selectNode(ScenarioNode);
    for (const Case& c : cases) {
        // 0xBEEF in the cycle word and Kept in every step prove that the store rewrites the cycle
        // word and leaves the words after the terminator alone.
        write(9, {0xBEEF, {}}); // every step holds Kept before the store
        setRow(9, c.cells);
        form->StorePage(ScenarioNode);
        EXPECT_EQ(words(c.stored), words(9)) << c.name;
    }
}

// A cycle count of 1 loads with no cycle mark, and any other count with the mark and the number. A
// first step of duration 0 loads as an empty row. Steps after the terminator are not shown but are
// kept, while the terminator itself is rewritten by the row rule.
TEST_F(ScenarioPageTest, RecordsAreShownAsRowsAndStoredBackByTheRowRule) {
    struct Case {
        const char* name;
        Record stored;
        std::vector<QString> cells;
        Record storedBack; // leaving the page writes every row as the grid shows it
    };
    std::vector<std::uint16_t> sixteenSteps;
    std::vector<QString> sixteenCells = texts({"", "", "НИЗ"});
    for (int j = 1; j <= 16; ++j) {
        sixteenSteps.push_back(static_cast<std::uint16_t>(100 * j | (j % 2 ? 0 : H)));
        sixteenCells[2 + j] = QString::number(100 * j);
    }
    const Case cases[] = {
        {"ScnCycles 1", {1, {H | 10, 5, H}}, texts({"", "", "ВЫС", "10", "5"}), {1, {H | 10, 5, H}}},
        {"ScnCycles 0", {0, {H | 10, 5, 0}}, texts({"ЦИКЛ", "0", "ВЫС", "10", "5"}), {0, {H | 10, 5, 0}}},
        {"ScnCycles 65535", {65535, {7, 0}}, texts({"ЦИКЛ", "65535", "НИЗ", "7"}), {65535, {7, 0}}},
        // No level shown: the level is low, and a single train ends on it ...
        {"first step 0", {1, {H | 0, H | 5}}, texts({}), {1, {0, H | 5}}},
        // ... a cycle on the level inverted.
        {"first step 0, cyclic", {4, {0, 5}}, texts({"ЦИКЛ", "4"}), {4, {H, 5}}},
        {"sixteen steps", {1, sixteenSteps}, sixteenCells, {1, sixteenSteps}},
        {"steps after the terminator are not shown",
         {1, {H | 3, H | 0, 9, 9}},
         texts({"", "", "ВЫС", "3"}),
         {1, {H | 3, 0, 9, 9}}},
    };
    start();
    for (const Case& c : cases) {
        write(14, c.stored);
        form->selectNode(ScenarioNode);
        EXPECT_EQ(c.cells, row(14)) << c.name;
        EXPECT_EQ(QStringLiteral("Сценарий № 14"), grid()->cell(0, 14));
        form->selectNode(0);
        EXPECT_EQ(words(c.storedBack), words(14)) << c.name;
    }
}

// Merely visiting the page rewrites each record the way its row shows it. For example, {H|5, H|5,
// 0} shows as high 5, 5 and comes back as {H|5, 5, H}, with alternating levels and a single
// train's terminator.
TEST_F(ScenarioPageTest, RowsLeftAloneAreStoredAsTheGridShowsThem) {
    start();
    const struct {
        const char* name;
        Record loaded, stored;
    } cases[] = {
        {"a single train's terminator on the level after it", {1, {H | 3, H | 0}}, {1, {H | 3, 0}}},
        {"a cycle's terminator on the level of its last step", {3, {H | 5, 2, H | 0}}, {3, {H | 5, 2, 0}}},
        {"levels that do not alternate", {1, {H | 5, H | 5, 0}}, {1, {H | 5, 5, H}}},
    };
    int s = 1;
    for (const auto& c : cases)
        write(s++, c.loaded);
    form->selectNode(ScenarioNode);
    form->selectNode(0);
    s = 1;
    for (const auto& c : cases)
        EXPECT_EQ(words(c.stored), words(s++)) << c.name;
}

TEST_F(ScenarioPageTest, GridIsShapedOnEveryEntry) {
    start();
    form->selectNode(ScenarioNode);
    // Shrinking the grid before leaving checks that the next entry restores its size rather than
    // keeping the old one.
    grid()->setShape(5, 3);
    form->selectNode(0);
    // The caption is changed between entries, so cell (0, 0) proves the header is refilled from
    // Texts on each entry.
    form->Texts.SignalShapeCaption = QStringLiteral("Signal");
    form->selectNode(ScenarioNode);
    EXPECT_EQ(20, grid()->colCount());
    EXPECT_EQ(15, grid()->rowCountWithHeader());
    EXPECT_EQ(QStringLiteral("Signal"), grid()->cell(0, 0));
    // Qt draws the one-pixel grid line inside the cell: a 110-pixel column is a 111-pixel section.
    EXPECT_EQ(111, grid()->columnWidth(0));
    EXPECT_EQ(47, grid()->columnWidth(19));
    EXPECT_EQ(1, grid()->currentColumn());
    EXPECT_EQ(0, grid()->currentRow()); // the grid's first scenario row
    EXPECT_EQ(QStringLiteral("Сценарий № 1"), grid()->cell(0, 1));
    EXPECT_EQ(QStringLiteral("Сценарий № 14"), grid()->cell(0, 14));
}

TEST_F(ScenarioPageTest, ADurationStillBeingTypedIsStored) {
    start();
    write(7, {1, {H | 5, 0}});
    form->selectNode(ScenarioNode);
    // Arguments are row 6 then column 5, so the 0-based row 6 is scenario 7, as the grid's current
    // row 0 is scenario 1.
    grid()->setCurrentCell(6, 5); // row 7, column 5: the second step
    grid()->editItem(grid()->currentItem());
    auto* editor = qobject_cast<QLineEdit*>(grid()->focusWidget());
    // Where the editor sits depends on focus, so the viewport is searched as a fallback.
    if (!editor) editor = grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(nullptr, editor);
    editor->setText(QStringLiteral("25"));
    form->selectNode(0);
    // Leaving commits the open editor's "25" before storing: {H|5, 25} plus the single-train
    // terminator H.
    EXPECT_EQ(words(Record{1, {H | 5, 25, H}}), words(7));
}

TEST_F(ScenarioPageTest, FactoryScenariosStoreBackUnchanged) {
    start();
    form->selectNode(ScenarioNode);
    EXPECT_EQ(texts({"ЦИКЛ", "0", "ВЫС", "1", "1"}), row(1));
    EXPECT_EQ(texts({"", "", "НИЗ", "1", "1", "2"}), row(5));
    // Every row edited back to what it showed is stored through the page's own rule.
    for (int s = 1; s <= 14; ++s) {
        const auto shown = row(s);
        // Storing a blank row and then putting the shown cells back makes the final leave store
        // every row through the page's rule, which must rebuild each factory record exactly.
        setRow(s, {});
        form->StorePage(ScenarioNode);
        setRow(s, shown);
    }
    form->selectNode(0);
    for (int i = 0; i < int(DefaultImage().size()); ++i)
        ASSERT_EQ(DefaultImage()[i], form->Store.bytes[i]) << "offset " << i;
}
