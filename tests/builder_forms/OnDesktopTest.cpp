// AmberCairn's windows on a 1024 x 700 desktop with a window manager (tests/on_desktop.sh).
#include "MainWindowFixture.h"

#include "../ui/OnDesktop.h"

namespace {
class OnDesktop : public MainWindowTest {};
} // namespace

TEST_F(OnDesktop, EveryWindowOpensWithItsWholeFrameOnTheScreen) {
    if (!onDesktop()) GTEST_SKIP() << "needs a window manager: run by tests/on_desktop.sh";
    start();
    expectShownWithinScreen(main());
    const std::vector<QWidget*> windows = programWindows();
    EXPECT_GT(windows.size(), 10U);
    for (QWidget* window : windows)
        if (window != &main()) expectShownWithinScreen(*window);
}
