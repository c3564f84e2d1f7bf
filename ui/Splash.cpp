#include "Splash.h"

#include "Controls.h"
#include "Windows.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

void setSplashStyle(QWidget& window) {
    window.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    centreOnScreen(window);
}

void ProgressBarLoadProgress::setPosition(int position) {
    const int before = bar_.value();
    ::setPosition(bar_, position);
    if (bar_.value() == before || !bar_.isVisible()) return;
    // Only the bar has changed: repainting the whole window (its picture and every label) at each
    // step would cost more than loading the tables.
    bar_.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
