#pragma once
// Windows are created once and then shown and hidden, enabled and disabled; these helpers give the
// handlers of showing and closing and the few window styles the programs use.
#include <QObject>

#include <functional>

class QCloseEvent;
class QWidget;

// Shows the window, brings it to the front and gives it the focus.
void showWindow(QWidget& window);
void hideWindow(QWidget& window);
void enableWindow(QWidget& window, bool enabled);

void centreOnScreen(QWidget& window);
// Keeps the window above the windows of other programs, or returns it to the normal order. The
// window keeps its place, size and visibility.
void setStayOnTop(QWidget& window, bool onTop);
bool isStayOnTop(const QWidget& window);

// Runs the handler each time the window is shown (before it appears).
void onShow(QWidget& window, std::function<void()> handler);
// Runs the handler when the user closes the window; the window is hidden afterwards unless the
// handler ignores the event.
void onClose(QWidget& window, std::function<void(QCloseEvent&)> handler);

// Paints the window now and lets pending paint events through, for progress shown while the
// program is busy on the GUI thread. User input waits.
void repaintNow(QWidget& window);

namespace ui_detail {
class WindowEvents : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;
    std::function<void()> shown;
    std::function<void(QCloseEvent&)> closing;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
WindowEvents& windowEvents(QWidget& window);
} // namespace ui_detail
