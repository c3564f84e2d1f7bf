#pragma once
// What every table editor window shares around its own controls: the OK and Cancel buttons, the
// Return and Escape keys for them, and the show and close-box handlers.
#include <functional>

class QCloseEvent;
class QPushButton;
class QWidget;

struct EditorFrameHandlers {
    std::function<void()> ok;
    std::function<void()> cancel;
    std::function<void()> show;
    std::function<void(QCloseEvent&)> close;
};

// Makes OkBtn (the default button) and CancelBtn as children of window.
void makeOkCancel(QWidget& window, QPushButton*& ok, QPushButton*& cancel);
// Binds the buttons' clicks, Return to OK and Escape to Cancel, and the window's show and close box.
void bindEditorFrame(QWidget& window, QPushButton& ok, QPushButton& cancel, EditorFrameHandlers handlers);
