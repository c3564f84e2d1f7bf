#include "NarrowRows.h"

#include <QBoxLayout>
#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace {

class NarrowRow : public QObject {
  public:
    NarrowRow(QBoxLayout& row, QScrollArea& area)
        : QObject(&area), row_(&row), area_(area), viewport_(area.viewport()) {
        area.viewport()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Compared by address only: while the view is taken down its viewport still sends events.
        if (watched == viewport_ &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show) && !pending_) {
            // The panel is laid out after the view's change: the row is measured then.
            pending_ = true;
            QTimer::singleShot(0, this, [this] {
                pending_ = false;
                arrange();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // The width of the row's items side by side, each at its smallest.
    int sideBySide() const {
        int width = 0, items = 0;
        for (int i = 0; i < row_->count(); ++i) {
            const QLayoutItem* item = row_->itemAt(i);
            if (item->isEmpty()) continue;
            width += item->minimumSize().width();
            ++items;
        }
        const int margins = row_->contentsMargins().left() + row_->contentsMargins().right();
        return width + margins + std::max(0, items - 1) * std::max(0, row_->spacing());
    }

    void arrange() {
        if (!row_) return;
        const QWidget* panel = area_.widget();
        if (!panel || row_->geometry().width() <= 0) return;
        // What the panel holds beside the row keeps its width; the row has the rest of the view.
        const int around = panel->width() - row_->geometry().width();
        const int room = area_.viewport()->width() - around;
        const QBoxLayout::Direction wanted =
            sideBySide() <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (row_->direction() != wanted) row_->setDirection(wanted);
    }

    QPointer<QBoxLayout> row_;
    QScrollArea& area_;
    const QObject* viewport_;
    bool pending_ = false;
};

} // namespace

void stackWhenNarrow(QBoxLayout& row, QScrollArea& area) {
    new NarrowRow(row, area); // owned by the area
}
