#pragma once
// The one application object of a window benchmark (offscreen), made on first use and never
// destroyed: destroying it in the exit handlers, after Qt's own, crashes. The first call's platform
// is the one used (the offscreen platform with its options, such as a screen of another size).
#include <QApplication>

inline QApplication& benchApp(const char* platform = "offscreen") {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = [platform] {
        qputenv("QT_QPA_PLATFORM", platform);
        return new QApplication(argc, argv);
    }();
    return *instance;
}
