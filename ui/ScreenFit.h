#pragma once
// Opening sizes of windows whose contents vary in size: as large as the contents ask, as far as the
// screen has room.
#include <QSize>

class QWidget;

// The size at which the window shows contents that ask for `wanted`: within the available area of
// its screen less the room that the window manager's frame takes, and never below the window's
// minimum size.
QSize sizeWithinScreen(const QWidget& window, QSize wanted);
// Resizes the window to sizeWithinScreen.
void resizeWithinScreen(QWidget& window, QSize wanted);
