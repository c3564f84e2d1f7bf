// The creature builder.
#include "Application.h"
#include "BeastwrightWindows.h"
#include "Functions.h"
#include "ProgramFolder.h"
#include "StartRecovery.h"

#include <exception>

int main(int argc, char** argv) {
    const std::filesystem::path& folder = programFolder(); // before anything can change the working folder
    Application application(argc, argv, QStringLiteral("Beast Wright"));
    initStartupValues("1.5.2.2");
    recoverSavesBeforeReading(folder);
    try {
        // Shown and hidden, never destroyed while the program runs.
        beastwright::BeastwrightWindows windows(folder);
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
