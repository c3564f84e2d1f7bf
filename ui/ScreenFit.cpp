#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// The frame of the last window the window manager framed; empty until one was.
QMargins& lastFrame() {
    static QMargins frame;
    return frame;
}

bool framed(const QWidget& window) {
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint)) return false;
    const Qt::WindowType type = window.windowType();
    if (type == Qt::SplashScreen || type == Qt::Popup || type == Qt::ToolTip) return false;
    return QGuiApplication::platformName() != QLatin1String("minimal");
}

QMargins measured(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    // A window system that draws the frame itself knows it once the window exists; a window
    // manager only once it has framed the window.
    return handle && handle->handle() ? handle->frameMargins() : QMargins();
}

} // namespace

QMargins frameMargins(const QWidget& window) {
    if (!framed(window)) return {};
    const QMargins own = measured(window);
    if (!own.isNull()) return own;
    if (!lastFrame().isNull()) return lastFrame();
    // Without a frame seen yet, one a little larger than most window managers draw, so that a window
    // placed with it keeps its whole frame on the screen.
    return {4, 32, 4, 4};
}

bool noteFrame(const QWidget& window) {
    if (!framed(window)) return false;
    const QMargins own = measured(window);
    if (own.isNull()) return false;
    lastFrame() = own;
    return true;
}

QRect freeArea(const QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize sizeWithinScreen(const QWidget& window, QSize wanted) {
    const QRect area = freeArea(window);
    QSize size = wanted;
    if (area.isValid()) size = size.boundedTo(area.marginsRemoved(frameMargins(window)).size());
    return size.expandedTo(window.minimumSize());
}

void resizeWithinScreen(QWidget& window, QSize wanted) {
    window.resize(sizeWithinScreen(window, wanted));
}
