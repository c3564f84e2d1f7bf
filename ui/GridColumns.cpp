#include "GridColumns.h"

#include "StringGrid.h"

#include <QEvent>
#include <QObject>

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
    void apply() {
        const int total = std::accumulate(weights_.begin(), weights_.end(), 0);
        const int columns = std::min(static_cast<int>(weights_.size()), grid_.gridCols() - grid_.fixedCols());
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

} // namespace

void shareGridWidth(StringGrid& grid, std::vector<int> weights) {
    new ColumnShare(grid, std::move(weights)); // owned by the grid
}
