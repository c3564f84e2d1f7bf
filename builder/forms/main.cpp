// The character builder.
#include "AheadTableLoad.h"
#include "Application.h"
#include "BuilderWindows.h"
#include "Functions.h"
#include "Lookup.h"
#include "ProgramFolder.h"
#include "StartRecovery.h"

#include <exception>
#include <memory>

int main(int argc, char** argv) {
    // The tables are read while Qt starts, with the decimal point of the user's locale.
    const bool desktop = prepareForWorkBeforeQt(argc, argv);
    const std::filesystem::path& folder = programFolder();
    initStartupValues(BuilderVersionText);
    recoverSavesBeforeReading(folder);
    std::unique_ptr<AheadTableLoad> ahead = desktop ? std::make_unique<AheadTableLoad>(folder) : nullptr;
    Application application(argc, argv, QString::fromLatin1(BuilderTitle));
    try {
        // The windows live to the end of the process: closing the main window ends it at once.
        startCharacterBuilder(folder, argc > 1 ? std::string(argv[1]) : std::string(), std::move(ahead));
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
