/*
 * Shows a table of texts in which the first row and column can be fixed, and translates between
 * two numberings. Callers count columns and rows with the fixed ones included and name the column
 * first; the model counts data cells only and names the row first. Fixed cells live in the header
 * texts and the corner, all others in the model's cells. The program's writes go through setText,
 * which gathers them into one later notice to the views; the user's edits go through setData,
 * which also runs the edit handler.
 */
#include "StringGrid.h"

#include "Guard.h"
#include "Text.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <optional>
#include <vector>

// The texts of a grid: one entry per data cell and per header section, no object per cell. A cell
// the program has never written counts as unmade: a user's edit of it is reported even when its
// text stays empty; a made cell reports an edit only when the text changes.
class GridTexts : public QAbstractTableModel {
  public:
    struct Cell {
        QString text;
        Qt::Alignment alignment{}; // none: the view's default
        bool made = false;
    };

    explicit GridTexts(QObject* parent) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const Cell& c = cells_[slot(index.row(), index.column())];
        // An unmade cell answers no role at all, so the views draw it empty with their defaults.
        if (!c.made) return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole) return c.text;
        if (role == Qt::TextAlignmentRole && c.alignment) return c.alignment.toInt();
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        const std::vector<QString>& texts = orientation == Qt::Horizontal ? colHeaders_ : rowHeaders_;
        if (role != Qt::DisplayRole || section < 0 || section >= static_cast<int>(texts.size())) return {};
        return texts[static_cast<std::size_t>(section)];
    }

    // Cells are flagged checkable, but data() gives no check state, so no check box is drawn.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::ItemIsDropEnabled;
        return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled |
               Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
    }

    // The user's edits arrive here (the program writes through setText).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (!index.isValid() || (role != Qt::EditRole && role != Qt::DisplayRole)) return false;
        Cell& c = cells_[slot(index.row(), index.column())];
        const QString text = value.toString();
        // Accepted without a report: an editor also commits when it closes with its text
        // untouched.
        if (c.made && c.text == text) return true;
        c.text = text;
        c.made = true;
        emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        // Runs last, when the cell already holds the new text, so a handler that reads the grid
        // sees it. The handler may resize the grid, which moves the cells, so c must not be used
        // after this call.
        if (userEdited) userEdited(index.row(), index.column());
        return true;
    }

    // Columns are settled before rows, as the row step sizes the cells with the new column count.
    // Qt requires each begin call before the data changes and its end call after. The ranges are
    // inclusive: going from 2 to 5 columns announces 2 to 4 as inserted, going back announces the
    // same 2 to 4 as removed.
    void setSize(int rows, int cols) {
        tellWritten(); // while the written cells are still where the change names them
        if (cols != cols_) {
            if (cols > cols_) beginInsertColumns({}, cols_, cols - 1);
            else beginRemoveColumns({}, cols, cols_ - 1);
            // Cells are stored row by row, so another column count gives nearly every cell a new
            // slot. slot() still counts with the old cols_ here, which is why cols_ changes only
            // after the loop: with 2 columns growing to 3, cell (1, 0) moves from slot 2 to slot
            // 3.
            std::vector<Cell> moved(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols));
            for (int r = 0; r < rows_; ++r)
                for (int c = 0; c < std::min(cols, cols_); ++c)
                    moved[static_cast<std::size_t>(r * cols + c)] = std::move(cells_[slot(r, c)]);
            cells_ = std::move(moved);
            // Has to be taken before cols_ is overwritten, to choose the matching end call.
            const bool more = cols > cols_;
            cols_ = cols;
            colHeaders_.resize(static_cast<std::size_t>(cols));
            if (more) endInsertColumns();
            else endRemoveColumns();
        }
        if (rows != rows_) {
            const bool more = rows > rows_;
            if (more) beginInsertRows({}, rows_, rows - 1);
            else beginRemoveRows({}, rows, rows_ - 1);
            rows_ = rows;
            // Whole rows are added or dropped at the end, so the remaining cells keep their slots.
            cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols_));
            rowHeaders_.resize(static_cast<std::size_t>(rows));
            if (more) endInsertRows();
            else endRemoveRows();
        }
    }

    QString text(int row, int col) const { return cells_[slot(row, col)].text; }
    // atOnce: the views hear of it now, as they must while a cell's editor is open (a later
    // change of several cells would put the model's text back into the editor).
    void setText(int row, int col, const QString& text, Qt::Alignment alignment, bool atOnce) {
        // The position is not checked here or in slot(); setCell has done so before it calls.
        Cell& c = cells_[slot(row, col)];
        if (c.made && c.text == text && c.alignment == alignment) return;
        c.text = text;
        c.made = true;
        // No alignment given means the one set earlier stays, not a return to the default.
        if (alignment) c.alignment = alignment;
        if (atOnce) {
            const QModelIndex at = index(row, col);
            emit dataChanged(at, at);
        } else {
            noteWritten(row, col);
        }
    }

    // Tells the views of the writes not yet told.
    void tellWritten() {
        if (!written_) return;
        // Copied and reset before the signal goes out, so a write made by a listener starts a new
        // span with its own notice instead of being lost.
        const Written w = *written_;
        written_.reset();
        const int bottom = std::min(w.bottom, rows_ - 1), right = std::min(w.right, cols_ - 1);
        if (w.top <= bottom && w.left <= right) emit dataChanged(index(w.top, w.left), index(bottom, right));
    }

    QString header(Qt::Orientation orientation, int section) const {
        return (orientation == Qt::Horizontal ? colHeaders_ : rowHeaders_)[static_cast<std::size_t>(section)];
    }
    void setHeader(Qt::Orientation orientation, int section, const QString& text) {
        QString& t = (orientation == Qt::Horizontal ? colHeaders_ : rowHeaders_)[static_cast<std::size_t>(section)];
        if (t == text) return;
        t = text;
        emit headerDataChanged(orientation, section, section);
    }

    // Empties the made cells and every header section; unmade cells stay unmade.
    void clearTexts() {
        written_.reset(); // the change below covers them
        // Cells keep their made mark and alignment; only the text goes.
        for (Cell& c : cells_) c.text.clear();
        for (QString& t : colHeaders_) t.clear();
        for (QString& t : rowHeaders_) t.clear();
        if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
        if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
        if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
    }

    std::function<void(int row, int col)> userEdited;

  private:
    // Row 2, column 1 of a grid with 4 columns is slot 9.
    std::size_t slot(int row, int col) const { return static_cast<std::size_t>(row * cols_ + col); }

    // The program's writes reach the views as one change of the cells they span, when control is
    // back in the event loop: a fill of thousands of cells costs the views one update, not one per
    // cell. Reads of the texts see each write at once.
    struct Written {
        int top, left, bottom, right;
    };
    // The first write queues the notice and later ones only widen the rectangle: writes to (1, 2)
    // and (4, 0) are told as rows 1 to 4, columns 0 to 2, with the unwritten cells between them
    // included. If tellWritten ran earlier for another reason, the queued call finds nothing to
    // tell, or tells newer writes a little sooner.
    void noteWritten(int row, int col) {
        if (written_) {
            written_ = Written{std::min(written_->top, row), std::min(written_->left, col),
                               std::max(written_->bottom, row), std::max(written_->right, col)};
            return;
        }
        written_ = Written{row, col, row, col};
        // Queued with the model as its context, so Qt drops the call if the model is destroyed
        // first.
        QMetaObject::invokeMethod(this, [this] { tellWritten(); }, Qt::QueuedConnection);
    }
    std::optional<Written> written_;

    int rows_ = 0, cols_ = 0;
    std::vector<Cell> cells_; // row by row
    std::vector<QString> colHeaders_, rowHeaders_;
};

