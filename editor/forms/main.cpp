// The rule-table editor.
#include <clocale>
#include <cstdlib>
#include <exception>
#include <memory>

#include "AheadTableLoad.h"
#include "Application.h"
#include "EditorWindows.h"
#include "Functions.h"
#include "Lookup.h"

int main(int argc, char** argv) {
    // The user's locale from the start, as the application object sets it, so that the tables
    // read while Qt starts take the decimal point it gives.
    std::setlocale(LC_ALL, "");
    initStartupValues("1.5.2.2");
    const std::filesystem::path folder = Lookup::programFolder();
    // Without a desktop the application object ends the process at once: nothing is read then.
    const bool desktop = missingDesktopText("", argc, argv, [](const char* name) { return std::getenv(name); }).empty();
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
