/*
 * Turns a left press and a left release inside the box into one guarded call of the handler.
 */
#include "FrameGroupBox.h"

#include <QMouseEvent>

#include "Guard.h"
#include "Text.h"

FrameGroupBox::FrameGroupBox(const std::string& caption, QWidget* parent) : QGroupBox(toQString(caption), parent) {}

void FrameGroupBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    QGroupBox::mousePressEvent(event);
}

void FrameGroupBox::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the box, as after dragging off it, is no click.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QGroupBox::mouseReleaseEvent(event);
    if (click && isEnabled() && clicked_) runGuarded(clicked_);
}
