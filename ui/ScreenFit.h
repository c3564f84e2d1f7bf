#pragma once
// Opening sizes and places of windows: as large as their contents ask, as far as the screen's free
// area has room, with the window manager's frame counted in.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The room the window manager's frame takes around the window's contents: as measured once the
// window (or, before its first showing, the last framed window of the program) was framed; else
// a title bar and borders of the usual size. None for a frameless window or without a window
// system.
QMargins frameMargins(const QWidget& window);
// Notes the frame of a shown window, so that windows shown after it are placed with the frame this
// window manager draws. Returns whether the window had one.
bool noteFrame(const QWidget& window);
// The free area (without task bars and docks) of the window's screen.
QRect freeArea(const QWidget& window);

// The size at which the window shows contents that ask for `wanted`: within the free area of its
// screen less the room that the frame takes, and never below the window's minimum size.
QSize sizeWithinScreen(const QWidget& window, QSize wanted);
// Resizes the window to sizeWithinScreen.
void resizeWithinScreen(QWidget& window, QSize wanted);
