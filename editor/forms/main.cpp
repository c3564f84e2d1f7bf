// The rule-table editor.
#include <exception>
#include <memory>

#include "AheadTableLoad.h"
#include "Application.h"
#include "EditorWindows.h"
#include "Functions.h"
#include "Lookup.h"
#include "ProgramFolder.h"
#include "StartRecovery.h"

int main(int argc, char** argv) {
    // The tables are read while Qt starts, with the decimal point of the user's locale.
    const bool desktop = prepareForWorkBeforeQt(argc, argv);
    initStartupValues("1.5.2.2");
    const std::filesystem::path& folder = programFolder();
    recoverSavesBeforeReading(folder);
    std::unique_ptr<AheadTableLoad> ahead = desktop ? readRuleTablesAhead(folder) : nullptr;
    Application application(argc, argv, QStringLiteral("Ledger Forge"));
    try {
        startRuleTableEditor(folder, std::move(ahead));
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
