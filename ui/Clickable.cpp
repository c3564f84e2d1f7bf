/*
 * Gives a plain widget click handlers through an event filter object that is its direct child,
 * found again by object name. Registering a handler or simulating a click creates that child on
 * first use, while the query functions only look for it. Mouse events and simulated clicks end in
 * the same run methods, so both go through runGuarded.
 */
#include "Clickable.h"

#include "Guard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {
class ClickWatcher : public QObject {
  public:
    explicit ClickWatcher(QWidget& widget) : QObject(&widget) { widget.installEventFilter(this);
        setObjectName(QStringLiteral("ui_clickWatcher"));
    }
    std::function<void()> clicked;
    std::function<void()> doubleClicked;

    void runClick() {
        if (clicked) runGuarded(clicked);
    }
    void runDoubleClick() {
        if (doubleClicked) runGuarded(doubleClicked);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isEnabled()) return false;
        // A click counts on release and inside the widget, so pressing and dragging off cancels
        // it. Qt sends press, release, double click, release: with both handlers set, clicked
        // runs, then doubleClicked, then clicked again.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint())) {
                runClick();
                return clicked != nullptr;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && doubleClicked) {
                runDoubleClick();
                return true;
            }
        }
        return false;
    }
};

ClickWatcher* existingWatcher(const QWidget& widget) {
    // The cast relies on the name alone, so no other direct child may carry it.
    return static_cast<ClickWatcher*>(widget.findChild<QObject*>(QStringLiteral("ui_clickWatcher"), Qt::FindDirectChildrenOnly));
}

ClickWatcher& watcher(QWidget& widget) {
    ClickWatcher* found = existingWatcher(widget);
    return found ? *found : *new ClickWatcher(widget);
}
} // namespace

void onClick(QWidget& widget, std::function<void()> handler) {
    // Replaces the earlier handler; an empty one makes answersClick false again.
    watcher(widget).clicked = std::move(handler);
}

void onDoubleClick(QWidget& widget, std::function<void()> handler) {
    watcher(widget).doubleClicked = std::move(handler);
}

void click(QWidget& widget) {
    if (widget.isEnabled()) watcher(widget).runClick();
}

void doubleClick(QWidget& widget) {
    if (widget.isEnabled()) watcher(widget).runDoubleClick();
}

bool answersClick(const QWidget& widget) {
    const ClickWatcher* found = existingWatcher(widget);
    return found && found->clicked;
}

bool answersDoubleClick(const QWidget& widget) {
    const ClickWatcher* found = existingWatcher(widget);
    return found && found->doubleClicked;
}
