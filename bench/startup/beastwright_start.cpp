// Beastwright started as its main does, on the program folder given: the first show of the main
// window loads the tables under the splash; ends when the main window has been painted. "--times"
// prints the time.
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "Crittermain.h"
#include "Application.h"
#include "Functions.h"

#include "../StartupChild.h"

#include <cstring>

int main(int argc, char** argv) {
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    Application application(argc, argv, QStringLiteral("Beast Wright"));
    initStartupValues("1.5.2.2");
    beastwright::TCritterForm critter(argc > 1 ? argv[1] : ".");
    beastwright::TDumpForm dump;
    beastwright::TSplashForm splash;
    critter.setSideWindows(&dump, &splash);
    critter.show();
    startup_child::waitForFirstPaint(critter);
    startup_child::end(times, start, "beastwright");
}
