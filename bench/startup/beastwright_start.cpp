// Beastwright started as its main starts it, on the program folder given: the first show of the
// main window loads the tables under the splash; ends when the main window has been painted.
// "--times" prints the time.
#include "Application.h"
#include "BeastwrightWindows.h"
#include "Functions.h"
#include "StartRecovery.h"

#include "../StartupChild.h"

#include <cstring>

int main(int argc, char** argv) {
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    Application application(argc, argv, QStringLiteral("Beast Wright"));
    initStartupValues("1.5.2.2");
    recoverSavesBeforeReading(argc > 1 ? argv[1] : ".");
    beastwright::BeastwrightWindows windows(argc > 1 ? argv[1] : ".");
    startup_child::waitForFirstPaint(windows.critter);
    startup_child::end(times, start, "beastwright");
}
