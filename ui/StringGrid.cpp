#include "StringGrid.h"

#include "Guard.h"
#include "Text.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

// Line editors for the cells that report each change of their text to the grid.
class GridEditorDelegate : public QStyledItemDelegate {
  public:
    explicit GridEditorDelegate(StringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        StringGrid& grid = grid_;
        grid.editor_ = editor;
        grid.editorCol_ = index.column() + grid.fixedCols_;
        grid.editorRow_ = index.row() + grid.fixedRows_;
        const int col = grid.editorCol_, row = grid.editorRow_;
        QObject::connect(editor, &QLineEdit::textEdited, editor, [&grid, col, row](const QString& text) {
            if (!grid.editText_) return;
            const std::string typed = fromQString(text);
            runGuarded([&] { grid.editText_(col, row, typed); });
        });
        return editor;
    }

  private:
    StringGrid& grid_;
};

namespace {
// The corner of a grid with a fixed row and column is drawn as a header section with its text.
class CornerPainter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* corner = qobject_cast<QAbstractButton*>(watched);
        if (!corner || event->type() != QEvent::Paint) return false;
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.position = QStyleOptionHeader::OnlyOneSection;
        option.text = corner->text();
        option.textAlignment = Qt::AlignCenter;
        QStylePainter painter(corner);
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }
};
} // namespace

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new GridEditorDelegate(*this));
    setTabKeyNavigation(false); // Tab leaves the grid for the next control; the arrows move in it
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(new CornerPainter(corner));
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (settingByCode_ || !edited_) return;
        runGuarded([&] { edited_(item->column() + fixedCols_, item->row() + fixedRows_); });
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) {
        if (clicked_) runGuarded(clicked_);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (doubleClicked_) runGuarded(doubleClicked_);
    });
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    const int row = currentRow(), col = currentColumn();
    QTableWidget::keyPressEvent(event);
    if ((row != currentRow() || col != currentColumn()) && currentRow() >= 0 && clicked_) runGuarded(clicked_);
}

void StringGrid::selectGridRow(int row) {
    const int r = row - fixedRows_;
    if (r < 0 || r >= rowCount() || columnCount() == 0) return;
    setCurrentCell(r, currentColumn() >= 0 ? currentColumn() : 0);
    if (clicked_) runGuarded(clicked_);
}

void StringGrid::setFixedRows(int count) {
    int rows = gridRows();
    fixedRows_ = std::clamp(count, 0, 1);
    horizontalHeader()->setVisible(fixedRows_ == 1);
    setGridRows(rows);
    ensureHeaderItems();
}

void StringGrid::setFixedCols(int count) {
    int cols = gridCols();
    fixedCols_ = std::clamp(count, 0, 1);
    verticalHeader()->setVisible(fixedCols_ == 1);
    setGridCols(cols);
    ensureHeaderItems();
}

void StringGrid::setGridCols(int count) {
    setColumnCount(std::max(0, count - fixedCols_));
    ensureHeaderItems();
}

void StringGrid::setGridRows(int count) {
    setRowCount(std::max(0, count - fixedRows_));
    ensureHeaderItems();
}

// A header without items would show running numbers instead of the empty fixed cells.
void StringGrid::ensureHeaderItems() {
    settingByCode_ = true;
    if (fixedRows_)
        for (int c = 0; c < columnCount(); ++c)
            if (!horizontalHeaderItem(c)) setHorizontalHeaderItem(c, new QTableWidgetItem);
    if (fixedCols_)
        for (int r = 0; r < rowCount(); ++r)
            if (!verticalHeaderItem(r)) setVerticalHeaderItem(r, new QTableWidgetItem);
    settingByCode_ = false;
}

int StringGrid::gridCols() const {
    return columnCount() + fixedCols_;
}

int StringGrid::gridRows() const {
    return rowCount() + fixedRows_;
}

