#pragma once
// Two window events beside those of Windows.h: the close query, which may keep the window open,
// and the activation, raised each time the window becomes the active window.
#include <functional>

class QWidget;

// canClose runs before the window's own close handling; false keeps the window open and
// skips the close handler of onClose.
void onCloseQuery(QWidget& window, std::function<bool()> canClose);
// Runs each time the window becomes the active window (the first time after its first show).
void onActivate(QWidget& window, std::function<void()> handler);
