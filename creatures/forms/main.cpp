// The creature builder.
#include "Application.h"
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "Crittermain.h"
#include "Functions.h"
#include "QtShell.h"

#include <exception>

int main(int argc, char** argv) {
    Application application(argc, argv, QStringLiteral("Beast Wright"));
    initStartupValues("1.5.2.2");
    try {
        // Created once, in this order; shown and hidden, never destroyed while the program runs.
        beastwright::TCritterForm critter(programFolder());
        beastwright::TDumpForm dump;
        beastwright::TSplashForm splash;
        critter.setSideWindows(&dump, &splash);
        critter.show();
        application.exec();
    } catch (const std::exception& e) {
        showException(e.what());
    } catch (...) {
        showException("");
    }
    return 0;
}
