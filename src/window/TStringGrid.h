#pragma once

#include <QTableWidget>

// A grid addressed as the controller tool's grids are: (column, row), with row 0 the fixed header row and
// column 0 the fixed first column. Cells hold text and may carry a control laid over them.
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

    // Ends an open cell editor, keeping what was typed in it. Every store of a page with a grid calls this
    // first: a time typed and not yet confirmed with Enter lives only in the editor.
    void commitEditor();

    void setColWidth(int col, int width) { setColumnWidth(col, width); }
    void setHeaderHeight(int height);
    void setDataRowHeight(int height);

private:
    QTableWidgetItem* itemAt(int col, int row, bool create);
};
