// The baseline of the whole-process measurements: a minimal Qt Widgets program that shows one
// 1280 x 800 window. Alone it runs until it is ended (the resident-memory script ends it); with
// "--first-paint" it ends when the window has been painted once, and "--times" after that prints
// the time.
#include "../StartupChild.h"

#include <cstring>

int main(int argc, char** argv) {
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool firstPaint = argc > 1 && std::strcmp(argv[1], "--first-paint") == 0;
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(1280, 800);
    window.show();
    if (!firstPaint) return application.exec();
    startup_child::waitForFirstPaint(window);
    startup_child::end(times, start, "minimal");
}
