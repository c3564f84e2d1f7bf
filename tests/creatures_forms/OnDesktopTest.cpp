// Beastwright's windows on a 1024 x 700 desktop with a window manager (tests/on_desktop.sh).
#include "Creaturedump.h"
#include "Creaturesplash.h"
#include "Crittermain.h"
#include "Functions.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

#include "../ui/OnDesktop.h"

#include <filesystem>

TEST(OnDesktop, EveryWindowOpensWithItsWholeFrameOnTheScreen) {
    testApp();
    if (!onDesktop()) GTEST_SKIP() << "needs a window manager: run by tests/on_desktop.sh";
    initStartupValues("1.5.2.2");
    TempDir dir;
    std::filesystem::copy(std::filesystem::path(AC_SAMPLE_DATA), dir.path() / "Data",
                          std::filesystem::copy_options::recursive);
    ScriptedDialogs script;
    DialogsScope scope(script);
    beastwright::TCritterForm form(dir.path());
    beastwright::TDumpForm dump;
    beastwright::TSplashForm splash;
    form.setSideWindows(&dump, &splash);
    form.setExitHandler([](int) {});
    for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&dump), static_cast<QWidget*>(&splash)})
        expectShownWithinScreen(*window);
}
