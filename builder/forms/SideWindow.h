#pragma once
// The frame of every side window of the character builder: a window of its own (no parent, so it
// stays usable while the main window is disabled), shown and hidden, never destroyed. Its buttons,
// Escape and its close box all leave it, Return presses its default button; it opens centred: the window that opened it is enabled again and it hides.
#include "Text.h"

#include <QWidget>

#include <string>

class SideWindow : public QWidget {
    Q_OBJECT
  public:
    SideWindow(const char* objectName, const std::string& caption);

    // The window to enable again when this one is left: the main window.
    QWidget* opener() const;
    // Enables the opener and hides this window.
    void leave();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// The main window, which side windows enable by default; set by the main window.
QWidget* mainWindowWidget();
void setMainWindowWidget(QWidget* window);
// Disables the opener and shows the side window without waiting for it.
void showSideWindow(QWidget& opener, SideWindow& window);
