#pragma once

#include <QTableWidget>

#include <functional>

// A grid addressed as the controller tool's grids are: (column, row), with row 0 the fixed header row and
// column 0 the fixed first column. Cells hold text and may carry a control laid over them.
//
// Editing follows the tool's grids: one grid-wide editing switch, turned on or off as cells are selected, and
// an edit mask per cell (in the tool's notation, see TMaskEdit) that filters what is typed. A text set by the
// program is never filtered.
class TStringGrid : public QTableWidget {
public:
    TStringGrid(int columns, int rows, QWidget* parent = nullptr);

    int colCount() const { return columnCount(); }
    int rowCountWithHeader() const { return rowCount() + 1; }
    void setShape(int columns, int rows);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString& text);
    // The control laid over a cell (rows from 1).
    QWidget* object(int col, int row) const;
    void setObject(int col, int row, QWidget* w);
    // A control that lives outside the grid (on the page, placed over its cell by the page) but belongs to
    // the cell: it moves with its row when rows are moved.
    void setOuterObject(int col, int row, QWidget* w);

    // Ends an open cell editor, keeping what was typed in it. Every store of a page with a grid calls this
    // first: a time typed and not yet confirmed with Enter lives only in the editor.
    void commitEditor();

    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setHeaderHeight(int height);
    void setDataRowHeight(int height);

    // The editing switch. Turning it off closes an open editor, keeping its text.
    void setEditing(bool on);
    bool editing() const { return editing_; }
    // The mask of a cell, asked whenever an editor opens there; an empty mask means the cell is not edited.
    std::function<QString(int col, int row)> GetEditMask;
    // A rule that what is typed into a cell must keep besides the cell's mask; like the mask it filters
    // typing only.
    std::function<bool(int col, int row, const QString& text)> AcceptsTypedText;
    // Runs when a cell becomes the current one (the selection itself is never refused).
    std::function<void(int col, int row)> SelectCell;
    // Runs on every change of an open editor's text, after the text reached the cell (without it, a typed
    // text reaches the cell when editing ends).
    std::function<void(int col, int row, const QString& text)> SetEditText;
    // Runs after a row was moved by dragging its fixed cell.
    std::function<void(int from, int to)> RowMoved;

    // Rows can be dragged by their fixed first cell to another place.
    void setRowMoving(bool on) { rowMoving_ = on; }
    // Moves row `from` to position `to` (rows from 1), the rows between shifting by one, as a drag does.
    void moveRow(int from, int to);

    // The open editor, if any.
    QWidget* openEditor() const;
    // Whether the open editor holds another text than the cell had when it opened (typed, not yet in the cell
    // where the grid has no SetEditText).
    bool editorChanged() const;

    // The first row at the top of the view and how many rows are shown whole (rows from 1).
    int topRow() const;
    int visibleRowCount() const;
    // The first scrolling column shown at the left of the view (columns from 1).
    int leftCol() const;
    // Scrolls sideways so that `col` is the first scrolling column shown (as far as the columns allow).
    void setLeftCol(int col);

    // Keeps column 0 (its header cell too) in place while the other columns scroll sideways, as the tool's
    // fixed column does. The grid then scrolls by whole columns, the first one shown starting where column 0
    // ends. Call once the header is in place.
    void freezeFirstColumn();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

private:
    QTableWidgetItem* itemAt(int col, int row, bool create);
    // Sideways scrolling of a grid with a frozen column: the offset that shows `col` first, the last column
    // that can come first with the columns after it shown whole, and the room right of column 0.
    int offsetShowingFirst(int col) const;
    int lastLeftCol() const;
    int scrollingRoom() const;
    void snapToColumn(int offset);
    void placeFrozenColumn();
    void showOnlyFirstColumnFrozen();

    // Column 0 again, over the grid's left edge, while the grid scrolls under it.
    QTableView* frozen_ = nullptr;
    bool editing_ = true;
    bool rowMoving_ = false;
    int dragRow_ = 0;
};
