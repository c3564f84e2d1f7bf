/*
 * Hangs one event filter on a window, as its child, to ask a handler before a close and to report
 * activation. Both setters reach that same filter through watcher(), and setting a handler again
 * replaces the former one.
 */
#include "WindowQuery.h"

#include "Guard.h"

#include <QCloseEvent>
#include <QWidget>

namespace {
class QueryWatcher : public QObject {
  public:
    explicit QueryWatcher(QWidget& window) : QObject(&window) { window.installEventFilter(this);
        setObjectName(QStringLiteral("ui_queryWatcher"));
    }
    std::function<bool()> canClose;
    std::function<void()> activated;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        if (event->type() == QEvent::Close && canClose) {
            bool allowed = true;
            runGuarded([&] { allowed = canClose(); });
            if (!allowed) {
                event->ignore();
                // Ends the event here, so that the window's own close handling does not run;
                // ignore() is what keeps the window open.
                return true;
            }
        } else if (event->type() == QEvent::WindowActivate && activated) {
            runGuarded(activated);
        }
        return false;
    }
};

// The watcher is installed after any other filter of the window, so it sees the events first.
QueryWatcher& watcher(QWidget& window) {
    // The class has no Q_OBJECT, so it is found by object name; the cast relies on no other direct
    // child bearing that name.
    auto* found = static_cast<QueryWatcher*>(window.findChild<QObject*>(QStringLiteral("ui_queryWatcher"), Qt::FindDirectChildrenOnly));
    return found ? *found : *new QueryWatcher(window);
}
} // namespace

void onCloseQuery(QWidget& window, std::function<bool()> canClose) {
    watcher(window).canClose = std::move(canClose);
}

void onActivate(QWidget& window, std::function<void()> handler) {
    watcher(window).activated = std::move(handler);
}
