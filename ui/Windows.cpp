#include "Windows.h"

#include "Guard.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

void centreOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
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
        if (event->type() == QEvent::Show && shown) {
            runGuarded(shown);
        } else if (event->type() == QEvent::Close && closing) {
            auto* close = static_cast<QCloseEvent*>(event);
            runGuarded([&] { closing(*close); });
            if (!close->isAccepted()) return true;
        }
    }
    return QObject::eventFilter(watched, event);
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
