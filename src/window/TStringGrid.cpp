#include "window/TStringGrid.h"

#include "window/EditTracker.h"
#include "window/TMaskEdit.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int OuterObjectRole = Qt::UserRole + 40;
constexpr char TypingProperty[] = "qrxTyping";
constexpr char LoadedProperty[] = "qrxLoaded";

// The in-cell editor: a mask edit where the grid's switch and the cell's mask allow one. What is typed
// reaches the cell at once, so that the grid's rules see every keystroke.
class MaskDelegate : public QStyledItemDelegate {
public:
    explicit MaskDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        if (!grid_->editing() || !grid_->GetEditMask) return nullptr;
        const int col = index.column(), row = index.row() + 1;
        const QString mask = grid_->GetEditMask(col, row);
        if (mask.isEmpty()) return nullptr;
        auto* edit = new TMaskEdit(parent);
        edit->setEditMask(mask);
        // The grid's own value covers what is typed here (editorChanged), and a closed editor lingers until
        // it is deleted.
        leaveOutOfEditCheck(edit);
        if (grid_->AcceptsTypedText)
            edit->setTextRule([grid = grid_, col, row](const QString& text) {
                return grid->AcceptsTypedText(col, row, text);
            });
        edit->setFrame(false);
        // Where the grid has rules that see every keystroke, what is typed reaches the cell at once;
        // elsewhere it stays in the editor until editing ends.
        if (grid_->SetEditText)
            connect(edit, &QLineEdit::textEdited, grid_, [grid = grid_, edit, col, row] {
                // The cell's change would otherwise be handed back to the editor and move its cursor.
                edit->setProperty(TypingProperty, true);
                grid->setCell(col, row, edit->maskedText());
                edit->setProperty(TypingProperty, false);
                grid->SetEditText(col, row, edit->maskedText());
            });
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = static_cast<TMaskEdit*>(editor);
        if (edit->property(TypingProperty).toBool()) return;
        edit->setText(index.data().toString());
        edit->setProperty(LoadedProperty, edit->text());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // A cell only looked at keeps its text as loaded: the mask's trimming is for what is typed.
        auto* edit = static_cast<TMaskEdit*>(editor);
        if (edit->text() != edit->property(LoadedProperty).toString())
            model->setData(index, edit->maskedText());
    }

private:
    TStringGrid* grid_;
};

} // namespace

TStringGrid::TStringGrid(int columns, int rows, QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0); // the grids have 20-pixel columns
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new MaskDelegate(this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int col) {
        if (row >= 0 && col >= 0 && SelectCell) SelectCell(col, row + 1);
    });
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
    if (const QTableWidgetItem* it = item(row - 1, col))
        if (auto* outer = it->data(OuterObjectRole).value<QObject*>()) return static_cast<QWidget*>(outer);
    return cellWidget(row - 1, col);
}

void TStringGrid::setObject(int col, int row, QWidget* w) {
    setCellWidget(row - 1, col, w);
}

void TStringGrid::setOuterObject(int col, int row, QWidget* w) {
    itemAt(col, row, true)->setData(OuterObjectRole, QVariant::fromValue<QObject*>(w));
}

void TStringGrid::setHeaderHeight(int height) {
    horizontalHeader()->setFixedHeight(height);
    if (frozen_) frozen_->horizontalHeader()->setFixedHeight(height);
}

void TStringGrid::setDataRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    if (frozen_) frozen_->verticalHeader()->setDefaultSectionSize(height);
}

QWidget* TStringGrid::openEditor() const {
    return state() == QAbstractItemView::EditingState ? indexWidget(currentIndex()) : nullptr;
}

bool TStringGrid::editorChanged() const {
    const QWidget* editor = openEditor();
    return editor && editor->property(LoadedProperty).isValid() &&
           static_cast<const TMaskEdit*>(editor)->text() != editor->property(LoadedProperty).toString();
}

