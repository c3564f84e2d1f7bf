#include "Windows.h"

#include "Guard.h"

#include <algorithm>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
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

namespace {

// The frame around the window's client area. Before its first showing the window manager has not
// said, so a title bar and borders of the usual size are assumed for a framed window (there are
// none without a window system).
QSize frameSize(const QWidget& window) {
    const QSize known = window.frameGeometry().size() - window.size();
    if (!known.isNull() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return known;
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return known;
    const Qt::WindowType type = window.windowType();
    if (type == Qt::SplashScreen || type == Qt::Popup || type == Qt::ToolTip) return known;
    return {8, 36};
}

} // namespace

void centreOnScreen(QWidget& window) {
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize frame = frameSize(window);
    const QSize room = (area.size() - frame).expandedTo(QSize(1, 1));
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSize()));
    QRect outer(QPoint(), window.size() + frame);
    outer.moveCenter(area.center());
    // A window whose smallest size is larger than the screen keeps its title bar on it.
    window.move(std::max(outer.left(), area.left()), std::max(outer.top(), area.top()));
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
            if (centred && !event->spontaneous()) centreOnScreen(*static_cast<QWidget*>(watched));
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
