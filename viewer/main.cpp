// The step-to-dice table viewer.
#include "Application.h"
#include "ProgramFolder.h"
#include "Rankrollmain.h"
#include "StartRecovery.h"

#include <exception>

// Builds and runs the viewer's window; an exception from either is shown to the user, and the exit
// code is still 0.
int main(int argc, char** argv) {
    const std::filesystem::path& folder = programFolder(); // before anything can change the working folder
    Application application(argc, argv, QStringLiteral("Rank Roll"));
    rankroll::initialiseViewer();
    // Comes before the form, whose constructor reads the table and collects the recovery's report.
    recoverSavesBeforeReading(folder);
    try {
        TRankRollForm form(folder);
        form.show();
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
