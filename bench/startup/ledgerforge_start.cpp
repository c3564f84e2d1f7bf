// Ledgerforge started as its main starts it, on the program folder given: the splash loads the
// tables and gives way to the warning window; ends when that has been painted. "--times" prints
// the time.
#include "Application.h"
#include "EditorWindows.h"
#include "Functions.h"
#include "Warning.h"

#include "../StartupChild.h"

#include <cstring>

int main(int argc, char** argv) {
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    Application application(argc, argv, QStringLiteral("Ledger Forge"));
    initStartupValues("1.5.2.2");
    startRuleTableEditor(argc > 1 ? argv[1] : ".");
    startup_child::waitForFirstPaint(*WarningForm);
    startup_child::end(times, start, "ledgerforge");
}