// Line editors for the cells that report each change of their text to the grid.
class GridEditorDelegate : public QStyledItemDelegate {
  public:
    explicit GridEditorDelegate(StringGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        StringGrid& grid = grid_;
        grid.texts_->tellWritten(); // before the editor takes its text, never after
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // Noted in grid numbering, so that setCell can recognise the cell being edited and write
        // into the open editor too.
        grid.editor_ = editor;
        grid.editorCol_ = index.column() + grid.fixedCols_;
        grid.editorRow_ = index.row() + grid.fixedRows_;
        // Copied into the handler, as the grid's own fields move on when another editor opens.
        const int col = grid.editorCol_, row = grid.editorRow_;
        // textEdited is sent for the user's typing only, not for setText, so a handler that
        // corrects the cell through setCell does not call itself again.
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
    // Answering true for a paint event replaces the button's own drawing; all other events go on
    // to the button. The text is the one setCorner puts on the button.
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

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), texts_(new GridTexts(this)) {
    setModel(texts_);
    setItemDelegate(new GridEditorDelegate(*this));
    setTabKeyNavigation(false); // Tab leaves the grid for the next control; the arrows move in it
    // The view offers no accessor for its corner button, so it is looked up as the direct child
    // that is a button; setCorner finds it the same way.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        corner->installEventFilter(new CornerPainter(corner));
    // Both headers stay hidden until setFixedRows or setFixedCols asks for one.
    horizontalHeader()->setVisible(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Swaps the order and adds the fixed counts: with one fixed row and one fixed column, data row
    // 0, column 2 is reported as column 3, row 1.
    texts_->userEdited = [this](int row, int col) {
        if (edited_) runGuarded([&] { edited_(col + fixedCols_, row + fixedRows_); });
    };
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (cellClicked_) runGuarded([&] { cellClicked_(index.column() + fixedCols_, index.row() + fixedRows_); });
        if (clicked_) runGuarded(clicked_);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (doubleClicked_) runGuarded(doubleClicked_);
    });
}

