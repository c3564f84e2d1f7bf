#include "Splash.h"

#include "Controls.h"
#include "Windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressBar>
#include <QWidget>

void setSplashStyle(QWidget& window) {
    window.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    centreOnEveryShow(window);
}

namespace {
// Notes whether a widget was painted while this watch was installed on it.
class PaintWatch final : public QObject {
  public:
    explicit PaintWatch(QWidget& widget) : widget_(widget) { widget_.installEventFilter(this); }
    ~PaintWatch() override { widget_.removeEventFilter(this); }
    bool painted() const { return painted_; }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted_ = true;
        return false;
    }

  private:
    QWidget& widget_;
    bool painted_ = false;
};
} // namespace

void showSplashPainted(QWidget& window) {
    PaintWatch watch(window);
    showWindow(window);
    if (!watch.painted()) window.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressBarLoadProgress::setPosition(int position) {
    const int before = bar_.value();
    PaintWatch watch(bar_);
    ::setPosition(bar_, position);
    if (bar_.value() == before || !bar_.isVisible()) return;
    // Only the bar has changed: repainting the whole window (its picture and every label) at each
    // step would cost more than loading the tables. The bar repaints itself at once for a step it
    // can show; a second paint of the same bar is not made.
    if (!watch.painted()) bar_.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
