// Beastwright started as its main starts it, on the program folder given: the first show of the
// main window loads the tables under the splash; ends when the main window has been painted.
// "--times" prints how long each phase took and the resident memory.
#include "Application.h"
#include "BeastwrightWindows.h"
#include "Functions.h"
#include "StartRecovery.h"

#include "../StartupChild.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    using startup_child::millisecondsSince;
    using startup_child::processorMilliseconds;
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    double at[3] = {}, cpu[3] = {};
    auto mark = [&](int phase) {
        at[phase] = millisecondsSince(start);
        cpu[phase] = processorMilliseconds();
    };
    Application application(argc, argv, QStringLiteral("Beast Wright"));
    initStartupValues("1.5.2.2");
    mark(0);
    recoverSavesBeforeReading(argc > 1 ? argv[1] : ".");
    beastwright::BeastwrightWindows windows(argc > 1 ? argv[1] : ".");
    mark(1);
    startup_child::waitForFirstPaint(windows.critter);
    mark(2);
    if (times) {
        const char* phases[] = {"qt", "windows+show+tables", "first paint"};
        for (int p = 0; p < 3; ++p)
            std::printf("%s %.1f (%.1f)%s", phases[p], at[p] - (p ? at[p - 1] : 0.0),
                        cpu[p] - (p ? cpu[p - 1] : 0.0), p < 2 ? ", " : " ms wall (processor); ");
    }
    startup_child::end(times, start, "beastwright");
}
