#pragma once
// Mouse clicks sent to a widget as the user's mouse makes them: a press and a release at one point.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWheelEvent>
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

// Turns the wheel over the middle of the widget by notches (positive: away from the user, up).
inline void turnWheel(QWidget& widget, int notches) {
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    for (int i = 0; i < (notches < 0 ? -notches : notches); ++i) {
        QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, notches < 0 ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&widget, &wheel);
    }
}

} // namespace mousedrive