// Moving the current cell by key counts as a click, though only for clicked_, not for
// cellClicked_. The cells are compared after the view has handled the key, so a key that moves
// nothing, such as an arrow at the edge, runs no handler.
void StringGrid::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    QTableView::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if ((before.row() != after.row() || before.column() != after.column()) && after.row() >= 0 && clicked_)
        runGuarded(clicked_);
}

int StringGrid::dataRows() const {
    return texts_->rowCount();
}

int StringGrid::dataCols() const {
    return texts_->columnCount();
}

// A fixed row or one past the end changes nothing. The current column is kept, or the first taken
// when there is none. The click handler runs even when the row was current already, whereas
// setCurrentGridCell does not call it.
void StringGrid::selectGridRow(int row) {
    const int r = row - fixedRows_;
    if (r < 0 || r >= dataRows() || dataCols() == 0) return;
    const int col = currentIndex().column();
    setCurrentIndex(texts_->index(r, col >= 0 ? col : 0));
    if (clicked_) runGuarded(clicked_);
}

void StringGrid::setFixedRows(int count) {
    // Read before fixedRows_ changes, because gridRows() includes it. The total is then kept: 5
    // rows with none fixed become one fixed and 4 data rows. Texts do not move into the header;
    // the last data row is dropped.
    int rows = gridRows();
    fixedRows_ = std::clamp(count, 0, 1);
    horizontalHeader()->setVisible(fixedRows_ == 1);
    setGridRows(rows);
}

void StringGrid::setFixedCols(int count) {
    int cols = gridCols();
    fixedCols_ = std::clamp(count, 0, 1);
    verticalHeader()->setVisible(fixedCols_ == 1);
    setGridCols(cols);
}

// The count includes the fixed column. With one fixed, a count of 0 or 1 leaves no data columns
// and gridCols() still answers 1.
void StringGrid::setGridCols(int count) {
    texts_->setSize(dataRows(), std::max(0, count - fixedCols_));
}

void StringGrid::setGridRows(int count) {
    texts_->setSize(std::max(0, count - fixedRows_), dataCols());
}

int StringGrid::gridCols() const {
    return dataCols() + fixedCols_;
}

int StringGrid::gridRows() const {
    return dataRows() + fixedRows_;
}

std::string StringGrid::cell(int col, int row) const {
    // Outside the grid a read gives an empty text, and setCell ignores the write. Past this test a
    // negative r or c can only mean the fixed row or column: with one of each, column 0, row 3 is
    // section 2 of the vertical header.
    if (col < 0 || row < 0 || col >= gridCols() || row >= gridRows()) return {};
    const int c = col - fixedCols_, r = row - fixedRows_;
    if (r < 0 && c < 0) return corner_;
    if (r < 0) return fromQString(texts_->header(Qt::Horizontal, c));
    if (c < 0) return fromQString(texts_->header(Qt::Vertical, r));
    return fromQString(texts_->text(r, c));
}

