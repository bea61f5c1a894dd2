#include "window/TStringGrid.h"

#include <QHeaderView>

TStringGrid::TStringGrid(int columns, int rows, QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0); // the grids have 20-pixel columns
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShape(columns, rows);
}

void TStringGrid::setShape(int columns, int rows) {
    setColumnCount(columns);
    setRowCount(rows - 1);
    for (int c = 0; c < columns; ++c)
        if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem());
}

QTableWidgetItem* TStringGrid::itemAt(int col, int row, bool create) {
    if (row == 0) return horizontalHeaderItem(col);
    QTableWidgetItem* it = item(row - 1, col);
    if (!it && create) {
        it = new QTableWidgetItem();
        if (col == 0) {
            // The fixed first column: not editable, not selectable, painted like the header.
            it->setFlags(Qt::ItemIsEnabled);
            it->setBackground(palette().button());
        }
        setItem(row - 1, col, it);
    }
    return it;
}

QString TStringGrid::cell(int col, int row) const {
    const QTableWidgetItem* it = row == 0 ? horizontalHeaderItem(col) : item(row - 1, col);
    return it ? it->text() : QString();
}

void TStringGrid::setCell(int col, int row, const QString& text) {
    if (QTableWidgetItem* it = itemAt(col, row, true)) it->setText(text);
}

QWidget* TStringGrid::object(int col, int row) const {
    return cellWidget(row - 1, col);
}

void TStringGrid::setObject(int col, int row, QWidget* w) {
    setCellWidget(row - 1, col, w);
}

void TStringGrid::setHeaderHeight(int height) {
    horizontalHeader()->setFixedHeight(height);
}

void TStringGrid::setDataRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
}

void TStringGrid::commitEditor() {
    if (state() != QAbstractItemView::EditingState) return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}
