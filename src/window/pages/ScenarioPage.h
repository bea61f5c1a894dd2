#pragma once

#include "layout/ImageLayout.h"
#include "window/TPage.h"

class QColor;
class QPlainTextEdit;
class QPoint;
class TStringGrid;

// What the signal form is drawn on: the grid's header row, or a recorder in tests.
class DiagramCanvas {
public:
    virtual ~DiagramCanvas() = default;
    virtual void setPen(const QColor& colour, int width) = 0;
    virtual void moveTo(const QPoint& p) = 0;
    virtual void lineTo(const QPoint& p) = 0;
};

// Node 30: the fourteen control scenarios as rows of pulse durations in the grid ScenarioGrid.
class ScenarioPage : public TPage {
public:
    explicit ScenarioPage(PageHost& host);

    // The grid's rules, under the names the window publishes them with.
    QString scenarioGridEditMask(int col, int row) const;
    void scenarioGridSelectCell(int col, int row);
    // Double click: the cycle flag (column 1) and the start level (column 3) toggle.
    void scenarioGridDoubleClicked();
    // Every change of a cell's text: a row without a cycle keeps columns 1 and 2 empty.
    void scenarioGridSetEditText(int col, int row, const QString& text);
    void scenarioGridClicked();
    // After scrolling: the current cell stays in view, and the signal form is drawn again.
    void scenarioGridTopLeftChanged();
    // The signal form of the current row, over the header row, in the grid's coordinates: column 0 fixed at
    // the left, each column as wide as its cell without the grid line, one pixel of grid line between cells.
    void scenarioGridDrawDiagram(DiagramCanvas& canvas) const;

    void prepare(int node) override;
    void load(int node) override;
    void store(int node) override;

    TStringGrid* ScenarioGrid = nullptr;

private:
    void redraw();
    void loadRow(int s);
    void storeRow(int s);

    QPlainTextEdit* ScenarioNote = nullptr;
};
