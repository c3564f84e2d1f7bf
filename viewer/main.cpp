// The step-to-dice table viewer.
#include "Application.h"
#include "QtShell.h"
#include "Rankrollmain.h"
#include "StartRecovery.h"

#include <exception>

int main(int argc, char** argv) {
    Application application(argc, argv, QStringLiteral("Rank Roll"));
    rankroll::initialiseViewer();
    recoverSavesBeforeReading(programFolder());
    try {
        TRankRollForm form(programFolder());
        form.show();
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