void StringGrid::setCell(int col, int row, const std::string& text) {
    if (col < 0 || row < 0 || col >= gridCols() || row >= gridRows()) return;
    const int c = col - fixedCols_, r = row - fixedRows_;
    if (r < 0 && c < 0) {
        setCorner(text);
        return;
    }
    // The open editor holds a text of its own, which would overwrite this one when it commits.
    if (editor_ && col == editorCol_ && row == editorRow_) editor_->setText(toQString(text));
    if (r < 0) {
        texts_->setHeader(Qt::Horizontal, c, toQString(text));
    } else if (c < 0) {
        texts_->setHeader(Qt::Vertical, r, toQString(text));
    } else {
        auto alignment = alignments_.find(col);
        texts_->setText(r, c, toQString(text), alignment != alignments_.end() ? alignment->second : Qt::Alignment{},
                        editor_ != nullptr);
    }
}
void StringGrid::setCorner(const std::string& text) {
    // Kept apart from the button, as cell() reads the corner from here.
    corner_ = text;
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        corner->setText(toQString(text));
        corner->update();
    }
}

// Stored by grid column, the fixed one included, and applied only when setCell writes a data cell.
// Set it before filling the grid; cells already written keep their alignment until they are
// written again.
void StringGrid::setColAlignment(int col, Qt::Alignment alignment) {
    alignments_[col] = alignment;
}

void StringGrid::clearCells() {
    setCorner({});
    texts_->clearTexts();
}

// The fixed column is the vertical header, so its width is the header's; data columns are counted
// without it.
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
    // The minimum comes down first, since a section may not be smaller than it, and is never
    // raised here: at a minimum of 20, asking for 16 lowers it to 16, asking for 30 leaves it at
    // 20.
    verticalHeader()->setMinimumSectionSize(std::min(pixels, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(pixels);
    horizontalHeader()->setFixedHeight(pixels + 2);
}

void StringGrid::setRowSelect(bool range) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(range ? QAbstractItemView::ContiguousSelection : QAbstractItemView::SingleSelection);
}

// Only the ways to open an editor change; setCell writes either way.
void StringGrid::setEditable(bool editable) {
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed
                             : QAbstractItemView::NoEditTriggers);
}

int StringGrid::currentGridRow() const {
    const int row = currentIndex().row();
    // The test comes before the addition: with a fixed row, -1 + 1 would name row 0, the fixed
    // row, instead of no row.
    return row < 0 ? -1 : row + fixedRows_;
}

int StringGrid::currentGridCol() const {
    const int col = currentIndex().column();
    return col < 0 ? -1 : col + fixedCols_;
}

void StringGrid::setCurrentGridCell(int col, int row) {
    int c = col - fixedCols_, r = row - fixedRows_;
    // A fixed cell cannot be current; asking for one, or for a place outside the grid, leaves no
    // current cell and no selection.
    if (c < 0 || r < 0 || c >= dataCols() || r >= dataRows()) {
        setCurrentIndex({});
        clearSelection();
        return;
    }
    setCurrentIndex(texts_->index(r, c));
}

// The smallest rectangle around all selected ranges, in grid numbering, so it may hold unselected
// cells. With one fixed row, data rows 0 to 1 and row 4 give top 1 and bottom 5. Nothing selected
// gives a default GridRect.
GridRect StringGrid::selectionRect() const {
    const QItemSelection ranges = selectionModel()->selection();
    if (ranges.isEmpty()) return {};
    // Starts from a real range, as starting from zeros would pin left and top to 0.
    GridRect out{ranges.front().left(), ranges.front().top(), ranges.front().right(), ranges.front().bottom()};
    for (const auto& range : ranges) {
        out.left = std::min(out.left, range.left());
        out.top = std::min(out.top, range.top());
        out.right = std::max(out.right, range.right());
        out.bottom = std::max(out.bottom, range.bottom());
    }
    out.left += fixedCols_;
    out.right += fixedCols_;
    out.top += fixedRows_;
    out.bottom += fixedRows_;
    return out;
}
