// The creature builder.
#include "Application.h"
#include "BeastwrightWindows.h"
#include "Functions.h"
#include "QtShell.h"
#include "StartRecovery.h"

#include <exception>

int main(int argc, char** argv) {
    Application application(argc, argv, QStringLiteral("Beast Wright"));
    initStartupValues("1.5.2.2");
    recoverSavesBeforeReading(programFolder());
    try {
        // Shown and hidden, never destroyed while the program runs.
        beastwright::BeastwrightWindows windows(programFolder());
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
