// AmberCairn started as its main does, on the program folder given: its windows are made, the main
// window is shown (the splash and the table loading), activated and painted once; then it ends.
// "--times" prints how long each phase took and the resident memory.
#include "Application.h"
#include "BuilderWindows.h"
#include "Dialogs.h"
#include "Functions.h"
#include "MainForm.h"
#include "Text.h"

#include "../StartupChild.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
double processorMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}
} // namespace

int main(int argc, char** argv) {
    using startup_child::millisecondsSince;
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    Application application(argc, argv, QString::fromLatin1(BuilderTitle));
    initStartupValues(BuilderVersionText);
    SilentDialogs silent;
    DialogsScope scope(silent);
    double at[5] = {}, cpu[5] = {};
    auto mark = [&](int phase) {
        at[phase] = millisecondsSince(start);
        cpu[phase] = processorMilliseconds();
    };
    mark(0);
    BuilderWindows windows(argc > 1 ? argv[1] : ".", "");
    mark(1);
    windows.main->show();
    mark(2);
    // Without a window manager no activation event comes: the handler runs as it would.
    windows.main->FormActivate();
    mark(3);
    startup_child::waitForFirstPaint(*windows.main);
    mark(4);
    if (times) {
        const char* phases[] = {"qt", "windows", "show+LoadAll", "activation", "first paint"};
        for (int p = 0; p < 5; ++p)
            std::printf("%s %.1f (%.1f)%s", phases[p], at[p] - (p ? at[p - 1] : 0.0), cpu[p] - (p ? cpu[p - 1] : 0.0),
                        p < 4 ? ", " : " ms wall (processor); ");
    }
    startup_child::end(times, start, "ambercairn");
}
