/*
 * Hosts a panel, which the scroll area then owns, and moves both scroll bars to their minimum on
 * request.
 */
#include "TopScrollArea.h"

#include <QScrollBar>

TopScrollArea::TopScrollArea(QWidget* panel, QWidget* parent) : QScrollArea(parent) {
    setWidget(panel);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
}

void TopScrollArea::scrollToTop() {
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}
