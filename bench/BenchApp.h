#pragma once
// The one application object of a window benchmark (offscreen), made on first use and never
// destroyed: destroying it in the exit handlers, after Qt's own, crashes.
#include <QApplication>

inline QApplication& benchApp() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *instance;
}
