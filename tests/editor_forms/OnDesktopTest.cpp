// Ledgerforge's windows on a 1024 x 700 desktop with a window manager (tests/on_desktop.sh).
#include "EditorFormsFixture.h"
#include "Editorsplash.h"

#include "../ui/OnDesktop.h"

namespace {
class OnDesktop : public EditorForms {};
} // namespace

TEST_F(OnDesktop, EveryWindowOpensWithItsWholeFrameOnTheScreen) {
    if (!onDesktop()) GTEST_SKIP() << "needs a window manager: run by tests/on_desktop.sh";
    SplashForm->Timer1Timer(); // the tables loaded, the splash gives way to the warning
    const std::vector<QWidget*> windows = programWindows();
    EXPECT_EQ(windows.size(), 14U);
    for (QWidget* window : windows)
        expectShownWithinScreen(*window);
}
