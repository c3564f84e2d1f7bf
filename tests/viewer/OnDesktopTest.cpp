// RankRoll's window on a 1024 x 700 desktop with a window manager (tests/on_desktop.sh).
#include "Rankrollmain.h"
#include "ScriptedDialogs.h"
#include "TempDir.h"

#include "../ui/OnDesktop.h"

TEST(OnDesktop, TheWindowOpensWithItsWholeFrameOnTheScreen) {
    testApp();
    if (!onDesktop()) GTEST_SKIP() << "needs a window manager: run by tests/on_desktop.sh";
    TempDir dir;
    ScriptedDialogs script;
    DialogsScope scope(script);
    TRankRollForm form(dir.path());
    expectShownWithinScreen(form);
}
