#pragma once
// Windows are created once and then shown and hidden, enabled and disabled; these helpers give the
// handlers of showing and closing and the few window styles the programs use.
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>

class QCloseEvent;
class QKeyEvent;
class QWidget;

// Shows the window, brings it to the front and gives it the focus.
void showWindow(QWidget& window);
void hideWindow(QWidget& window);
void enableWindow(QWidget& window, bool enabled);

// Every window with a handler of showing (below) opens with its whole frame (title bar and
// borders) within the free area of its screen: shrunk to fit there when it is larger (never below
// its minimum size), and moved inside as far as it takes; a window larger than the area at its
// minimum size keeps its title bar on the screen.
// Places the window so now, centred on the free area when asked, else moved only as far as needed.
void placeWithinScreen(QWidget& window, bool centre);
// Centres the window at its next showing (now, if it is shown); later showings keep its place.
void centreOnScreen(QWidget& window);
// Centres the window each time it is shown (before it appears), after its show handler.
void centreOnEveryShow(QWidget& window);

// The keys of a side window, answered once the control with the focus has passed them on (a memo
// keeps Return for its line break, an open list or cell editor closes itself): Escape runs the
// handler (the window's Cancel or Close; without one the window is closed as by its close box),
// Return and Enter click the focused push button, else the window's default push button. Returns
// whether the key was answered.
bool answerSideWindowKey(QWidget& window, const QKeyEvent& event, const std::function<void()>& escape = {});
// Answers those keys for a window that has no key handler of its own, and centres it at each show.
void setUpSideWindow(QWidget& window, std::function<void()> escape = {});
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
    bool centred = false;
    bool centreOnce = false;
    bool keys = false;
    std::function<void()> escape;
    struct Placed {
        QMargins frame; // the frame the window was placed with
        bool centre = false;
        QRect at;               // where its contents were placed
        bool corrected = false; // placed again after the window manager took it for the frame's place
    } placed;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void awaitFrame(QWidget& window);
    void frameDrawn();
    void movedByWindowManager();
    QPointer<QObject> framing; // the shown window's handle, until its first exposure
};
WindowEvents& windowEvents(QWidget& window);
} // namespace ui_detail
