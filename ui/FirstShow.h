#pragma once
// A window whose controls are built once, just before it is first shown: the window object exists
// from the program's start, but a window the user never opens costs nothing to build. Whatever
// makes the window ready for the screen first (showing it, fitting its size, grabbing it)
// builds it; code that reaches the controls before that calls ensureBuilt.
#include <functional>

class QWidget;

// Defers the build to the window's first polish (which every show begins with). A window that is
// polished already is built at once.
void buildBeforeFirstShow(QWidget& window, std::function<void()> build);
// Runs the window's deferred build now, unless it has run; a window with none is left as it is.
void ensureBuilt(QWidget& window);
// False only while a deferred build waits.
bool isBuilt(const QWidget& window);
