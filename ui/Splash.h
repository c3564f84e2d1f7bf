#pragma once
// What the splash windows need: a frameless window in the middle of the screen that stays painted
// while the tables load on the GUI thread, and a progress bar that the loader moves.
#include "Lookup.h"

class QProgressBar;
class QWidget;

// Frameless, above the program's other windows, centred; call before the window is shown.
void setSplashStyle(QWidget& window);

// Shows the splash window, brings it to the front and has it painted before this returns. Qt
// paints a splash window as it shows it when the window's first exposure comes in time (it lets
// the events through while no event loop runs); it is painted again only where that has not
// happened.
void showSplashPainted(QWidget& window);

// The loader's progress shown on a bar; each step that moves the bar repaints it at once.
class ProgressBarLoadProgress final : public LoadProgress {
  public:
    explicit ProgressBarLoadProgress(QProgressBar& bar) : bar_(bar) {}
    void setPosition(int position) override;

  private:
    QProgressBar& bar_;
};
