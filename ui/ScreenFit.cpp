#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

// The frame around the window's contents: measured once the window has been shown, else the
// style's title bar and a border all round.
QSize frameRoom(const QWidget& window) {
    const QSize measured = window.frameGeometry().size() - window.geometry().size();
    if (window.isVisible() && measured.height() > 0) return measured;
    const int border = 2 * window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    return {border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border};
}

} // namespace

QSize sizeWithinScreen(const QWidget& window, QSize wanted) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    QSize size = wanted;
    if (screen) size = size.boundedTo(screen->availableGeometry().size() - frameRoom(window));
    return size.expandedTo(window.minimumSize());
}

void resizeWithinScreen(QWidget& window, QSize wanted) {
    window.resize(sizeWithinScreen(window, wanted));
}