void TStringGrid::commitEditor() {
    if (QWidget* editor = openEditor()) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TStringGrid::setEditing(bool on) {
    editing_ = on;
    if (!on) commitEditor();
}

void TStringGrid::moveRow(int from, int to) {
    if (from == to || from < 1 || to < 1 || from > rowCount() || to > rowCount()) return;
    commitEditor();
    const int columns = columnCount();
    QList<QTableWidgetItem*> moving;
    for (int c = 0; c < columns; ++c)
        moving << takeItem(from - 1, c);
    const int step = to > from ? 1 : -1;
    for (int r = from; r != to; r += step)
        for (int c = 0; c < columns; ++c)
            setItem(r - 1, c, takeItem(r - 1 + step, c));
    for (int c = 0; c < columns; ++c)
        setItem(to - 1, c, moving[c]);
    if (RowMoved) RowMoved(from, to);
}

int TStringGrid::topRow() const {
    const int r = rowAt(0);
    return r < 0 ? 1 : r + 1;
}

int TStringGrid::visibleRowCount() const {
    const int h = verticalHeader()->defaultSectionSize();
    return h > 0 ? viewport()->height() / h : 0;
}

int TStringGrid::leftCol() const {
    // Under a frozen column 0 the first scrolling column shown begins where column 0 ends.
    return std::max(1, columnAt(frozen_ ? columnWidth(0) : 0));
}

void TStringGrid::setLeftCol(int col) {
    if (frozen_)
        horizontalScrollBar()->setValue(offsetShowingFirst(std::clamp(col, 1, lastLeftCol())));
    else
        horizontalScrollBar()->setValue(col); // scrolled by whole columns, column 0 among them
}

void TStringGrid::freezeFirstColumn() {
    if (frozen_) return;
    // Scrolled by pixels, but only ever to the start of a column (snapToColumn): Qt's scrolling by items
    // would put the first scrolling column under column 0.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("FrozenColumn"));
    frozen_->setModel(model());
    // Column 0 is never selected nor typed into: the copy takes no focus, selects and edits nothing, and a
    // click on it leaves the grid's current cell where it was.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setSelectionMode(QAbstractItemView::NoSelection);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->verticalHeader()->hide();
    for (QHeaderView* h : {frozen_->horizontalHeader(), frozen_->verticalHeader()}) {
        h->setSectionResizeMode(QHeaderView::Fixed);
        h->setMinimumSectionSize(0);
        h->setHighlightSections(false);
    }
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    frozen_->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    showOnlyFirstColumnFrozen();
    connect(model(), &QAbstractItemModel::columnsInserted, this, [this] { showOnlyFirstColumnFrozen(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        if (col != 0) return;
        frozen_->setColumnWidth(0, width);
        placeFrozenColumn();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int offset) { snapToColumn(offset); });
    updateGeometries();
    frozen_->show();
}

void TStringGrid::showOnlyFirstColumnFrozen() {
    frozen_->setColumnWidth(0, columnWidth(0));
    for (int c = 1; c < columnCount(); ++c)
        frozen_->setColumnHidden(c, true);
}

int TStringGrid::offsetShowingFirst(int col) const {
    return horizontalHeader()->sectionPosition(col) - horizontalHeader()->sectionPosition(1);
}

int TStringGrid::scrollingRoom() const {
    return viewport()->width() - columnWidth(0);
}

int TStringGrid::lastLeftCol() const {
    int col = columnCount() - 1;
    int shown = columnWidth(col);
    while (col > 1 && shown + columnWidth(col - 1) <= scrollingRoom())
        shown += columnWidth(--col);
    return std::max(1, col);
}

void TStringGrid::snapToColumn(int offset) {
    int nearest = 1;
    for (int col = 2; col <= lastLeftCol(); ++col)
        if (std::abs(offsetShowingFirst(col) - offset) < std::abs(offsetShowingFirst(nearest) - offset))
            nearest = col;
    if (offsetShowingFirst(nearest) != offset) horizontalScrollBar()->setValue(offsetShowingFirst(nearest));
}

void TStringGrid::placeFrozenColumn() {
    const QRect cells = viewport()->geometry();
    const int header = horizontalHeader()->isHidden() ? 0 : horizontalHeader()->height();
    frozen_->setGeometry(cells.left(), cells.top() - header, columnWidth(0), cells.height() + header);
}

void TStringGrid::updateGeometries() {
    if (!frozen_) return QTableWidget::updateGeometries();
    // Qt's range ends with the last column at the right edge, short of ours when the first column shown
    // would then start under column 0: the column shown first is kept across Qt's narrowing.
    const int left = leftCol();
    QTableWidget::updateGeometries();
    // The scroll range ends where the last column shows whole right of column 0.
    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, offsetShowingFirst(lastLeftCol()));
    bar->setSingleStep(horizontalHeader()->defaultSectionSize());
    bar->setPageStep(std::max(1, scrollingRoom()));
    setLeftCol(left);
    placeFrozenColumn();
}

void TStringGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!frozen_ || !index.isValid()) return QTableWidget::scrollTo(index, hint);
    // Column 0 is always in view; rows still scroll as Qt does it. A scrolling column is brought whole into
    // the room right of column 0.
    QTableWidget::scrollTo(model()->index(index.row(), leftCol()), hint);
    const int col = index.column();
    if (col == 0) return;
    int left = std::min(leftCol(), col);
    int shown = 0;
    for (int c = left; c <= col; ++c)
        shown += columnWidth(c);
    while (left < col && shown > scrollingRoom())
        shown -= columnWidth(left++);
    setLeftCol(left);
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    dragRow_ = 0;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (rowMoving_ && event->button() == Qt::LeftButton && index.isValid() && index.column() == 0) {
        dragRow_ = index.row() + 1;
        viewport()->setCursor(Qt::SizeVerCursor);
    }
    QTableWidget::mousePressEvent(event);
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    const int from = dragRow_;
    dragRow_ = 0;
    if (from > 0) {
        viewport()->unsetCursor();
        const int over = rowAt(event->position().toPoint().y());
        if (over >= 0 && over + 1 != from) {
            moveRow(from, over + 1);
            setCurrentCell(over, currentColumn() > 0 ? currentColumn() : 1);
            return;
        }
    }
    QTableWidget::mouseReleaseEvent(event);
}
