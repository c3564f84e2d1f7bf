/*
 * Refuses close events for a disabled window through an event filter the window owns.
 */
#include "DisabledClose.h"

#include <QCloseEvent>
#include <QWidget>

namespace {

class DisabledCloseFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched == parent() &&
            !static_cast<QWidget*>(watched)->isEnabled()) {
            // A close event starts out accepted, so ignore() refuses it; returning true keeps it
            // from the window's own handling.
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void ignoreCloseWhileDisabled(QWidget& window) {
    window.installEventFilter(new DisabledCloseFilter(&window)); // owned by the window
}
