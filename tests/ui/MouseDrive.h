#pragma once
// Mouse clicks sent to a widget as the user's mouse makes them: a press and a release at one point.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace mousedrive {

inline void clickAt(QWidget& widget, QPointF at, Qt::MouseButton button = Qt::LeftButton) {
    const QPointF global = widget.mapToGlobal(at);
    QMouseEvent down(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &up);
}

// A left click in the middle of the widget.
inline void clickMiddle(QWidget& widget) {
    clickAt(widget, QPointF(widget.width() / 2.0, widget.height() / 2.0));
}

} // namespace mousedrive
