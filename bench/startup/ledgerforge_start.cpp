// Ledgerforge started as its main does, on the program folder given: the splash loads the tables
// and gives way to the warning window; ends when that has been painted. "--times" prints the time.
#include "EditorWindows.h"
#include "Application.h"
#include "Functions.h"
#include "Warning.h"
#include "Editorsplash.h"

#include "../StartupChild.h"

#include <cstring>

int main(int argc, char** argv) {
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    Application application(argc, argv, QStringLiteral("Ledger Forge"));
    initStartupValues("1.5.2.2");
    createEditorWindows(argc > 1 ? argv[1] : ".");
    SplashForm->show();
    startup_child::waitForFirstPaint(*WarningForm);
    startup_child::end(times, start, "ledgerforge");
}
