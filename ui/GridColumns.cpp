/*
 * Two event filters, each a child of its grid and installed on that grid's viewport, keep working
 * after one call sets them up. One sets the column widths at once and again at each viewport
 * resize. The other takes over the viewport's tooltip requests and compares the width a cell's
 * text needs with the width the cell has.
 */
#include "GridColumns.h"

#include "StringGrid.h"

#include <QEvent>
#include <QHelpEvent>
#include <QObject>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <numeric>

namespace {

class ColumnShare : public QObject {
  public:
    ColumnShare(StringGrid& grid, std::vector<int> weights)
        : QObject(&grid), grid_(grid), viewport_(grid.viewport()), weights_(std::move(weights)) {
        grid.viewport()->installEventFilter(this);
        apply();
    }

  protected:
    // The viewport is compared with the pointer kept at the start: while the grid is destroyed its
    // viewport still sends events, and the grid's own functions may no longer be called then.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == viewport_) apply();
        return QObject::eventFilter(watched, event);
    }

  private:
    // Shares are rounded down and the last column gets the remainder: a width of 100 with weights
    // 1, 1, 1 gives 33, 33 and 34. Weights beyond the grid's data columns set no width, though
    // they still count in the total.
    void apply() {
        const int total = std::accumulate(weights_.begin(), weights_.end(), 0);
        const int columns = std::min(static_cast<int>(weights_.size()), grid_.gridCols() - grid_.fixedCols());
        // Empty or all-zero weights would otherwise lead to a division by zero below.
        if (total <= 0 || columns == 0) return;
        const int width = grid_.viewport()->width();
        int given = 0;
        for (int c = 0; c < columns; ++c) {
            // The last column takes what the rounding left over.
            const int share = c == columns - 1 ? width - given : width * weights_[static_cast<std::size_t>(c)] / total;
            grid_.setColumnWidth(c, std::max(share, 1));
            given += share;
        }
    }

    StringGrid& grid_;
    const QObject* viewport_;
    std::vector<int> weights_;
};

class CutCellTips : public QObject {
  public:
    explicit CutCellTips(StringGrid& grid) : QObject(&grid), grid_(grid), viewport_(grid.viewport()) {
        grid.viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || watched != viewport_) return QObject::eventFilter(watched, event);
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = grid_.indexAt(help->pos());
        const QRect cell = grid_.visualRect(index);
        // A text needing exactly the cell's width counts as whole; a position outside the cells
        // gives an invalid index and hides the tip.
        if (index.isValid() && wholeCellWidth(grid_, index) > cell.width())
            QToolTip::showText(help->globalPos(), index.data().toString(), grid_.viewport(), cell);
        else
            QToolTip::hideText();
        // The request ends here even when no tip is shown, so the view's own tooltip handling does
        // not run.
        return true;
    }

  private:
    StringGrid& grid_;
    const QObject* viewport_;
};

} // namespace

int wholeCellWidth(const StringGrid& grid, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    return grid.itemDelegate()->sizeHint(option, index).width();
}

void tipCutCells(StringGrid& grid) {
    new CutCellTips(grid); // owned by the grid
}

void shareGridWidth(StringGrid& grid, std::vector<int> weights) {
    new ColumnShare(grid, std::move(weights)); // owned by the grid
}
