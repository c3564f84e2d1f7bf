#include "Windows.h"

#include "Guard.h"
#include "ScreenFit.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void showWindow(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

void hideWindow(QWidget& window) {
    window.hide();
}

void enableWindow(QWidget& window, bool enabled) {
    window.setEnabled(enabled);
}

void placeWithinScreen(QWidget& window, bool centre) {
    const QRect area = freeArea(window);
    if (!area.isValid()) return;
    const QMargins frame = frameMargins(window);
    ui_detail::WindowEvents* events =
        window.findChild<ui_detail::WindowEvents*>(QString(), Qt::FindDirectChildrenOnly);
    if (events) events->placed = {frame, centre, {}, events->placed.corrected};
    const QSize room = area.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
    QSize size = window.size();
    if (size.width() > room.width() || size.height() > room.height())
        size = size.boundedTo(room).expandedTo(window.minimumSize());
    QRect outer(QPoint(), size.grownBy(frame));
    if (centre) {
        outer.moveCenter(area.center());
    } else {
        // Where the window is now (the frame's place is known only once the window is shown).
        const QPoint at = window.isVisible() ? window.frameGeometry().topLeft() : window.pos();
        outer.moveTopLeft(at);
    }
    // Inside the free area; a window whose smallest size is larger keeps its title bar on it.
    outer.moveLeft(std::max(std::min(outer.left(), area.right() + 1 - outer.width()), area.left()));
    outer.moveTop(std::max(std::min(outer.top(), area.bottom() + 1 - outer.height()), area.top()));
    // The place of the contents, not of the frame: the frame may not be drawn yet.
    const QRect inner = outer.marginsRemoved(frame);
    if (window.geometry() != inner) window.setGeometry(inner);
    if (events) events->placed.at = inner;
}

void centreOnScreen(QWidget& window) {
    if (window.isVisible())
        placeWithinScreen(window, true);
    else
        ui_detail::windowEvents(window).centreOnce = true;
}

void centreOnEveryShow(QWidget& window) {
    ui_detail::windowEvents(window).centred = true;
}

bool answerSideWindowKey(QWidget& window, const QKeyEvent& event, const std::function<void()>& escape) {
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (event.key() == Qt::Key_Escape) {
        if (escape)
            runGuarded(escape);
        else
            window.close();
        return true;
    }
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter) return false;
    auto usable = [&window](QPushButton* button) {
        return button && button->window() == &window && button->isVisible() && button->isEnabled();
    };
    QPushButton* target = qobject_cast<QPushButton*>(window.focusWidget());
    if (!usable(target)) {
        target = nullptr;
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->isDefault() && usable(button)) target = button;
    }
    if (!target) return false;
    target->click();
    return true;
}

void setUpSideWindow(QWidget& window, std::function<void()> escape) {
    ui_detail::WindowEvents& events = ui_detail::windowEvents(window);
    events.centred = true;
    events.keys = true;
    events.escape = std::move(escape);
}

void setStayOnTop(QWidget& window, bool onTop) {
    if (isStayOnTop(window) == onTop) return;
    const bool visible = window.isVisible();
    const QRect geometry = window.geometry();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop); // this hides a visible window
    window.setGeometry(geometry);
    if (visible) window.show();
}

bool isStayOnTop(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

namespace ui_detail {

bool WindowEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent()) {
        if (event->type() == QEvent::Show) {
            if (shown) runGuarded(shown);
            // A window given back from the task bar keeps its place.
            if (!event->spontaneous()) {
                auto& window = *static_cast<QWidget*>(watched);
                placed.corrected = false;
                placeWithinScreen(window, centred || centreOnce);
                centreOnce = false;
                awaitFrame(window);
            }
        } else if (event->type() == QEvent::Move && event->spontaneous()) {
            movedByWindowManager();
        } else if (event->type() == QEvent::KeyPress && keys) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (answerSideWindowKey(*static_cast<QWidget*>(watched), *key, escape)) {
                key->accept();
                return true;
            }
        } else if (event->type() == QEvent::Close && closing) {
            auto* close = static_cast<QCloseEvent*>(event);
            runGuarded([&] { closing(*close); });
            if (!close->isAccepted()) return true;
        }
    }
    if (framing && watched == framing && event->type() == QEvent::Expose) frameDrawn();
    return QObject::eventFilter(watched, event);
}

// The window manager frames a window only as it appears; its first exposure shows the frame, and
// a window the guessed frame left partly off the free area is moved inside.
void WindowEvents::awaitFrame(QWidget& window) {
    QWindow* handle = window.windowHandle();
    if (!handle || framing == handle) return;
    if (framing) framing->removeEventFilter(this);
    framing = handle;
    handle->installEventFilter(this);
}

void WindowEvents::frameDrawn() {
    auto& window = *static_cast<QWidget*>(parent());
    const bool known = noteFrame(window);
    if (!known && window.isVisible()) return; // not framed yet, or no window manager
    framing->removeEventFilter(this);
    framing.clear();
    if (!known) return;
    // Placed with a guessed frame: placed again with the one drawn, if it differs, unless the
    // program has moved or sized the window since.
    if (window.geometry() != placed.at) return;
    if (frameMargins(window) != placed.frame || !freeArea(window).contains(window.frameGeometry()))
        placeWithinScreen(window, placed.centre);
}

// A window manager that answers the placing request late, on a busy machine, may put the frame where
// the contents were to go, which moves the window down by its title bar and off the free area: it
// is placed once more, from where it is now. That shift alone is undone, once a show; every other
// move, the user's among them, is kept.
void WindowEvents::movedByWindowManager() {
    auto& window = *static_cast<QWidget*>(parent());
    if (placed.corrected || !placed.at.isValid()) return;
    const QMargins frame = frameMargins(window);
    if (window.geometry() != placed.at.translated(frame.left(), frame.top())) return;
    if (freeArea(window).contains(window.frameGeometry())) return;
    placed.corrected = true;
    placeWithinScreen(window, placed.centre);
}

WindowEvents& windowEvents(QWidget& window) {
    auto* events = window.findChild<WindowEvents*>(QString(), Qt::FindDirectChildrenOnly);
    if (!events) {
        events = new WindowEvents(&window); // owned by the window
        window.installEventFilter(events);
    }
    return *events;
}

} // namespace ui_detail

void onShow(QWidget& window, std::function<void()> handler) {
    ui_detail::windowEvents(window).shown = std::move(handler);
}

void onClose(QWidget& window, std::function<void(QCloseEvent&)> handler) {
    ui_detail::windowEvents(window).closing = std::move(handler);
}

void repaintNow(QWidget& window) {
    window.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
