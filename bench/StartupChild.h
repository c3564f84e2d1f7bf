#pragma once
// The child processes of the start-up benchmark: each starts as its program's main does and ends
// (std::_Exit, the same for all) as soon as the window the user waits for has been painted once.
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <unistd.h>
#include <utility>

namespace startup_child {

using Clock = std::chrono::steady_clock;

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of the whole process so far (all its threads).
inline double processorMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The display the benchmark runs on (under Xvfb, say); offscreen only where there is none. A child
// that waits on a message box (the program shows what it would show a user) ends after a minute,
// and the benchmark reports it failed.
inline void useDisplayOrOffscreen() {
    alarm(60);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Runs the event loop until the window has been painted (its first paint event is over), counting
// only paints that begin once `ready` holds (what the program does before the user can work).
template <typename Ready>
inline void waitForFirstPaint(QWidget& window, Ready ready) {
    struct PaintSeen : QObject {
        explicit PaintSeen(Ready r) : ready(std::move(r)) {}
        Ready ready;
        bool painted = false;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint && ready()) painted = true;
            return QObject::eventFilter(watched, event);
        }
    } seen(std::move(ready));
    window.installEventFilter(&seen);
    while (!seen.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents(); // the painted frame goes out
    window.removeEventFilter(&seen);
}

inline void waitForFirstPaint(QWidget& window) {
    waitForFirstPaint(window, [] { return true; });
}

[[noreturn]] inline void end(bool times, Clock::time_point start, const char* what) {
    if (times) std::printf("%s: total %.1f ms, resident %.1f MB\n", what, millisecondsSince(start), residentMegabytes());
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace startup_child