QTableWidgetItem* StringGrid::itemAtGrid(int col, int row, bool create) {
    if (col < 0 || row < 0 || col >= gridCols() || row >= gridRows()) return nullptr;
    const int c = col - fixedCols_, r = row - fixedRows_;
    QTableWidgetItem* it = nullptr;
    if (r < 0 && c < 0) return nullptr; // the corner has no item
    if (r < 0)
        it = horizontalHeaderItem(c);
    else if (c < 0)
        it = verticalHeaderItem(r);
    else
        it = item(r, c);
    if (it || !create) return it;
    it = new QTableWidgetItem; // owned by the table
    if (r < 0)
        setHorizontalHeaderItem(c, it);
    else if (c < 0)
        setVerticalHeaderItem(r, it);
    else
        setItem(r, c, it);
    return it;
}

std::string StringGrid::cell(int col, int row) const {
    if (col == 0 && row == 0 && fixedCols_ && fixedRows_) return corner_;
    auto* it = const_cast<StringGrid*>(this)->itemAtGrid(col, row, false);
    return it ? fromQString(it->text()) : std::string();
}

void StringGrid::setCell(int col, int row, const std::string& text) {
    if (col == 0 && row == 0 && fixedCols_ && fixedRows_) {
        setCorner(text);
        return;
    }
    if (editor_ && col == editorCol_ && row == editorRow_) editor_->setText(toQString(text));
    settingByCode_ = true;
    if (QTableWidgetItem* it = itemAtGrid(col, row, true)) {
        it->setText(toQString(text));
        auto alignment = alignments_.find(col);
        if (alignment != alignments_.end() && row >= fixedRows_ && col >= fixedCols_)
            it->setTextAlignment(alignment->second);
    }
    settingByCode_ = false;
}

void StringGrid::setCorner(const std::string& text) {
    corner_ = text;
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner->setText(toQString(text));
        corner->update();
    }
}

void StringGrid::setColAlignment(int col, Qt::Alignment alignment) {
    alignments_[col] = alignment;
}

void StringGrid::clearCells() {
    settingByCode_ = true;
    setCorner({});
    for (int r = 0; r < gridRows(); ++r)
        for (int c = 0; c < gridCols(); ++c)
            if (QTableWidgetItem* it = itemAtGrid(c, r, false)) it->setText(QString());
    settingByCode_ = false;
}

void StringGrid::setColWidth(int col, int pixels) {
    if (col < fixedCols_)
        verticalHeader()->setFixedWidth(pixels);
    else
        setColumnWidth(col - fixedCols_, pixels);
}

int StringGrid::colWidth(int col) const {
    if (col < fixedCols_) return verticalHeader()->width();
    return columnWidth(col - fixedCols_);
}

void StringGrid::setDefaultRowHeight(int pixels) {
    verticalHeader()->setMinimumSectionSize(std::min(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
    horizontalHeader()->setFixedHeight(pixels + 2);
}

void StringGrid::setRowSelect(bool range) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(range ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
}

void StringGrid::setEditable(bool editable) {
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

int StringGrid::currentGridRow() const {
    return currentRow() < 0 ? -1 : currentRow() + fixedRows_;
}

int StringGrid::currentGridCol() const {
    return currentColumn() < 0 ? -1 : currentColumn() + fixedCols_;
}

void StringGrid::setCurrentGridCell(int col, int row) {
    int c = col - fixedCols_, r = row - fixedRows_;
    if (c < 0 || r < 0 || c >= columnCount() || r >= rowCount()) {
        setCurrentCell(-1, -1);
        clearSelection();
        return;
    }
    setCurrentCell(r, c);
}

GridRect StringGrid::selectionRect() const {
    QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty()) return {};
    GridRect out{ranges.front().leftColumn(), ranges.front().topRow(), ranges.front().rightColumn(),
                 ranges.front().bottomRow()};
    for (const auto& range : ranges) {
        out.left = std::min(out.left, range.leftColumn());
        out.top = std::min(out.top, range.topRow());
        out.right = std::max(out.right, range.rightColumn());
        out.bottom = std::max(out.bottom, range.bottomRow());
    }
    out.left += fixedCols_;
    out.right += fixedCols_;
    out.top += fixedRows_;
    out.bottom += fixedRows_;
    return out;
}
