// Ledgerforge started as its main starts it, on the program folder given: the tables are read from
// the start, the splash takes them and gives way to the warning window; ends when that has been
// painted. "--times" prints the time.
#include "AheadTableLoad.h"
#include "Application.h"
#include "EditorWindows.h"
#include "Functions.h"
#include "StartRecovery.h"
#include "Warning.h"

#include "../StartupChild.h"

#include <cstring>

int main(int argc, char** argv) {
    const startup_child::Clock::time_point start = startup_child::Clock::now();
    const bool times = argc > 2 && std::strcmp(argv[2], "--times") == 0;
    startup_child::useDisplayOrOffscreen();
    prepareForWorkBeforeQt(argc, argv);
    initStartupValues("1.5.2.2");
    const std::filesystem::path folder = argc > 1 ? argv[1] : ".";
    recoverSavesBeforeReading(folder);
    std::unique_ptr<AheadTableLoad> ahead = readRuleTablesAhead(folder);
    Application application(argc, argv, QStringLiteral("Ledger Forge"));
    startRuleTableEditor(folder, std::move(ahead));
    startup_child::waitForFirstPaint(*WarningForm);
    startup_child::end(times, start, "ledgerforge");
}
