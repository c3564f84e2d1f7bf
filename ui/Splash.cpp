#include "Splash.h"

#include "Controls.h"
#include "Windows.h"

#include <QProgressBar>
#include <QWidget>

void setSplashStyle(QWidget& window) {
    window.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    centreOnScreen(window);
}

void ProgressBarLoadProgress::setPosition(int position) {
    ::setPosition(bar_, position);
    if (QWidget* window = bar_.window(); window && window->isVisible()) repaintNow(*window);
}
